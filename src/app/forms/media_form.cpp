#include "media_form.h"

#include "base/database_error.h"

#include <QFile>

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
        throw valueTooLarge(sqliteLengthLimit());
    if (!f.open(QIODevice::ReadOnly))
        throw PickedFileError("Cannot read " + path.toStdString() + ": " + f.errorString().toStdString());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw PickedFileError("Cannot read " + path.toStdString() + ": " + f.errorString().toStdString());
    return bytes;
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
    // A form without a rating writes 0.
    c.rating = form.rating.value_or(0.0);
    // A form without a review gives a present but empty value, which clears the stored one; a
    // missing name, media type or image stays absent.
    c.review = form.review;
    c.mediaTypeId = form.mediaTypeId;
    c.categoryIds = form.categoryIds;
    c.image = form.image;
    return c;
}

} // namespace talvo
