#pragma once

#include "media_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace talvo {

// A list of works for the views: each row's "media" role is the shared
// MediaModel itself, so a delegate and the selected work are one object.
class MediaListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists belong to the state holders")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { MediaRole = Qt::UserRole + 1 };
    explicit MediaListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_items.size()); }
    Q_INVOKABLE talvo::MediaModel *get(int index) const;
    const QList<MediaPtr> &items() const { return m_items; }

    void setItems(QList<MediaPtr> items);
    void append(const QList<MediaPtr> &items);
    // Removes every entry with that id; returns how many went.
    int removeId(qint64 id);

signals:
    void countChanged();

private:
    QList<MediaPtr> m_items;
};

} // namespace talvo
