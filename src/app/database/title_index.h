#pragma once

#include "title_folding.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

struct sqlite3;

namespace SQLite {
class Database;
}

namespace talvo {

// Every work's folded title, held in memory so that a search compares
// folded texts instead of walking the file (SQLite's LIKE folds neither
// accents nor any case but ASCII's).
//
// It stays current on its own, whatever code writes: the connection's
// update hook notes each `media` row written (on the thread that writes
// it), and before a search those rows are read again. Writes the hook
// cannot see (another connection, SQLite's truncation of a whole table, a
// row replaced on conflict) show as a change count the hook did not
// account for; the titles are then read again whole.
class TitleIndex {
public:
    TitleIndex() = default;
    // Waits for a reading of the titles still running.
    ~TitleIndex();
    TitleIndex(const TitleIndex &) = delete;
    TitleIndex &operator=(const TitleIndex &) = delete;

    // Follows the writes of `db` from now on (forgetting any former
    // connection), and starts reading every title from the file at `path`
    // on a thread and a read-only connection of its own, so that a large
    // library does not hold the caller.
    void attach(SQLite::Database &db, const QString &path);
    // The ids of at most `limit` works whose title holds the typed text
    // (see TitlePattern): those whose title starts with it, then those with
    // a word that starts with it, then the others; each group in the order
    // of the titles (byte order, as SQLite sorts them). `db` is the attached
    // connection, with no write under way.
    QList<qint64> search(SQLite::Database &db, const QString &text, int limit);

private:
    struct Entry {
        QByteArray name; // UTF-8: orders the entries as SQLite orders titles
        qint64 id = 0;
        std::string folded;
    };
    struct Titles {
        std::vector<Entry> entries; // by name
        // The folded titles end to end, in the order of the entries, each
        // followed by a NUL, and where each starts: one search of the
        // whole text skips to the next title that may match.
        std::string text;
        std::vector<size_t> starts;
        // Adds titles (name, id) and joins the text again.
        void add(std::vector<std::pair<QByteArray, qint64>> rows);
        // Leaves the text to the add that follows.
        void remove(const QSet<qint64> &ids);
        void join();
    };

    static void onUpdate(void *self, int operation, const char *database, const char *table, long long rowid);
    static std::shared_ptr<Titles> readAll(SQLite::Database &db);
    // Brings the titles up to the file's state.
    void sync(SQLite::Database &db);
    void reread(SQLite::Database &db, const QSet<qint64> &ids);

    QFuture<std::shared_ptr<Titles>> m_reading;
    std::shared_ptr<Titles> m_titles;

    // Written by the hook, on whichever thread writes.
    QMutex m_mutex;
    QSet<qint64> m_dirty;
    qint64 m_hooked = 0;

    // What the titles account for.
    qint64 m_dataVersion = 0;
    qint64 m_totalChanges = 0;
    qint64 m_hookedSeen = 0;
};

} // namespace talvo
