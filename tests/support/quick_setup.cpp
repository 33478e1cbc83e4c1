#include "quick_setup.h"

#include "app_root.h"
#include "database/database_helper.h"
#include "extensions/cover_image_provider.h"
#include "themes/app_theme_light.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QQuickStyle>

namespace talvo::test {

namespace {
std::shared_ptr<FakeFileDialog> g_dialog = std::make_shared<FakeFileDialog>();
std::shared_ptr<FakeBrowserService> g_browser = std::make_shared<FakeBrowserService>();
} // namespace

void FakeFileDialog::openFile(const QString &, const QStringList &, std::function<void(std::optional<QString>)> done)
{
    ++opened;
    const auto answer = nextAnswer;
    // Answer on a later turn, as a real dialog would.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [done, answer] { done(answer); }, Qt::QueuedConnection);
}

Harness::Harness(QObject *parent) : QObject(parent)
{
    QDir().mkpath(documentsDir());
    QDir().mkpath(downloadsDir());
}

Harness &Harness::instance()
{
    static Harness *h = new Harness;
    return *h;
}

QString Harness::documentsDir() const { return m_dir.filePath("Documents"); }
QString Harness::downloadsDir() const { return m_dir.filePath("Downloads"); }
int Harness::dialogOpenCount() const { return g_dialog->opened; }

QVariant Harness::scalar(const QString &sql)
{
    SQLite::Statement s(DatabaseHelper::instance().database().connection(), sql.toStdString());
    if (!s.executeStep())
        return {};
    return readRow(s).first();
}

void Harness::exec(const QString &sql) { DatabaseHelper::instance().database().connection().exec(sql.toStdString()); }

void Harness::clearWorks()
{
    exec("DELETE FROM media");
    exec("DELETE FROM media_category");
    exec("DELETE FROM history");
}

qint64 Harness::addWork(const QString &name, int status, double rating, const QVariantList &genres, qint64 mediaType,
                        qint64 createdAt, const QString &coverPath)
{
    auto &db = DatabaseHelper::instance().database().connection();
    SQLite::Statement s(db, "INSERT INTO media (name, image, rating, status, media_type_id, created_at, user_id) "
                            "VALUES (?, ?, ?, ?, ?, ?, 1)");
    s.bind(1, name.toStdString());
    QByteArray bytes;
    if (!coverPath.isEmpty()) {
        QFile f(coverPath);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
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
    return path;
}

bool Harness::removeFile(const QString &path) { return QFile::remove(path); }

void Harness::setNextPickedFile(const QString &path)
{
    g_dialog->nextAnswer = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

QStringList Harness::openedUrls() const
{
    QStringList out;
    for (const auto &u : g_browser->opened)
        out << u.toString(QUrl::FullyEncoded);
    return out;
}

void QuickSetup::applicationAvailable()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto &platform = Platform::instance();
    Harness &h = Harness::instance();
    platform.documentsDir = [&h] { return h.documentsDir(); };
    platform.downloadsDir = [&h]() -> std::optional<QString> {
        if (!QDir(h.downloadsDir()).exists())
            return std::nullopt;
        return h.downloadsDir();
    };
    platform.fileDialog = g_dialog;
    platform.browser = g_browser;
    AppThemeLight::buildLightTheme();
    auto &db = DatabaseHelper::instance().database();
    db.insertDefaultUser();
    db.insertDefaultCategories();
    db.insertDefaultMediaTypes();
}

void QuickSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->addImageProvider(QStringLiteral("cover"), new CoverImageProvider);
    installLook(*engine);
    qmlRegisterSingletonInstance("TalvoTest", 1, 0, "Harness", &Harness::instance());
}

} // namespace talvo::test
