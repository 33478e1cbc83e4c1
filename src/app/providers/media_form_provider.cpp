/*
 * Holds the values of a work being added in the draft of a WorkEditor and passes edits, title
 * checks and the save on to it. Setters write to that draft and emit changed(), the signal shared
 * by the properties that show it. A save runs through the editor's WorkWriter and comes back in
 * finished(), which refreshes the form before it announces the outcome. Failures go through one
 * ErrorChannel.
 */
#include "media_form_provider.h"

#include "context/app_context.h"
#include "covers/cover_image_provider.h"
#include "media_provider.h"
#include "platform/pick_file.h"

#include <QPointer>

namespace talvo {

namespace {
const QString kPreviewNotShown = QStringLiteral("l'aperçu de l'image ne peut pas être affiché");
} // namespace

// The initialisers follow the order of the members in the header: the editor takes the writer by
// reference, and its callbacks reach the repository and the error channel through `this`, so those
// three must be declared before it.
MediaFormProvider::MediaFormProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers,
                                     std::shared_ptr<FileDialogService> fileDialog, ErrorChannel *errors,
                                     QObject *parent)
    : QObject(parent), m_errors(errors ? errors : new ErrorChannel(this)), m_covers(std::move(covers)),
      m_fileDialog(std::move(fileDialog)), repository(std::make_unique<MediaRepository>(db)),
      m_writer(new WorkWriter(db, {}, this)),
      m_editor(new WorkEditor(
          *m_writer, [this](const QString &title) { return !repository->isMediaNameUnique(title); },
          [this](const AppError &error) { m_errors->report("saveMedia", error); }, this))
{
    // Status and genre list must be set from the start: statut(), categoryIds() and
    // categoryIdList() dereference them without a check.
    m_editor->editNew(WorkDraft{.status = StatusEnum::Finished, .genreIds = QList<qint64>()});
    connect(m_editor, &WorkEditor::stateChanged, this, &MediaFormProvider::savingChanged);
}

MediaFormProvider *MediaFormProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto &context = AppContext::of(engine);
    auto *p = new MediaFormProvider(context.database(), context.covers(), context.platform().fileDialog,
                                    ErrorChannel::forEngine(engine), engine);
    // The engine is the parent and deletes the provider as its child; CppOwnership keeps the QML
    // side from claiming it too.
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    // A new work joins the lists, the count and the selection of the
    // browsing state.
    if (auto *lists = engine->singletonInstance<MediaProvider *>(qmlTypeId("Talvo", 1, 0, "MediaProvider")))
        p->setFollowUps(lists->saveFollowUps());
    return p;
}

// The value is not compared with the old one, so storing the same name again still notifies.
void MediaFormProvider::setName(const QString &name)
{
    m_editor->draft().title = name;
    emit changed();
}

void MediaFormProvider::setMediaType(qint64 id)
{
    m_editor->draft().mediaTypeId = id;
    emit changed();
}

void MediaFormProvider::setStatut(StatusEnum status)
{
    m_editor->draft().status = status;
    emit changed();
}

void MediaFormProvider::setImage(std::optional<PickedFile> image)
{
    m_editor->setCover(std::move(image));
    emit changed();
}

void MediaFormProvider::setImagePath(const QString &path)
{
    // An empty path means no image, not a file with an empty name.
    setImage(path.isEmpty() ? std::nullopt : std::optional<PickedFile>(PickedFile{path}));
}

void MediaFormProvider::setRating(double rating)
{
    m_editor->draft().rating = rating;
    emit changed();
}

void MediaFormProvider::setReview(const QString &review)
{
    m_editor->draft().review = review;
    emit changed();
}

void MediaFormProvider::toggleCategoryId(qint64 id)
{
    m_editor->draft().toggleGenre(id);
    emit changed();
}

bool MediaFormProvider::validateUniqueMediaName()
{
    // An unset title counts as unique, and the database is not asked.
    if (!draft().title)
        return true;
    return repository->isMediaNameUnique(*draft().title);
}

bool MediaFormProvider::saveMedia()
{
    // The writer reads the cover into its own copy: the draft keeps the
    // bare file, so a retry after a failure reads the file again.
    return m_editor->save([this](const WriteOutcome &outcome) { finished(outcome); });
}

void MediaFormProvider::finished(const WriteOutcome &outcome)
{
    // After a success the form holds the next work's values.
    if (outcome.ok())
        emit changed();
    // Stays empty when the preview fails, which does not undo the save: a work stored as 42 is
    // then announced as (42, "").
    QString thumbnail;
    if (outcome.ok() && outcome.cover) {
        m_errors->guard("getImageBytes", kPreviewNotShown, [&] {
            thumbnail = QStringLiteral("image://cover/") + m_covers->acquireTemporary(*outcome.cover);
        });
    }
    emit saveFinished(outcome.ok() ? outcome.id : -1, thumbnail);
}

void MediaFormProvider::resetMediaForm()
{
    // The status carries over to the next work, while the genres start empty and the other values
    // unset.
    m_editor->editNew(WorkDraft{.status = draft().status, .genreIds = QList<qint64>()});
    emit changed();
}

void MediaFormProvider::begin()
{
    m_editor->begin();
    emit changed();
}

QString MediaFormProvider::nameError()
{
    if (!draft().title)
        return {};
    const WorkEditor::TitleCheck &check = m_editor->checkTitle(*draft().title);
    if (check.failure) {
        // Reported and taken back at once, so the channel's sentence is returned to the caller
        // instead of waiting there.
        m_errors->report("validateUniqueMediaName", *check.failure);
        return m_errors->take();
    }
    return m_editor->titleMessage(check);
}

QString MediaFormProvider::titleError(const QString &title) const
{
    // The whole check runs once, here: leaving the page asks nameError the
    // part about the other works.
    const WorkEditor::TitleCheck &check = m_editor->checkTitle(title);
    const bool length = check.verdict == TitleVerdict::Empty || check.verdict == TitleVerdict::TooLong;
    return length ? m_editor->titleMessage(check) : QString();
}

void MediaFormProvider::pickImage()
{
    // The dialog may answer after the provider is gone; the guarded pointer is then null and the
    // answer is dropped. Without a chosen file the current image stays.
    QPointer<MediaFormProvider> self(this);
    m_errors->guard("pickImage", QStringLiteral("aucune image n'a été choisie"), [&] {
        // Qualified because the method of the same name hides the free function.
        talvo::pickImage(m_fileDialog.get(), [self](std::optional<PickedFile> file) {
            if (self && file)
                self->setImage(std::move(file));
        });
    });
}

QString MediaFormProvider::imageThumbnailSource() const
{
    if (!draft().cover)
        return {};
    QString source;
    m_errors->guard("getImageBytes", kPreviewNotShown, [&] {
        source = QStringLiteral("image://cover/") + m_covers->acquireTemporary(draft().cover->readAll());
    });
    return source;
}

QVariantList MediaFormProvider::categoryIdList() const
{
    QVariantList out;
    for (qint64 id : *draft().genreIds)
        out << id;
    return out;
}

} // namespace talvo
