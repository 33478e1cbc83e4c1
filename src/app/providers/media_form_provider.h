#pragma once

#include "context/error_channel.h"
#include "database/media_repository.h"
#include "platform/platform.h"
#include "usecases/work_draft.h"
#include "usecases/work_editor.h"
#include "usecases/work_writer.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

#include <memory>
#include <optional>

namespace talvo {

class CoverStore;

// The values of the add-work wizard, gathered page by page, and their save.
// It outlives the wizard and is reset only after a successful save, which
// also counts the new work, selects it and reloads the list it joins.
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
    Q_PROPERTY(bool saved READ saved NOTIFY savingChanged)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY savingChanged)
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
    Q_INVOKABLE bool hasCategoryId(qint64 id) const { return draft().hasGenre(id); }
    // What follows a save besides the form's reset (the count, the
    // selection, the lists).
    void setFollowUps(SaveFollowUps followUps) { m_editor->setFollowUps(std::move(followUps)); }

    bool validateUniqueMediaName();
    // Saves the draft as a new work: its cover is read on a worker and the
    // work written on the database's writer thread, so a large cover does
    // not hold the window; `saveFinished` tells the outcome (it may come
    // before the call returns). False, and nothing done, while a save is
    // already running.
    bool saveMedia();
    Q_INVOKABLE void resetMediaForm();
    // The wizard opens: the picture picked before (in a wizard left
    // unsaved) and the last outcome go, the other values stay.
    Q_INVOKABLE void begin();

    // Why the title cannot be used: "" when it is free, the taken-title
    // sentence, or why the check itself failed (never taken for a failure).
    Q_INVOKABLE QString nameError();
    // Why a typed title cannot be stored (empty or too long), or "": the
    // wizard asks it before the title is set, nameError after.
    Q_INVOKABLE QString titleError(const QString &title) const;
    Q_INVOKABLE bool startSave() { return saveMedia(); }
    bool saving() const { return m_editor->saving(); }
    // Once the work is stored, until the wizard opens again.
    bool saved() const { return m_editor->saved(); }
    bool saveFailed() const { return m_editor->failed(); }
    std::optional<ErrorKind> failureKind() const
    {
        return m_editor->failure() ? std::optional(m_editor->failure()->kind) : std::nullopt;
    }
    // Opens the image dialog; a chosen file becomes the image.
    Q_INVOKABLE void pickImage();
    // A thumbnail source for the picked file's bytes, read now ("" when
    // there is no image or it cannot be read).
    Q_INVOKABLE QString imageThumbnailSource() const;

    const WorkDraft &draft() const { return m_editor->draft(); }
    std::optional<QString> name() const { return draft().title; }
    const std::optional<PickedFile> &image() const { return draft().cover; }
    std::optional<double> rating() const { return draft().rating; }
    StatusEnum statut() const { return *draft().status; }
    const QList<qint64> &categoryIds() const { return *draft().genreIds; }
    std::optional<qint64> mediaType() const { return draft().mediaTypeId; }
    std::optional<QString> review() const { return draft().review; }

    QString nameOrEmpty() const { return draft().title.value_or(QString()); }
    bool hasImage() const { return draft().cover.has_value(); }
    QString imagePath() const { return draft().cover ? draft().cover->path : QString(); }
    QUrl imageUrl() const { return draft().cover ? QUrl::fromLocalFile(draft().cover->path) : QUrl(); }
    double ratingOrZero() const { return draft().rating.value_or(0.0); }
    bool hasRating() const { return draft().rating.has_value(); }
    QVariantList categoryIdList() const;
    qint64 mediaTypeOrZero() const { return draft().mediaTypeId.value_or(0); }
    QString reviewOrEmpty() const { return draft().review.value_or(QString()); }

    ErrorChannel *errors() const { return m_errors; }

signals:
    void changed();
    void savingChanged();
    // The new work's id, or -1 after a failure told through the error
    // channel; the thumbnail source of the saved cover ("" without one).
    void saveFinished(qint64 id, const QString &thumbnail);

private:
    void finished(const WriteOutcome &outcome);

    ErrorChannel *m_errors;
    std::shared_ptr<CoverStore> m_covers;
    std::shared_ptr<FileDialogService> m_fileDialog;
    std::unique_ptr<MediaRepository> repository;
    WorkWriter *m_writer;
    // The wizard's values (the status and the genre list are always set)
    // and their save.
    WorkEditor *m_editor;
};

} // namespace talvo
