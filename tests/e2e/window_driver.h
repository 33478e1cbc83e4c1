#pragma once

// Drives the real root window (the same QML, route table and state holders
// the program starts) with input events, and reads what is on screen.

#include "context/app_context.h"

#include <QMimeData>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <functional>
#include <memory>

namespace talvo::test {

class UiDriver {
public:
    // Loads the root on "/splash" over a context of its own on `platform`'s
    // folders and services, as the program's main does.
    explicit UiDriver(Platform platform);
    ~UiDriver();

    QQuickWindow *window() const { return m_window; }
    QQmlApplicationEngine &engine() const { return *m_engine; }

    // Items that a user can see: visible, not transparent, their centre in
    // the window and in every clipping ancestor (pages of a pager off to the
    // side and rows scrolled away do not count).
    bool onScreen(QQuickItem *item) const;
    // On screen as a whole, inside the window, and drawn above everything
    // else at its centre (no sheet, dialog or dimmed backdrop over it).
    bool onTop(QQuickItem *item) const;
    QQuickItem *byName(const QString &objectName) const;
    // Every item of that name on screen, in reading order.
    QList<QQuickItem *> allByName(const QString &objectName) const;
    // A label or a field showing exactly `text`.
    QQuickItem *byText(const QString &text) const;
    // The item named `objectName` whose text is `text`.
    QQuickItem *byNameAndText(const QString &objectName, const QString &text) const;
    bool waitName(const QString &objectName, int ms = 15000) const;
    bool waitText(const QString &text, int ms = 15000) const;
    bool waitGone(const QString &objectName, int ms = 15000) const;

    void click(QQuickItem *item);
    bool clickName(const QString &objectName);
    bool clickText(const QString &text);
    // Scrolls the view under the middle of the window until `text` shows.
    bool scrollToText(const QString &text, int steps = 20);
    void type(const QString &text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A drag from another program (a file manager) carrying `data`: it
    // enters the window over the centre of `item`, then leaves or drops.
    void dragEnter(QQuickItem *item, const QMimeData &data);
    void dragLeave();
    void drop(QQuickItem *item, const QMimeData &data);

private:
    bool settled() const;
    bool covered(QQuickItem *item, const QPointF &scenePoint) const;
    QQuickItem *rootItem() const;
    QList<QQuickItem *> collect(const std::function<bool(QQuickItem *)> &match) const;
    QQuickItem *find(const std::function<bool(QQuickItem *)> &match) const;
    // Declared first: the engine and its singletons go before the context.
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace talvo::test
