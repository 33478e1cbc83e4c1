#include "media_provider.h"

#include "context/app_context.h"
#include "media_provider_texts.h"
#include "platform/pick_file.h"

#include <QMetaObject>
#include <QPointer>

// Editing the selected work in MediaProvider: the draft of its edits, its
// save and the deletion of a work, both through the one writer of works.

namespace talvo {

WorkEditor *MediaProvider::newSelectedEditor()
{
    auto isTaken = [this](const QString &title) {
        // The work keeps its own title.
        if (m_mediaSelected && title == m_mediaSelected->name())
            return false;
        return !mediaRepository->isMediaNameUnique(title);
    };
    auto *editor = new WorkEditor(
        *m_writer, isTaken, [this](const AppError &error) { m_errors->report("updateMedia", error); }, this);
    SaveFollowUps followUps = saveFollowUps();
    followUps.showStored = [this](qint64, const std::optional<Work> &stored) {
        showSaved(std::exchange(m_savingWork, {}), stored);
    };
    followUps.showRefused = [this](qint64, const AppError &error) {
        showRefused(std::exchange(m_savingWork, {}), error);
    };
    editor->setFollowUps(std::move(followUps));
    connect(editor, &WorkEditor::stateChanged, this, &MediaProvider::savingSelectedChanged);
    return editor;
}

SaveFollowUps MediaProvider::saveFollowUps()
{
    // Held by editors of other holders too: nothing once this one is gone.
    QPointer<MediaProvider> self(this);
    // Both reloads start after the save has announced its change.
    const auto later = [self](void (MediaProvider::*reload)()) {
        return [self, reload] {
            if (self)
                QMetaObject::invokeMethod(
                    self, [self, reload] { (self->*reload)(); }, Qt::QueuedConnection);
        };
    };
    return SaveFollowUps{
        .addToCount =
            [self](int delta) {
                if (self)
                    self->setMediaCount(self->m_mediaCount + delta);
            },
        .select =
            [self](qint64 id) {
                if (self)
                    self->selectMediaById(id);
            },
        .showStored = {},
        .showRefused = {},
        .reloadLibrary = later(&MediaProvider::reloadLibraryAfterSave),
        .reloadWishlist = later(&MediaProvider::reloadWishlistAfterSave),
    };
}

void MediaProvider::reloadLibraryAfterSave() { loadMedia(); }

void MediaProvider::reloadWishlistAfterSave() { loadWishlist(); }

bool MediaProvider::updateMedia(const std::optional<PickedFile> &image)
{
    if (m_editor->saving())
        return false;
    const MediaPtr work = m_mediaSelected;
    if (!work) {
        m_errors->report("updateMedia", classifyError(std::make_exception_ptr(std::logic_error("No work is selected")),
                                                      kChangeNotSaved));
        return false;
    }
    followSelected();
    // Only what the user edited is written: another program may have changed
    // the other columns since the work was read, and a value this program
    // cannot show (a status it does not know) must survive an edit. The work
    // saved is the one selected now, whatever is selected meanwhile.
    m_editor->setCover(image);
    m_savingWork = work;
    return m_editor->save([this](const WriteOutcome &outcome) {
        emit selectedImageChanged();
        emit selectedMediaSaved(outcome.ok());
    });
}

void MediaProvider::showSaved(const MediaPtr &work, const std::optional<Work> &stored)
{
    // The edits went once the work shows what the file holds.
    if (work == m_mediaSelected)
        m_shown.reset();
    if (stored)
        work->assignFrom(*stored);
    else
        rereadSelected(work);
    emit changed();
}

void MediaProvider::showRefused(const MediaPtr &work, const AppError &error)
{
    // A refused change never stays on screen: the work shows what it
    // showed before the edits, then what the file holds. Not read again
    // after a change of the file: the row under this id may be another
    // work. The screen keeps the person's value to confirm again.
    if (work == m_mediaSelected)
        restoreShownValues();
    if (error.kind != ErrorKind::Moved)
        rereadSelected(work);
    emit changed();
}

void MediaProvider::rereadSelected(const MediaPtr &work)
{
    // The write is done: a failure here must not read as a failed save. The
    // reloads that follow meet the same failure and report it.
    m_errors->guard("getMediaWithCategoriesById", QStringLiteral("l'oeuvre enregistrée n'a pas pu être relue"), [&] {
        if (auto stored = mediaRepository->getMediaWithCategoriesById(work->id()))
            work->assignFrom(*stored);
    });
}

void MediaProvider::keepShownValues()
{
    if (m_shown || !m_mediaSelected)
        return;
    QList<QPair<qint64, QString>> genres;
    for (const CategoryModel *c : m_mediaSelected->categories())
        genres.append({c->idOrZero(), c->nameOrEmpty()});
    m_shown = ShownValues{m_mediaSelected->name(), m_mediaSelected->rating(), m_mediaSelected->status(),
                          m_mediaSelected->review(), genres};
}

void MediaProvider::restoreShownValues()
{
    if (m_mediaSelected && m_shown) {
        m_mediaSelected->setName(m_shown->name);
        m_mediaSelected->setRating(m_shown->rating);
        m_mediaSelected->setStatus(m_shown->status);
        m_mediaSelected->setReview(m_shown->review);
        m_mediaSelected->setCategories(m_shown->genres);
    }
    forgetSelectedEdits();
}

void MediaProvider::forgetSelectedEdits()
{
    m_editor->discard();
    m_shown.reset();
}

void MediaProvider::followSelected()
{
    if (m_mediaSelected &&
        (m_editor->storedId() != m_mediaSelected->id() || m_editor->storedCreatedAt() != m_mediaSelected->createdAt()))
        m_editor->editStored(m_mediaSelected->id(), m_mediaSelected->createdAt());
}

void MediaProvider::discardSelectedEdits()
{
    restoreShownValues();
    m_editor->setCover(std::nullopt);
    emit selectedImageChanged();
    emit changed();
}

void MediaProvider::beginSelectedEdit()
{
    m_editor->begin();
    emit selectedImageChanged();
}

void MediaProvider::setSelectedImagePath(const QString &path)
{
    m_editor->setCover(path.isEmpty() ? std::nullopt : std::optional<PickedFile>(PickedFile{path}));
    emit selectedImageChanged();
}

void MediaProvider::pickSelectedImage()
{
    if (!m_fileDialog)
        if (auto *engine = qobject_cast<QQmlEngine *>(parent()))
            m_fileDialog = AppContext::of(engine).platform().fileDialog;
    QPointer<MediaProvider> self(this);
    m_errors->guard("pickImage", QStringLiteral("aucune image n'a été choisie"), [&] {
        talvo::pickImage(m_fileDialog.get(), [self](std::optional<PickedFile> file) {
            if (self && file) {
                self->m_editor->setCover(std::move(file));
                emit self->selectedImageChanged();
            }
        });
    });
}

bool MediaProvider::deleteMedia(qint64 id)
{
    if (m_removingMedia)
        return false;
    m_removingMedia = true;
    emit removingMediaChanged();
    m_writer->remove(id, knownCreatedAt(id), [this, id](const WriteOutcome &outcome) {
        if (outcome.ok())
            forgetDeleted(id);
        else
            m_errors->report("deleteMedia", *outcome.error);
        m_removingMedia = false;
        emit removingMediaChanged();
        emit mediaRemoved(id, outcome.ok());
    });
    return true;
}

void MediaProvider::forgetDeleted(qint64 id)
{
    // A deleted work leaves every list the user can open it from.
    medias()->removeId(id);
    wishlist()->removeId(id);
    m_mediasSearch->removeId(id);
    m_mediaCount -= 1;
    emit changed();
    emit mediaDeleted(id);
}

std::optional<QDateTime> MediaProvider::knownCreatedAt(qint64 id) const
{
    if (m_mediaSelected && m_mediaSelected->id() == id)
        return m_mediaSelected->createdAt();
    for (const MediaListModel *list : {medias(), wishlist(), mediasSearch()})
        if (const MediaPtr work = list->heldWork(id))
            return work->createdAt();
    return std::nullopt;
}

bool MediaProvider::startSaveSelectedMedia(const QString &imagePath)
{
    return updateMedia(imagePath.isEmpty() ? std::nullopt : std::optional<PickedFile>(PickedFile{imagePath}));
}

QString MediaProvider::titleError(const QString &title)
{
    followSelected();
    const WorkEditor::TitleCheck &check = m_editor->checkTitle(title);
    if (check.failure) {
        m_errors->report("isMediaNameUnique", *check.failure);
        return m_errors->take();
    }
    return m_editor->titleMessage(check);
}

// Each edit goes into the draft that a save writes, and into the selected
// work itself, so every list that holds it shows the change at once.
void MediaProvider::setSelectedName(const QString &name)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    followSelected();
    m_editor->draft().title = name;
    m_mediaSelected->setName(name);
}

void MediaProvider::setSelectedStatus(StatusEnum status)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    followSelected();
    m_editor->draft().status = status;
    m_mediaSelected->setStatus(status);
}

void MediaProvider::setSelectedRating(double rating)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    followSelected();
    m_editor->draft().rating = rating;
    m_mediaSelected->setRating(rating);
}

void MediaProvider::setSelectedReview(const QString &review)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    followSelected();
    m_editor->draft().review = review;
    m_mediaSelected->setReview(review);
}

void MediaProvider::setSelectedCategories(const QVariantList &categories)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    followSelected();
    QList<QPair<qint64, QString>> list;
    QList<qint64> ids;
    for (const QVariant &v : categories) {
        if (auto *c = qobject_cast<CategoryModel *>(v.value<QObject *>())) {
            list.append({c->idOrZero(), c->nameOrEmpty()});
            if (c->id())
                ids << *c->id();
        }
    }
    m_editor->draft().genreIds = ids;
    m_mediaSelected->setCategories(list);
}

} // namespace talvo
