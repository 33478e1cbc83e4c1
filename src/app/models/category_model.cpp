/*
 * Holds one genre whose id and name may each be absent, builds it from a key/value map, and
 * signals when the name is set.
 */
#include "category_model.h"

#include <stdexcept>

namespace talvo {

CategoryModel::CategoryModel(std::optional<qint64> id, std::optional<QString> name, QObject *parent)
    : QObject(parent), m_id(id), m_name(std::move(name))
{
}

CategoryModel *CategoryModel::fromMap(const QVariantMap &map, QObject *parent)
{
    if (map.contains("userId")) {
        // The stored type is checked, not whether the value converts: the text "5" or an empty
        // value throws too, before any object is created.
        const int t = map.value("userId").metaType().id();
        if (t != QMetaType::Int && t != QMetaType::LongLong)
            throw std::invalid_argument("userId must be an integer");
    }
    std::optional<qint64> id;
    std::optional<QString> name;
    if (map.contains("id") && map.value("id").isValid())
        id = map.value("id").toLongLong();
    if (map.contains("name") && map.value("name").isValid())
        name = map.value("name").toString();
    return new CategoryModel(id, name, parent);
}

void CategoryModel::setName(const QString &name)
{
    m_name = name;
    emit changed();
}

} // namespace talvo
