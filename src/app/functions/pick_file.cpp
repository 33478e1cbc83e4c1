/*
 * Opens a file dialog for an image and hands the choice to a callback, as an absolute path with
 * native separators or as nullopt when nothing was chosen.
 */
#include "pick_file.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace talvo {

void pickImage(FileDialogService *dialog, std::function<void(std::optional<PickedFile>)> done)
{
    // Thrown and not passed to done, where nullopt would look like a cancelled dialog.
    if (!dialog)
        throw std::runtime_error("No file dialog available");
    // The callback is captured by copy, so it stays valid if the dialog answers after this
    // function has returned.
    dialog->openFile(QString::fromUtf8(kImageFilterLabel),
                     {QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpeg"),
                      QStringLiteral("*.jpg"), QStringLiteral("*.png")},
                     [done](std::optional<QString> path) {
                         if (!path) {
                             logLine(QStringLiteral("Aucune image sélectionnée"));
                             done(std::nullopt);
                             return;
                         }
                         const QString full = QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath());
                         logLine(QStringLiteral("Desktop image picked: ") + full);
                         done(PickedFile{full});
                     });
}

} // namespace talvo
