/*
 * Serves rows of works to the views while holding only part of the works in memory. data(), get()
 * and items() go through work(), which refills a row's page when its work was dropped by
 * keepAround(). m_heldPages records where loaded works may be, so keepAround() visits those pages
 * and not the whole list. Refilling happens inside const calls and emits no signal, since the rows
 * themselves stay the same.
 */
#include "media_list_model.h"

#include <QHash>

namespace talvo {

MediaListModel::MediaListModel(QObject *parent) : QAbstractListModel(parent) {}

int MediaListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant MediaListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != MediaRole)
        return {};
    return QVariant::fromValue(work(index.row()));
}

QHash<int, QByteArray> MediaListModel::roleNames() const { return {{MediaRole, "media"}}; }

MediaModel *MediaListModel::get(int index) const { return (index >= 0 && index < count()) ? work(index) : nullptr; }

QList<MediaPtr> MediaListModel::items() const
{
    QList<MediaPtr> out;
    // work(i) fills m_rows[i].media before it is copied. A work the reader no longer finds is
    // skipped, so positions here can differ from row numbers.
    for (int i = 0; i < count(); ++i)
        if (work(i))
            out << m_rows[i].media;
    return out;
}

MediaPtr MediaListModel::heldWork(qint64 id) const
{
    for (const Row &r : m_rows)
        if (r.id == id && r.media)
            return r.media;
    return nullptr;
}

int MediaListModel::heldCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &r) { return r.media != nullptr; }));
}

QList<MediaListModel::Row> MediaListModel::rowsOf(const QList<MediaPtr> &items, const MediaReader &reader)
{
    // One reader object is shared by all rows of a call, and work() compares this pointer to tell
    // which rows were loaded together. Without a reader it stays null, which marks rows that are
    // never let go.
    const auto shared = reader ? std::make_shared<const MediaReader>(reader) : nullptr;
    QList<Row> rows;
    rows.reserve(items.size());
    for (const MediaPtr &m : items)
        rows.append({m->id(), m, {}, shared});
    return rows;
}

void MediaListModel::setItems(QList<MediaPtr> items, const MediaReader &reader)
{
    beginResetModel();
    m_rows = rowsOf(items, reader);
    m_heldPages.clear();
    noteHeld(0, count() - 1);
    endResetModel();
    emit countChanged();
}

void MediaListModel::append(const QList<MediaPtr> &items, const MediaReader &reader)
{
    if (items.isEmpty())
        return;
    const int first = count();
    // The last row is inclusive: 5 works added to 40 announce rows 40 to 44.
    beginInsertRows({}, first, first + int(items.size()) - 1);
    m_rows.append(rowsOf(items, reader));
    noteHeld(first, count() - 1);
    endInsertRows();
    emit countChanged();
}

int MediaListModel::removeId(qint64 id)
{
    int removed = 0;
    // Going from the end keeps the rows still to be checked at their indexes after a removal.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_rows[i].id != id)
            continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
        ++removed;
    }
    if (!removed)
        return 0;
    // The rows after it moved to other pages.
    m_heldPages.clear();
    for (int i = 0; i < count(); ++i)
        if (m_rows[i].media)
            m_heldPages.insert(i / pageRows);
    emit countChanged();
    return removed;
}

void MediaListModel::noteHeld(int firstRow, int lastRow) const
{
    // The firstRow test matters for an empty list: -1 / 20 rounds to 0, so page 0 would be noted
    // without it.
    for (int page = firstRow / pageRows; firstRow <= lastRow && page <= lastRow / pageRows; ++page)
        m_heldPages.insert(page);
}

void MediaListModel::keepAround(int first, int last)
{
    if (first < 0 || last < first)
        return;
    // Rows 130 to 150 lie on pages 6 and 7, so pages 3 to 10 stay, which is rows 60 to 219.
    const int from = first / pageRows - keptPages;
    const int to = last / pageRows + keptPages;
    for (auto it = m_heldPages.begin(); it != m_heldPages.end();) {
        const int page = *it;
        if (page >= from && page <= to) {
            ++it;
            continue;
        }
        for (int i = page * pageRows; i < std::min((page + 1) * pageRows, count()); ++i) {
            Row &r = m_rows[i];
            // A row without a reader could not be filled again, so it keeps its work. The weak
            // pointer must be taken before the reset, while the work is still held.
            if (r.media && r.reader) {
                r.letGo = r.media;
                r.media.reset();
            }
        }
        it = m_heldPages.erase(it);
    }
}

MediaModel *MediaListModel::work(int row) const
{
    Row &r = m_rows[row];
    if (r.media || !r.reader)
        return r.media.get();
    // The page's works let go by the same list load are read in one go;
    // those still alive elsewhere are taken back as they are.
    const int first = row - row % pageRows;
    const int last = std::min(first + pageRows, count()) - 1;
    QList<qint64> ids;
    for (int i = first; i <= last; ++i) {
        Row &other = m_rows[i];
        if (other.media || other.reader != r.reader)
            continue;
        other.media = other.letGo.lock();
        if (!other.media)
            ids << other.id;
    }
    if (!ids.isEmpty()) {
        // Works are matched by id because the reader may return fewer than asked. An id it left
        // out stays null, so the row gives a null work and the next access asks again.
        QHash<qint64, MediaPtr> read;
        for (const MediaPtr &m : (*r.reader)(ids))
            read.insert(m->id(), m);
        for (int i = first; i <= last; ++i) {
            Row &other = m_rows[i];
            if (!other.media && other.reader == r.reader)
                other.media = read.value(other.id);
        }
    }
    // Puts the page back in the set, so that a later keepAround() can let its works go again.
    noteHeld(first, last);
    return r.media.get();
}

} // namespace talvo
