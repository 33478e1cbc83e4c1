#pragma once

// The flow every export into the downloads folder shares (the database copy
// and the CSV of the works): the same log lines and French messages.

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo {

// An export's failure with its own French reason, told to the user as it is.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit ExportError(const QString &reason) : std::runtime_error(reason.toStdString()) {}
};

// "library_export_" + year month day "_" hour minute second + `extension`,
// each number without leading zeros.
QString datedExportName(const QDateTime &when, const QString &extension);

// Logs `startLine` and the database path; refuses a missing database ("Base
// de données introuvable") or downloads folder ("Impossible de trouver le
// dossier de téléchargements"); otherwise runs `write` with the target path
// and says "Export réussi : <path>", or "Erreur lors de l'export : <reason>"
// when it throws: an ExportError's own reason, otherwise the French cause of
// the failure's kind (its technical text goes to the log only). Never
// throws; any thread.
void runDownloadsExport(const QString &startLine, const std::function<void(const QString &)> &showMessage,
                        const std::function<QString()> &getDatabasePath,
                        const std::function<std::optional<QString>()> &getDownloadsDir,
                        const std::function<QString()> &targetName,
                        const std::function<void(const QString &dbPath, const QString &target)> &write);

} // namespace talvo
