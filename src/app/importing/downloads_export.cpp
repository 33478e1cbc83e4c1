/*
 * Runs one export into the downloads folder and builds its dated file name. The caller supplies
 * the paths, the target name and the writing as callbacks; this code fixes their order: database
 * path, existence check, folder, name, write. A stop or an exception ends as a log line and a
 * message, so the result reaches the caller through `showMessage` alone.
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
    const QDate d = when.date();
    const QTime t = when.time();
    // Numbers are joined unpadded: 5 March 2024 at 09:07:02 gives library_export_202435_972 plus
    // the extension, so names do not sort by date.
    return QStringLiteral("library_export_%1%2%3_%4%5%6")
               .arg(d.year())
               .arg(d.month())
               .arg(d.day())
               .arg(t.hour())
               .arg(t.minute())
               .arg(t.second()) +
           extension;
}

void runDownloadsExport(const QString &startLine, const std::function<void(const QString &)> &showMessage,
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
            showMessage(QStringLiteral("Base de données introuvable"));
            return;
        }
        // An empty callback counts as no folder; calling an empty std::function would throw and
        // end in the generic failure message instead.
        const std::optional<QString> dir = getDownloadsDir ? getDownloadsDir() : std::nullopt;
        if (!dir) {
            logLine(QStringLiteral("Dossier téléchargements introuvable"));
            showMessage(QStringLiteral("Impossible de trouver le dossier de téléchargements"));
            return;
        }
        const QString target = QDir(*dir).filePath(targetName());
        write(dbPath, target);
        logLine(QStringLiteral("Export réussi"));
        showMessage(QStringLiteral("Export réussi : ") + target);
    } catch (const ExportError &e) {
        const QString why = QString::fromUtf8(e.what());
        logLine(QStringLiteral("Erreur export: ") + why);
        showMessage(QStringLiteral("Erreur lors de l'export : ") + why);
    } catch (...) {
        // std::current_exception only sees the failure while this handler is running.
        const AppError error = classifyError(std::current_exception(), {});
        logLine(QStringLiteral("Erreur export: ") + QString::fromStdString(error.technical));
        QString why = errorCause(error.kind);
        // The cause follows a colon in the message, hence the lower-case first letter.
        why[0] = why[0].toLower();
        showMessage(QStringLiteral("Erreur lors de l'export : ") + why);
    }
}

} // namespace talvo
