#include "media_filter.h"

namespace talvo {

MediaFilter::MediaFilter(MediaTypeModel *mediaType, QList<CategoryModel *> categories,
                         std::optional<StatusEnum> status, OrderEnum order, bool isAscending)
    : m_mediaType(mediaType), m_categories(std::move(categories)), m_status(status), m_order(order),
      m_isAscending(isAscending)
{
}

MediaFilter MediaFilter::copyWith(const MediaFilterChanges &c) const
{
    MediaFilter f = *this;
    if (c.mediaType)
        f.m_mediaType = *c.mediaType;
    if (c.categories)
        f.m_categories = QList<CategoryModel *>(c.categories->begin(), c.categories->end());
    if (c.status)
        f.m_status = *c.status;
    if (c.order)
        f.m_order = *c.order;
    if (c.isAscending)
        f.m_isAscending = *c.isAscending;
    return f;
}

QVariantList MediaFilter::categoriesList() const
{
    QVariantList out;
    for (auto *c : m_categories)
        out << QVariant::fromValue(c);
    return out;
}

QString shortenGenreLabel(const QStringList &names)
{
    if (names.isEmpty())
        return QStringLiteral("Genres");
    const QString joined = names.join(QStringLiteral(", "));
    if (joined.size() <= 10)
        return joined;
    return joined.left(10) + QStringLiteral("...");
}

QString MediaFilter::categoriesLabel() const
{
    QStringList names;
    for (auto *c : m_categories)
        names << c->nameOrEmpty();
    return shortenGenreLabel(names);
}

} // namespace talvo
