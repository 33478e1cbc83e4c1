#pragma once

// Talvo's own CSV: every work in one UTF-8 file with a header row, readable
// back by the importer (ImportFormat::TalvoCsv).

#include "downloads_export.h"
#include "enums/status_enum.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace talvo {

// Column names of the header row, in order.
const QStringList &worksCsvHeader();

// The status as the CSV writes it ("Terminé", "En cours", "Abandonné",
// "Souhaité"), and back (any case; the stored index is read too).
QString worksCsvStatusText(StatusEnum status);
std::optional<StatusEnum> worksCsvStatus(const QString &text);

// "library_export_" + year month day "_" hour minute second + ".csv", each
// number without leading zeros (as the database export names its file).
QString worksCsvFileName(const QDateTime &when);

// Writes the CSV of the database at `databasePath` to `target` (a part file
// renamed at the end, so a failure leaves no half file). Reads through a
// read-only connection of its own: any thread. Throws ImportError with the
// French reason.
void writeWorksCsv(const QString &databasePath, const QString &target);

// Writes the CSV into the downloads folder and tells the outcome through
// `tell` and the log, with the database export's sentences ("Export réussi :
// <path>", "Base de données introuvable", "Impossible de trouver le dossier
// de téléchargements", "Erreur lors de l'export : <reason>"). Never throws;
// any thread (`tell` is called from it).
void exportWorksCsvHelper(const ExportOutcomes &tell, const std::function<QString()> &getDatabasePath,
                          const std::function<std::optional<QString>()> &getDownloadsDir,
                          const std::function<QDateTime()> &now = &QDateTime::currentDateTime);

} // namespace talvo
