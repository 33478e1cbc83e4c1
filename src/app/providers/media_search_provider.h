#pragma once

#include "database/history_repository.h"
#include "database/media_repository.h"
#include "models/media_list_model.h"

#include "context/error_channel.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace talvo {

// The search screen's results and the search history writes.
class MediaSearchProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(talvo::MediaListModel *results READ results CONSTANT)
public:
    // Found works register their covers in `covers`. Without a channel the
    // provider keeps one of its own.
    MediaSearchProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers, ErrorChannel *errors = nullptr,
                        QObject *parent = nullptr);
    static MediaSearchProvider *create(QQmlEngine *, QJSEngine *);

    // Each call replaces the results with one repository search.
    void loadMoreSearchMedia(const QString &text);
    void addHistory(const QString &text);
    Q_INVOKABLE void resetSearch();
    // Drops a deleted work from the results on screen.
    Q_INVOKABLE void forget(qint64 id);

    Q_INVOKABLE bool search(const QString &text);
    Q_INVOKABLE bool submit(const QString &text);

    MediaListModel *results() const { return m_results; }

signals:
    void changed();

private:
    ErrorChannel *m_errors;
    std::shared_ptr<CoverStore> m_covers;
    std::unique_ptr<MediaRepository> m_mediaRepository;
    std::unique_ptr<HistoryRepository> m_historyRepository;
    MediaListModel *m_results;
};

} // namespace talvo
