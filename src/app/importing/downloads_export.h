#pragma once

// The flow every export into the downloads folder shares (the database copy
// and the CSV of the works): the same log lines and French messages.

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace talvo {

// "library_export_" + year month day "_" hour minute second + `extension`,
// each number without leading zeros.
QString datedExportName(const QDateTime &when, const QString &extension);

// Logs `startLine` and the database path; refuses a missing database ("Base
// de données introuvable") or downloads folder ("Impossible de trouver le
// dossier de téléchargements"); otherwise runs `write` with the target path
// and says "Export réussi : <path>", or "Erreur lors de l'export : <reason>"
// for anything it throws. Never throws; any thread.
void runDownloadsExport(const QString &startLine, const std::function<void(const QString &)> &showMessage,
                        const std::function<QString()> &getDatabasePath,
                        const std::function<std::optional<QString>()> &getDownloadsDir,
                        const std::function<QString()> &targetName,
                        const std::function<void(const QString &dbPath, const QString &target)> &write);

} // namespace talvo
