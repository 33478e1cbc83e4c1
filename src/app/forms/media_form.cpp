#include "media_form.h"

#include "database.h"

#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace talvo {

QByteArray PickedFile::readAll() const
{
    if (loaded)
        return *loaded;
    QFile f(path);
    // Refused before it is read: SQLite would not store it, and reading
    // gigabytes only to be refused could exhaust the memory.
    if (f.size() > sqliteLengthLimit())
        throw DatabaseError(valueTooLargeMessage(sqliteLengthLimit()).toStdString());
    if (!f.open(QIODevice::ReadOnly))
        throw PickedFileError("Cannot read " + path.toStdString() + ": " + f.errorString().toStdString());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw PickedFileError("Cannot read " + path.toStdString() + ": " + f.errorString().toStdString());
    return bytes;
}

void readPickedFileInBackground(const PickedFile &file, QObject *context,
                                std::function<void(PickedFile loaded, std::exception_ptr failure)> done)
{
    struct Outcome {
        PickedFile file;
        std::exception_ptr failure;
    };
    auto *watcher = new QFutureWatcher<Outcome>(context);
    QObject::connect(watcher, &QFutureWatcher<Outcome>::finished, context, [watcher, done = std::move(done)] {
        Outcome outcome = watcher->result();
        watcher->deleteLater();
        done(std::move(outcome.file), outcome.failure);
    });
    watcher->setFuture(QtConcurrent::run([file] {
        Outcome outcome{file, nullptr};
        try {
            outcome.file.loaded = file.readAll();
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    }));
}

std::optional<QByteArray> MediaForm::getImageBytes() const
{
    if (!image)
        return std::nullopt;
    return image->readAll();
}

MediaChanges MediaChanges::fromForm(const MediaForm &form)
{
    MediaChanges c;
    c.name = form.name;
    c.statut = form.statut;
    c.rating = form.rating.value_or(0.0);
    c.review = form.review;
    c.mediaTypeId = form.mediaTypeId;
    c.categoryIds = form.categoryIds;
    c.image = form.image;
    return c;
}

} // namespace talvo
