/*
 * Builds a media type from a map and refuses one without an id or a name.
 */
#include "media_type_model.h"

#include <stdexcept>

namespace talvo {

MediaTypeModel::MediaTypeModel(qint64 id, QString name, QObject *parent)
    : QObject(parent), m_id(id), m_name(std::move(name))
{
}

MediaTypeModel *MediaTypeModel::fromMap(const QVariantMap &map, QObject *parent)
{
    // Only the presence of the keys is checked: a null id passes and becomes 0.
    if (!map.contains("id") || !map.contains("name"))
        throw std::invalid_argument("a media type needs an id and a name");
    return new MediaTypeModel(map.value("id").toLongLong(), map.value("name").toString(), parent);
}

} // namespace talvo
