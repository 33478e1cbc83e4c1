#include "fixtures.h"

#include "extensions/cover_image_provider.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QThread>

namespace talvo::test {

TempDatabase::TempDatabase(bool seed) : path(dir.filePath("docs/library.db")), covers(std::make_shared<CoverStore>())
{
    db = std::make_unique<AppDatabase>([p = path] { return p; });
    if (seed) {
        db->insertDefaultUser();
        db->insertDefaultCategories();
        db->insertDefaultMediaTypes();
    }
}

void TempDatabase::reopen()
{
    db.reset();
    db = std::make_unique<AppDatabase>([p = path] { return p; });
}

qint64 TempDatabase::scalar(const std::string &sql) { return db->connection().execAndGet(sql).getInt64(); }

qint64 TempDatabase::addWork(const QString &name, int status, qint64 createdAt, double rating,
                             const QList<qint64> &genres, qint64 mediaType, const QByteArray &image)
{
    SQLite::Statement s(db->connection(), "INSERT INTO media (name, image, rating, status, media_type_id, created_at, "
                                          "user_id) VALUES (?, ?, ?, ?, ?, ?, 1)");
    s.bind(1, name.toStdString());
    if (image.isEmpty())
        s.bind(2);
    else
        s.bind(2, image.constData(), int(image.size()));
    s.bind(3, rating);
    s.bind(4, status);
    s.bind(5, static_cast<int64_t>(mediaType));
    s.bind(6, static_cast<int64_t>(createdAt));
    s.exec();
    const qint64 id = db->connection().getLastInsertRowid();
    for (qint64 g : genres) {
        SQLite::Statement l(db->connection(), "INSERT INTO media_category (media_id, category_id) VALUES (?, ?)");
        l.bind(1, static_cast<int64_t>(id));
        l.bind(2, static_cast<int64_t>(g));
        l.exec();
    }
    return id;
}

PickedFile TempDatabase::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString p = dir.filePath(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    return PickedFile{p};
}

QByteArray encodedImage(const QSize &size, const QColor &colour, const char *format)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

QVariant fileScalar(const QString &path, const std::string &sql)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(3000);
    SQLite::Statement s(db, sql);
    if (!s.executeStep())
        return {};
    return readRow(s).first();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

} // namespace talvo::test
