#pragma once

#include "enums/status_enum.h"

#include <QList>
#include <QObject>
#include <QVariantList>

#include <optional>

namespace talvo {

// Fields named in a copyWith call; a field left out keeps its value. A
// clear flag empties its criterion and wins over a value given with it.
struct MediaFilterChanges {
    std::optional<qint64> mediaTypeId = {};
    bool clearMediaType = false;
    std::optional<QList<qint64>> categoryIds = {};
    std::optional<StatusEnum> status = {};
    bool clearStatus = false;
    std::optional<OrderEnum> order = {};
    std::optional<bool> isAscending = {};
};

// Filter and sort criteria of one list. Immutable: every change is a copy.
// Genres and the media type are held by id, so a criterion outlives the
// genre record it was chosen from. QML reads it as the value type
// mediaFilter (media_filter_qml.h).
class MediaFilter {
    Q_GADGET
    Q_PROPERTY(bool hasMediaType READ hasMediaType CONSTANT)
    // 0 when no media type is set: read it with hasMediaType.
    Q_PROPERTY(qint64 mediaTypeId READ mediaTypeIdOrZero CONSTANT)
    Q_PROPERTY(QVariantList categoryIds READ categoryIdList CONSTANT)
    Q_PROPERTY(bool hasStatus READ hasStatus CONSTANT)
    // Finished when no status is set: read it with hasStatus.
    Q_PROPERTY(talvo::StatusScope::StatusEnum status READ statusOrFinished CONSTANT)
    Q_PROPERTY(talvo::OrderScope::OrderEnum order READ order CONSTANT)
    Q_PROPERTY(bool isAscending READ isAscending CONSTANT)
public:
    MediaFilter() = default;
    MediaFilter(std::optional<qint64> mediaTypeId, QList<qint64> categoryIds, std::optional<StatusEnum> status,
                OrderEnum order, bool isAscending);

    std::optional<qint64> mediaTypeId() const { return m_mediaTypeId; }
    const QList<qint64> &categoryIds() const { return m_categoryIds; }
    std::optional<StatusEnum> status() const { return m_status; }
    OrderEnum order() const { return m_order; }
    bool isAscending() const { return m_isAscending; }

    MediaFilter copyWith(const MediaFilterChanges &changes) const;

    bool hasMediaType() const { return m_mediaTypeId.has_value(); }
    qint64 mediaTypeIdOrZero() const { return m_mediaTypeId.value_or(0); }
    QVariantList categoryIdList() const;
    bool hasStatus() const { return m_status.has_value(); }
    StatusEnum statusOrFinished() const { return m_status.value_or(StatusEnum::Finished); }

private:
    std::optional<qint64> m_mediaTypeId;
    QList<qint64> m_categoryIds;
    std::optional<StatusEnum> m_status;
    OrderEnum m_order = OrderEnum::Recent;
    bool m_isAscending = false;
};

// The genre chip's label: names joined with ", ", cut to 10 characters
// followed by "..."; "Genres" when none.
QString shortenGenreLabel(const QStringList &names);

} // namespace talvo
