#pragma once

#include "media_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <set>

namespace talvo {

// Reads works again, by id, in the order given (works gone since are left
// out); used for rows whose work was let go.
using MediaReader = std::function<QList<MediaPtr>(const QList<qint64> &ids)>;

// A list of works for the views: each row's "media" role is the shared
// MediaModel itself, so a delegate and the selected work are one object.
//
// A long list keeps every row (its id) but not every work: once a view
// says which rows it shows (keepAround), the works of pages far from them
// are let go, and read again by id, page by page, when a row of theirs is
// asked for. The rows never move for that, so neither does the view.
class MediaListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists belong to the state holders")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { MediaRole = Qt::UserRole + 1 };
    // Works are let go and read again by pages of this many rows; this many
    // pages are kept on either side of the rows shown.
    static constexpr int pageRows = 20;
    static constexpr int keptPages = 3;

    explicit MediaListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    Q_INVOKABLE talvo::MediaModel *get(int index) const;
    // Every work, in order (read again where let go).
    QList<MediaPtr> items() const;
    // How many works are held now.
    int heldCount() const;
    // The work with that id among those held now (none when it was let go
    // or is not listed): reads nothing from the file.
    MediaPtr heldWork(qint64 id) const;

    // Works added without a reader are always kept.
    void setItems(QList<MediaPtr> items, const MediaReader &reader = {});
    void append(const QList<MediaPtr> &items, const MediaReader &reader = {});
    // Removes every entry with that id; returns how many went.
    int removeId(qint64 id);
    // The rows a view shows, from `first` to `last`: works of pages more
    // than keptPages away are let go.
    Q_INVOKABLE void keepAround(int first, int last);

signals:
    void countChanged();

private:
    struct Row {
        qint64 id = 0;
        MediaPtr media;
        // The work let go, while someone else (the selected work) keeps it:
        // the row takes the same object back.
        std::weak_ptr<MediaModel> letGo;
        std::shared_ptr<const MediaReader> reader;
    };
    static QList<Row> rowsOf(const QList<MediaPtr> &items, const MediaReader &reader);
    // The row's work, reading its page again when it was let go.
    MediaModel *work(int row) const;
    void noteHeld(int firstRow, int lastRow) const;

    // Reading a page again changes no row: it is a cache, filled from the
    // const accessors.
    mutable QList<Row> m_rows;
    // Pages that may hold works that can be let go.
    mutable std::set<int> m_heldPages;
};

} // namespace talvo
