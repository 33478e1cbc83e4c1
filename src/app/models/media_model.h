#pragma once

#include "category_model.h"
#include "database/values.h"
#include "enums/status_enum.h"
#include "forms/media_form.h"
#include "media_type_model.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace talvo {

class CoverStore;
class MediaModel;

// Shared ownership for lists; the object is deleted on the event loop so that
// views still bound to it let go first.
using MediaPtr = std::shared_ptr<MediaModel>;

// One work as the screens see it. Records are shared, not copied: the
// selected work is the very object held in a list, so edits show everywhere.
class MediaModel : public QObject, public std::enable_shared_from_this<MediaModel> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Works come from the repositories")
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY changed)
    Q_PROPERTY(QString coverSource READ coverSource NOTIFY changed)
    Q_PROPERTY(double rating READ rating NOTIFY changed)
    Q_PROPERTY(talvo::StatusScope::StatusEnum status READ status NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabelText NOTIFY changed)
    Q_PROPERTY(bool isDesired READ isDesired NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categoriesList NOTIFY changed)
    Q_PROPERTY(QString categoriesText READ categoriesToString NOTIFY changed)
    Q_PROPERTY(QDateTime createdAt READ createdAt CONSTANT)
    Q_PROPERTY(QString createdAtText READ createdAtText CONSTANT)
    Q_PROPERTY(QString lastChangeText READ lastChangeText NOTIFY changed)
    Q_PROPERTY(qint64 mediaTypeId READ mediaTypeId CONSTANT)
    Q_PROPERTY(QString mediaTypeName READ mediaTypeName CONSTANT)
    Q_PROPERTY(QString review READ review NOTIFY changed)
    Q_PROPERTY(QStringList reviewBlocks READ reviewBlocks NOTIFY changed)
public:
    // The cover's bytes are not kept: they are read from the file when the
    // cover is drawn. The cover is registered in `covers`, which the work
    // keeps alive while it holds a key there (no store: no cover shown).
    MediaModel(qint64 id, QString name, const StoredCover &cover, double rating, StatusEnum status, QDateTime createdAt,
               qint64 mediaTypeId, QString mediaTypeName, QString review, std::shared_ptr<CoverStore> covers,
               QObject *parent = nullptr);
    ~MediaModel() override;

    // The screens' object for a work read from the file; its cover is
    // registered in `covers`.
    static MediaPtr fromWork(const Work &work, const std::shared_ptr<CoverStore> &covers);
    static QList<MediaPtr> fromWorks(const QList<Work> &works, const std::shared_ptr<CoverStore> &covers);

    qint64 id() const { return m_id; }
    QString name() const { return m_name; }
    // The cover bytes, read from the file.
    QByteArray image() const;
    bool hasImage() const { return !m_coverKey.isEmpty(); }
    QString coverSource() const;
    double rating() const { return m_rating; }
    StatusEnum status() const { return m_status; }
    QString statusLabelText() const { return statusLabel(m_status); }
    bool isDesired() const { return m_status == StatusEnum::Desired; }
    const QList<CategoryModel *> &categories() const { return m_categories; }
    QVariantList categoriesList() const;
    QDateTime createdAt() const { return m_createdAt; }
    QString createdAtText() const;
    // "Dernière modification le : " and the date of the last save, or of the
    // creation when the work was never changed.
    QString lastChangeText() const;
    void setUpdatedAt(const QDateTime &at) { m_updatedAt = at; }
    MediaTypeModel *mediaType() const { return m_mediaType; }
    qint64 mediaTypeId() const { return m_mediaType->id(); }
    QString mediaTypeName() const { return m_mediaType->name(); }
    QString review() const { return m_review; }
    // The review cut into consecutive pieces of at most `blockSize`
    // characters, at line ends or spaces where it can: a view lays out only
    // the pieces on screen, so a pasted book does not freeze the window.
    // Joined, the pieces give the review back; an empty review is one
    // empty piece.
    static constexpr qsizetype blockSize = 1500;
    QStringList reviewBlocks() const { return splitIntoBlocks(m_review, blockSize); }
    static QStringList splitIntoBlocks(const QString &text, qsizetype maxSize);

    // Genre names in list order joined with ", ".
    Q_INVOKABLE QString categoriesToString() const;

    // In-place changes made by the edit screens.
    void setName(const QString &name);
    void setRating(double rating);
    void setStatus(StatusEnum status);
    void setReview(const QString &review);
    // Replaces the genres with copies of the given ones (ids and names).
    void setCategories(const QList<QPair<qint64, QString>> &categories);
    void appendCategory(qint64 id, const QString &name);
    // Takes every field of another read of the same work, cover included
    // (after a save, or to put the stored values back after a failed one).
    void assignFrom(const Work &stored);

signals:
    void changed();

private:
    void setCover(const StoredCover &cover);

    qint64 m_id;
    QString m_name;
    std::shared_ptr<CoverStore> m_covers;
    StoredCover m_cover;
    QString m_coverKey;
    double m_rating;
    StatusEnum m_status;
    QList<CategoryModel *> m_categories;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;
    MediaTypeModel *m_mediaType;
    QString m_review;
};

MediaPtr makeMedia(MediaModel *m);

} // namespace talvo
