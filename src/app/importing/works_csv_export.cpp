/*
 * Turns the library database into one CSV text and puts it in place as a whole. The export helper
 * hands writeWorksCsv to runDownloadsExport as a callback, together with a function that builds
 * the file name. The writer reads genres first, then works, inside one read transaction, and turns
 * column values into text with the small helpers above it. Output gathers in a buffer that goes to
 * a QSaveFile, and the target is replaced at the commit after the last row.
 */
#include "works_csv_export.h"

#include "csv_reader.h"
#include "downloads_export.h"
#include "import_types.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <SQLiteCpp/SQLiteCpp.h>

namespace talvo {

const QStringList &worksCsvHeader()
{
    // The order is shared with the `fields` list in writeWorksCsv: a column moved or added here
    // must be moved or added there too.
    static const QStringList h = {QStringLiteral("Titre"),   QStringLiteral("Type"),      QStringLiteral("Statut"),
                                  QStringLiteral("Note"),    QStringLiteral("Critique"),  QStringLiteral("Genres"),
                                  QStringLiteral("Créé le"), QStringLiteral("Modifié le")};
    return h;
}

QString worksCsvStatusText(StatusEnum status)
{
    switch (status) {
    case StatusEnum::Finished: return QStringLiteral("Terminé");
    case StatusEnum::InProgress: return QStringLiteral("En cours");
    case StatusEnum::Abandoned: return QStringLiteral("Abandonné");
    case StatusEnum::Desired: return QStringLiteral("Souhaité");
    }
    return {};
}

// Surrounding spaces are dropped, then the text is tried against each status both as its French
// label and as its number. Empty or unknown text gives nullopt, leaving the choice of a fallback
// to the caller.
std::optional<StatusEnum> worksCsvStatus(const QString &text)
{
    const QString t = text.trimmed();
    for (StatusEnum s : {StatusEnum::Finished, StatusEnum::InProgress, StatusEnum::Abandoned, StatusEnum::Desired}) {
        if (t.compare(worksCsvStatusText(s), Qt::CaseInsensitive) == 0 || t == QString::number(statusIndex(s)))
            return s;
    }
    return std::nullopt;
}

QString worksCsvFileName(const QDateTime &when) { return datedExportName(when, QStringLiteral(".csv")); }

namespace {

// A plain local time prints in ISO form without its offset, so the value is first tied to the
// offset in force at that date. The text then names one exact instant, such as
// 2024-07-01T14:00:00+02:00. A null column gives an empty field.
QString isoDate(const SQLite::Column &seconds)
{
    if (seconds.isNull())
        return {};
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds.getInt64());
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

// Null, zero and negative ratings all become an empty field. Others print without trailing zeros
// and with a dot whatever the locale: 4.0 gives "4", 3.5 gives "3.5".
QString ratingText(const SQLite::Column &rating)
{
    if (rating.isNull() || rating.getDouble() <= 0)
        return {};
    return QString::number(rating.getDouble());
}

} // namespace

void writeWorksCsv(const QString &databasePath, const QString &target)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("impossible de créer %1 : %2").arg(target, out.errorString()));
    try {
        SQLite::Database db(QFile::encodeName(databasePath).toStdString(), SQLite::OPEN_READONLY);
        // Waits up to ten seconds for a lock held by another connection before giving up with an
        // error.
        db.setBusyTimeout(10000);
        // One moment of the file, though the window may write meanwhile.
        db.exec("BEGIN");
        // Gathered before the works so that one lookup by media id yields a work's whole list, in
        // the order of the link rows.
        QHash<qint64, QStringList> genres;
        SQLite::Statement links(db, "SELECT mc.media_id, c.name FROM media_category mc JOIN categories c ON c.id = "
                                    "mc.category_id ORDER BY mc.media_id, mc.rowid");
        while (links.executeStep())
            genres[links.getColumn(0).getInt64()] << QString::fromUtf8(links.getColumn(1).getText());
        // The LEFT JOIN keeps works without a media type; an inner join would drop them from the
        // export. Their type field is empty.
        SQLite::Statement works(db, "SELECT m.id, m.name, t.name, m.status, m.rating, m.review, m.created_at, "
                                    "m.updated_at FROM media m LEFT JOIN media_types t ON t.id = m.media_type_id "
                                    "ORDER BY m.id");
        QByteArray chunk = worksCsvHeader().join(u',').toUtf8() + "\r\n";
        while (works.executeStep()) {
            // Column 0, the id, only serves to find the genres and is not written.
            const QStringList fields = {
                QString::fromUtf8(works.getColumn(1).getText()),
                QString::fromUtf8(works.getColumn(2).getText()),
                worksCsvStatusText(statusFromIndex(works.getColumn(3).getInt64())),
                ratingText(works.getColumn(4)),
                QString::fromUtf8(works.getColumn(5).getText()),
                genres.value(works.getColumn(0).getInt64()).join(QStringLiteral(", ")),
                isoDate(works.getColumn(6)),
                isoDate(works.getColumn(7)),
            };
            QStringList quoted;
            for (const QString &f : fields)
                quoted << csvField(f);
            chunk += quoted.join(u',').toUtf8() + "\r\n";
            // Flushing past 1 MiB keeps the text of a long library from piling up in memory. Write
            // results are not tested here because QSaveFile remembers a failed write and makes
            // commit() return false.
            if (chunk.size() > (1 << 20)) {
                out.write(chunk);
                chunk.clear();
            }
        }
        out.write(chunk);
        db.exec("COMMIT");
    } catch (...) {
        // Told by its kind, like any failure of the file.
        out.cancelWriting();
        throw;
    }
    // Until this call an existing file at `target` keeps its old content.
    if (!out.commit())
        throw ExportError(QStringLiteral("impossible d'écrire %1 : %2").arg(target, out.errorString()));
}

void exportWorksCsvHelper(const std::function<void(const QString &)> &showMessage,
                          const std::function<QString()> &getDatabasePath,
                          const std::function<std::optional<QString>()> &getDownloadsDir,
                          const std::function<QDateTime()> &now)
{
    runDownloadsExport(
        QStringLiteral("Début export CSV"), showMessage, getDatabasePath, getDownloadsDir,
        [&] { return worksCsvFileName(now()); }, &writeWorksCsv);
}

} // namespace talvo
