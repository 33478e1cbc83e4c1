/*
 * Runs one export of the database into the downloads folder and reports how it went, to the log
 * and through `tell`. The paths, the target name and the writing come in as functions, each called
 * only once the steps before it have succeeded. An exception thrown by one of them does not reach
 * the caller: it becomes a call to `tell.failed`.
 */
#include "downloads_export.h"

#include "base/log_line.h"
#include "database/app_error.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace talvo {

QString datedExportName(const QDateTime &when, const QString &extension)
{
    // The numbers carry no leading zeros: 5 March 2024 at 09:07:02 with ".csv" gives
    // "library_export_202435_972.csv".
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("library_export_%1%2%3_%4%5%6")
               .arg(d.year())
               .arg(d.month())
               .arg(d.day())
               .arg(t.hour())
               .arg(t.minute())
               .arg(t.second()) +
           extension;
}

void runDownloadsExport(const QString &startLine, const ExportOutcomes &tell,
                        const std::function<QString()> &getDatabasePath,
                        const std::function<std::optional<QString>()> &getDownloadsDir,
                        const std::function<QString()> &targetName,
                        const std::function<void(const QString &, const QString &)> &write)
{
    logLine(startLine);
    try {
        const QString dbPath = getDatabasePath();
        logLine(QStringLiteral("dbPath: ") + dbPath);
        if (!QFile::exists(dbPath)) {
            logLine(QStringLiteral("Fichier BDD introuvable"));
            tell.failed({ErrorKind::Io, QStringLiteral("Base de données introuvable"), "no file at the database path"});
            return;
        }
        // Only this function may be left empty, which counts as having no folder; the others are
        // called without a test.
        const std::optional<QString> dir = getDownloadsDir ? getDownloadsDir() : std::nullopt;
        if (!dir) {
            logLine(QStringLiteral("Dossier téléchargements introuvable"));
            tell.failed({ErrorKind::Io, QStringLiteral("Impossible de trouver le dossier de téléchargements"),
                         "no downloads folder"});
            return;
        }
        const QString target = QDir(*dir).filePath(targetName());
        write(dbPath, target);
        logLine(QStringLiteral("Export réussi"));
        tell.succeeded(QStringLiteral("Export réussi : ") + target);
    } catch (const ExportError &e) {
        // An ExportError's own text is shown to the person. Other exceptions, caught below, show
        // only the general cause of their kind and keep their detail for the log and the technical
        // field.
        const QString why = QString::fromUtf8(e.what());
        logLine(QStringLiteral("Erreur export: ") + why);
        tell.failed({e.kind(), QStringLiteral("Erreur lors de l'export : ") + why, e.what()});
    } catch (...) {
        const AppError error = classifyError(std::current_exception(), {});
        logLine(QStringLiteral("Erreur export: ") + QString::fromStdString(error.technical));
        QString why = errorCause(error.kind);
        // The cause follows a colon in the message, hence the small first letter.
        why[0] = why[0].toLower();
        tell.failed({error.kind, QStringLiteral("Erreur lors de l'export : ") + why, error.technical});
    }
}

} // namespace talvo
