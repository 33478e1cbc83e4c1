/*
 * Fills throw-away library databases for the data tests, reads them back and waits for work that
 * finishes later. A TempDatabaseFile adds rows and reads them through the one connection of its
 * AppDatabase, whereas fileScalar() opens a file by its path and so sees only what has been
 * committed to it. waitFor() keeps the event loop turning between checks, and waitForSeededFile()
 * combines it with fileScalar() to follow a file that another process is creating.
 */
#include "data_fixtures.h"

#include <QFile>
#include <QThread>

namespace talvo::test {

TempDatabaseFile::TempDatabaseFile(bool seed) : path(dir.filePath("docs/library.db"))
{
    db = std::make_unique<AppDatabase>([p = path] { return p; });
    if (seed) {
        db->insertDefaultUser();
        db->insertDefaultCategories();
        db->insertDefaultMediaTypes();
    }
}

void TempDatabaseFile::reopen()
{
    // Closes the old connection first: assigning the new one directly would construct it while the
    // old one still had the file open.
    db.reset();
    db = std::make_unique<AppDatabase>([p = path] { return p; });
}

qint64 TempDatabaseFile::scalar(const std::string &sql) { return db->connection().execAndGet(sql).getInt64(); }

qint64 TempDatabaseFile::addWork(const QString &name, int status, qint64 createdAt, double rating,
                                 const QList<qint64> &genres, qint64 mediaType, const QByteArray &image)
{
    SQLite::Statement s(db->connection(), "INSERT INTO media (name, image, rating, status, media_type_id, created_at, "
                                          "user_id) VALUES (?, ?, ?, ?, ?, ?, 1)");
    s.bind(1, name.toStdString());
    // bind() with an index alone stores NULL, so a work without an image has no blob at all rather
    // than an empty one.
    if (image.isEmpty())
        s.bind(2);
    else
        s.bind(2, image.constData(), int(image.size()));
    s.bind(3, rating);
    s.bind(4, status);
    s.bind(5, static_cast<int64_t>(mediaType));
    s.bind(6, static_cast<int64_t>(createdAt));
    s.exec();
    // Read before the links go in, since their inserts can replace the connection's last row id.
    const qint64 id = db->connection().getLastInsertRowid();
    for (qint64 g : genres) {
        SQLite::Statement l(db->connection(), "INSERT INTO media_category (media_id, category_id) VALUES (?, ?)");
        l.bind(1, static_cast<int64_t>(id));
        l.bind(2, static_cast<int64_t>(g));
        l.exec();
    }
    return id;
}

PickedFile TempDatabaseFile::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString p = dir.filePath(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    return PickedFile{p};
}

QVariant fileScalar(const QString &path, const std::string &sql)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    // A locked file is retried for up to three seconds before SQLiteCpp throws, so one call can
    // block that long.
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

bool writeNotADatabase(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray("pas une base de données ").repeated(400)) > 0;
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition comes before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() leaves deleteLater() requests pending; sending them here lets a
        // condition wait for an object to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

bool waitForSeededFile(const QString &path, int timeoutMs)
{
    return waitFor(
        [&] {
            try {
                return QFile::exists(path) && fileScalar(path, "SELECT COUNT(*) FROM media_types").toLongLong() == 7;
            } catch (const std::exception &) {
                return false; // not a database yet, or still locked by the seeding
            }
        },
        timeoutMs);
}

QStringList names(const QList<Work> &works)
{
    QStringList out;
    for (const Work &w : works)
        out << w.name;
    return out;
}

QByteArray coverRewritingScript(int works)
{
    QByteArray script = ".timeout 30000\n";
    // Sizes run from 20000 to 169999 bytes, so covers keep growing and shrinking: n = 1 gives
    // 27919, n = 19 gives 20461. `works` must be above 0, being a divisor; with 3 the ids go 1, 2,
    // 3, 1.
    for (int n = 0; n < 20000; ++n)
        script += QStringLiteral("UPDATE media SET image = randomblob(%1), rating = %2 WHERE id = %3;\n")
                      .arg(20000 + (n * 7919) % 150000)
                      .arg(n % 5)
                      .arg(n % works + 1)
                      .toUtf8();
    return script;
}

} // namespace talvo::test
