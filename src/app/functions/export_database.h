#pragma once

#include "importing/downloads_export.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo {

// Where the export's messages appear (the home screen's message bars).
// Every method may be called from the thread that runs the export.
class Messenger {
public:
    virtual ~Messenger() = default;
    // The outcome of an export that did its work.
    virtual void showMessage(const QString &text) = 0;
    // An export refused or failed: its kind and its one sentence.
    virtual void showFailure(const AppError &error) = 0;
    // A progress line that stays until the next message ("Export en cours : 42 %").
    virtual void showProgress(const QString &) {}
};

// "library_export_" + year month day "_" hour minute second + ".db", each
// number without leading zeros.
QString exportFileName(const QDateTime &when);

// "Export en cours : <percent> %".
QString exportProgressText(int percent);
inline constexpr const char *kExportCheckingText = "Export en cours : vérification de la copie…";

// Writes into `target` a checked copy of the SQLite file at `source` as one
// moment of it: a read transaction keeps other writers out while the bytes
// are read through SQLite's own descriptor (so this process keeps its
// locks), a hot journal is rolled back first, and a file in WAL mode is
// copied with SQLite's backup so the WAL's content is in the copy. The copy
// must pass `pragma quick_check` before it replaces `target` in one rename;
// on failure no part file stays and `target` is as it was. `progress` gets
// 0 to 100 while the bytes are copied. Throws ExportError.
void copyDatabaseSnapshot(const QString &source, const QString &target,
                          const std::function<void(int percent)> &progress = {});

// Copies the database file into the downloads folder (nothing when there is
// none) under a dated name and tells the outcome through the messenger and
// the log. Never throws; may run on any thread (the messenger is called from
// it).
void exportDatabaseHelper(Messenger &messenger, const std::function<QString()> &getDatabasePath,
                          const std::function<std::optional<QString>()> &getDownloadsDir,
                          const std::function<QDateTime()> &now = &QDateTime::currentDateTime);

} // namespace talvo
