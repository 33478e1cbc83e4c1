#include "media_model.h"

#include "extensions/cover_image_provider.h"
#include "extensions/string_extension.h"

#include <QQmlEngine>

namespace talvo {

MediaModel::MediaModel(qint64 id, QString name, const StoredCover &cover, double rating, StatusEnum status,
                       QDateTime createdAt, qint64 mediaTypeId, QString mediaTypeName, QString review,
                       QObject *parent)
    : QObject(parent), m_id(id), m_name(std::move(name)), m_rating(rating), m_status(status),
      m_createdAt(std::move(createdAt)),
      m_mediaType(new MediaTypeModel(mediaTypeId, std::move(mediaTypeName), this)), m_review(std::move(review))
{
    if (cover.size > 0)
        m_coverKey = CoverStore::instance().acquireStored(m_id, cover);
}

MediaModel::~MediaModel()
{
    if (!m_coverKey.isEmpty())
        CoverStore::instance().release(m_coverKey);
}

QByteArray MediaModel::image() const
{
    return m_coverKey.isEmpty() ? QByteArray() : CoverStore::instance().bytes(m_coverKey);
}

QString MediaModel::coverSource() const
{
    return m_coverKey.isEmpty() ? QString() : QStringLiteral("image://cover/") + m_coverKey;
}

QVariantList MediaModel::categoriesList() const
{
    QVariantList out;
    for (auto *c : m_categories)
        out << QVariant::fromValue(c);
    return out;
}

QString MediaModel::createdAtText() const { return toFrenchDate(m_createdAt); }
QString MediaModel::lastChangeText() const
{
    return QStringLiteral("Dernière modification le : ") + toFrenchShortDate(m_createdAt);
}

QString MediaModel::categoriesToString() const
{
    QStringList names;
    for (auto *c : m_categories)
        names << c->nameOrEmpty();
    return names.join(QStringLiteral(", "));
}

void MediaModel::setName(const QString &name)
{
    m_name = name;
    emit changed();
}

void MediaModel::setRating(double rating)
{
    m_rating = rating;
    emit changed();
}

void MediaModel::setStatus(StatusEnum status)
{
    m_status = status;
    emit changed();
}

void MediaModel::setReview(const QString &review)
{
    m_review = review;
    emit changed();
}

void MediaModel::setCategories(const QList<QPair<qint64, QString>> &categories)
{
    for (auto *c : m_categories)
        c->deleteLater();
    m_categories.clear();
    for (const auto &c : categories)
        m_categories << new CategoryModel(c.first, c.second, this);
    emit changed();
}

void MediaModel::appendCategory(qint64 id, const QString &name)
{
    m_categories << new CategoryModel(id, name, this);
}

void MediaModel::assignFrom(const MediaModel &other)
{
    m_name = other.m_name;
    m_rating = other.m_rating;
    m_status = other.m_status;
    m_review = other.m_review;
    QList<QPair<qint64, QString>> cats;
    for (auto *c : other.m_categories)
        cats.append({c->idOrZero(), c->nameOrEmpty()});
    setCategories(cats); // emits changed()
}

MediaPtr makeMedia(MediaModel *m)
{
    QQmlEngine::setObjectOwnership(m, QQmlEngine::CppOwnership);
    return MediaPtr(m, [](MediaModel *p) { p->deleteLater(); });
}

} // namespace talvo
