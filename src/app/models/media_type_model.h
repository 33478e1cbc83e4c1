#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace talvo {

// One media type (Livres, Films, ...).
class MediaTypeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Media types come from the repositories")
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    MediaTypeModel(qint64 id, QString name, QObject *parent = nullptr);
    // "id" and "name" must be present.
    static MediaTypeModel *fromMap(const QVariantMap &map, QObject *parent = nullptr);

    qint64 id() const { return m_id; }
    QString name() const { return m_name; }

private:
    qint64 m_id;
    QString m_name;
};

} // namespace talvo
