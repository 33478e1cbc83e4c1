#include "media_form_provider.h"

#include "database/database_helper.h"
#include "extensions/cover_image_provider.h"
#include "functions/pick_file.h"
#include "provider_support.h"

#include <QPointer>

namespace talvo {

MediaFormProvider::MediaFormProvider(AppDatabase &db, QObject *parent)
    : QObject(parent), repository(std::make_unique<MediaRepository>(db))
{
}

MediaFormProvider *MediaFormProvider::create(QQmlEngine *, QJSEngine *)
{
    auto *p = new MediaFormProvider(DatabaseHelper::instance().database());
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void MediaFormProvider::setName(const QString &name)
{
    m_name = name;
    emit changed();
}

void MediaFormProvider::setMediaType(qint64 id)
{
    m_mediaType = id;
    emit changed();
}

void MediaFormProvider::setStatut(int status)
{
    m_statut = statusFromIndex(status);
    emit changed();
}

void MediaFormProvider::setImage(std::optional<PickedFile> image)
{
    m_image = std::move(image);
    emit changed();
}

void MediaFormProvider::setImagePath(const QString &path)
{
    setImage(path.isEmpty() ? std::nullopt : std::optional<PickedFile>(PickedFile{path}));
}

void MediaFormProvider::setRating(double rating)
{
    m_rating = rating;
    emit changed();
}

void MediaFormProvider::setReview(const QString &review)
{
    m_review = review;
    emit changed();
}

void MediaFormProvider::toggleCategoryId(qint64 id)
{
    if (m_categoryIds.contains(id))
        m_categoryIds.removeAll(id);
    else
        m_categoryIds.append(id);
    emit changed();
}

bool MediaFormProvider::validateUniqueMediaName()
{
    if (!m_name)
        return true;
    return repository->isMediaNameUnique(*m_name);
}

qint64 MediaFormProvider::saveMedia()
{
    MediaForm form;
    form.name = m_name;
    form.image = m_image;
    form.rating = m_rating;
    form.statut = m_statut;
    form.categoryIds = m_categoryIds;
    form.mediaTypeId = m_mediaType;
    form.review = m_review;
    const qint64 id = repository->addMediaWithCategories(form);
    emit changed();
    return id;
}

void MediaFormProvider::resetMediaForm()
{
    m_name.reset();
    m_image.reset();
    m_rating.reset();
    m_mediaType.reset();
    m_review.reset();
    m_categoryIds = QList<qint64>();
    emit changed();
}

bool MediaFormProvider::isNameFree()
{
    bool free = false;
    reportErrors("validateUniqueMediaName", [&] { free = validateUniqueMediaName(); });
    return free;
}

qint64 MediaFormProvider::save()
{
    qint64 id = -1;
    reportErrors("saveMedia", [&] { id = saveMedia(); });
    return id;
}

void MediaFormProvider::pickImage()
{
    QPointer<MediaFormProvider> self(this);
    reportErrors("pickImage", [&] {
        talvo::pickImage([self](std::optional<PickedFile> file) {
            if (self && file)
                self->setImage(std::move(file));
        });
    });
}

QString MediaFormProvider::imageThumbnailSource() const
{
    if (!m_image)
        return {};
    QString source;
    reportErrors("getImageBytes", [&] {
        source = QStringLiteral("image://cover/") + CoverStore::instance().acquireTemporary(m_image->readAll());
    });
    return source;
}

QVariantList MediaFormProvider::categoryIdList() const
{
    QVariantList out;
    for (qint64 id : m_categoryIds)
        out << id;
    return out;
}

} // namespace talvo
