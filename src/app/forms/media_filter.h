#pragma once

#include "enums/status_enum.h"
#include "models/category_model.h"
#include "models/media_type_model.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace talvo {

// Fields named in a copyWith call. An outer nullopt means "not named"; a
// named media type of nullptr or a named status of nullopt clears it.
struct MediaFilterChanges {
    std::optional<MediaTypeModel *> mediaType;
    std::optional<QList<CategoryModel *>> categories;
    std::optional<std::optional<StatusEnum>> status;
    std::optional<OrderEnum> order;
    std::optional<bool> isAscending;
};

// Filter and sort criteria of one list. Immutable: every change is a copy.
class MediaFilter {
    Q_GADGET
    QML_VALUE_TYPE(mediaFilter)
    Q_PROPERTY(QObject *mediaType READ mediaTypeObject CONSTANT)
    Q_PROPERTY(QVariantList categories READ categoriesList CONSTANT)
    Q_PROPERTY(bool hasStatus READ hasStatus CONSTANT)
    // Finished when no status is set: read it with hasStatus.
    Q_PROPERTY(talvo::StatusEnum status READ statusOrFinished CONSTANT)
    Q_PROPERTY(talvo::OrderEnum order READ order CONSTANT)
    Q_PROPERTY(bool isAscending READ isAscending CONSTANT)
    Q_PROPERTY(QString categoriesLabel READ categoriesLabel CONSTANT)
public:
    MediaFilter() = default;
    MediaFilter(MediaTypeModel *mediaType, QList<CategoryModel *> categories, std::optional<StatusEnum> status,
                OrderEnum order, bool isAscending);

    MediaTypeModel *mediaType() const { return m_mediaType; }
    const QList<CategoryModel *> &categories() const { return m_categories; }
    std::optional<StatusEnum> status() const { return m_status; }
    OrderEnum order() const { return m_order; }
    bool isAscending() const { return m_isAscending; }

    MediaFilter copyWith(const MediaFilterChanges &changes) const;

    QObject *mediaTypeObject() const { return m_mediaType; }
    QVariantList categoriesList() const;
    bool hasStatus() const { return m_status.has_value(); }
    StatusEnum statusOrFinished() const { return m_status.value_or(StatusEnum::Finished); }
    // The genre chip's label: names joined with ", ", cut to 10 characters
    // followed by "..."; "Genres" when none.
    QString categoriesLabel() const;

private:
    MediaTypeModel *m_mediaType = nullptr;
    QList<CategoryModel *> m_categories;
    std::optional<StatusEnum> m_status;
    OrderEnum m_order = OrderEnum::Recent;
    bool m_isAscending = false;
};

QString shortenGenreLabel(const QStringList &names);

} // namespace talvo
