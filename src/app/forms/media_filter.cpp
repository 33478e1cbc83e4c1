/*
 * Makes changed copies of a list's criteria, hands the genre ids to QML as variants and shortens
 * the genre label.
 */
#include "media_filter.h"

namespace talvo {

MediaFilter::MediaFilter(std::optional<qint64> mediaTypeId, QList<qint64> categoryIds, std::optional<StatusEnum> status,
                         OrderEnum order, bool isAscending)
    : m_mediaTypeId(mediaTypeId), m_categoryIds(std::move(categoryIds)), m_status(status), m_order(order),
      m_isAscending(isAscending)
{
}

MediaFilter MediaFilter::copyWith(const MediaFilterChanges &c) const
{
    MediaFilter f = *this;
    if (c.mediaTypeId)
        f.m_mediaTypeId = c.mediaTypeId;
    // Tested after the value, so the flag has the last word.
    if (c.clearMediaType)
        f.m_mediaTypeId.reset();
    // An empty list removes the genre criterion; only an absent one keeps the former ids.
    if (c.categoryIds)
        f.m_categoryIds = *c.categoryIds;
    if (c.status)
        f.m_status = c.status;
    if (c.clearStatus)
        f.m_status.reset();
    if (c.order)
        f.m_order = *c.order;
    if (c.isAscending)
        f.m_isAscending = *c.isAscending;
    return f;
}

QVariantList MediaFilter::categoryIdList() const
{
    QVariantList out;
    for (qint64 id : m_categoryIds)
        out << id;
    return out;
}

QString shortenGenreLabel(const QStringList &names)
{
    if (names.isEmpty())
        return QStringLiteral("Genres");
    const QString joined = names.join(QStringLiteral(", "));
    if (joined.size() <= 10)
        return joined;
    // "Drame, Comédie" becomes "Drame, Com...", so a cut label is 13 code units long.
    return joined.left(10) + QStringLiteral("...");
}

} // namespace talvo
