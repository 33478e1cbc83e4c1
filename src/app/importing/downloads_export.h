#pragma once

// The flow every export into the downloads folder shares (the database copy
// and the CSV of the works): the same log lines and French messages.

#include "database/app_error.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo {

// An export's failure with its own French reason, told to the user as it
// is, and its kind.
class ExportError : public std::runtime_error {
public:
    ExportError(ErrorKind kind, const QString &reason) : std::runtime_error(reason.toStdString()), m_kind(kind) {}
    ErrorKind kind() const { return m_kind; }

private:
    ErrorKind m_kind;
};

// How an export tells its outcome: a success as a plain sentence, a failure
// with its kind and its sentence composed once.
struct ExportOutcomes {
    std::function<void(const QString &)> succeeded;
    std::function<void(const AppError &)> failed;
};

// "library_export_" + year month day "_" hour minute second + `extension`,
// each number without leading zeros.
QString datedExportName(const QDateTime &when, const QString &extension);

// Logs `startLine` and the database path; refuses a missing database ("Base
// de données introuvable") or downloads folder ("Impossible de trouver le
// dossier de téléchargements"); otherwise runs `write` with the target path
// and says "Export réussi : <path>", or "Erreur lors de l'export : <reason>"
// when it throws: an ExportError's own reason, otherwise the French cause of
// the failure's kind (its technical text goes to the log only). Each
// refusal and failure goes to `tell.failed`, once. Never throws; any thread.
void runDownloadsExport(const QString &startLine, const ExportOutcomes &tell,
                        const std::function<QString()> &getDatabasePath,
                        const std::function<std::optional<QString>()> &getDownloadsDir,
                        const std::function<QString()> &targetName,
                        const std::function<void(const QString &dbPath, const QString &target)> &write);

} // namespace talvo
