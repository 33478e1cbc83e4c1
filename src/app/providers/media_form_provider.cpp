/*
 * Gathers the values of a new work in one draft, hands that draft to the writer and passes the
 * outcome back to the views. Each setter overwrites one field and emits `changed`, checking
 * nothing; the title checks are separate calls that return a sentence to show. A save goes from
 * saveMedia through the writer to saved, with `m_saving` refusing a second one in between. A
 * successful save leaves the draft filled: emptying it takes a call to resetMediaForm.
 */
#include "media_form_provider.h"

#include "context/app_context.h"
#include "covers/cover_image_provider.h"
#include "forms/title_rule.h"
#include "platform/pick_file.h"

#include <QPointer>

namespace talvo {

namespace {
const QString kPreviewNotShown = QStringLiteral("l'aperçu de l'image ne peut pas être affiché");
} // namespace

MediaFormProvider::MediaFormProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers,
                                     std::shared_ptr<FileDialogService> fileDialog, ErrorChannel *errors,
                                     QObject *parent)
    : QObject(parent), m_errors(errors ? errors : new ErrorChannel(this)), m_covers(std::move(covers)),
      m_fileDialog(std::move(fileDialog)), repository(std::make_unique<MediaRepository>(db)),
      m_writer(new WorkWriter(db, {}, this))
{
}

MediaFormProvider *MediaFormProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto &context = AppContext::of(engine);
    auto *p = new MediaFormProvider(context.database(), context.covers(), context.platform().fileDialog,
                                    ErrorChannel::forEngine(engine), engine);
    // Keeps the QML engine from garbage-collecting the singleton; as a child of the engine it is
    // deleted with it.
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void MediaFormProvider::setName(const QString &name)
{
    m_draft.title = name;
    emit changed();
}

void MediaFormProvider::setMediaType(qint64 id)
{
    m_draft.mediaTypeId = id;
    emit changed();
}

void MediaFormProvider::setStatut(StatusEnum status)
{
    m_draft.status = status;
    emit changed();
}

void MediaFormProvider::setImage(std::optional<PickedFile> image)
{
    m_draft.cover = std::move(image);
    emit changed();
}

void MediaFormProvider::setImagePath(const QString &path)
{
    // An empty path removes the image instead of storing a file without a path.
    setImage(path.isEmpty() ? std::nullopt : std::optional<PickedFile>(PickedFile{path}));
}

void MediaFormProvider::setRating(double rating)
{
    m_draft.rating = rating;
    emit changed();
}

void MediaFormProvider::setReview(const QString &review)
{
    m_draft.review = review;
    emit changed();
}

void MediaFormProvider::toggleCategoryId(qint64 id)
{
    m_draft.toggleGenre(id);
    emit changed();
}

bool MediaFormProvider::validateUniqueMediaName()
{
    // A draft without a title has nothing to look up and counts as unique.
    if (!m_draft.title)
        return true;
    return repository->isMediaNameUnique(*m_draft.title);
}

bool MediaFormProvider::saveMedia()
{
    if (m_saving)
        return false;
    // Raised before create, because the outcome may arrive inside that call: raised afterwards,
    // the flag would stay true and block later saves.
    setSaving(true);
    // The writer reads the cover into its own copy: the draft keeps the
    // bare file, so a retry after a failure reads the file again.
    m_writer->create(m_draft, [this](const WriteOutcome &outcome) { saved(outcome); });
    return true;
}

void MediaFormProvider::saved(const WriteOutcome &outcome)
{
    if (!outcome.ok())
        m_errors->report("saveMedia", *outcome.error);
    else
        emit changed();
    QString thumbnail;
    // The work is already stored here, so a failed preview only leaves the thumbnail empty: work
    // 42 still ends as saveFinished(42, "").
    if (outcome.ok() && outcome.cover) {
        m_errors->guard("getImageBytes", kPreviewNotShown, [&] {
            thumbnail = QStringLiteral("image://cover/") + m_covers->acquireTemporary(*outcome.cover);
        });
    }
    // Lowered before the signal, so a handler of `saveFinished` can start another save at once.
    setSaving(false);
    emit saveFinished(outcome.ok() ? outcome.id : -1, thumbnail);
}

void MediaFormProvider::resetMediaForm()
{
    // The status carries over to the next work. The genre list must be set, even if empty, since
    // categoryIdList dereferences it unchecked.
    m_draft = WorkDraft{.status = m_draft.status, .genreIds = QList<qint64>()};
    emit changed();
}

QString MediaFormProvider::nameError()
{
    if (!m_draft.title)
        return {};
    TitleVerdict verdict = TitleVerdict::Valid;
    // After a failed check `verdict` is still Valid and would pass the title as free, hence the
    // early return.
    if (!m_errors->guard("validateUniqueMediaName", QStringLiteral("le titre n'a pas pu être vérifié"), [&] {
            verdict = checkTitle(*m_draft.title, [this](const QString &) { return !validateUniqueMediaName(); });
        }))
        return m_errors->take();
    return titleMessage(verdict, TitleUse::NewWork, *m_draft.title);
}

QString MediaFormProvider::titleError(const QString &title) const
{
    return titleMessage(checkTitle(title), TitleUse::NewWork, title);
}

void MediaFormProvider::setSaving(bool saving)
{
    m_saving = saving;
    emit savingChanged();
}

void MediaFormProvider::pickImage()
{
    QPointer<MediaFormProvider> self(this);
    m_errors->guard("pickImage", QStringLiteral("aucune image n'a été choisie"), [&] {
        talvo::pickImage(m_fileDialog.get(), [self](std::optional<PickedFile> file) {
            // The answer may come after the provider is gone, and a dialog closed without a choice
            // keeps the earlier image.
            if (self && file)
                self->setImage(std::move(file));
        });
    });
}

QString MediaFormProvider::imageThumbnailSource() const
{
    if (!m_draft.cover)
        return {};
    QString source;
    m_errors->guard("getImageBytes", kPreviewNotShown, [&] {
        source = QStringLiteral("image://cover/") + m_covers->acquireTemporary(m_draft.cover->readAll());
    });
    return source;
}

QVariantList MediaFormProvider::categoryIdList() const
{
    QVariantList out;
    for (qint64 id : *m_draft.genreIds)
        out << id;
    return out;
}

} // namespace talvo
