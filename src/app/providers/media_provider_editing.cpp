#include "media_provider.h"

#include "forms/title_rule.h"
#include "media_provider_texts.h"

#include <QMetaObject>

// Editing the selected work in MediaProvider: the draft of its edits, its
// save and the deletion of a work, both through the one writer of works.

namespace talvo {

bool MediaProvider::updateMedia(const std::optional<PickedFile> &image)
{
    if (m_savingSelected)
        return false;
    const MediaPtr work = m_mediaSelected;
    if (!work) {
        m_errors->report("updateMedia", classifyError(std::make_exception_ptr(std::logic_error("No work is selected")),
                                                      kChangeNotSaved));
        return false;
    }
    setSavingSelected(true);
    // Only what the user edited is written: another program may have changed
    // the other columns since the work was read, and a value this program
    // cannot show (a status it does not know) must survive an edit. The work
    // saved is the one selected now, whatever is selected meanwhile.
    WorkDraft changes = m_edit;
    changes.cover = image;
    m_writer->update(work->id(), work->createdAt(), changes, [this, work](const WriteOutcome &outcome) {
        selectedSaved(work, outcome);
        setSavingSelected(false);
        emit selectedMediaSaved(outcome.ok());
    });
    return true;
}

void MediaProvider::selectedSaved(const MediaPtr &work, const WriteOutcome &outcome)
{
    if (!outcome.ok()) {
        m_errors->report("updateMedia", *outcome.error);
        // A refused change never stays on screen: the work shows what it
        // showed before the edits, then what the file holds. Not read again
        // after a change of the file: the row under this id may be another
        // work. The screen keeps the person's value to confirm again.
        if (work == m_mediaSelected)
            restoreShownValues();
        if (m_errors->kind() != ErrorKind::Moved)
            rereadSelected(work);
        emit changed();
        return;
    }
    // The edits go once the work shows what the file holds.
    if (work == m_mediaSelected)
        forgetSelectedEdits();
    if (outcome.stored)
        work->assignFrom(*outcome.stored);
    else
        rereadSelected(work);
    // Both reloads start after this operation has announced its change.
    QMetaObject::invokeMethod(
        this, [this] { guardedLoadMedia(LoadMediaArgs{}); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this] { guardedLoadWishlist(LoadWishlistArgs{}); }, Qt::QueuedConnection);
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
    m_edit = WorkDraft{};
    m_shown.reset();
}

void MediaProvider::discardSelectedEdits()
{
    restoreShownValues();
    emit changed();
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
    m_medias->removeId(id);
    m_wishlist->removeId(id);
    m_mediasSearch->removeId(id);
    m_mediaCount -= 1;
    emit changed();
    emit mediaDeleted(id);
}

std::optional<QDateTime> MediaProvider::knownCreatedAt(qint64 id) const
{
    if (m_mediaSelected && m_mediaSelected->id() == id)
        return m_mediaSelected->createdAt();
    for (const MediaListModel *list : {m_medias, m_wishlist, m_mediasSearch})
        if (const MediaPtr work = list->heldWork(id))
            return work->createdAt();
    return std::nullopt;
}

bool MediaProvider::startSaveSelectedMedia(const QString &imagePath)
{
    return updateMedia(imagePath.isEmpty() ? std::nullopt : std::optional<PickedFile>(PickedFile{imagePath}));
}

void MediaProvider::setSavingSelected(bool saving)
{
    m_savingSelected = saving;
    emit savingSelectedChanged();
}

QString MediaProvider::titleError(const QString &title)
{
    bool checked = true;
    const TitleVerdict verdict = checkTitle(title, [&](const QString &t) {
        // The work keeps its own title.
        if (m_mediaSelected && t == m_mediaSelected->name())
            return false;
        bool unique = true;
        checked = m_errors->guard("isMediaNameUnique", QStringLiteral("le titre n'a pas pu être vérifié"),
                                  [&] { unique = mediaRepository->isMediaNameUnique(t); });
        return !unique;
    });
    return checked ? titleMessage(verdict, TitleUse::Rename, title) : m_errors->take();
}

// Each edit goes into the draft that a save writes, and into the selected
// work itself, so every list that holds it shows the change at once.
void MediaProvider::setSelectedName(const QString &name)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    m_edit.title = name;
    m_mediaSelected->setName(name);
}

void MediaProvider::setSelectedStatus(StatusEnum status)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    m_edit.status = status;
    m_mediaSelected->setStatus(status);
}

void MediaProvider::setSelectedRating(double rating)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    m_edit.rating = rating;
    m_mediaSelected->setRating(rating);
}

void MediaProvider::setSelectedReview(const QString &review)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    m_edit.review = review;
    m_mediaSelected->setReview(review);
}

void MediaProvider::setSelectedCategories(const QVariantList &categories)
{
    if (!m_mediaSelected)
        return;
    keepShownValues();
    QList<QPair<qint64, QString>> list;
    QList<qint64> ids;
    for (const QVariant &v : categories) {
        if (auto *c = qobject_cast<CategoryModel *>(v.value<QObject *>())) {
            list.append({c->idOrZero(), c->nameOrEmpty()});
            if (c->id())
                ids << *c->id();
        }
    }
    m_edit.genreIds = ids;
    m_mediaSelected->setCategories(list);
}

} // namespace talvo
