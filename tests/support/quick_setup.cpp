/*
 * Gives each QML engine a Harness with its own temporary folders, seeded database and fake
 * services. applicationAvailable() sets what the whole process shares; qmlEngineAvailable() then
 * builds a harness and leaves its pointer in a property of the engine, where create() finds it
 * when QML asks for the singleton. The harness writes test rows through the same database
 * connection as the application context it holds. It outlives its engine and is deleted on a later
 * turn, or by cleanupTestCase() if that turn never comes.
 */
#include "quick_setup.h"

#include "app_root.h"
#include "themes/app_theme_light.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QQuickStyle>
#include <QRandomGenerator>

// Made by the module's build: registers the types of TalvoTest. Called by
// hand, since nothing else pulls it out of the static library.
void qml_register_types_TalvoTest();

namespace talvo::test {

namespace {
// Engine property that carries the harness from qmlEngineAvailable() to forEngine(). Both sides
// must use void *, as a value stored under another pointer type would read back as null.
const char *const kHarnessProperty = "talvoTestHarness";
} // namespace

void FakeFileDialog::openFile(const QString &, const QStringList &, std::function<void(std::optional<QString>)> done)
{
    ++opened;
    // Copied when the dialog opens, so a later setNextPickedFile() does not change an answer
    // already on its way. The stored answer is not used up: following dialogs repeat it until
    // another is set.
    const auto answer = nextAnswer;
    // Answer on a later turn, as a real dialog would.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [done, answer] { done(answer); }, Qt::QueuedConnection);
}

Harness::Harness(QObject *parent) : QObject(parent)
{
    QDir().mkpath(documentsDir());
    QDir().mkpath(downloadsDir());
    Platform platform;
    platform.documentsDir = [dir = documentsDir()] { return dir; };
    // Looks for the folder at each call, so a test that removes it sees the platform report no
    // downloads folder.
    platform.downloadsDir = [dir = downloadsDir()]() -> std::optional<QString> {
        if (!QDir(dir).exists())
            return std::nullopt;
        return dir;
    };
    platform.backupsDir = [dir = m_dir.filePath("backups")] { return dir; };
    platform.fileDialog = m_dialog;
    platform.browser = m_browser;
    // The platform is moved away, but the fakes are shared: m_dialog and m_browser still reach the
    // objects the context uses, to set answers and read what was opened.
    m_context = std::make_unique<AppContext>(std::move(platform));
    auto &db = m_context->database();
    db.insertDefaultUser();
    db.insertDefaultCategories();
    db.insertDefaultMediaTypes();
}

// Members go in reverse order of declaration: the context first, then the fakes, and m_dir last,
// which removes the folder once the context is gone. Keep m_context declared after m_dir.
Harness::~Harness() = default;

Harness *Harness::forEngine(QJSEngine *engine)
{
    // Null when the engine has no such property. The cast back is valid because the pointer was
    // stored from a Harness *, not from a base class.
    return static_cast<Harness *>(engine->property(kHarnessProperty).value<void *>());
}

Harness *Harness::create(QQmlEngine *engine, QJSEngine *)
{
    Harness *h = forEngine(engine);
    // Without this the engine would own the singleton and delete it at its end, although
    // QuickSetup already handles its deletion.
    QQmlEngine::setObjectOwnership(h, QQmlEngine::CppOwnership);
    return h;
}

QString Harness::documentsDir() const { return m_dir.filePath("Documents"); }
QString Harness::downloadsDir() const { return m_dir.filePath("Downloads"); }
int Harness::dialogOpenCount() const { return m_dialog->opened; }

QVariant Harness::scalar(const QString &sql)
{
    SQLite::Statement s(m_context->database().connection(), sql.toStdString());
    // A statement that yields no row gives an invalid QVariant, which tells "no row" apart from a
    // count of 0.
    if (!s.executeStep())
        return {};
    return readRow(s).first();
}

void Harness::exec(const QString &sql) { m_context->database().connection().exec(sql.toStdString()); }

void Harness::clearWorks()
{
    exec("DELETE FROM media");
    exec("DELETE FROM media_category");
    exec("DELETE FROM history");
}

qint64 Harness::addWork(const QString &name, int status, double rating, const QVariantList &genres, qint64 mediaType,
                        qint64 createdAt, const QString &coverPath)
{
    auto &db = m_context->database().connection();
    SQLite::Statement s(db, "INSERT INTO media (name, image, rating, status, media_type_id, created_at, user_id) "
                            "VALUES (?, ?, ?, ?, ?, ?, 1)");
    s.bind(1, name.toStdString());
    QByteArray bytes;
    if (!coverPath.isEmpty()) {
        QFile f(coverPath);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    // A cover file that is empty or cannot be opened ends up here too: the work is added with a
    // NULL image and no error.
    if (bytes.isEmpty())
        s.bind(2);
    else
        s.bind(2, bytes.constData(), int(bytes.size()));
    s.bind(3, rating);
    s.bind(4, status);
    s.bind(5, static_cast<int64_t>(mediaType));
    s.bind(6, static_cast<int64_t>(createdAt ? createdAt : QDateTime::currentSecsSinceEpoch()));
    s.exec();
    const qint64 id = db.getLastInsertRowid();
    for (const auto &g : genres) {
        SQLite::Statement l(db, "INSERT INTO media_category (media_id, category_id) VALUES (?, ?)");
        l.bind(1, static_cast<int64_t>(id));
        l.bind(2, static_cast<int64_t>(g.toLongLong()));
        l.exec();
    }
    return id;
}

QString Harness::writePng(const QString &name, int width, int height, const QString &color)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(color));
    const QString path = m_dir.filePath(name);
    img.save(path, "PNG");
    return path;
}

QString Harness::writeBytes(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // The file is flushed and closed when f goes out of scope, so the caller can read it at once.
    return path;
}

QString Harness::writeLargePng(const QString &name, int size, const QString &color)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage img(60, 90, QImage::Format_RGB32);
    img.fill(QColor(color));
    img.save(&buffer, "PNG");
    // Random words do not compress: the file keeps its size wherever it goes.
    const qsizetype filler = qMax<qsizetype>(0, size - bytes.size());
    // Rounded up to whole words, of which only the bytes needed are appended: a filler of 10 takes
    // 3 words and uses 10 of their 12 bytes. A size below that of the PNG gives no filler and
    // leaves the picture whole. The fixed seed makes the same bytes on each run.
    QList<quint32> words((filler + 3) / 4);
    QRandomGenerator(3).fillRange(words.data(), words.size());
    bytes.append(reinterpret_cast<const char *>(words.constData()), filler);
    return writeBytes(name, bytes);
}

bool Harness::removeFile(const QString &path) { return QFile::remove(path); }

void Harness::setNextPickedFile(const QString &path)
{
    m_dialog->nextAnswer = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

void Harness::setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

QStringList Harness::openedUrls() const
{
    QStringList out;
    for (const auto &u : m_browser->opened)
        out << u.toString(QUrl::FullyEncoded);
    return out;
}

void QuickSetup::applicationAvailable()
{
    // The style must be chosen before any QML that imports Qt Quick Controls is loaded, hence here
    // rather than with the engine.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Fixes the default locale, so that texts formatted with it do not depend on the machine
    // running the tests.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    AppThemeLight::buildLightTheme();
    // The transitions take no time; a test of an animation turns them back
    // on with AppThemeLight.instantAnimations = false.
    AppThemeLight::setInstantAnimationsByDefault(true);
    qml_register_types_TalvoTest();
}

void QuickSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    // A fresh file per test file. The harness holds the context, which must
    // outlive the engine's singletons: it goes on a later turn of the event
    // loop, once the engine and its children are gone.
    auto *harness = new Harness(nullptr);
    connect(engine, &QObject::destroyed, harness, &QObject::deleteLater);
    // Set before the context is attached and the look installed, so that create() finds the
    // harness however early the singleton is first asked for.
    engine->setProperty(kHarnessProperty, QVariant::fromValue(static_cast<void *>(harness)));
    engine->addImportPath(QStringLiteral("qrc:/"));
    harness->context().attach(*engine);
    installLook(*engine);
    m_harnesses << harness;
}

void QuickSetup::cleanupTestCase()
{
    // The QPointers of harnesses already deleted with their engines are null, and deleting null
    // does nothing. One whose deleteLater() is still pending can be deleted here, as Qt drops the
    // events posted to a destroyed object.
    for (const auto &harness : std::as_const(m_harnesses))
        delete harness.data();
    m_harnesses.clear();
}

} // namespace talvo::test
