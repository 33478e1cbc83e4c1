#include "export_database.h"

#include "platform.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace talvo {

QString exportFileName(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("library_export_%1%2%3_%4%5%6.db")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

void exportDatabaseHelper(Messenger &messenger, const std::function<QString()> &getDatabasePath,
                          const std::function<std::optional<QString>()> &getDownloadsDir,
                          const std::function<QDateTime()> &now)
{
    logLine(QStringLiteral("Début export BDD"));
    try {
        const QString dbPath = getDatabasePath();
        logLine(QStringLiteral("dbPath: ") + dbPath);
        if (!QFile::exists(dbPath)) {
            logLine(QStringLiteral("Fichier BDD introuvable"));
            messenger.showMessage(QStringLiteral("Base de données introuvable"));
            return;
        }
        const std::optional<QString> dir = getDownloadsDir ? getDownloadsDir() : std::nullopt;
        if (!dir) {
            logLine(QStringLiteral("Dossier téléchargements introuvable"));
            messenger.showMessage(QStringLiteral("Impossible de trouver le dossier de téléchargements"));
            return;
        }
        const QString target = QDir(*dir).filePath(exportFileName(now()));
        // A file of the same name is replaced. Copy to a temporary name first
        // so that a failed copy never destroys an earlier export.
        const QString partial = target + QStringLiteral(".part");
        QFile::remove(partial);
        QFile source(dbPath);
        if (!source.copy(partial))
            throw std::runtime_error(source.errorString().toStdString());
        if (QFile::exists(target) && !QFile::remove(target)) {
            QFile::remove(partial);
            throw std::runtime_error("Impossible de remplacer " + target.toStdString());
        }
        QFile copied(partial);
        if (!copied.rename(target)) {
            const std::string why = copied.errorString().toStdString();
            QFile::remove(partial);
            throw std::runtime_error(why);
        }
        logLine(QStringLiteral("Export réussi"));
        messenger.showMessage(QStringLiteral("Export réussi : ") + target);
    } catch (const std::exception &e) {
        const QString why = QString::fromUtf8(e.what());
        logLine(QStringLiteral("Erreur export: ") + why);
        messenger.showMessage(QStringLiteral("Erreur lors de l'export : ") + why);
    }
}

} // namespace talvo
