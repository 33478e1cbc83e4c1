#pragma once

// Builders of small import files (written here from the formats' facts, no
// file copied from elsewhere) and a helper that imports one into a library.

#include "data_fixtures.h"
#include "importing/importer.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace talvo::test {

// A CSV text from rows of fields (quoted as RFC 4180 asks), lines ended by `eol`.
QByteArray csv(const QList<QStringList> &rows, const QByteArray &eol = "\n");

// A zip archive in memory, entries stored with deflate.
QByteArray zip(const QList<QPair<QString, QByteArray>> &entries);
// A gzip stream of `bytes`.
QByteArray gzip(const QByteArray &bytes);

// Goodreads' 24 columns; `values` sets some by name, the others stay empty.
QStringList goodreadsHeader();
QStringList goodreadsRow(const QMap<QString, QString> &values);

struct ImportRun {
    ImportPlan plan;
    ImportOutcome outcome;
    QString refusal; // the whole file refused
};

// Reads, plans and writes `bytes` (saved as `fileName`) into the library of
// `db` through the same calls as the window, waiting for the writer.
ImportRun importInto(TempDatabaseFile &db, const QString &fileName, const QByteArray &bytes,
                     ImportControl *control = nullptr);

// The plan alone.
ImportPlan planFor(TempDatabaseFile &db, const QString &fileName, const QByteArray &bytes);

// One stored work as the tests compare them.
struct StoredWork {
    QString title;
    QString type;
    int status = 0;
    QVariant rating;
    QString review;
    QString genres; // sorted, joined by "|"
    qint64 createdAt = 0;
    QVariant updatedAt;
    QByteArray cover;
};
QList<StoredWork> storedWorks(TempDatabaseFile &db);
std::optional<StoredWork> storedWork(TempDatabaseFile &db, const QString &title);

} // namespace talvo::test
