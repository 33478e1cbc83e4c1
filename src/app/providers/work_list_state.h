#pragma once

#include "context/error_channel.h"
#include "forms/media_filter.h"
#include "models/media_list_model.h"
#include "usecases/work_list.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace talvo {

class AppDatabase;
class CoverStore;

// What one load changes in a list's criteria before it reads: each value
// given replaces its criterion, each clear flag empties its criterion and
// wins over a value given with it. `reset` false reads the next page.
struct ListLoad {
    bool reset = true;
    std::optional<qint64> mediaTypeId = {};
    std::optional<StatusEnum> status = {};
    std::optional<QList<qint64>> categoryIds = {};
    bool clearMediaType = false;
    bool clearStatus = false;
    bool clearCategories = false;
};

// One list of works as the views see it: its works, its criteria, the last
// page read, whether a load runs and why the last one failed. The library
// reads page after page; the wishlist shows the first page of desired works
// only, whatever its criteria say.
//
// loadPage() throws the repository's error unchanged; the Q_INVOKABLE forms
// deliver it to the error channel and return false. A list that fails to
// load lowers its loading flag and holds the French reason in `error` until
// a load of it succeeds.
//
// Each property has its own signal, sent when its value changes (criteria:
// at each setter, and at the end of each load, with the works it read);
// changed() marks every point where the list announces its state as a
// whole, which its holder passes on.
class WorkListState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists belong to the state holders")
    Q_PROPERTY(talvo::MediaListModel *items READ items CONSTANT)
    Q_PROPERTY(talvo::MediaFilter criteria READ criteria NOTIFY criteriaChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    // Loaded works register their covers in `covers`; failures go to
    // `errors`, which must outlive the list.
    WorkListState(AppDatabase &db, WorkList::Kind kind, std::shared_ptr<CoverStore> covers, ErrorChannel *errors,
                  QObject *parent = nullptr);

    WorkList::Kind kind() const { return m_pages.kind(); }
    MediaListModel *items() const { return m_items; }
    const MediaFilter &criteria() const { return m_pages.criteria(); }
    int page() const { return m_pages.page(); }
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }

    // Changes the criteria as asked and reads the first page again, or the
    // next one. When a first page fails, the works shown go: chosen before
    // this load, under its error they would read as its result; a next page
    // that fails keeps them, so more can be asked for.
    void loadPage(const ListLoad &args);
    // The first page of the current criteria, announced by the caller; no
    // loading flag rises.
    void showFirstPage();
    // loadPage() with the failure delivered to the channel and held.
    bool guardedLoad(const ListLoad &args);

    // Stores the criteria and announces them; nothing is read again.
    void setCriteria(const MediaFilter &criteria);
    // For the holder that loads this list with others (its start).
    void setError(const QString &error);
    // Announced whether it changed or not, as each load's start and end is.
    void setLoading(bool loading);
    // What retry() runs before the list's own load: the holder's start while
    // it has not succeeded, which loads this list with the rest and whose
    // outcome is then the retry's. It gives no outcome once started.
    void setStart(std::function<std::optional<bool>()> start) { m_start = std::move(start); }

    // View entry points: each changes the criterion it names and loads the
    // first page again (loadNext: the next page).
    Q_INVOKABLE bool load() { return guardedLoad({}); }
    Q_INVOKABLE bool loadNext() { return guardedLoad({.reset = false}); }
    Q_INVOKABLE bool filterByType(qint64 mediaTypeId) { return guardedLoad({.mediaTypeId = mediaTypeId}); }
    Q_INVOKABLE bool filterByStatus(talvo::StatusScope::StatusEnum status) { return guardedLoad({.status = status}); }
    Q_INVOKABLE bool filterByGenres(const QList<qint64> &genreIds) { return guardedLoad({.categoryIds = genreIds}); }
    Q_INVOKABLE bool clearType() { return guardedLoad({.clearMediaType = true}); }
    Q_INVOKABLE bool clearStatus() { return guardedLoad({.clearStatus = true}); }
    Q_INVOKABLE bool clearGenres() { return guardedLoad({.clearCategories = true}); }
    // Media type, status and genres at once.
    Q_INVOKABLE bool clearFilters()
    {
        return guardedLoad({.clearMediaType = true, .clearStatus = true, .clearCategories = true});
    }
    // After a failed load: opens the file again (the cause, a lock, may be
    // gone), then loads the first page with the current criteria.
    Q_INVOKABLE bool retry();
    // The sort control: stores a changed copy of the criteria and announces
    // it; the next load reads in that order.
    Q_INVOKABLE void setOrder(talvo::OrderScope::OrderEnum order, bool ascending);

signals:
    void changed();
    void criteriaChanged();
    void pageChanged();
    void loadingChanged();
    void errorChanged();
    // A load through guardedLoad() succeeded.
    void loaded();

private:
    // Reads works of this list again, with the genres that a list loaded
    // with `criteria` shows.
    MediaReader reader(const MediaFilter &criteria);
    // The criteria after `args`; the wishlist's status is always desired.
    MediaFilter changedCriteria(const ListLoad &args) const;
    const char *operation() const;
    const QString &consequence() const;
    // After a failed load: when library.db changed under us, says so (which
    // reloads everything).
    void tellFileChanged();

    AppDatabase &m_db;
    std::shared_ptr<CoverStore> m_covers;
    ErrorChannel *m_errors;
    WorkList m_pages;
    MediaListModel *m_items;
    bool m_loading = false;
    QString m_error;
    std::function<std::optional<bool>()> m_start;
};

} // namespace talvo
