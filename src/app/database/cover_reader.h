#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

namespace SQLite {
class Database;
}

namespace talvo {

// Reads one work's stored cover when it is about to be drawn, so that loaded
// works need not keep their cover bytes in memory. Callable from any thread:
// it has a read-only connection of its own, opened at the first read.
class CoverReader {
public:
    explicit CoverReader(QString path);
    ~CoverReader();

    // The stored bytes, or empty when the work has none, is gone or the file
    // cannot be read; then `failure`, when given, holds why. Never throws.
    QByteArray read(qint64 mediaId, std::exception_ptr *failure = nullptr);
    // How many covers were read from the file so far.
    qint64 reads() const { return m_reads.load(); }

private:
    QString m_path;
    QMutex m_mutex;
    std::unique_ptr<SQLite::Database> m_db;
    std::atomic<qint64> m_reads{0};
};

// A work's cover as the file holds it: its size (0 for none), a version that
// changes whenever the row is rewritten (its last change time), and where to
// read the bytes when the cover is drawn.
struct StoredCover {
    qint64 size = 0;
    qint64 version = 0;
    std::weak_ptr<CoverReader> reader;
};

} // namespace talvo
