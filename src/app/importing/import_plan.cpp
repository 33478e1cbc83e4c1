/*
 * Works out what an import would change before anything is written. LibrarySnapshot loads the
 * stored titles with their types, and buildPlan compares the parsed rows with them in passes:
 * refuse and merge, place the free titles, then rename the clashing ones. The resulting lists feed
 * the counts and the French summary, and a rename is recognised by comparing a work's two titles
 * rather than by a flag. Titles are matched as trimmed text with their case kept. The snapshot is
 * fixed once read, so a work stored afterwards is unknown to the plan.
 */
#include "import_plan.h"

#include "database.h"
#include "forms/title_rule.h"

#include <QFile>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>

namespace talvo {

LibrarySnapshot LibrarySnapshot::read(const QString &databasePath)
{
    LibrarySnapshot s;
    // A read-only open fails on a missing file, so this test is what separates an empty library
    // from an unreadable one.
    if (!QFile::exists(databasePath))
        return s;
    try {
        SQLite::Database db(QFile::encodeName(databasePath).toStdString(), SQLite::OPEN_READONLY);
        // Waits up to three seconds for a lock held by another connection before giving up.
        db.setBusyTimeout(3000);
        // A database without the media table also counts as an empty library; the query below
        // would throw on it.
        if (db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'media'").getInt() == 0)
            return s;
        // The left join keeps works that have no matching type. An inner join would drop their
        // titles, and the plan would take them for free.
        SQLite::Statement q(db, "SELECT m.name, t.name FROM media m LEFT JOIN media_types t ON t.id = m.media_type_id");
        while (q.executeStep())
            s.typeByTitle.insert(QString::fromUtf8(q.getColumn(0).getText()).trimmed(),
                                 QString::fromUtf8(q.getColumn(1).getText()));
    } catch (const SQLite::Exception &e) {
        // Callers then handle the application's own exception and need not know SQLiteCpp's.
        throw DatabaseError(e.what());
    }
    return s;
}

QMap<QString, int> ImportPlan::addedByType() const
{
    // QMap keeps its keys sorted, so the summary lists types in the same order each time.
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

QList<PlannedWork> ImportPlan::renamedWorks() const
{
    QList<PlannedWork> out;
    for (const PlannedWork &w : toAdd)
        if (w.renamed())
            out << w;
    return out;
}

namespace {

QString statusPlural(StatusEnum s)
{
    switch (s) {
    case StatusEnum::Finished: return QStringLiteral("terminées");
    case StatusEnum::InProgress: return QStringLiteral("en cours");
    case StatusEnum::Abandoned: return QStringLiteral("abandonnées");
    case StatusEnum::Desired: return QStringLiteral("souhaitées");
    }
    return {};
}

// At most this many lines of each list are spelled out.
constexpr int kListedLines = 50;

void appendList(QStringList &out, const QStringList &items)
{
    for (int i = 0; i < items.size() && i < kListedLines; ++i)
        out << QStringLiteral("  ") + items[i];
    // With 53 items, 50 are listed and this line says "… et 3 autres".
    if (items.size() > kListedLines)
        out << QStringLiteral("  … et %1 autres").arg(items.size() - kListedLines);
}

// "<title> (<suffix>)", the title cut so the whole stays within the limit.
QString suffixed(const QString &title, const QString &suffix)
{
    const QString tail = QStringLiteral(" (") + suffix + u')';
    // Only the title is shortened, since the tail is what sets the new name apart. With "2021" the
    // tail takes 7 characters, leaving titleMaxLength - 7 for the title; the trim drops a blank
    // left by the cut.
    return title.left(titleMaxLength - tail.size()).trimmed() + tail;
}

} // namespace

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
        byStatus << QStringLiteral("%1 %2").arg(it.value()).arg(statusPlural(it.key()));
    if (!byStatus.isEmpty())
        out << QStringLiteral("Par statut : ") + byStatus.join(QStringLiteral(", "));
    out << QStringLiteral("Déjà dans la bibliothèque, laissées telles quelles : %1").arg(alreadyPresent.size());
    const QList<PlannedWork> renamed = renamedWorks();
    if (!renamed.isEmpty()) {
        out << QStringLiteral("Titres déjà pris par une oeuvre d'un autre type, renommés : %1").arg(renamed.size());
        QStringList items;
        for (const PlannedWork &w : renamed)
            items << QStringLiteral("« %1 » devient « %2 »").arg(w.originalTitle, w.row.title);
        appendList(out, items);
    }
    if (!merged.isEmpty()) {
        out << QStringLiteral("Titres présents plusieurs fois dans le fichier, réunis en une oeuvre (la dernière ligne "
                              "l'emporte) : %1")
                   .arg(merged.size());
        QStringList items;
        for (const MergedTitle &m : merged) {
            QStringList lines;
            for (int l : m.lines)
                lines << QString::number(l);
            items << QStringLiteral("« %1 » : lignes %2").arg(m.title, lines.join(QStringLiteral(", ")));
        }
        appendList(out, items);
    }
    // Printed even when the count is 0, unlike the sections on renames and merges.
    out << QStringLiteral("Lignes refusées : %1").arg(refused.size());
    QStringList items;
    for (const RefusedRow &r : refused)
        items << QStringLiteral("ligne %1 : %2").arg(r.line).arg(r.reason);
    appendList(out, items);
    return out;
}

ImportPlan buildPlan(const ParsedImport &parsed, const LibrarySnapshot &library)
{
    ImportPlan plan;
    plan.format = parsed.format;
    plan.encodingNote = parsed.encodingNote;
    plan.refused = parsed.refused;

    // One work per title: the later row's values win.
    QList<ImportRow> kept;
    // Maps a title to its position in `kept`, so a later row can replace an earlier one in place.
    // QHash has no order, which is why repeatedOrder separately records the repeated titles as
    // they are met.
    QHash<QString, qsizetype> keptIndex;
    QHash<QString, QList<int>> linesOf;
    QStringList repeatedOrder;
    for (ImportRow row : parsed.rows) {
        row.title = row.title.trimmed();
        const TitleVerdict verdict = checkTitle(row.title);
        // Refused rows leave the loop before their line is recorded, so they take no part in
        // merges.
        if (verdict == TitleVerdict::Empty) {
            plan.refused.append({row.line, QStringLiteral("titre manquant")});
            continue;
        }
        if (verdict == TitleVerdict::TooLong) {
            plan.refused.append({row.line, QStringLiteral("titre de plus de %1 caractères").arg(titleMaxLength)});
            continue;
        }
        QList<int> &lines = linesOf[row.title];
        lines << row.line;
        if (const auto it = keptIndex.constFind(row.title); it != keptIndex.constEnd()) {
            if (lines.size() == 2)
                repeatedOrder << row.title;
            // The whole row is replaced: a rating found only on the earlier line is lost. The type
            // is not compared, so a book and a film with the same title become one work.
            kept[*it] = row;
        } else {
            keptIndex.insert(row.title, kept.size());
            kept << row;
        }
    }
    for (const QString &t : repeatedOrder)
        plan.merged.append({t, linesOf.value(t)});

    // Titles another type holds are renamed after every plain title is
    // placed, so a rename never takes a title the file itself uses.
    QSet<QString> taken;
    // `taken` starts with the library's titles and grows with each title placed, so it covers both
    // sources of conflict.
    for (auto it = library.typeByTitle.begin(); it != library.typeByTitle.end(); ++it)
        taken.insert(it.key());
    QList<ImportRow> clashing;
    for (const ImportRow &row : kept) {
        const auto held = library.typeByTitle.constFind(row.title);
        if (held == library.typeByTitle.constEnd()) {
            taken.insert(row.title);
            plan.toAdd.append({row, row.title});
        } else if (*held == row.typeName) {
            // Same title and same type: the stored work is kept and the row's values are not used.
            plan.alreadyPresent << row.title;
        } else {
            clashing << row;
        }
    }
    for (ImportRow row : clashing) {
        const QString original = row.title;
        const QString base = suffixed(original, row.year ? QString::number(*row.year) : row.typeName);
        // The same work renamed by an earlier import of this file.
        if (library.typeByTitle.value(base, QString()) == row.typeName) {
            // Reported under the file's own title, although the library holds it under the
            // suffixed one.
            plan.alreadyPresent << original;
            continue;
        }
        QString title = base;
        // If "Dune (2021)" is taken, "Dune (2021 2)" is tried, then "Dune (2021 3)". The suffix is
        // rebuilt from the original title each time, so the numbers don't pile up.
        for (int n = 2; taken.contains(title); ++n)
            title = suffixed(original,
                             (row.year ? QString::number(*row.year) : row.typeName) + u' ' + QString::number(n));
        // Two long titles can become equal once cut; recording each choice makes the next one take
        // another number.
        taken.insert(title);
        row.title = title;
        plan.toAdd.append({row, original});
    }
    // The readers' refusals come first in the list and the title refusals after them. Sorting puts
    // them in file order, and a stable sort keeps that sequence for equal lines.
    std::stable_sort(plan.refused.begin(), plan.refused.end(),
                     [](const RefusedRow &a, const RefusedRow &b) { return a.line < b.line; });
    return plan;
}

} // namespace talvo
