#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace talvo {

// Where the export's messages appear (the home screen's message bars).
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void showMessage(const QString &text) = 0;
};

// "library_export_" + year month day "_" hour minute second + ".db", each
// number without leading zeros.
QString exportFileName(const QDateTime &when);

// Copies the database file into the downloads folder (nothing when there is
// none) under a dated name and tells the outcome through the messenger and
// the log. Never throws.
void exportDatabaseHelper(Messenger &messenger, const std::function<QString()> &getDatabasePath,
                          const std::function<std::optional<QString>()> &getDownloadsDir,
                          const std::function<QDateTime()> &now = &QDateTime::currentDateTime);

} // namespace talvo
