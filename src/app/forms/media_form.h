#pragma once

#include "enums/status_enum.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo {

// A picked file that cannot be read (gone, unreadable, a folder).
class PickedFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file chosen by the user; nothing is read until the bytes are asked for.
struct PickedFile {
    QString path;
    // The content read ahead on a worker, so that a save on the interface
    // thread does not wait for the disk.
    std::optional<QByteArray> loaded;
    // The whole content, read now unless it was read ahead. Throws
    // PickedFileError when the file cannot be read.
    QByteArray readAll() const;
};

// The values from which a work is created or rewritten.
struct MediaForm {
    std::optional<QString> name;
    std::optional<PickedFile> image;
    std::optional<double> rating;
    StatusEnum statut = StatusEnum::Finished;
    QList<qint64> categoryIds;
    std::optional<qint64> mediaTypeId;
    std::optional<QString> review;
    qint64 userId = 1;

    // Empty without image; otherwise the picked file's whole content.
    std::optional<QByteArray> getImageBytes() const;
};

// An edit of a stored work: only the values present are written, so a column
// the user did not touch keeps what the file holds (another program may have
// changed it since the work was read).
struct MediaChanges {
    std::optional<QString> name;
    std::optional<StatusEnum> statut;
    std::optional<double> rating;
    // Present and none: the stored review is cleared.
    std::optional<std::optional<QString>> review;
    std::optional<qint64> mediaTypeId;
    std::optional<QList<qint64>> categoryIds;
    std::optional<PickedFile> image;

    // Every value of a form: the whole row is rewritten.
    static MediaChanges fromForm(const MediaForm &form);
    bool isEmpty() const { return !name && !statut && !rating && !review && !mediaTypeId && !categoryIds && !image; }
};

} // namespace talvo
