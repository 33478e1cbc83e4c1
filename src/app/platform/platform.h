#pragma once

// The platform services the program relies on: the documents and downloads
// folders, the open-file dialog and the browser. The program uses the real
// ones; tests give their own. Each application context holds its own copy.

#include "base/log_line.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace talvo {

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Opens a dialog for one existing file without blocking the event loop;
    // `done` gets the chosen path, or nothing when cancelled. Throws when no
    // dialog can be shown.
    virtual void openFile(const QString &filterLabel, const QStringList &patterns,
                          std::function<void(std::optional<QString>)> done) = 0;
};

class BrowserService {
public:
    virtual ~BrowserService() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};

class Platform {
public:
    std::function<QString()> documentsDir;                // throws when there is none
    std::function<std::optional<QString>()> downloadsDir; // nothing when there is none
    // The library's backups; the app's data folder when not set.
    std::function<QString()> backupsDir;
    std::shared_ptr<FileDialogService> fileDialog;
    std::shared_ptr<BrowserService> browser;

    // Path of the database file: the documents folder joined with library.db.
    QString databasePath() const;

    // Registers the real services one by one; a failing one is reported on
    // standard output and start-up goes on.
    void registerDefaults();
};

} // namespace talvo
