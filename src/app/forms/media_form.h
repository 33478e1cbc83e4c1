#pragma once

#include "enums/status_enum.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace talvo {

// A file chosen by the user; nothing is read until the bytes are asked for.
struct PickedFile {
    QString path;
    // The whole content, read now. Throws when the file cannot be read.
    QByteArray readAll() const;
};

// The values from which a work is created or rewritten.
struct MediaForm {
    std::optional<QString> name;
    std::optional<PickedFile> image;
    std::optional<double> rating;
    StatusEnum statut = StatusEnum::finished;
    QList<qint64> categoryIds;
    std::optional<qint64> mediaTypeId;
    std::optional<QString> review;
    qint64 userId = 1;

    // Empty without image; otherwise the picked file's whole content.
    std::optional<QByteArray> getImageBytes() const;
};

} // namespace talvo
