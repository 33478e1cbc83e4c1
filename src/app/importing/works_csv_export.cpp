/*
 * Writes the works of a library database as CSV and turns statuses, dates and ratings into their
 * text. The export helper hands a dated file name and writeWorksCsv to runDownloadsExport. The
 * writer receives works one at a time from readWorksForExport, gathers their lines in a buffer and
 * empties it into a QSaveFile, committed last.
 */
#include "works_csv_export.h"

#include "csv_reader.h"
#include "database/library_reads.h"
#include "downloads_export.h"
#include "import_types.h"

#include <QSaveFile>

namespace talvo {

const QStringList &worksCsvHeader()
{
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

std::optional<StatusEnum> worksCsvStatus(const QString &text)
{
    const QString t = text.trimmed();
    // Each status is compared through the text function itself, so reading and writing share one
    // set of words; blanks around the text are ignored, and unknown text gives nullopt.
    for (StatusEnum s : {StatusEnum::Finished, StatusEnum::InProgress, StatusEnum::Abandoned, StatusEnum::Desired}) {
        if (t.compare(worksCsvStatusText(s), Qt::CaseInsensitive) == 0 || t == QString::number(statusIndex(s)))
            return s;
    }
    return std::nullopt;
}

QString worksCsvFileName(const QDateTime &when) { return datedExportName(when, QStringLiteral(".csv")); }

namespace {

QString isoDate(const std::optional<qint64> &seconds)
{
    if (!seconds)
        return {};
    const QDateTime local = QDateTime::fromSecsSinceEpoch(*seconds);
    // Qt::ISODate prints no zone for a plain local time; fixing the offset first keeps the instant
    // exact, so 0 seconds at UTC+1 gives 1970-01-01T01:00:00+01:00.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

QString ratingText(const std::optional<double> &rating)
{
    // An absent, zero or negative rating leaves the field empty. QString::number ignores the
    // locale, so 4.5 keeps its point and adds no comma.
    if (!rating || *rating <= 0)
        return {};
    return QString::number(*rating);
}

} // namespace

void writeWorksCsv(const QString &databasePath, const QString &target)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw ExportError(ErrorKind::Io, QStringLiteral("impossible de créer %1 : %2").arg(target, out.errorString()));
    try {
        QByteArray chunk = worksCsvHeader().join(u',').toUtf8() + "\r\n";
        readWorksForExport(databasePath, [&](const ExportedWork &work) {
            const QStringList fields = {
                work.title,
                work.typeName,
                worksCsvStatusText(statusFromIndex(work.status)),
                ratingText(work.rating),
                work.review,
                work.genres.join(QStringLiteral(", ")),
                isoDate(work.createdAt),
                isoDate(work.updatedAt),
            };
            QStringList quoted;
            for (const QString &f : fields)
                quoted << csvField(f);
            chunk += quoted.join(u',').toUtf8() + "\r\n";
            // Emptying the buffer past 1 MiB keeps memory bounded however many works there are.
            if (chunk.size() > (1 << 20)) {
                out.write(chunk);
                chunk.clear();
            }
        });
        out.write(chunk);
    } catch (...) {
        // Told by its kind, like any failure of the file.
        out.cancelWriting();
        throw;
    }
    // Results of the writes above are not tested one by one: QSaveFile remembers a failed write,
    // and commit then returns false.
    if (!out.commit())
        throw ExportError(ErrorKind::Io, QStringLiteral("impossible d'écrire %1 : %2").arg(target, out.errorString()));
}

void exportWorksCsvHelper(const ExportOutcomes &tell, const std::function<QString()> &getDatabasePath,
                          const std::function<std::optional<QString>()> &getDownloadsDir,
                          const std::function<QDateTime()> &now)
{
    runDownloadsExport(
        QStringLiteral("Début export CSV"), tell, getDatabasePath, getDownloadsDir,
        [&] { return worksCsvFileName(now()); }, &writeWorksCsv);
}

} // namespace talvo
