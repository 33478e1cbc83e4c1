#include "fixtures.h"

#include "covers/cover_image_provider.h"
#include "providers/media_form_provider.h"
#include "providers/media_provider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talvo::test {

TempDatabase::TempDatabase(bool seed) : TempDatabaseFile(seed), covers(std::make_shared<CoverStore>()) {}

namespace {

// Starts a write and waits for its one outcome signal; the outcome may come
// before the call returns.
template <class Sender, class Signal, class Result>
Result startAndWait(Sender *sender, Signal signal, const std::function<bool()> &start, Result failed,
                    std::function<Result(const QList<QVariant> &)> read)
{
    // Only the first outcome counts. The slot writes to this local by reference, so it must be
    // disconnected before the function returns, even after a timeout.
    std::optional<Result> result;
    const QMetaObject::Connection connection = QObject::connect(sender, signal, sender, [&](auto... args) {
        if (!result)
            result = read({QVariant::fromValue(args)...});
    });
    const bool started = start();
    if (started)
        waitFor([&] { return result.has_value(); }, 60000);
    QObject::disconnect(connection);
    // A refused start and a wait that ran out both give the failure value.
    return started && result ? *result : failed;
}

} // namespace

bool saveSelected(MediaProvider &p, const QString &coverPath)
{
    return startAndWait<MediaProvider>(
        &p, &MediaProvider::selectedMediaSaved, [&] { return p.startSaveSelectedMedia(coverPath); }, false,
        std::function([](const QList<QVariant> &a) { return a[0].toBool(); }));
}

bool writeGenre(MediaProvider &p, const std::function<bool()> &start)
{
    return startAndWait<MediaProvider>(&p, &MediaProvider::genreWritten, start, false,
                                       std::function([](const QList<QVariant> &a) { return a[0].toBool(); }));
}

bool removeWork(MediaProvider &p, qint64 id)
{
    return startAndWait<MediaProvider>(
        &p, &MediaProvider::mediaRemoved, [&] { return p.startRemoveMedia(id); }, false,
        std::function([](const QList<QVariant> &a) { return a[1].toBool(); }));
}

qint64 saveNewWork(MediaFormProvider &f)
{
    return startAndWait<MediaFormProvider>(
        &f, &MediaFormProvider::saveFinished, [&] { return f.startSave(); }, qint64(-1),
        std::function([](const QList<QVariant> &a) { return a[0].toLongLong(); }));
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

} // namespace talvo::test

namespace talvo::test {

ExclusiveHolder::ExclusiveHolder(const QString &path)
{
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
        return;
    const QByteArray nativePath = QFile::encodeName(path);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // Only system calls here: another thread of the parent may have held
        // one of SQLite's mutexes at the fork, which the child would wait on
        // for ever. The locks are those of SQLite's BEGIN EXCLUSIVE (its
        // pending, reserved and shared bytes); each waits for a short read
        // of the program under test to end, as another program would.
        constexpr off_t pendingByte = 0x40000000;
        const auto lock = [](int fd, off_t start, off_t length) {
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            l.l_start = start;
            l.l_len = length;
            return ::fcntl(fd, F_SETLKW, &l) == 0;
        };
        const int fd = ::open(nativePath.constData(), O_RDWR);
        char ok = fd >= 0 && lock(fd, pendingByte, 1) && lock(fd, pendingByte + 1, 1) && lock(fd, pendingByte + 2, 510);
        (void)!::write(ready[1], &ok, 1);
        char c;
        while (::read(release[0], &c, 1) > 0) {
        }
        _exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char ok = 0;
    m_held = ::read(ready[0], &ok, 1) == 1 && ok == 1;
    ::close(ready[0]);
}

void ExclusiveHolder::release()
{
    // Makes a second call harmless, as when the destructor follows an explicit release(). The pipe
    // is closed before the wait, because the child exits only once it sees that.
    if (m_pid <= 0)
        return;
    ::close(m_release);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

} // namespace talvo::test

namespace talvo::test {

bool damageCoverPage(const QString &path, const QByteArray &cover)
{
    const qint64 pageSize = fileScalar(path, "PRAGMA page_size").toLongLong();
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = f.readAll();
    QList<qint64> chain;
    // With 4096-byte pages this is 4092 equal bytes, compared after the 4-byte page number. The
    // cover must not be empty, since its first byte is the pattern.
    const QByteArray inside(int(pageSize) - 4, cover.at(0));
    for (qint64 at = 0; at + pageSize <= bytes.size(); at += pageSize)
        if (bytes.mid(at + 4, inside.size()) == inside)
            chain << at;
    // Three matches are the least that leave a page between two others; with five, index 2 is
    // overwritten, its link to the next page included.
    if (chain.size() < 3)
        return false;
    f.seek(chain.at(chain.size() / 2));
    return f.write(QByteArray(int(pageSize), '\x5a')) == pageSize;
}

void oneTurnAndFrame(QQuickWindow *window)
{
    QCoreApplication::processEvents();
    if (window && window->isExposed()) {
        QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
        window->update();
        // Ends at the frame; the bound only keeps a stuck window from
        // holding the test.
        drawn.wait(5000);
    }
    QCoreApplication::processEvents();
}

} // namespace talvo::test
