/*
 * Runs the database and CSV exports on a worker thread, one at a time, and turns their messages
 * into signals on the interface thread. Both exports share m_worker: it is non-null from the start
 * until finishExport clears it. The worker gets copies of the path functions and a
 * QueuedMessenger, whose calls come back as events to showMessage, showFailure and showProgress. A
 * database export also makes the connection refuse writes, and the first refusal adds a sentence
 * to the progress line.
 */
#include "app_functions.h"

#include "context/app_context.h"
#include "google_search_image.h"
#include "importing/works_csv_export.h"

#include <QThread>

namespace talvo {

namespace {

// Hands the worker's messages to the interface thread, in the order given.
class QueuedMessenger : public Messenger {
public:
    // Neither pointer is owned. Calls run in the thread of `context`, and Qt drops those still
    // queued when `context` is destroyed.
    explicit QueuedMessenger(Messenger *target, QObject *context) : m_target(target), m_context(context) {}
    void showMessage(const QString &text) override
    {
        // The lambda holds the target and its own copy of the text, not this messenger, so the
        // worker may delete the messenger while calls are still queued.
        QMetaObject::invokeMethod(
            m_context, [t = m_target, text] { t->showMessage(text); }, Qt::QueuedConnection);
    }
    void showFailure(const AppError &error) override
    {
        QMetaObject::invokeMethod(
            m_context, [t = m_target, error] { t->showFailure(error); }, Qt::QueuedConnection);
    }
    void showProgress(const QString &text) override
    {
        QMetaObject::invokeMethod(
            m_context, [t = m_target, text] { t->showProgress(text); }, Qt::QueuedConnection);
    }

private:
    Messenger *m_target;
    QObject *m_context;
};

} // namespace

AppFunctions::AppFunctions(Platform platform, AppDatabase *db, std::function<QString()> databasePath,
                           ErrorChannel *errors, QObject *parent)
    : QObject(parent), m_platform(std::move(platform)), m_errors(errors ? errors : new ErrorChannel(this)), m_db(db),
      m_databasePath(std::move(databasePath))
{
    // The default captures a copy of the platform, so the worker can call it without touching this
    // object.
    if (!m_databasePath)
        m_databasePath = [p = m_platform] { return p.databasePath(); };
}

void AppFunctions::showMessage(const QString &text)
{
    m_outcomeShown = true;
    emit messageRequested(text);
}

void AppFunctions::showFailure(const AppError &error)
{
    m_outcomeShown = true;
    // Reported before the signal, so a slot of exportFailed finds the message in the channel.
    m_errors->report("export", error);
    emit exportFailed();
}

void AppFunctions::showProgress(const QString &text)
{
    // Kept without the refusal sentence: onWriteRefused passes it back here, and a stored sentence
    // would be added twice.
    m_progress = text;
    // Once a write was refused, the progress line says so until the end:
    // a message of its own would be replaced by the next percent at once.
    emit exportProgressed(m_writeRefused ? text + QStringLiteral("\n") + QString::fromUtf8(kWriteDuringExportMessage)
                                         : text);
}

AppFunctions::~AppFunctions()
{
    if (!m_worker)
        return;
    // Blocks until the export ends, since the worker's messenger points to this object. The
    // clean-up of finishExport is then done here.
    m_worker->wait();
    delete m_worker;
    if (m_db) {
        m_db->setWritesRefused(false);
        m_db->onWriteRefused = nullptr;
    }
}

AppFunctions *AppFunctions::create(QQmlEngine *engine, QJSEngine *)
{
    AppContext &context = AppContext::of(engine);
    auto *p = new AppFunctions(context.platform(), &context.database(), {}, ErrorChannel::forEngine(engine), engine);
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void AppFunctions::exportDatabase()
{
    if (m_worker)
        return;
    m_writeRefused = false;
    m_outcomeShown = false;
    // A write refused before the worker's first message already needs a line to show.
    m_progress = exportProgressText(0);
    if (m_db) {
        // Set before writes are refused, so no refusal is missed. Only the first one redraws the
        // line, and not once the outcome is shown, which it would replace.
        m_db->onWriteRefused = [this] {
            if (m_writeRefused)
                return;
            m_writeRefused = true;
            if (!m_outcomeShown)
                showProgress(m_progress);
        };
        m_db->setWritesRefused(true);
    }
    auto path = m_databasePath;
    auto downloads = m_platform.downloadsDir;
    auto *messenger = new QueuedMessenger(this, this);
    m_worker = QThread::create([messenger, path, downloads] {
        exportDatabaseHelper(*messenger, path, downloads);
        delete messenger;
    });
    connect(m_worker, &QThread::finished, this, &AppFunctions::finishExport);
    m_worker->start();
    emit exportingChanged();
}

void AppFunctions::exportWorksCsv()
{
    if (m_worker)
        return;
    m_outcomeShown = false;
    auto path = m_databasePath;
    auto downloads = m_platform.downloadsDir;
    // The destructor waits for the worker: `this` outlives every message.
    auto *messenger = new QueuedMessenger(this, this);
    m_worker = QThread::create([messenger, path, downloads] {
        // Only message and failure handlers are passed, so this export sends no progress line.
        exportWorksCsvHelper({[messenger](const QString &text) { messenger->showMessage(text); },
                              [messenger](const AppError &error) { messenger->showFailure(error); }},
                             path, downloads);
        delete messenger;
    });
    connect(m_worker, &QThread::finished, this, &AppFunctions::finishExport);
    m_worker->start();
    emit exportingChanged();
}

void AppFunctions::finishExport()
{
    if (!m_worker)
        return;
    // Queued messages of the worker are delivered before this slot runs, so
    // the outcome is on screen before writes come back.
    m_worker->deleteLater();
    // exporting() reads this pointer, so it must be null before exportingChanged is emitted.
    m_worker = nullptr;
    if (m_db) {
        m_db->setWritesRefused(false);
        m_db->onWriteRefused = nullptr;
    }
    emit exportingChanged();
}

void AppFunctions::searchGoogleImages(const QString &title)
{
    // Qualified, because the member of the same name hides the free function.
    talvo::searchGoogleImages(m_platform.browser.get(), title);
}

QString AppFunctions::getDatabasePath() const
{
    try {
        // Asks the platform, not m_databasePath: a path function given to the constructor has no
        // effect here.
        return m_platform.databasePath();
    } catch (const std::exception &) {
        return {};
    }
}

void AppFunctions::logDatabasePath() const
{
    const QString path = getDatabasePath();
    if (!path.isEmpty())
        logLine(QStringLiteral("Database path: ") + path);
}

} // namespace talvo
