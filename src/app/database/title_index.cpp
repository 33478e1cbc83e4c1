/*
 * Answers title searches from a folded copy of the `media` table held in memory. attach sets the
 * update hook and starts a first reading on another thread. Each search first calls sync, which
 * takes that reading, then compares SQLite's counters with those noted last to choose between
 * keeping the titles, reading some rows again, or reading the whole table. The hook's set and
 * count are shared with the writing thread, so they are touched only under m_mutex.
 */
#include "title_index.h"

#include "connections.h"

#include <QtConcurrent/QtConcurrentRun>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace talvo {

namespace {

// Moves when another connection commits to the file, not for this connection's own writes, which
// the total of changes covers.
qint64 dataVersion(SQLite::Database &db) { return db.execAndGet("PRAGMA data_version").getInt64(); }

QByteArray textOf(const SQLite::Column &c) { return QByteArray(c.getText(), c.getBytes()); }

} // namespace

TitleIndex::~TitleIndex() { m_reading.waitForFinished(); }

void TitleIndex::Titles::add(std::vector<std::pair<QByteArray, qint64>> rows)
{
    std::sort(rows.begin(), rows.end());
    const auto middle = qsizetype(entries.size());
    for (auto &[name, id] : rows) {
        std::string folded = foldTitle(QString::fromUtf8(name));
        entries.push_back({std::move(name), id, std::move(folded)});
    }
    // Both runs are already sorted, so a merge is enough: a, d held and b, c added stand as a, d,
    // b, c with middle at 2, and become a, b, c, d.
    std::inplace_merge(entries.begin(), entries.begin() + middle, entries.end(),
                       [](const Entry &a, const Entry &b) { return a.name < b.name; });
    // Needed even when `rows` is empty: after a remove, this is what takes the deleted titles out
    // of the text.
    join();
}

void TitleIndex::Titles::remove(const QSet<qint64> &ids)
{
    std::erase_if(entries, [&](const Entry &e) { return ids.contains(e.id); });
}

void TitleIndex::Titles::join()
{
    text.clear();
    starts.clear();
    starts.reserve(entries.size());
    // starts[k] must belong to entries[k]. "ete" then "oedipe" gives starts 0 and 4, and the next
    // title would start at 11.
    for (const Entry &e : entries) {
        starts.push_back(text.size());
        text += e.folded;
        text += '\0';
    }
}

std::shared_ptr<TitleIndex::Titles> TitleIndex::readAll(SQLite::Database &db)
{
    std::vector<std::pair<QByteArray, qint64>> rows;
    SQLite::Statement s(db, "SELECT name, id FROM media");
    while (s.executeStep())
        rows.emplace_back(textOf(s.getColumn(0)), s.getColumn(1).getInt64());
    auto titles = std::make_shared<Titles>();
    titles->add(std::move(rows));
    return titles;
}

void TitleIndex::attach(SQLite::Database &db, const QString &path)
{
    // A new opening may be another file (one put in library.db's place):
    // nothing read or noted from the former connection stays.
    m_reading.waitForFinished();
    m_titles.reset();
    {
        QMutexLocker lock(&m_mutex);
        m_dirty.clear();
        m_hooked = 0;
    }
    m_hookedSeen = 0;
    sqlite3 *handle = db.getHandle();
    sqlite3_update_hook(handle, &TitleIndex::onUpdate, this);
    // The baseline for sync: changes made on this connection before the attach are not taken for
    // missed ones.
    m_dataVersion = dataVersion(db);
    m_totalChanges = sqlite3_total_changes64(handle);
    // What this reading misses is written after the hook was set: the hook
    // has it.
    m_reading = QtConcurrent::run([path]() -> std::shared_ptr<Titles> {
        try {
            SQLite::Database reader = openReader(path, 3000);
            return readAll(reader);
        } catch (const std::exception &) {
            return nullptr; // read on the first search instead
        }
    });
}

void TitleIndex::onUpdate(void *self, int, const char *, const char *table, long long rowid)
{
    auto *index = static_cast<TitleIndex *>(self);
    QMutexLocker lock(&index->m_mutex);
    // Rows of every table count, as they do in the connection's total. A row written twice counts
    // twice but is read again once.
    ++index->m_hooked;
    if (std::strcmp(table, "media") == 0)
        index->m_dirty.insert(rowid);
}

void TitleIndex::sync(SQLite::Database &db)
{
    if (!m_titles) {
        m_reading.waitForFinished();
        m_titles = m_reading.isValid() ? m_reading.result() : nullptr;
        if (!m_titles)
            m_titles = readAll(db);
    }
    const qint64 version = dataVersion(db);
    // Example: a total up by 5 with the hook up by 3 means two changes went unseen, so everything
    // is read; 5 and 5 leaves only the noted rows.
    const qint64 total = sqlite3_total_changes64(db.getHandle());
    QSet<qint64> dirty;
    qint64 hooked = 0;
    {
        QMutexLocker lock(&m_mutex);
        dirty.swap(m_dirty);
        hooked = m_hooked;
    }
    // Each row the hook saw counts once in the connection's changes too.
    if (version != m_dataVersion || total - m_totalChanges != hooked - m_hookedSeen)
        m_titles = readAll(db);
    else if (!dirty.isEmpty())
        reread(db, dirty);
    m_dataVersion = version;
    m_totalChanges = total;
    m_hookedSeen = hooked;
}

void TitleIndex::reread(SQLite::Database &db, const QSet<qint64> &ids)
{
    std::vector<std::pair<QByteArray, qint64>> rows;
    const QList<qint64> list(ids.begin(), ids.end());
    constexpr qsizetype chunk = 500;
    for (qsizetype from = 0; from < list.size(); from += chunk) {
        const QList<qint64> part = list.mid(from, chunk);
        QString sql = QStringLiteral("SELECT name, id FROM media WHERE id IN (?");
        sql += QStringLiteral(", ?").repeated(part.size() - 1) + QLatin1Char(')');
        SQLite::Statement s(db, sql.toStdString());
        for (int i = 0; i < part.size(); ++i)
            s.bind(i + 1, static_cast<int64_t>(part[i]));
        while (s.executeStep())
            rows.emplace_back(textOf(s.getColumn(0)), s.getColumn(1).getInt64());
    }
    // Every noted row goes out and only those the file still has come back, so one path serves
    // inserts, renames and deletions.
    m_titles->remove(ids);
    m_titles->add(std::move(rows));
}

QList<qint64> TitleIndex::search(SQLite::Database &db, const QString &text, int limit)
{
    sync(db);
    const TitlePattern pattern(text);
    const std::string_view anchor = pattern.anchor();
    const Titles &t = *m_titles;
    std::array<QList<qint64>, 3> groups;
    for (size_t k = 0; k < t.entries.size(); ++k) {
        if (!anchor.empty()) {
            const size_t at = t.text.find(anchor, t.starts[k]);
            if (at == std::string::npos)
                break;
            // Finds the title that holds the hit: with starts 0, 4, 11 and a hit at 6, the first
            // start beyond it is index 2, so the title is 1. The titles skipped cannot match, as
            // they lack the anchor.
            k = size_t(std::upper_bound(t.starts.begin() + qsizetype(k), t.starts.end(), at) - t.starts.begin()) - 1;
        }
        const TitleMatch m = pattern.match(t.entries[k].folded);
        if (m == TitleMatch::None)
            continue;
        QList<qint64> &group = groups[size_t(m) - 1];
        if (group.size() < limit)
            group << t.entries[k].id;
        // Only a full first group ends the walk: a later title may still start with the text and
        // outrank those in the other groups.
        if (groups[0].size() >= limit)
            break;
    }
    QList<qint64> ids = groups[0] + groups[1] + groups[2];
    ids.resize(std::min<qsizetype>(ids.size(), limit));
    return ids;
}

} // namespace talvo
