#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace talvo {

// One genre. Records are shared: the genre list of MediaProvider renames its
// records in place, and choice pages compare records by identity.
class CategoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Genres come from the repositories")
    Q_PROPERTY(qint64 id READ idOrZero NOTIFY changed)
    Q_PROPERTY(QString name READ nameOrEmpty NOTIFY changed)
public:
    CategoryModel(std::optional<qint64> id, std::optional<QString> name, QObject *parent = nullptr);

    // From the key/value form of a Category record; a "userId" entry, when
    // present, must be an integer and is not kept.
    static CategoryModel *fromMap(const QVariantMap &map, QObject *parent = nullptr);

    std::optional<qint64> id() const { return m_id; }
    std::optional<QString> name() const { return m_name; }
    void setName(const QString &name);

    qint64 idOrZero() const { return m_id.value_or(0); }
    QString nameOrEmpty() const { return m_name.value_or(QString()); }

signals:
    void changed();

private:
    std::optional<qint64> m_id;
    std::optional<QString> m_name;
};

} // namespace talvo
