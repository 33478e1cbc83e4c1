/*
 * Opens the two kinds of open-file dialog, for an image and for an export, and turns the chosen
 * path into an absolute one with native separators. The filter label is more than a text: the
 * dialog service hands it back to dialogStartFolder() and dialogFolderKey(), which compare it with
 * kImportFilterLabel to tell the two kinds apart. A label other than that one counts as the image
 * dialog. The answer comes back through `done`, with nothing in it when the user cancels.
 */
#include "pick_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace talvo {

namespace {

QStringList imagePatterns()
{
    return {QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"),
            QStringLiteral("*.png")};
}

} // namespace

bool hasImageSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Only what follows the last dot counts: "Cover.PNG" gives "png" and matches "*.png", while
    // "cover.png.gz" gives "gz" and does not.
    return !suffix.isEmpty() && imagePatterns().contains(QStringLiteral("*.") + suffix);
}

PickedFile imagePicked(const QString &path)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    logLine(QStringLiteral("Desktop image picked: ") + full);
    return PickedFile{full};
}

namespace {

// The last folder while it exists, else the standard one, else home.
QString startFolder(const QString &lastFolder, QStandardPaths::StandardLocation standard)
{
    // isDir() is false for a path that no longer exists, so a folder deleted since the last choice
    // falls through to the standard one.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    const QString folder = QStandardPaths::writableLocation(standard);
    // Qt can name a standard folder that has not been created, or return an empty string when it
    // finds none.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

} // namespace

QString imageStartFolder(const QString &lastFolder)
{
    return startFolder(lastFolder, QStandardPaths::PicturesLocation);
}

QString dialogStartFolder(const QString &filterLabel, const QString &lastFolder)
{
    if (filterLabel != QString::fromUtf8(kImportFilterLabel))
        return imageStartFolder(lastFolder);
    return startFolder(lastFolder, QStandardPaths::DownloadLocation);
}

QString dialogFolderKey(const QString &filterLabel)
{
    return filterLabel == QString::fromUtf8(kImportFilterLabel) ? QStringLiteral("dialogs/importFolder")
                                                                : QStringLiteral("dialogs/imageFolder");
}

void pickImage(FileDialogService *dialog, std::function<void(std::optional<PickedFile>)> done)
{
    if (!dialog)
        throw std::runtime_error("No file dialog available");
    // `done` is captured by copy, since the dialog may answer long after this function has
    // returned.
    dialog->openFile(QString::fromUtf8(kImageFilterLabel), imagePatterns(), [done](std::optional<QString> path) {
        if (!path) {
            logLine(QStringLiteral("Aucune image sélectionnée"));
            done(std::nullopt);
            return;
        }
        done(imagePicked(*path));
    });
}

QStringList importPatterns()
{
    return {QStringLiteral("*.csv"), QStringLiteral("*.zip"), QStringLiteral("*.xml"),
            QStringLiteral("*.gz"),  QStringLiteral("*.tc"),  QStringLiteral("*.db")};
}

void pickImportFile(FileDialogService *dialog, std::function<void(std::optional<QString>)> done)
{
    if (!dialog)
        throw std::runtime_error("No file dialog available");
    dialog->openFile(QString::fromUtf8(kImportFilterLabel), importPatterns(), [done](std::optional<QString> path) {
        if (!path) {
            done(std::nullopt);
            return;
        }
        const QString full = QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath());
        logLine(QStringLiteral("Import file picked: ") + full);
        done(full);
    });
}

} // namespace talvo
