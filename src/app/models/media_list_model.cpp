#include "media_list_model.h"

namespace talvo {

MediaListModel::MediaListModel(QObject *parent) : QAbstractListModel(parent) {}

int MediaListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant MediaListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size() || role != MediaRole)
        return {};
    return QVariant::fromValue(m_items[index.row()].get());
}

QHash<int, QByteArray> MediaListModel::roleNames() const { return {{MediaRole, "media"}}; }

MediaModel *MediaListModel::get(int index) const
{
    return (index >= 0 && index < m_items.size()) ? m_items[index].get() : nullptr;
}

void MediaListModel::setItems(QList<MediaPtr> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    emit countChanged();
}

void MediaListModel::append(const QList<MediaPtr> &items)
{
    if (items.isEmpty())
        return;
    beginInsertRows({}, int(m_items.size()), int(m_items.size() + items.size() - 1));
    m_items.append(items);
    endInsertRows();
    emit countChanged();
}

int MediaListModel::removeId(qint64 id)
{
    int removed = 0;
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        if (m_items[i]->id() != id)
            continue;
        beginRemoveRows({}, i, i);
        m_items.removeAt(i);
        endRemoveRows();
        ++removed;
    }
    if (removed)
        emit countChanged();
    return removed;
}

} // namespace talvo
