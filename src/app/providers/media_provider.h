#pragma once

#include "context/error_channel.h"
#include "database/category_repository.h"
#include "database/media_repository.h"
#include "database/media_types_repository.h"
#include "forms/media_filter.h"
#include "models/media_list_model.h"
#include "platform/platform.h"
#include "usecases/genre_catalogue.h"
#include "usecases/work_draft.h"
#include "usecases/work_editor.h"
#include "usecases/work_writer.h"
#include "work_list_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

#include <memory>
#include <optional>

namespace talvo {

// The wishlist reads its first page whatever `reset` says, and its status
// is always desired.
using LoadMediaArgs = ListLoad;
using LoadWishlistArgs = ListLoad;

// Everything the user browses: the library and wishlist lists and their
// criteria, genres, media types, the selected work and the work count.
// Emits changed() once at each point where the state is announced.
//
// The C++ operations throw repository errors unchanged; the Q_INVOKABLE
// forms used by the views deliver them to the error channel and return
// false. The library and the wishlist are two WorkListState: the
// operations and properties named after them here pass to those.
class MediaProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList categories READ categoriesList NOTIFY changed)
    Q_PROPERTY(QVariantList mediaTypes READ mediaTypesList NOTIFY changed)
    Q_PROPERTY(talvo::CategoryModel *categorySelected READ categorySelected NOTIFY changed)
    Q_PROPERTY(talvo::WorkListState *library READ library CONSTANT)
    Q_PROPERTY(talvo::WorkListState *wishes READ wishes CONSTANT)
    Q_PROPERTY(talvo::MediaListModel *medias READ medias CONSTANT)
    Q_PROPERTY(talvo::MediaModel *mediaSelected READ mediaSelected NOTIFY changed)
    Q_PROPERTY(talvo::MediaListModel *wishlist READ wishlist CONSTANT)
    Q_PROPERTY(talvo::MediaFilter mediaFilter READ mediaFilter NOTIFY changed)
    Q_PROPERTY(talvo::MediaFilter wishlistFilter READ wishlistFilter NOTIFY changed)
    Q_PROPERTY(talvo::MediaListModel *mediasSearch READ mediasSearch CONSTANT)
    Q_PROPERTY(int mediaCount READ mediaCount WRITE setMediaCount NOTIFY changed)
    Q_PROPERTY(int mediaPage READ mediaPage NOTIFY changed)
    Q_PROPERTY(int wishlistPage READ wishlistPage NOTIFY changed)
    Q_PROPERTY(bool isLoadingMedia READ isLoadingMedia NOTIFY changed)
    Q_PROPERTY(bool isLoadingWishlist READ isLoadingWishlist NOTIFY changed)
    Q_PROPERTY(QString mediaLoadError READ mediaLoadError NOTIFY changed)
    Q_PROPERTY(QString wishlistLoadError READ wishlistLoadError NOTIFY changed)
    Q_PROPERTY(bool savingSelected READ savingSelected NOTIFY savingSelectedChanged)
    Q_PROPERTY(bool selectedSaved READ selectedSaved NOTIFY savingSelectedChanged)
    Q_PROPERTY(bool selectedSaveFailed READ selectedSaveFailed NOTIFY savingSelectedChanged)
    Q_PROPERTY(bool selectedHasImage READ selectedHasImage NOTIFY selectedImageChanged)
    Q_PROPERTY(QString selectedImagePath READ selectedImagePath NOTIFY selectedImageChanged)
    Q_PROPERTY(QUrl selectedImageUrl READ selectedImageUrl NOTIFY selectedImageChanged)
    Q_PROPERTY(bool removingMedia READ removingMedia NOTIFY removingMediaChanged)
public:
    // Starts initializeDatabase on a later turn of the event loop. Loaded
    // works register their covers in `covers`. Without a channel the
    // provider keeps one of its own.
    MediaProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers, ErrorChannel *errors = nullptr,
                  QObject *parent = nullptr);
    static MediaProvider *create(QQmlEngine *, QJSEngine *);

    void initializeDatabase();
    void loadMedia(const LoadMediaArgs &args) { m_library->loadPage(args); }
    void loadWishlist(const LoadWishlistArgs &args) { m_wishes->loadPage(args); }
    int getMediaCount();
    void getMediasSearch();
    void getMediaNotificationById(qint64 id);
    void searchMovies();
    // Saves what was edited on the selected work (title, status, genres,
    // rating, review and, when given, a new cover): the cover is read on a
    // worker and the work written on the database's writer thread, so a
    // large file does not hold the window. Once written, the selected work
    // shows the stored values, cover included, and both lists reload; after
    // a failure it takes back its stored values. `selectedMediaSaved` tells
    // the outcome (it may come before the call returns). False, and
    // nothing done, while such a save is already running.
    bool updateMedia(const std::optional<PickedFile> &image);
    // Deletes the work on the database's writer thread (SQLite reads a
    // cover's pages to free them, so a large cover would hold the window);
    // `mediaRemoved` tells the outcome. False, and nothing done, while a
    // deletion is already running.
    bool deleteMedia(qint64 id);
    // What follows a save of a work, for the editors of other holders (the
    // wizard's): the count, the selection, the lists.
    SaveFollowUps saveFollowUps();

    Q_INVOKABLE void setCategorySelected(talvo::CategoryModel *category);
    Q_INVOKABLE void setMediaSelected(talvo::MediaModel *media);
    void setMediaSelected(const MediaPtr &media);
    void setMediaFilter(const MediaFilter &filter) { m_library->setCriteria(filter); }
    void setWishlistFilter(const MediaFilter &filter) { m_wishes->setCriteria(filter); }
    void setMediaCount(int count);
    void setIsLoadingMedia(bool value) { m_library->setLoading(value); }
    void setIsLoadingWishlist(bool value) { m_wishes->setLoading(value); }

    // The lists' view entry points, by the names the screens call.
    Q_INVOKABLE bool loadMedia() { return m_library->load(); }
    Q_INVOKABLE bool loadNextMedia() { return m_library->loadNext(); }
    Q_INVOKABLE bool filterMediaByStatus(talvo::StatusScope::StatusEnum status)
    {
        return m_library->filterByStatus(status);
    }
    Q_INVOKABLE bool filterMediaByType(qint64 mediaTypeId) { return m_library->filterByType(mediaTypeId); }
    Q_INVOKABLE bool filterMediaByGenres(const QList<qint64> &genreIds) { return m_library->filterByGenres(genreIds); }
    Q_INVOKABLE bool clearMediaStatus() { return m_library->clearStatus(); }
    Q_INVOKABLE bool clearMediaType() { return m_library->clearType(); }
    Q_INVOKABLE bool clearMediaGenres() { return m_library->clearGenres(); }
    Q_INVOKABLE bool clearMediaFilters() { return m_library->clearFilters(); }
    Q_INVOKABLE bool loadWishlist() { return m_wishes->load(); }
    Q_INVOKABLE bool filterWishlistByType(qint64 mediaTypeId) { return m_wishes->filterByType(mediaTypeId); }
    Q_INVOKABLE bool filterWishlistByGenres(const QList<qint64> &genreIds)
    {
        return m_wishes->filterByGenres(genreIds);
    }
    Q_INVOKABLE bool clearWishlistType() { return m_wishes->clearType(); }
    Q_INVOKABLE bool clearWishlistGenres() { return m_wishes->clearGenres(); }
    Q_INVOKABLE bool clearWishlistFilters() { return m_wishes->clearFilters(); }
    // Criteria hold ids: the views look the records up here. Ids of genres
    // deleted since are left out.
    Q_INVOKABLE QVariantList categoriesWithIds(const QList<qint64> &ids) const;
    Q_INVOKABLE talvo::MediaTypeModel *mediaTypeWithId(qint64 id) const;
    // The genre chip's label for the genres with these ids.
    Q_INVOKABLE QString genresLabel(const QList<qint64> &ids) const;
    // "" for an id no media type has.
    Q_INVOKABLE QString mediaTypeName(qint64 id) const;
    // After a failed load: loads what the start could not, then the list's
    // first page with its current criteria.
    Q_INVOKABLE bool retryMedia() { return m_library->retry(); }
    Q_INVOKABLE bool retryWishlist() { return m_wishes->retry(); }
    Q_INVOKABLE bool refreshMediaCount();
    // After works were written elsewhere (an import): the genres and media
    // types not held yet, both lists' first pages and the count.
    Q_INVOKABLE bool reloadAll();
    Q_INVOKABLE bool refreshMediasSearch();
    Q_INVOKABLE bool selectMediaById(qint64 id);
    Q_INVOKABLE void notifySearchTyping() { searchMovies(); }
    // updateMedia with a new cover when a path is given.
    Q_INVOKABLE bool startSaveSelectedMedia(const QString &imagePath);
    bool savingSelected() const { return m_editor->saving(); }
    // Once the selected work's save is stored (or refused), until an edit
    // screen opens again.
    bool selectedSaved() const { return m_editor->saved(); }
    bool selectedSaveFailed() const { return m_editor->failed(); }
    // The kind of the last refused save of the selected work.
    std::optional<ErrorKind> selectedFailureKind() const
    {
        return m_editor->failure() ? std::optional(m_editor->failure()->kind) : std::nullopt;
    }
    Q_INVOKABLE bool startRemoveMedia(qint64 id) { return deleteMedia(id); }
    bool removingMedia() const { return m_removingMedia; }
    // Genre writes run on the database's writer thread; `genreWritten`
    // tells each outcome (a failure through the error channel first). True
    // once the write is started.
    Q_INVOKABLE bool createCategory(const QString &name);
    Q_INVOKABLE bool renameCategory(qint64 id, const QString &name);
    Q_INVOKABLE bool removeCategory(qint64 id);
    // Sort controls: each stores a changed copy of the criteria and notifies.
    Q_INVOKABLE void setMediaOrder(talvo::OrderScope::OrderEnum order, bool ascending)
    {
        m_library->setOrder(order, ascending);
    }
    Q_INVOKABLE void setWishlistOrder(talvo::OrderScope::OrderEnum order, bool ascending)
    {
        m_wishes->setOrder(order, ascending);
    }
    // Why a new title for the selected work cannot be saved, or "".
    Q_INVOKABLE QString titleError(const QString &title);
    // Edit helpers on the selected work, before a save.
    Q_INVOKABLE void setSelectedName(const QString &name);
    Q_INVOKABLE void setSelectedStatus(talvo::StatusScope::StatusEnum status);
    Q_INVOKABLE void setSelectedRating(double rating);
    Q_INVOKABLE void setSelectedReview(const QString &review);
    Q_INVOKABLE void setSelectedCategories(const QVariantList &categories);
    // An edit screen left without saving: the selected work shows again the
    // values it had before its unsaved edits, and a later save writes none
    // of them.
    Q_INVOKABLE void discardSelectedEdits();
    // An edit screen opens on the selected work: no cover picked, no
    // outcome yet; earlier unsaved edits stay.
    Q_INVOKABLE void beginSelectedEdit();
    // The edit screens' own picked cover (the wizard has its own).
    Q_INVOKABLE void setSelectedImagePath(const QString &path);
    Q_INVOKABLE void pickSelectedImage();
    bool selectedHasImage() const { return m_editor->cover().has_value(); }
    QString selectedImagePath() const { return m_editor->cover() ? m_editor->cover()->path : QString(); }
    QUrl selectedImageUrl() const { return m_editor->cover() ? QUrl::fromLocalFile(m_editor->cover()->path) : QUrl(); }
    // What a save of the selected work would write.
    const WorkDraft &selectedDraft() const { return m_editor->draft(); }

    QList<CategoryModel *> categories() const { return m_categories; }
    QList<MediaTypeModel *> mediaTypes() const { return m_mediaTypes; }
    QVariantList categoriesList() const;
    QVariantList mediaTypesList() const;
    CategoryModel *categorySelected() const { return m_categorySelected; }
    WorkListState *library() const { return m_library; }
    WorkListState *wishes() const { return m_wishes; }
    MediaListModel *medias() const { return m_library->items(); }
    MediaModel *mediaSelected() const { return m_mediaSelected.get(); }
    MediaListModel *wishlist() const { return m_wishes->items(); }
    MediaFilter mediaFilter() const { return m_library->criteria(); }
    MediaFilter wishlistFilter() const { return m_wishes->criteria(); }
    MediaListModel *mediasSearch() const { return m_mediasSearch; }
    int mediaCount() const { return m_mediaCount; }
    int mediaPage() const { return m_library->page(); }
    int wishlistPage() const { return m_wishes->page(); }
    bool isLoadingMedia() const { return m_library->loading(); }
    bool isLoadingWishlist() const { return m_wishes->loading(); }
    QString mediaLoadError() const { return m_library->error(); }
    QString wishlistLoadError() const { return m_wishes->error(); }
    ErrorChannel *errors() const { return m_errors; }

signals:
    void changed();
    // A work was deleted: lists held elsewhere (search results) drop it.
    void mediaDeleted(qint64 id);
    void savingSelectedChanged();
    void genreWritten(bool ok);
    void selectedImageChanged();
    void selectedMediaSaved(bool ok);
    void removingMediaChanged();
    void mediaRemoved(qint64 id, bool ok);

private:
    // Adds the genres and media types of the file that are not held yet;
    // those held stay the same objects, as views may show them.
    void readNewGenresAndTypes();
    // The start (initializeDatabase), run by a retry of either list until it
    // succeeds: both lists hold its failure.
    std::optional<bool> startOnce();
    // After a save of `work`: it shows what the file holds now (after a
    // failure, the values it held before).
    void showSaved(const MediaPtr &work, const std::optional<Work> &stored);
    void showRefused(const MediaPtr &work, const AppError &error);
    WorkEditor *newSelectedEditor();
    void reloadLibraryAfterSave();
    void reloadWishlistAfterSave();
    // The stored values of the work, cover included.
    void rereadSelected(const MediaPtr &work);
    // Before an edit of the selected work: what it shows, unless an earlier
    // unsaved edit kept it already.
    void keepShownValues();
    // The selected work shows its kept values again; the edits are gone.
    void restoreShownValues();
    // The selected work starts again from what it shows (another work, or
    // the stored values read back).
    void forgetSelectedEdits();
    // The editor edits the selected work (a new selection starts empty).
    void followSelected();
    // The work leaves every list held here once it is deleted.
    void forgetDeleted(qint64 id);
    // When the work was added, for a work held in one of the lists here.
    std::optional<QDateTime> knownCreatedAt(qint64 id) const;
    // Once per opening of the file: some works cannot be read.
    void tellDamage();
    // Everything loaded again from the file now at library.db's place.
    void reloadFromFile();
    // A genre write's failure goes to the channel, then its outcome is told.
    void genreDone(const char *operation, const GenreOutcome &outcome);
    // The genre's record for the views, kept by this holder.
    CategoryModel *ownedGenre(const Genre &genre);

    AppDatabase &m_db;
    // Where the works made from what the repositories read register their
    // covers.
    std::shared_ptr<CoverStore> m_covers;
    ErrorChannel *m_errors;
    std::unique_ptr<CategoryRepository> categoryRepository;
    // The genres' writes.
    GenreCatalogue *m_genres = new GenreCatalogue(m_db, {}, this);
    std::unique_ptr<MediaRepository> mediaRepository;
    std::unique_ptr<MediaTypesRepository> mediaTypesRepository;
    WorkWriter *m_writer;
    // Where the edit screens pick their cover: the engine's, found at the
    // first pick.
    std::shared_ptr<FileDialogService> m_fileDialog;
    // The edits of the selected work since it was read or last saved, and
    // their save.
    WorkEditor *m_editor = newSelectedEditor();
    // The work whose save runs (the selection may change meanwhile).
    MediaPtr m_savingWork;
    // What the selected work showed before those edits: a save refused
    // without a read of the file (the file moved or replaced) and an edit
    // screen left without saving put these back.
    struct ShownValues {
        QString name;
        double rating = 0;
        StatusEnum status = StatusEnum::Finished;
        QString review;
        QList<QPair<qint64, QString>> genres;
    };
    std::optional<ShownValues> m_shown;

    // A deleted genre's record is destroyed on the event loop, so views
    // still bound to it let go first; criteria hold ids, not records.
    QList<CategoryModel *> m_categories;
    QList<MediaTypeModel *> m_mediaTypes;
    QPointer<CategoryModel> m_categorySelected;
    MediaPtr m_mediaSelected;
    WorkListState *m_library;
    WorkListState *m_wishes;
    MediaListModel *m_mediasSearch;
    int m_mediaCount = 0;
    bool m_initialized = false;
    bool m_removingMedia = false;
    // The opening of the file whose damaged works were told.
    int m_damageTold = 0;
};

} // namespace talvo
