#pragma once

#include <QObject>
#include <QQmlEngine>

namespace talvo {

// UI values several screens share: the home page shown and the room kept
// free at the bottom of the window.
class GlobalProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double dockSize READ dockSize NOTIFY changed)
    Q_PROPERTY(int menuIndex READ menuIndex NOTIFY changed)
public:
    explicit GlobalProvider(QObject *parent = nullptr) : QObject(parent) {}
    static GlobalProvider *create(QQmlEngine *, QJSEngine *)
    {
        auto *p = new GlobalProvider;
        QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
        return p;
    }

    double dockSize() const { return m_dockSize; }
    int menuIndex() const { return m_menuIndex; }
    Q_INVOKABLE void setMenuIndex(int index)
    {
        m_menuIndex = index;
        emit changed();
    }
    Q_INVOKABLE void setDockSize(double size)
    {
        m_dockSize = size;
        emit changed();
    }
    // The dock size from the bottom system inset: kept only above 30, and
    // none while the on-screen keyboard takes room.
    Q_INVOKABLE static double computeDockSize(double keyboardInset, double bottomSystemPadding)
    {
        if (keyboardInset > 0)
            return 0;
        return bottomSystemPadding > 30 ? bottomSystemPadding : 0;
    }

signals:
    void changed();

private:
    double m_dockSize = 0;
    int m_menuIndex = 0;
};

} // namespace talvo
