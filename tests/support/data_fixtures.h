#pragma once

// Fixtures of the data layer's tests: nothing here needs more than the data
// library and QtCore.

#include "database/database.h"
#include "database/values.h"
#include "forms/media_form.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <ostream>

#include <functional>
#include <memory>

namespace talvo::test {

// A database file of its own in a temporary folder.
struct TempDatabaseFile {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<AppDatabase> db;

    explicit TempDatabaseFile(bool seed = true);
    AppDatabase &operator*() { return *db; }
    AppDatabase *operator->() { return db.get(); }
    // Reopens the same file with a new connection (as a restart would).
    void reopen();
    // Raw statement helpers for checks.
    qint64 scalar(const std::string &sql);
    // Adds a work directly; returns its id. createdAt in Unix seconds.
    qint64 addWork(const QString &name, int status = 0, qint64 createdAt = 1700000000, double rating = 3,
                   const QList<qint64> &genres = {}, qint64 mediaType = 2, const QByteArray &image = {});
    // Writes a file and returns a handle to it.
    PickedFile writeFile(const QString &name, const QByteArray &bytes);
};

QByteArray readFile(const QString &path);

// Writes a file of some kilobytes of text at `path`: SQLite finds no
// database in it. False when it could not be written.
bool writeNotADatabase(const QString &path);

// The titles of the works, in their order.
QStringList names(const QList<Work> &works);

// The first column of the first row of `sql`, read from a database file
// through a read-only connection of its own (empty when no row).
QVariant fileScalar(const QString &path, const std::string &sql);

// Processes events until the condition holds or the time runs out.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);

// A script for the sqlite3 command-line program: another program that
// rewrites the covers and ratings of works 1 to `works`, 20,000 times.
QByteArray coverRewritingScript(int works);

// Waits until another process has created the database file at `path` and
// seeded its seven media types (its first start is over).
bool waitForSeededFile(const QString &path, int timeoutMs = 60000);

} // namespace talvo::test

// Test failures print texts as text.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
