#pragma once

#include "database/media_repository.h"
#include "error_channel.h"
#include "platform/platform.h"
#include "usecases/work_draft.h"
#include "usecases/work_writer.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

#include <memory>
#include <optional>

namespace talvo {

class CoverStore;

// The values of the add-work wizard, gathered page by page. It outlives the
// wizard and is reset only after a successful save.
class MediaFormProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ nameOrEmpty NOTIFY changed)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY changed)
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY changed)
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY changed)
    Q_PROPERTY(double rating READ ratingOrZero NOTIFY changed)
    Q_PROPERTY(bool hasRating READ hasRating NOTIFY changed)
    Q_PROPERTY(talvo::StatusScope::StatusEnum statut READ statut NOTIFY changed)
    Q_PROPERTY(QVariantList categoryIds READ categoryIdList NOTIFY changed)
    Q_PROPERTY(qint64 mediaType READ mediaTypeOrZero NOTIFY changed)
    Q_PROPERTY(QString review READ reviewOrEmpty NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    // Thumbnails go to `covers`; pickImage opens `fileDialog` (without one
    // it fails). Without a channel the provider keeps one of its own.
    MediaFormProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers,
                      std::shared_ptr<FileDialogService> fileDialog = {}, ErrorChannel *errors = nullptr,
                      QObject *parent = nullptr);
    static MediaFormProvider *create(QQmlEngine *, QJSEngine *);

    // Setters store as given and notify.
    Q_INVOKABLE void setName(const QString &name);
    Q_INVOKABLE void setMediaType(qint64 id);
    Q_INVOKABLE void setStatut(talvo::StatusScope::StatusEnum status);
    void setImage(std::optional<PickedFile> image);
    Q_INVOKABLE void setImagePath(const QString &path);
    Q_INVOKABLE void clearImage() { setImage(std::nullopt); }
    Q_INVOKABLE void setRating(double rating);
    Q_INVOKABLE void setReview(const QString &review);
    Q_INVOKABLE void toggleCategoryId(qint64 id);
    Q_INVOKABLE bool hasCategoryId(qint64 id) const { return m_draft.hasGenre(id); }

    bool validateUniqueMediaName();
    // Saves the draft as a new work: its cover is read on a worker and the
    // work written on the database's writer thread, so a large cover does
    // not hold the window; `saveFinished` tells the outcome (it may come
    // before the call returns). False, and nothing done, while a save is
    // already running.
    bool saveMedia();
    Q_INVOKABLE void resetMediaForm();

    // Why the title cannot be used: "" when it is free, the taken-title
    // sentence, or why the check itself failed (never taken for a failure).
    Q_INVOKABLE QString nameError();
    // Why a typed title cannot be stored (empty or too long), or "": the
    // wizard asks it before the title is set, nameError after.
    Q_INVOKABLE QString titleError(const QString &title) const;
    Q_INVOKABLE bool startSave() { return saveMedia(); }
    bool saving() const { return m_saving; }
    // Opens the image dialog; a chosen file becomes the image.
    Q_INVOKABLE void pickImage();
    // A thumbnail source for the picked file's bytes, read now ("" when
    // there is no image or it cannot be read).
    Q_INVOKABLE QString imageThumbnailSource() const;

    const WorkDraft &draft() const { return m_draft; }
    std::optional<QString> name() const { return m_draft.title; }
    const std::optional<PickedFile> &image() const { return m_draft.cover; }
    std::optional<double> rating() const { return m_draft.rating; }
    StatusEnum statut() const { return *m_draft.status; }
    const QList<qint64> &categoryIds() const { return *m_draft.genreIds; }
    std::optional<qint64> mediaType() const { return m_draft.mediaTypeId; }
    std::optional<QString> review() const { return m_draft.review; }

    QString nameOrEmpty() const { return m_draft.title.value_or(QString()); }
    bool hasImage() const { return m_draft.cover.has_value(); }
    QString imagePath() const { return m_draft.cover ? m_draft.cover->path : QString(); }
    QUrl imageUrl() const { return m_draft.cover ? QUrl::fromLocalFile(m_draft.cover->path) : QUrl(); }
    double ratingOrZero() const { return m_draft.rating.value_or(0.0); }
    bool hasRating() const { return m_draft.rating.has_value(); }
    QVariantList categoryIdList() const;
    qint64 mediaTypeOrZero() const { return m_draft.mediaTypeId.value_or(0); }
    QString reviewOrEmpty() const { return m_draft.review.value_or(QString()); }

    ErrorChannel *errors() const { return m_errors; }

signals:
    void changed();
    void savingChanged();
    // The new work's id, or -1 after a failure told through the error
    // channel; the thumbnail source of the saved cover ("" without one).
    void saveFinished(qint64 id, const QString &thumbnail);

private:
    void setSaving(bool saving);
    void saved(const WriteOutcome &outcome);

    ErrorChannel *m_errors;
    std::shared_ptr<CoverStore> m_covers;
    std::shared_ptr<FileDialogService> m_fileDialog;
    bool m_saving = false;
    std::unique_ptr<MediaRepository> repository;
    WorkWriter *m_writer;
    // The wizard's values; the status and the genre list are always set.
    WorkDraft m_draft{.status = StatusEnum::Finished, .genreIds = QList<qint64>()};
};

} // namespace talvo
