#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace talvo {

// The route table: a route name gives the screen component to push, or an
// empty URL for an unknown name (the navigator then does nothing).
class Routes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Routes(QObject *parent = nullptr) : QObject(parent) {}
    static Routes *create(QQmlEngine *, QJSEngine *)
    {
        auto *r = new Routes;
        QQmlEngine::setObjectOwnership(r, QQmlEngine::CppOwnership);
        return r;
    }

    Q_INVOKABLE static QUrl generateRoute(const QString &name);
    static const QList<QPair<QString, QString>> &table();
};

} // namespace talvo
