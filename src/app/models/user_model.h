#pragma once

#include <QDateTime>

#include <optional>

namespace talvo {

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

struct HistoryModel {
    QString name;
    QDateTime createdAt;
};

} // namespace talvo
