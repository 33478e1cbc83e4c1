/*
 * Decides what an import would do, from the rows read out of a file and a snapshot of the library.
 * LibrarySnapshot::read collects the titles and genres already held, then buildPlan refuses
 * unusable rows, merges rows of the same work, fits and renames titles, and sets aside works the
 * library has. Those steps depend on their order: renaming needs every fitted title first, and the
 * genre lists count only the works left to add. The ImportPlan methods then count and describe the
 * result in French. Nothing here writes to the library.
 */
#include "import_plan.h"

#include "database/app_error.h"
#include "database/database.h"
#include "database/library_reads.h"
#include "forms/title_rule.h"
#include "import_mapping.h"

#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace talvo {

// A missing file gives an empty snapshot, so a first import is planned as if into an empty
// library.
LibrarySnapshot LibrarySnapshot::read(const QString &databasePath)
{
    LibrarySnapshot s;
    if (!QFile::exists(databasePath))
        return s;
    try {
        // Titles are trimmed because buildPlan compares them with trimmed ones. Genres are keyed
        // by their folded case and keep the library's spelling as value, which is what the plan
        // shows for a reused genre.
        readTitlesAndGenres(
            databasePath,
            [&](const QString &title, const QString &type) { s.typeByTitle.insert(title.trimmed(), type); },
            [&](const QString &name) { s.genreByKey.insert(name.toCaseFolded(), name); });
    } catch (const SQLite::Exception &e) {
        // Callers get DatabaseError with the SQLite result code kept, rather than the database
        // library's own exception.
        throw DatabaseError(sqliteResultCode(e), e.what());
    }
    return s;
}

// A QMap, so summaryLines lists the types in a fixed order whatever the order of the rows.
QMap<QString, int> ImportPlan::addedByType() const
{
    QMap<QString, int> m;
    for (const PlannedWork &w : toAdd)
        ++m[w.row.typeName];
    return m;
}

QMap<StatusEnum, int> ImportPlan::addedByStatus() const
{
    QMap<StatusEnum, int> m;
    for (const PlannedWork &w : toAdd)
        ++m[w.row.status];
    return m;
}

// `test` is a PlannedWork method without arguments, called on each work to add; the order of toAdd
// is kept.
QList<PlannedWork> ImportPlan::worksWhere(bool (PlannedWork::*test)() const) const
{
    QList<PlannedWork> out;
    for (const PlannedWork &w : toAdd)
        if ((w.*test)())
            out << w;
    return out;
}

// `room` is the length kept free for a tail that the caller appends. With a limit of 20, "The Lord
// of the Rings" (21 characters) is first cut at 19, inside "Rings"; the last blank is at 15, more
// than 19 / 2 = 9, so the result is "The Lord of the…". A title that fits comes back untouched.
QString fitTitle(const QString &title, qsizetype room)
{
    const qsizetype limit = titleMaxLength - room;
    if (title.size() <= limit)
        return title;
    const QString ellipsis = QStringLiteral("…");
    qsizetype cut = limit - ellipsis.size();
    // Never between the two halves of a character outside the BMP.
    if (cut > 0 && title[cut].isLowSurrogate())
        --cut;
    // Back to the last blank, unless that loses more than half the room.
    qsizetype blank = cut;
    while (blank > 0 && !title[blank].isSpace())
        --blank;
    // With one very long word the last blank may lie near the start; cutting inside the word then
    // keeps more of the title.
    if (blank > cut / 2)
        cut = blank;
    QString head = title.left(cut);
    // Avoids endings such as "Dune:…" or "Dune …". A closing parenthesis stays, so that its pair
    // is not broken.
    while (!head.isEmpty() && (head.back().isSpace() || head.back().isPunct()) && head.back() != u')')
        head.chop(1);
    return head + ellipsis;
}

namespace {

// The status word agreeing with `n` works ("1 terminée", "3 terminées").
QString statusWord(StatusEnum s, int n)
{
    const bool many = n > 1;
    switch (s) {
    case StatusEnum::Finished: return many ? QStringLiteral("terminées") : QStringLiteral("terminée");
    case StatusEnum::InProgress: return QStringLiteral("en cours");
    case StatusEnum::Abandoned: return many ? QStringLiteral("abandonnées") : QStringLiteral("abandonnée");
    case StatusEnum::Desired: return many ? QStringLiteral("souhaitées") : QStringLiteral("souhaitée");
    }
    return {};
}

// At most this many lines of each list are spelled out.
constexpr int kListedLines = 50;

// 53 items give 50 lines and a last one counting the 3 others; an empty list adds nothing.
void appendList(QStringList &out, const QStringList &items)
{
    for (int i = 0; i < items.size() && i < kListedLines; ++i)
        out << QStringLiteral("  ") + items[i];
    if (items.size() > kListedLines)
        out << QStringLiteral("  … et %1 autres").arg(items.size() - kListedLines);
}

// "<title> (<suffix>)", the title shortened so the whole stays within the limit.
QString suffixed(const QString &title, const QString &suffix)
{
    // The suffix is itself limited to 40 characters, so the tail takes at most 43 with its blank
    // and parentheses, and the title keeps the rest of the limit.
    const QString tail = QStringLiteral(" (") + fitTitle(suffix, titleMaxLength - 40) + u')';
    return fitTitle(title, tail.size()) + tail;
}

} // namespace

QString refusedText(const RefusedRow &row)
{
    const QString title = row.title.trimmed();
    // Both values go in through one arg call, so a "%1" or "%2" inside a title is not taken for a
    // placeholder.
    return title.isEmpty() ? row.reason : QStringLiteral("« %1 », %2").arg(fitTitle(title), row.reason);
}

// Sections with nothing to tell are left out, but the counts of works to add, works already
// present and refused rows appear even at zero.
QStringList ImportPlan::summaryLines() const
{
    QStringList out;
    out << QStringLiteral("Format reconnu : %1").arg(formatName(format));
    if (!encodingNote.isEmpty())
        out << encodingNote;
    QStringList byType;
    const auto types = addedByType();
    for (auto it = types.begin(); it != types.end(); ++it)
        byType << QStringLiteral("%1 : %2").arg(it.key()).arg(it.value());
    out << QStringLiteral("Oeuvres à ajouter : %1%2")
               .arg(toAdd.size())
               .arg(byType.isEmpty() ? QString() : QStringLiteral(" (") + byType.join(QStringLiteral(", ")) + u')');
    QStringList byStatus;
    const auto statuses = addedByStatus();
    for (auto it = statuses.begin(); it != statuses.end(); ++it)
        byStatus << QStringLiteral("%1 %2").arg(it.value()).arg(statusWord(it.key(), it.value()));
    if (!byStatus.isEmpty())
        out << QStringLiteral("Par statut : ") + byStatus.join(QStringLiteral(", "));
    out << QStringLiteral("Déjà dans la bibliothèque, laissées telles quelles : %1").arg(alreadyPresent.size());
    const QList<PlannedWork> renamed = renamedWorks();
    if (!renamed.isEmpty()) {
        out << QStringLiteral("Titres déjà pris par une autre oeuvre, renommés : %1").arg(renamed.size());
        QStringList items;
        // Shows the step from the fitted title to the final one; the list of shortened titles
        // below shows the step before it, from the file's title to the fitted one.
        for (const PlannedWork &w : renamed)
            items << QStringLiteral("« %1 » devient « %2 »").arg(w.fittedTitle, w.row.title);
        appendList(out, items);
    }
    const QList<PlannedWork> shortened = shortenedWorks();
    if (!shortened.isEmpty()) {
        out << QStringLiteral("Titres raccourcis : %1").arg(shortened.size());
        QStringList items;
        for (const PlannedWork &w : shortened)
            items << QStringLiteral("« %1 » devient « %2 »").arg(w.originalTitle, w.fittedTitle);
        appendList(out, items);
    }
    if (!merged.isEmpty()) {
        out << QStringLiteral("Lignes d'une même oeuvre, réunies en une : %1").arg(merged.size());
        QStringList items;
        for (const MergedTitle &m : merged) {
            QStringList lines;
            for (int l : m.lines)
                lines << QString::number(l);
            items << QStringLiteral("« %1 » : lignes %2").arg(m.title, lines.join(QStringLiteral(", ")));
        }
        appendList(out, items);
    }
    // Names the first 20 genres and counts the others: 23 genres end in "… et 3 autres".
    const auto names = [](const QStringList &genres) {
        constexpr int kNamed = 20;
        QString text = genres.mid(0, kNamed).join(QStringLiteral(", "));
        if (genres.size() > kNamed)
            text += QStringLiteral(", … et %1 autres").arg(genres.size() - kNamed);
        return text;
    };
    if (!genresCreated.isEmpty())
        out << QStringLiteral("Genres à créer : %1 (%2)").arg(genresCreated.size()).arg(names(genresCreated));
    if (!genresReused.isEmpty())
        out << QStringLiteral("Genres existants repris : %1 (%2)").arg(genresReused.size()).arg(names(genresReused));
    // Each value holds the number of rows and the type they are imported as; the endings agree
    // with the number: "3 lignes, importées comme Films", but "1 ligne, importée comme Films".
    for (auto it = unknownTypes.begin(); it != unknownTypes.end(); ++it)
        out << QStringLiteral("Type inconnu « %1 » : %2 %3, importé%4 comme %5")
                   .arg(it.key())
                   .arg(it.value().first)
                   .arg(it.value().first > 1 ? QStringLiteral("lignes") : QStringLiteral("ligne"))
                   .arg(it.value().first > 1 ? QStringLiteral("es") : QStringLiteral("e"))
                   .arg(it.value().second);
    if (unreadableDates > 0)
        out << QStringLiteral("%1 : date de l'import")
                   .arg(unreadableDates > 1 ? QStringLiteral("%1 dates illisibles").arg(unreadableDates)
                                            : QStringLiteral("1 date illisible"));
    out << QStringLiteral("Lignes refusées : %1").arg(refused.size());
    QStringList items;
    for (const RefusedRow &r : refused)
        items << QStringLiteral("ligne %1 : %2").arg(r.line).arg(refusedText(r));
    appendList(out, items);
    return out;
}

namespace {

// The lowest rank wins when rows of one work disagree: a work finished once stays finished even if
// another row wishes for it again.
int statusRank(StatusEnum s)
{
    switch (s) {
    case StatusEnum::Finished: return 0;
    case StatusEnum::InProgress: return 1;
    case StatusEnum::Abandoned: return 2;
    case StatusEnum::Desired: return 3;
    }
    return 4;
}

// One work from the rows of the file that are it.
class MergedWork {
public:
    // Rows must be added in the file's order, since several fields keep the first value met. The
    // status, dates, rating and reviews have rules of their own.
    void add(const ImportRow &row)
    {
        if (m_rows.isEmpty()) {
            // The first row is the base of the work. Its rating and review are cleared because the
            // shared code further down adds them back under the same rules as for later rows.
            m_work = row;
            m_work.review.clear();
            m_work.rating.reset();
        } else {
            if (statusRank(row.status) < statusRank(m_work.status))
                m_work.status = row.status;
            // Joins both lists and drops repeats, the spelling met first being kept.
            m_work.genres = cleanGenres(m_work.genres + row.genres);
            // The date of what the person did first: a finish before a
            // start before an addition, the earliest of that kind.
            if (row.createdAt && (row.dateKind < m_work.dateKind ||
                                  (row.dateKind == m_work.dateKind && *row.createdAt < *m_work.createdAt))) {
                m_work.createdAt = row.createdAt;
                m_work.dateKind = row.dateKind;
            }
            // Unlike the creation date, the latest one wins here.
            if (row.updatedAt && (!m_work.updatedAt || *row.updatedAt > *m_work.updatedAt))
                m_work.updatedAt = row.updatedAt;
            if (!m_work.year)
                m_work.year = row.year;
            // The two cover fields are taken together, so they come from the same row.
            if (m_work.cover.isEmpty() && m_work.coverEntry.isEmpty()) {
                m_work.cover = row.cover;
                m_work.coverEntry = row.coverEntry;
            }
            if (m_work.distinction.isEmpty())
                m_work.distinction = row.distinction;
        }
        // The rating of the latest dated row that has one; undated rows
        // count as read in the file's order.
        if (row.rating && (!m_work.rating || !m_ratedAt || (row.createdAt && *row.createdAt >= *m_ratedAt))) {
            // With 4 stars dated 2020, an undated row with 3 stars changes nothing and one dated
            // 2022 with 5 stars replaces them. A rating from an undated row gives way to the next
            // rated row, dated or not.
            m_work.rating = row.rating;
            m_ratedAt = row.createdAt;
        }
        // Reviews are compared by their text alone: the same text under another date is dropped
        // and the first date stays.
        const QString review = row.review.trimmed();
        if (!review.isEmpty() &&
            std::none_of(m_reviews.begin(), m_reviews.end(), [&](const auto &r) { return r.second == review; }))
            m_reviews.append({row.reviewDate, review});
        m_rows << row.line;
    }
    const QList<int> &lines() const { return m_rows; }
    ImportRow work() const
    {
        // Works on a copy, so the collected rows stay as they are. One review is given bare,
        // without its date; with none, the join below leaves an empty text.
        ImportRow out = m_work;
        if (m_reviews.size() == 1) {
            out.review = m_reviews.first().second;
        } else {
            // Each review under its date when the file gives one.
            QStringList parts;
            const QLocale french(QLocale::French, QLocale::France);
            // Gives for instance "3 mai 2021 :" on a line above its text, in the order of the
            // rows.
            for (const auto &[date, text] : m_reviews)
                parts << (date ? french.toString(*date, QStringLiteral("d MMMM yyyy")) + QStringLiteral(" :\n") + text
                               : text);
            out.review = parts.join(QStringLiteral("\n\n"));
        }
        return out;
    }

private:
    ImportRow m_work;
    // The date of the row that gave the rating, kept apart from the work's creation date, which
    // follows another rule.
    std::optional<QDateTime> m_ratedAt;
    QList<QPair<std::optional<QDate>, QString>> m_reviews;
    // Line numbers of the rows added so far; empty means that the next row is the first.
    QList<int> m_rows;
};

} // namespace

// Runs in passes over the same works: group the rows, fit the titles, tell apart those that clash,
// split off what the library holds, then list the genres. The library and the parsed file are only
// read.
ImportPlan buildPlan(const ParsedImport &parsed, const LibrarySnapshot &library)
{
    ImportPlan plan;
    plan.format = parsed.format;
    plan.encodingNote = parsed.encodingNote;
    plan.refused = parsed.refused;
    plan.unreadableDates = parsed.unreadableDates;
    plan.unknownTypes = parsed.unknownTypes;
    plan.coverArchive = parsed.coverArchive;

    // One work per identity, in the order of their first row.
    QList<MergedWork> works;
    QHash<QString, qsizetype> byIdentity;
    // Taken by value because the title is trimmed in place; the checks and the merged work use the
    // trimmed one.
    for (ImportRow row : parsed.rows) {
        row.title = row.title.trimmed();
        if (checkTitle(row.title) == TitleVerdict::Empty) {
            plan.refused.append({row.line, QStringLiteral("titre manquant")});
            continue;
        }
        if (row.typeName.size() > kImportTypeMaxLength) {
            plan.refused.append(
                {row.line, QStringLiteral("nom de type de plus de %1 caractères").arg(kImportTypeMaxLength)});
            continue;
        }
        // The type is part of the key, so a film and a book with the same identity stay two works.
        // The separator keeps type and identity from running into each other, as "ab" + "c" and
        // "a" + "bc" would.
        const QString identity = row.identity.isEmpty() ? QString() : row.typeName + u'\x1f' + row.identity;
        // A row without identity is never merged, even with one that has the same title; it
        // becomes a work of its own.
        if (const auto it = byIdentity.constFind(identity); !identity.isEmpty() && it != byIdentity.constEnd()) {
            works[*it].add(row);
            continue;
        }
        // Stores an index, not a pointer, since the list may move its elements as it grows. It
        // must be taken before the append below, while size() is still the position of the new
        // work.
        if (!identity.isEmpty())
            byIdentity.insert(identity, works.size());
        works.append(MergedWork{});
        works.back().add(row);
    }

    // Titles as they will be stored: shortened to fit, then told apart when
    // different works share one. The first work of a title keeps it; the
    // plain titles of the file are placed first so that no work's new title
    // takes one the file itself uses.
    QList<PlannedWork> planned;
    QSet<QString> fileTitles;
    for (const MergedWork &m : works) {
        PlannedWork w{m.work(), {}, {}};
        w.originalTitle = w.row.title;
        w.fittedTitle = fitTitle(w.row.title);
        w.row.title = w.fittedTitle;
        if (m.lines().size() > 1)
            plan.merged.append({w.originalTitle, m.lines()});
        planned << w;
    }
    QSet<QString> taken;
    for (auto it = library.typeByTitle.begin(); it != library.typeByTitle.end(); ++it)
        taken.insert(it.key());
    // Needs all works fitted first: a new title given to an early work must not be one that a
    // later work holds in the file.
    for (const PlannedWork &w : planned)
        fileTitles.insert(w.fittedTitle);
    const auto freeTitle = [&](const PlannedWork &w, const QString &sameType) {
        // A title held by a work of the same type in the library is that
        // work, as an earlier import of this file named it.
        const auto fits = [&](const QString &t) {
            // A title in the file is out of the question; one in the library is allowed only when
            // its type is the same.
            return !fileTitles.contains(t) && (!taken.contains(t) || library.typeByTitle.value(t) == sameType);
        };
        // From the most telling to the least. For "Dune" of type Films, year 1984 and no
        // distinction, the attempts are "Dune (1984)", then "Dune (Films)".
        QStringList suffixes;
        if (!w.row.distinction.isEmpty())
            suffixes << w.row.distinction;
        // Skipped when the distinction is already that year, which would only try the same title
        // twice.
        if (w.row.year && !suffixes.contains(QString::number(*w.row.year)))
            suffixes << QString::number(*w.row.year);
        suffixes << w.row.typeName;
        for (const QString &s : suffixes)
            if (const QString t = suffixed(w.fittedTitle, s); fits(t))
                return t;
        // When each plain suffix is taken, numbers follow the first one: "Dune (1984 2)", "Dune
        // (1984 3)". The list has at least the type, so first() is valid.
        for (int n = 2;; ++n)
            if (const QString t = suffixed(w.fittedTitle, suffixes.first() + u' ' + QString::number(n)); fits(t))
                return t;
    };
    // The fitted titles already used by an earlier work of the file, and the new titles given out
    // so far.
    QSet<QString> placed;
    for (PlannedWork &w : planned) {
        const QString title = w.fittedTitle;
        const auto held = library.typeByTitle.constFind(title);
        // The same title with the same type is taken for the same work and keeps its name, so that
        // the next pass finds it already present.
        const bool otherType = held != library.typeByTitle.constEnd() && *held != w.row.typeName;
        // If the library has the book "Dune", a film "Dune" of 1984 becomes "Dune (1984)". On a
        // second import of the file it gets that name again, as the type matches, and is then
        // counted as present instead of added twice.
        if (placed.contains(title) || otherType) {
            w.row.title = freeTitle(w, w.row.typeName);
            // Reserves the new title, so that freeTitle does not offer it to a later work.
            fileTitles.insert(w.row.title);
        }
        placed.insert(title);
        placed.insert(w.row.title);
    }
    for (PlannedWork &w : planned) {
        // The contains test matters for an empty type name, which would otherwise equal the
        // default returned for a title the library does not have.
        if (library.typeByTitle.value(w.row.title, QString()) == w.row.typeName &&
            library.typeByTitle.contains(w.row.title)) {
            plan.alreadyPresent << w.row.title;
            continue;
        }
        plan.toAdd.append(w);
    }

    // The genres the works bring: created, or the library's own.
    QSet<QString> seenGenres;
    // Only works to add are looked at: genres of works already present are neither created nor
    // reported.
    for (const PlannedWork &w : plan.toAdd)
        for (const QString &g : w.row.genres) {
            const QString key = g.toCaseFolded();
            if (seenGenres.contains(key))
                continue;
            seenGenres.insert(key);
            // A reused genre is listed in the library's spelling, a new one in the spelling met
            // first in the file.
            if (const auto it = library.genreByKey.constFind(key); it != library.genreByKey.constEnd())
                plan.genresReused << *it;
            else
                plan.genresCreated << g;
        }
    // Rows refused by the reader come before those refused here, so the list has to be put back in
    // the file's order. The stable sort keeps entries of one line in the order they were added.
    std::stable_sort(plan.refused.begin(), plan.refused.end(),
                     [](const RefusedRow &a, const RefusedRow &b) { return a.line < b.line; });
    return plan;
}

} // namespace talvo
