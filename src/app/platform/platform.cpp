#include "platform.h"

#include "pick_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>

#include <stdexcept>

namespace talvo {

QString Platform::databasePath() const
{
    if (!documentsDir)
        throw std::runtime_error("No documents folder service");
    return QDir(documentsDir()).filePath(QStringLiteral("library.db"));
}

namespace {

// Qt's own dialog reads the patterns between the label's parentheses split
// by blanks; the labels list them with commas.
QString nativeFilter(const QString &filterLabel, const QStringList &patterns)
{
    const qsizetype bracket = filterLabel.indexOf(QLatin1Char('('));
    const QString name = (bracket > 0 ? filterLabel.left(bracket) : filterLabel + QLatin1Char(' ')).trimmed();
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Talvo's own dialog, when the desktop offers none: wide enough for the
// names, and every column (size, type, date) shown whole.
void fitFallbackDialog(QFileDialog *dialog, const QString &filterLabel, const QStringList &patterns)
{
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        return; // the desktop's dialog is showing
    dialog->setNameFilter(filterLabel);
    // The label lists its patterns with commas, which Qt does not split;
    // the file list is filtered by the real patterns instead.
    model->setNameFilters(patterns);
    model->setNameFilterDisables(false);
    dialog->setViewMode(QFileDialog::Detail);
    if (auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->setMinimumSectionSize(header->fontMetrics().horizontalAdvance(QStringLiteral("00000 Kio")) + 24);
    }
    // The places on the left show their names too.
    if (auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter")))
        splitter->setSizes({220, 760});
    // It was placed for its first size, so once grown it is placed again,
    // whole on the screen (centred on it), or part of it may fall off a
    // small screen's edge.
    const QScreen *screen = dialog->screen();
    if (!screen) {
        dialog->resize(980, 620);
        return;
    }
    const QRect room = screen->availableGeometry();
    QRect frame(QPoint(), QSize(980, 620).boundedTo(room.size() * 0.9));
    frame.moveCenter(room.center());
    dialog->setGeometry(frame);
}

class QtFileDialog : public FileDialogService {
public:
    void openFile(const QString &filterLabel, const QStringList &patterns,
                  std::function<void(std::optional<QString>)> done) override
    {
        // The cover and import dialogs each keep their own folder, from one
        // run to the next.
        const QString key = dialogFolderKey(filterLabel);
        auto *dialog = new QFileDialog();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setDirectory(dialogStartFolder(filterLabel, QSettings().value(key).toString()));
        // The desktop's own dialog where it offers one (its platform theme
        // says so); Qt's otherwise.
        dialog->setNameFilter(nativeFilter(filterLabel, patterns));
        auto answered = std::make_shared<bool>(false);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, answered, key](const QString &path) {
            *answered = true;
            QSettings().setValue(key, QFileInfo(path).absolutePath());
            done(path);
        });
        QObject::connect(dialog, &QFileDialog::rejected, dialog, [done, answered] {
            if (!*answered) {
                *answered = true;
                done(std::nullopt);
            }
        });
        dialog->open();
        fitFallbackDialog(dialog, filterLabel, patterns);
    }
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
