/*
 * Keeps the fields of one work and derives from them the texts, lists and image address that QML
 * shows. The cover's bytes stay in the cover store: the object holds only a key, acquired in
 * setCover() and released when the cover is replaced or the object dies. The media type and the
 * genres are child objects. Most changes end in changed(), which refreshes the bindings, and
 * makeMedia() puts the finished object under shared ownership.
 */
#include "media_model.h"

#include "covers/cover_image_provider.h"
#include "french_dates.h"

#include <QQmlEngine>

#include <algorithm>

namespace talvo {

MediaModel::MediaModel(qint64 id, QString name, const StoredCover &cover, double rating, StatusEnum status,
                       QDateTime createdAt, qint64 mediaTypeId, QString mediaTypeName, QString review,
                       std::shared_ptr<CoverStore> covers, QObject *parent)
    : QObject(parent), m_id(id), m_name(std::move(name)), m_covers(std::move(covers)), m_rating(rating),
      m_status(status), m_createdAt(std::move(createdAt)),
      m_mediaType(new MediaTypeModel(mediaTypeId, std::move(mediaTypeName), this)), m_review(std::move(review))
{
    setCover(cover);
}

MediaPtr MediaModel::fromWork(const Work &work, const std::shared_ptr<CoverStore> &covers)
{
    auto *m = new MediaModel(work.id, work.name, work.cover, work.rating, work.status, work.createdAt, work.mediaTypeId,
                             work.mediaTypeName, work.review, covers);
    // This setter and appendCategory() emit nothing, which is enough here because no view has seen
    // the object yet.
    m->setUpdatedAt(work.updatedAt);
    for (const Genre &g : work.genres)
        m->appendCategory(g.id, g.name);
    return makeMedia(m);
}

QList<MediaPtr> MediaModel::fromWorks(const QList<Work> &works, const std::shared_ptr<CoverStore> &covers)
{
    QList<MediaPtr> out;
    out.reserve(works.size());
    for (const Work &w : works)
        out << fromWork(w, covers);
    return out;
}

// Without a store or with a size of 0 the key stays empty and the work shows no cover. A key that
// is not empty therefore implies a store, which the release calls rely on. No signal is sent; the
// caller must do that.
void MediaModel::setCover(const StoredCover &cover)
{
    // Acquire before release: the same key may come back.
    const QString key = cover.size > 0 && m_covers ? m_covers->acquireStored(m_id, cover) : QString();
    if (!m_coverKey.isEmpty())
        m_covers->release(m_coverKey);
    m_cover = cover;
    m_coverKey = key;
}

MediaModel::~MediaModel()
{
    // Members are destroyed after this body, so the store is still there for the release.
    if (!m_coverKey.isEmpty())
        m_covers->release(m_coverKey);
}

QByteArray MediaModel::image() const { return m_coverKey.isEmpty() ? QByteArray() : m_covers->bytes(m_coverKey); }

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
    // A work never changed has no valid update time and shows its creation date; if that is
    // invalid too, the whole text is empty.
    const QString date = toFrenchShortDate(m_updatedAt.isValid() ? m_updatedAt : m_createdAt);
    return date.isEmpty() ? QString() : QStringLiteral("Dernière modification le : ") + date;
}

QStringList MediaModel::splitIntoBlocks(const QString &text, qsizetype maxSize)
{
    QStringList out;
    qsizetype start = 0;
    while (text.size() - start > maxSize) {
        // Prefer the last line end in the window, then the last space; a
        // piece never ends inside a surrogate pair.
        qsizetype cut = -1;
        // Line ends are tried first, so with 1500 a line end at 800 wins over a space at 1490.
        for (QChar sep : {QChar('\n'), QChar(' ')}) {
            const qsizetype at = text.lastIndexOf(sep, start + maxSize - 1);
            // The search runs backwards and may land before this piece, or give -1. Requiring the
            // second half rejects both and avoids tiny pieces. The separator stays at the end of
            // its piece.
            if (at > start + maxSize / 2) {
                cut = at + 1;
                break;
            }
        }
        if (cut < 0) {
            // No usable separator, so the piece is cut at full size, or one unit shorter when that
            // would split a pair.
            cut = start + maxSize;
            if (text.at(cut - 1).isHighSurrogate())
                --cut;
        }
        out << text.mid(start, cut - start);
        start = cut;
    }
    // Since the loop runs only while more than maxSize is left, this rest is empty only for an
    // empty text.
    out << text.mid(start);
    return out;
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
    // Views may still be bound to the old genres, so these are deleted later on the event loop,
    // while the list drops them at once.
    for (auto *c : m_categories)
        c->deleteLater();
    m_categories.clear();
    for (const auto &c : categories)
        m_categories << new CategoryModel(c.first, c.second, this);
    emit changed();
}

void MediaModel::appendCategory(qint64 id, const QString &name) { m_categories << new CategoryModel(id, name, this); }

// The id, creation date and media type stay as they are. Fields are set directly and not through
// the setters, so views get one signal after everything is in place, cover included.
void MediaModel::assignFrom(const Work &stored)
{
    m_name = stored.name;
    m_rating = stored.rating;
    m_status = stored.status;
    m_review = stored.review;
    m_updatedAt = stored.updatedAt;
    setCover(stored.cover);
    QList<QPair<qint64, QString>> cats;
    for (const Genre &g : stored.genres)
        cats.append({g.id, g.name});
    // The file does not keep the order in which genres were chosen: the same
    // genres keep the order the user sees.
    QList<QPair<qint64, QString>> shown;
    for (auto *c : m_categories)
        shown.append({c->idOrZero(), c->nameOrEmpty()});
    // The size test comes first because this form of is_permutation reads as many entries from
    // cats as shown has. Shown 3, 1 against stored 1, 3 keeps 3, 1; a renamed genre breaks the
    // match, and the stored order is taken.
    if (shown.size() == cats.size() && std::is_permutation(shown.begin(), shown.end(), cats.begin()))
        cats = shown;
    setCategories(cats); // emits changed()
}

// Takes over the raw pointer and must be called once per object, since a second call would create
// a separate count and a second deletion. C++ ownership keeps the QML engine from deleting a work
// that lists still share.
MediaPtr makeMedia(MediaModel *m)
{
    QQmlEngine::setObjectOwnership(m, QQmlEngine::CppOwnership);
    return MediaPtr(m, [](MediaModel *p) { p->deleteLater(); });
}

} // namespace talvo
