/*
 * Searches the media repository for a text, shows the found works through one list model, and
 * records submitted texts in the history. The views enter through search and submit, which run the
 * throwing loadMoreSearchMedia and addHistory under guard and return false on failure. The model
 * object stays the same for the provider's life; only its items change.
 */
#include "media_search_provider.h"

#include "context/app_context.h"
#include "provider_support.h"

namespace talvo {

MediaSearchProvider::MediaSearchProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers, ErrorChannel *errors,
                                         QObject *parent)
    : QObject(parent), m_errors(errors ? errors : new ErrorChannel(this)), m_covers(std::move(covers)),
      m_mediaRepository(std::make_unique<MediaRepository>(db)),
      m_historyRepository(std::make_unique<HistoryRepository>(db)), m_results(new MediaListModel(this))
{
}

// The engine is the parent and deletes the provider; CppOwnership keeps the QML side from deleting
// it as well.
MediaSearchProvider *MediaSearchProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto &context = AppContext::of(engine);
    auto *p = new MediaSearchProvider(context.database(), context.covers(), ErrorChannel::forEngine(engine), engine);
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void MediaSearchProvider::loadMoreSearchMedia(const QString &text)
{
    // Searches run one at a time on this thread, so the last call's result
    // is always the one left standing.
    m_results->setItems({});
    // The list is already empty here, so a search that throws leaves no works of an earlier text
    // on screen.
    m_results->setItems(MediaModel::fromWorks(m_mediaRepository->searchMedia(text), m_covers));
    emit changed();
}

void MediaSearchProvider::addHistory(const QString &text)
{
    // An empty text is not an error: submit then returns true with nothing written.
    if (text.isEmpty())
        return;
    m_historyRepository->addHistory(text);
    emit changed();
}

void MediaSearchProvider::resetSearch()
{
    m_results->setItems({});
    emit changed();
}

void MediaSearchProvider::forget(qint64 id)
{
    if (m_results->removeId(id) > 0)
        emit changed();
}

bool MediaSearchProvider::search(const QString &text)
{
    return m_errors->guard("loadMoreSearchMedia", QStringLiteral("la recherche n'a pas abouti"),
                           [&] { loadMoreSearchMedia(text); });
}

bool MediaSearchProvider::submit(const QString &text)
{
    return m_errors->guard("addHistory", QStringLiteral("la recherche n'a pas été ajoutée à l'historique"),
                           [&] { addHistory(text); });
}

} // namespace talvo
