/*
 * Keeps a reference-counted register of covers and draws them for QML. A request becomes a
 * CoverResponse, which starts a CoverDecodeTask on the provider's pool; the task calls loadCover,
 * which looks in the decoded cache before reading bytes and decoding them. The result returns to
 * the response through a queued signal. One mutex guards the store's entries, cache and failure
 * state, and it is released during file reads.
 */
#include "cover_image_provider.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QRunnable>

namespace talvo {

namespace {
// Upper bound of a decode when no size is asked for: a huge picture is drawn
// scaled down instead of filling memory.
constexpr int kMaxSide = 2048;
constexpr int kTemporaryKept = 8;
} // namespace

QString CoverStore::acquire(qint64 workId, const QByteArray &bytes)
{
    // A fast hash of the whole content (plus its size): other bytes get
    // another key.
    const QString key = QStringLiteral("%1-%2-%3").arg(workId).arg(bytes.size()).arg(qHash(bytes, 0x7a1f0), 0, 16);
    QMutexLocker lock(&m_mutex);
    Entry &e = m_entries[key];
    // Only the first reference stores the bytes; later ones for the same key just raise the count.
    if (e.refs++ == 0)
        e.bytes = bytes;
    return key;
}

QString CoverStore::acquireStored(qint64 workId, const StoredCover &cover)
{
    const QString key = QStringLiteral("%1-%2-v%3").arg(workId).arg(cover.size).arg(cover.version);
    QMutexLocker lock(&m_mutex);
    Entry &e = m_entries[key];
    // An expired reader is replaced even when the key is already held, otherwise bytes() would
    // keep returning nothing for that entry.
    if (e.refs++ == 0 || e.reader.expired()) {
        e.workId = workId;
        e.reader = cover.reader;
    }
    return key;
}

void CoverStore::release(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    if (--it->refs <= 0)
        m_entries.erase(it);
}

QString CoverStore::acquireTemporary(const QByteArray &bytes)
{
    const QString key = acquire(0, bytes);
    QMutexLocker lock(&m_mutex);
    m_temporary << key;
    // Adding a ninth key releases the oldest. The same bytes registered twice take two places and
    // two references, so releasing one leaves the other valid.
    while (m_temporary.size() > kTemporaryKept) {
        const QString old = m_temporary.takeFirst();
        // release() locks the same non-recursive mutex, so holding it here would deadlock.
        lock.unlock();
        release(old);
        lock.relock();
    }
    return key;
}

QByteArray CoverStore::bytes(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    // Works on a copy of the entry, so a slow file read does not block other threads and a
    // concurrent release cannot pull the entry away.
    const Entry e = m_entries.value(key);
    lock.unlock();
    if (!e.bytes.isEmpty())
        return e.bytes;
    const auto reader = e.reader.lock();
    if (!reader)
        return {};
    std::exception_ptr failure;
    QByteArray read = reader->read(e.workId, &failure);
    lock.relock();
    // exchange returns the previous state, so in a run of three failures only the first one calls
    // the handler. A read without failure resets the flag.
    const bool tell = failure && !std::exchange(m_failing, true) && m_onReadFailure;
    if (!failure)
        m_failing = false;
    // Copied under the lock and called after it, so the handler may use the store itself.
    const auto handler = m_onReadFailure;
    lock.unlock();
    if (tell)
        handler(failure);
    return read;
}

void CoverStore::setReadFailureHandler(std::function<void(const std::exception_ptr &)> handler)
{
    QMutexLocker lock(&m_mutex);
    m_onReadFailure = std::move(handler);
}

qsizetype CoverStore::heldBytes() const
{
    QMutexLocker lock(&m_mutex);
    qsizetype total = 0;
    for (const Entry &e : m_entries)
        total += e.bytes.size();
    return total;
}

bool CoverStore::cachedImage(const QString &key, QImage *out) const
{
    QMutexLocker lock(&m_mutex);
    if (QImage *img = m_decoded.object(key)) {
        *out = *img;
        return true;
    }
    return false;
}

void CoverStore::cacheImage(const QString &key, const QImage &image)
{
    QMutexLocker lock(&m_mutex);
    // The cost is the image's size in bytes, counted against the 64 MiB limit of m_decoded. The
    // cache owns the new image and deletes it on eviction.
    m_decoded.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
}

QImage decodeCover(const QByteArray &bytes, const QSize &requested)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize source = reader.size();
    if (!source.isValid() || source.isEmpty())
        return {};
    QSize target = source;
    if (requested.width() > 0 || requested.height() > 0) {
        // Scale so the image covers the requested box, never upscaling.
        const double sx = requested.width() > 0 ? double(requested.width()) / source.width() : 0.0;
        const double sy = requested.height() > 0 ? double(requested.height()) / source.height() : 0.0;
        // The larger ratio makes the image cover the box: a 1000 × 1500 source asked at 200 × 200
        // gives ratios 0.2 and 0.133, so it decodes at 200 × 300. A side that is not positive
        // counts as 0 and leaves the choice to the other.
        const double s = qMin(1.0, qMax(sx, sy));
        target = QSize(qMax(1, qRound(source.width() * s)), qMax(1, qRound(source.height() * s)));
    }
    // A 6000 × 3000 picture at natural size becomes 2048 × 1024.
    if (target.width() > kMaxSide || target.height() > kMaxSide)
        target.scale(kMaxSide, kMaxSide, Qt::KeepAspectRatio);
    if (target != source)
        reader.setScaledSize(target);
    QImage img = reader.read();
    if (img.isNull())
        return {};
    // Some formats ignore the scaled size (and a header may lie about the
    // size): bound the result whatever the decoder did.
    if (img.width() > target.width() || img.height() > target.height())
        img = img.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img;
}

QImage loadCover(CoverStore &store, const QString &key, const QSize &size)
{
    // The size is part of the key, so one cover drawn at two sizes has two cached images.
    const QString cacheKey = key + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                             QString::number(size.height());
    QImage image;
    if (store.cachedImage(cacheKey, &image))
        return image;
    image = decodeCover(store.bytes(key), size);
    // A null image is not cached, so a cover that failed to load is tried again at the next
    // request.
    if (!image.isNull())
        store.cacheImage(cacheKey, image);
    return image;
}

CoverDecodeTask::CoverDecodeTask(std::shared_ptr<CoverStore> store, QString key, QSize size)
    : m_store(std::move(store)), m_key(std::move(key)), m_size(size)
{
}

void CoverDecodeTask::run() { emit done(loadCover(*m_store, m_key, m_size)); }

CoverResponse::CoverResponse(std::shared_ptr<CoverStore> store, const QString &key, const QSize &size,
                             QThreadPool *pool)
{
    // A view that asks before it knows its size (0 × 0, 160 × 0) would get
    // the whole picture decoded for nothing: it asks again once laid out.
    if (size.width() == 0 || size.height() == 0) {
        // Queued because nobody can be connected to finished while the constructor still runs; a
        // direct emit would be lost.
        QMetaObject::invokeMethod(this, &CoverResponse::finished, Qt::QueuedConnection);
        return;
    }
    auto *task = new CoverDecodeTask(std::move(store), key, size);
    // done is emitted on a pool thread; the queued connection brings the image to the response's
    // thread, and is dropped if the response has been destroyed.
    connect(task, &CoverDecodeTask::done, this, &CoverResponse::handleDone, Qt::QueuedConnection);
    pool->start(task);
}

QQuickTextureFactory *CoverResponse::textureFactory() const
{
    return QQuickTextureFactory::textureFactoryForImage(m_image);
}

QString CoverResponse::errorString() const
{
    return m_image.isNull() ? QStringLiteral("cover cannot be decoded") : QString();
}

void CoverResponse::handleDone(const QImage &image)
{
    // Set before finished is emitted, since its receivers then ask for the texture or the error
    // string.
    m_image = image;
    emit finished();
}

CoverImageProvider::CoverImageProvider(std::shared_ptr<CoverStore> store) : m_store(std::move(store))
{
    m_pool.setMaxThreadCount(2);
}

QQuickImageResponse *CoverImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    return new CoverResponse(m_store, id, requestedSize, &m_pool);
}

} // namespace talvo
