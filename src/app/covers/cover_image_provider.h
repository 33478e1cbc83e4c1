#pragma once

// Covers are stored as the picked file's bytes. Views draw them through the
// "cover" image provider: a work's cover is registered under a key made of
// the work id, the cover's size and the row's version; its bytes are read
// from the file when it is decoded (off the interface thread, at the size it
// is drawn), and the decoded images are cached.

#include "database/cover_reader.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickAsyncImageProvider>
#include <QRunnable>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>

namespace talvo {

// One store per application context: the works it loads register their
// covers here and its "cover" image provider draws them.
class CoverStore {
public:
    CoverStore() = default;
    CoverStore(const CoverStore &) = delete;
    CoverStore &operator=(const CoverStore &) = delete;

    // Keys are reference counted: each acquire needs one release.
    // Registers bytes held in memory; the key is "<id>-<size>-<hash>".
    QString acquire(qint64 workId, const QByteArray &bytes);
    // Registers a cover stored in the file, read when decoded; the key is
    // "<id>-<size>-v<version>", so a rewritten row gets a new key and no
    // stale decoded image is shown for it.
    QString acquireStored(qint64 workId, const StoredCover &cover);
    void release(const QString &key);
    // Bytes that belong to no work (a confirmation thumbnail): kept among the
    // last few temporary entries.
    QString acquireTemporary(const QByteArray &bytes);

    QByteArray bytes(const QString &key) const;
    // Called, on the reading thread, with the first failure to read a cover
    // from the file after a read that worked (a grid of covers that cannot
    // be read is one failure, not one per cover).
    void setReadFailureHandler(std::function<void(const std::exception_ptr &)> handler);
    // Encoded bytes held in memory by the registered entries.
    qsizetype heldBytes() const;

    // Decoded images, keyed by cover key and size.
    bool cachedImage(const QString &key, QImage *out) const;
    void cacheImage(const QString &key, const QImage &image);

private:
    mutable QMutex m_mutex;
    struct Entry {
        QByteArray bytes;
        std::weak_ptr<CoverReader> reader;
        qint64 workId = 0;
        int refs = 0;
    };
    QHash<QString, Entry> m_entries;
    std::function<void(const std::exception_ptr &)> m_onReadFailure;
    mutable bool m_failing = false;
    QStringList m_temporary;
    QCache<QString, QImage> m_decoded{64 * 1024 * 1024};
};

// Decodes encoded image bytes scaled to cover `requested` (keeping the aspect
// ratio, never larger than the source). An empty or invalid size decodes at
// the natural size, capped to a sane bound. Unreadable bytes give a null
// image; never throws.
QImage decodeCover(const QByteArray &bytes, const QSize &requested);

// Cached, size-aware decode of a registered cover (any thread).
QImage loadCover(CoverStore &store, const QString &key, const QSize &size);

class CoverDecodeTask : public QObject, public QRunnable {
    Q_OBJECT
public:
    CoverDecodeTask(std::shared_ptr<CoverStore> store, QString key, QSize size);
    void run() override;
signals:
    void done(const QImage &image);

private:
    std::shared_ptr<CoverStore> m_store;
    QString m_key;
    QSize m_size;
};

class CoverResponse : public QQuickImageResponse {
    Q_OBJECT
public:
    CoverResponse(std::shared_ptr<CoverStore> store, const QString &key, const QSize &size, QThreadPool *pool);
    QQuickTextureFactory *textureFactory() const override;
    // Bytes that do not decode end the request in error, so views can tell
    // "drawn" from "nothing to draw".
    QString errorString() const override;

private slots:
    void handleDone(const QImage &image);

private:
    QImage m_image;
};

// Requests with a zero side are refused (no read, no decode); an unset size
// (-1 × -1) decodes at the natural size, within the bound.
class CoverImageProvider : public QQuickAsyncImageProvider {
public:
    explicit CoverImageProvider(std::shared_ptr<CoverStore> store);
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

private:
    std::shared_ptr<CoverStore> m_store;
    QThreadPool m_pool;
};

} // namespace talvo
