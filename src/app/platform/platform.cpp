/*
 * Fills the platform with the Qt services: an open-file dialog, the standard folders and the
 * system browser. registerDefaults() only stores the services; the folders are looked up when
 * their functions are called, so a missing documents folder surfaces in databasePath() and not at
 * registration. The file dialog answers through a callback and shares the last chosen folder with
 * the dialogs it has opened.
 */
#include "platform.h"

#include "pick_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStandardPaths>

#include <stdexcept>

namespace talvo {

QString Platform::databasePath() const
{
    if (!documentsDir)
        throw std::runtime_error("No documents folder service");
    return QDir(documentsDir()).filePath(QStringLiteral("library.db"));
}

namespace {

class QtFileDialog : public FileDialogService {
public:
    void openFile(const QString &filterLabel, const QStringList &patterns,
                  std::function<void(std::optional<QString>)> done) override
    {
        auto *dialog = new QFileDialog();
        // The dialog has no parent, so it must delete itself once closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Qt's own dialog is needed: the file model looked up below belongs to it, and a native
        // dialog would not follow that model's filters.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setDirectory(imageStartFolder(*m_lastFolder));
        dialog->setNameFilter(filterLabel);
        // The label lists its patterns with commas, which Qt does not split;
        // the file list is filtered by the real patterns instead.
        if (auto *model = dialog->findChild<QFileSystemModel *>()) {
            // Must come after setNameFilter, which sets the model's filters from the label and
            // would undo these.
            model->setNameFilters(patterns);
            // False hides the files that do not match instead of greying them out.
            model->setNameFilterDisables(false);
        }
        // Shared by both handlers, so that a rejection after a choice does not call `done` a
        // second time.
        auto answered = std::make_shared<bool>(false);
        // The captured pointer keeps the remembered folder alive even if the service goes while
        // the dialog is open.
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [done, answered, last = m_lastFolder](const QString &path) {
                             *answered = true;
                             *last = QFileInfo(path).absolutePath();
                             done(path);
                         });
        QObject::connect(dialog, &QFileDialog::rejected, dialog, [done, answered] {
            if (!*answered) {
                *answered = true;
                done(std::nullopt);
            }
        });
        dialog->open();
    }

private:
    // The folder of the last file chosen, where the next dialog opens.
    std::shared_ptr<QString> m_lastFolder = std::make_shared<QString>();
};

class QtBrowser : public BrowserService {
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

void Platform::registerDefaults()
{
    // The same order as always: file picker, file selector, image picker,
    // standard folders, web-address launcher.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"file_picker", [this] { fileDialog = std::make_shared<QtFileDialog>(); }},
        {"file_selector", [] {}},
        {"image_picker", [] {}},
        {"path_provider",
         [this] {
             documentsDir = [] {
                 const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
                 if (d.isEmpty())
                     throw std::runtime_error("No documents folder");
                 return d;
             };
             downloadsDir = []() -> std::optional<QString> {
                 const QString d = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
                 // Qt can name a downloads folder that does not exist, so the disk is asked too.
                 if (d.isEmpty() || !QDir(d).exists())
                     return std::nullopt;
                 return d;
             };
         }},
        {"url_launcher", [this] { browser = std::make_shared<QtBrowser>(); }},
    };
    // Each step has its own try, so a failing one does not keep the later ones from running.
    for (const auto &[name, step] : steps) {
        try {
            step();
        } catch (const std::exception &e) {
            logLine(QStringLiteral("Échec de l'enregistrement du plugin %1 : %2").arg(QLatin1String(name), e.what()));
        }
    }
}

} // namespace talvo
