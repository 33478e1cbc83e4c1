#pragma once

// The domain values the repositories hand back: plain copies of what the
// file holds, with no tie to the views. The state holders wrap them in the
// objects the screens see.

#include "cover_reader.h"
#include "enums/status_enum.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace talvo {

// One genre.
struct Genre {
    qint64 id = 0;
    QString name;

    bool operator==(const Genre &) const = default;
};

// One media type (Livres, Films, ...).
struct WorkType {
    qint64 id = 0;
    QString name;

    bool operator==(const WorkType &) const = default;
};

// One work with its media type and genres. The cover is where to read it,
// not its bytes.
struct Work {
    qint64 id = 0;
    QString name;
    StoredCover cover;
    // A NULL rating reads as 0.
    double rating = 0;
    StatusEnum status = StatusEnum::Finished;
    QDateTime createdAt;
    qint64 mediaTypeId = 0;
    QString mediaTypeName;
    // A NULL review reads as "".
    QString review;
    // In the order the file gives them.
    QList<Genre> genres;
    // The last save; null when the work was never changed.
    QDateTime updatedAt;
};

// The user.
struct UserModel {
    qint64 id = 0;
    bool intro = false;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    UserModel copyWith(std::optional<bool> intro = {}) const
    {
        UserModel u = *this;
        if (intro)
            u.intro = *intro;
        return u;
    }
};

// One search-history entry.
struct HistoryModel {
    QString name;
    QDateTime createdAt;
};

} // namespace talvo
