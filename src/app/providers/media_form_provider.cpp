#include "media_form_provider.h"

#include "app_context.h"
#include "extensions/cover_image_provider.h"
#include "forms/title_rule.h"
#include "functions/pick_file.h"

#include <QPointer>

namespace talvo {

namespace {
const QString kPreviewNotShown = QStringLiteral("l'aperçu de l'image ne peut pas être affiché");
} // namespace

MediaFormProvider::MediaFormProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers,
                                     std::shared_ptr<FileDialogService> fileDialog, ErrorChannel *errors,
                                     QObject *parent)
    : QObject(parent), m_db(db), m_errors(errors ? errors : new ErrorChannel(this)), m_covers(std::move(covers)),
      m_fileDialog(std::move(fileDialog)), repository(std::make_unique<MediaRepository>(db))
{
}

MediaFormProvider *MediaFormProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto &context = AppContext::of(engine);
    auto *p = new MediaFormProvider(context.database(), context.covers(), context.platform().fileDialog,
                                    ErrorChannel::forEngine(engine), engine);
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

void MediaFormProvider::setStatut(StatusEnum status)
{
    m_statut = status;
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

MediaForm MediaFormProvider::form() const
{
    MediaForm form;
    form.name = m_name;
    form.image = m_image;
    form.rating = m_rating;
    form.statut = m_statut;
    form.categoryIds = m_categoryIds;
    form.mediaTypeId = m_mediaType;
    form.review = m_review;
    return form;
}

qint64 MediaFormProvider::saveMedia()
{
    const qint64 id = repository->addMediaWithCategories(form());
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

bool MediaFormProvider::isNameFree() { return nameError().isEmpty(); }

QString MediaFormProvider::nameError()
{
    if (!m_name)
        return {};
    TitleVerdict verdict = TitleVerdict::Valid;
    if (!m_errors->guard("validateUniqueMediaName", QStringLiteral("le titre n'a pas pu être vérifié"), [&] {
            verdict = checkTitle(*m_name, [this](const QString &) { return !validateUniqueMediaName(); });
        }))
        return m_errors->take();
    return titleMessage(verdict, TitleUse::NewWork, *m_name);
}

QString MediaFormProvider::titleError(const QString &title) const
{
    return titleMessage(checkTitle(title), TitleUse::NewWork, title);
}

qint64 MediaFormProvider::save()
{
    qint64 id = -1;
    m_errors->guard("saveMedia", QStringLiteral("l'oeuvre n'a pas été enregistrée"), [&] { id = saveMedia(); });
    return id;
}

bool MediaFormProvider::startSave()
{
    if (m_saving)
        return false;
    setSaving(true);
    if (!m_image || m_image->loaded) {
        // Nothing to read: still answer after this call, as with a cover.
        QMetaObject::invokeMethod(
            this, [this, image = m_image] { writeForm(image, nullptr); }, Qt::QueuedConnection);
        return true;
    }
    readPickedFileInBackground(*m_image, this, [this](PickedFile loaded, std::exception_ptr failure) {
        writeForm(std::move(loaded), failure);
    });
    return true;
}

void MediaFormProvider::writeForm(std::optional<PickedFile> loaded, std::exception_ptr readFailure)
{
    const auto finish = [this, loaded](qint64 id, std::exception_ptr failure) {
        m_errors->guard("saveMedia", QStringLiteral("l'oeuvre n'a pas été enregistrée"), [&] {
            if (failure)
                std::rethrow_exception(failure);
            emit changed();
        });
        if (failure)
            id = -1;
        QString thumbnail;
        if (id >= 0 && loaded && loaded->loaded) {
            m_errors->guard("getImageBytes", kPreviewNotShown, [&] {
                thumbnail = QStringLiteral("image://cover/") + m_covers->acquireTemporary(*loaded->loaded);
            });
        }
        setSaving(false);
        emit saveFinished(id, thumbnail);
    };
    if (readFailure) {
        finish(-1, readFailure);
        return;
    }
    // The save stores the content read for it; the slot keeps the bare file,
    // so a retry after a failure reads the file again.
    MediaForm values = form();
    if (loaded && values.image && values.image->path == loaded->path)
        values.image = loaded;
    // The row, cover included, is written on the database's writer thread.
    auto id = std::make_shared<qint64>(-1);
    AppDatabase &db = m_db;
    m_db.writeInBackground(
        this, [&db, values = std::move(values), id] { *id = MediaRepository(db).addMediaWithCategories(values); },
        [finish, id](std::exception_ptr failure) { finish(*id, failure); });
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
    m_errors->guard("getImageBytes", kPreviewNotShown, [&] {
        source = QStringLiteral("image://cover/") + m_covers->acquireTemporary(m_image->readAll());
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
