#pragma once

#include "forms/media_form.h"
#include "platform.h"

#include <functional>
#include <optional>

namespace talvo {

inline constexpr const char *kImageFilterLabel = "Images (*.bmp,*.gif,*.jpeg,*.jpg,*.png)";
inline constexpr const char *kImportFilterLabel = "Exports (*.csv,*.zip,*.xml,*.gz,*.tc,*.db)";

// Whether the file name has one of the dialog's image patterns (the case
// of the suffix aside).
bool hasImageSuffix(const QString &path);

// The handle for a file the user chose, by the dialog or another way (a
// drop, a paste): logged as picked, with its full path.
PickedFile imagePicked(const QString &path);

// Where the image dialog opens: the folder of the last image chosen while
// it still exists, else the pictures folder, else the home folder; never
// the program's working folder.
QString imageStartFolder(const QString &lastFolder);

// Where an open-file dialog showing `filterLabel`'s files opens: the folder
// last chosen in it while it still exists; else, for images, the pictures
// folder, for exports of other services, the downloads folder; else the
// home folder.
QString dialogStartFolder(const QString &filterLabel, const QString &lastFolder);
// The settings key under which that dialog keeps its last folder.
QString dialogFolderKey(const QString &filterLabel);

// Lets the user choose one image file through `dialog`; `done` gets a handle
// to it, or nothing when the dialog is cancelled. The event loop keeps
// running while the dialog is open. Throws when there is no dialog.
void pickImage(FileDialogService *dialog, std::function<void(std::optional<PickedFile>)> done);

// The patterns of the files another service exports (kImportFilterLabel).
QStringList importPatterns();

// Lets the user choose an export of another service through the same
// dialog; `done` gets its full path, or nothing when cancelled. Throws when
// there is no dialog.
void pickImportFile(FileDialogService *dialog, std::function<void(std::optional<QString>)> done);

} // namespace talvo
