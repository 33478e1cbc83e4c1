#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace talvo {

// The one rule of the keyboard in a window: Tab and Shift+Tab always move
// the focus (a text editor never takes them as characters) and go round
// the controls of the layer on top only, the last sheet or dialog opened
// or else the screen on top of the navigator, so the focus never falls
// into what lies beneath. It also tells whether the person is working by
// keyboard (`fromKeyboard`): focus rings show only then, never after a
// click or a tap.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool fromKeyboard READ fromKeyboard NOTIFY fromKeyboardChanged)
public:
    explicit KeyboardFocus(QObject *parent = nullptr);
    ~KeyboardFocus() override;

    bool fromKeyboard() const { return m_fromKeyboard; }

    // Keeps the Tab key of `window`, whose screens are the pages of
    // `navigator` (a StackView).
    Q_INVOKABLE void keep(QQuickWindow *window, QQuickItem *navigator);
    // The layer the focus belongs to: the top sheet or dialog, else the
    // navigator's current page.
    Q_INVOKABLE QQuickItem *topLayer() const;
    // Moves the focus to the next (or previous) stop of the top layer,
    // round from the last to the first. False when it has none.
    Q_INVOKABLE bool moveFocus(bool forward);
    // Gives the focus to the first stop inside `scope` (with the keyboard's
    // reason, so a ring shows while the person works by keyboard).
    Q_INVOKABLE bool focusFirst(QQuickItem *scope);
    // Whether `item` lies inside `scope` (or is it).
    Q_INVOKABLE static bool holds(QQuickItem *scope, QQuickItem *item);
    // The stops Tab reaches inside `scope`, in reading order.
    static QList<QQuickItem *> stops(QQuickItem *scope);
    // Scrolls the views that hold `item` so that it shows.
    static void reveal(QQuickItem *item);

signals:
    void fromKeyboardChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFromKeyboard(bool on);
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_navigator;
    // No ring at the start, before any key: the person may use the mouse.
    bool m_fromKeyboard = false;
};

} // namespace talvo
