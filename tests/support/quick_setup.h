#pragma once

// Shared set-up of the Qt Quick Test programs. Each QML test file gets an
// engine of its own and, with it, its own application context: a throw-away
// documents and downloads folder, a seeded library.db, fake file dialog and
// browser, and the "Harness" singleton (module TalvoTest) through which its
// tests prepare data and read the file. The app's look is installed too.

#include "context/app_context.h"
#include "platform/platform.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace talvo::test {

class FakeFileDialog : public FileDialogService {
public:
    std::optional<QString> nextAnswer;
    int opened = 0;
    void openFile(const QString &, const QStringList &, std::function<void(std::optional<QString>)> done) override;
};

class FakeBrowserService : public BrowserService {
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};

class Harness : public QObject {
    Q_OBJECT
    // Declared, not registered by hand, so that qmllint reads the type
    // from the module's description as it reads the app's.
    QML_NAMED_ELEMENT(Harness)
    QML_SINGLETON
    Q_PROPERTY(QString documentsDir READ documentsDir CONSTANT)
    Q_PROPERTY(QString downloadsDir READ downloadsDir CONSTANT)
    Q_PROPERTY(int dialogOpenCount READ dialogOpenCount)
public:
    // Builds the folders, the fakes and a context over a seeded file. No
    // default argument: QML would build a harness of its own with it,
    // rather than ask create() for the engine's.
    explicit Harness(QObject *parent);
    ~Harness() override;
    // The harness of the engine's context (made by QuickSetup).
    static Harness *forEngine(QJSEngine *engine);
    // The singleton of each engine is the harness QuickSetup made for it,
    // which outlives the engine.
    static Harness *create(QQmlEngine *engine, QJSEngine *);

    AppContext &context() { return *m_context; }

    QString documentsDir() const;
    QString downloadsDir() const;
    int dialogOpenCount() const;

    // Runs one SQL statement and returns the first column of the first row.
    Q_INVOKABLE QVariant scalar(const QString &sql);
    Q_INVOKABLE void exec(const QString &sql);
    // Removes every work, link and history entry (genres and types stay).
    Q_INVOKABLE void clearWorks();
    // Adds a work; genres are ids; createdAt in Unix seconds (0: now);
    // coverPath "" for no cover. Returns its id.
    Q_INVOKABLE qint64 addWork(const QString &name, int status = 0, double rating = 3, const QVariantList &genres = {},
                               qint64 mediaType = 2, qint64 createdAt = 0, const QString &coverPath = {});
    // Writes a small valid PNG (w x h, one colour) and returns its path.
    Q_INVOKABLE QString writePng(const QString &name, int width = 60, int height = 90,
                                 const QString &color = "#3366aa");
    Q_INVOKABLE QString writeBytes(const QString &name, const QByteArray &bytes);
    // A small valid PNG followed by random filler up to `size` bytes: a large
    // cover that still decodes (readers stop at the PNG's end).
    Q_INVOKABLE QString writeLargePng(const QString &name, int size, const QString &color = "#3366aa");
    Q_INVOKABLE bool removeFile(const QString &path);
    // What the next file dialog answers: a path, or "" for a cancel.
    Q_INVOKABLE void setNextPickedFile(const QString &path);
    Q_INVOKABLE QStringList openedUrls() const;
    // Puts text on the clipboard, as another program copying it.
    Q_INVOKABLE void setClipboardText(const QString &text);

private:
    QTemporaryDir m_dir;
    std::shared_ptr<FakeFileDialog> m_dialog = std::make_shared<FakeFileDialog>();
    std::shared_ptr<FakeBrowserService> m_browser = std::make_shared<FakeBrowserService>();
    std::unique_ptr<AppContext> m_context;
};

class QuickSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    // Every engine is gone by now: the harnesses not yet deleted go, with
    // their folders.
    void cleanupTestCase();

private:
    QList<QPointer<Harness>> m_harnesses;
};

} // namespace talvo::test
