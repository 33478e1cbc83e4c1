#include "keyboard_focus.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <functional>

namespace talvo {

namespace {

bool isTextEditor(const QObject *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// Keys that only move about or act on what is focused: pressed, the person
// works by keyboard and the rings show.
bool isNavigationKey(const QKeyEvent &key, const QObject *focused)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete: return true;
    case Qt::Key_Space:
    case Qt::Key_Backspace:
        // Typed into a field, they are text.
        return !isTextEditor(focused);
    default: return key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
    }
}

QQuickItem *overlayOf(QQuickWindow *window)
{
    QQuickItem *root = window->contentItem();
    while (root && root->parentItem())
        root = root->parentItem();
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems())
        if (child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

// Whether a popup's item belongs to a popup that holds the keyboard while
// open (a sheet or a dialog, not a passing tooltip). One that slides away
// holds it no more, unless the focus is still in it; one that rises in
// holds it from the start.
bool holdsKeyboard(const QQuickItem *popupItem, QQuickItem *focused)
{
    bool focusInside = false;
    for (QQuickItem *i = focused; i && !focusInside; i = i->parentItem())
        focusInside = i == popupItem;
    for (const QObject *o = popupItem->parent(); o; o = o->parent())
        if (o->inherits("QQuickPopup"))
            return (o->property("modal").toBool() || o->property("focus").toBool()) &&
                   (o->property("opened").toBool() || focusInside);
    return true;
}

} // namespace

KeyboardFocus::KeyboardFocus(QObject *parent) : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KeyboardFocus::~KeyboardFocus()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void KeyboardFocus::keep(QQuickWindow *window, QQuickItem *navigator)
{
    m_window = window;
    m_navigator = navigator;
}

void KeyboardFocus::setFromKeyboard(bool on)
{
    if (m_fromKeyboard == on)
        return;
    m_fromKeyboard = on;
    emit fromKeyboardChanged();
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        // Seen once by the window and again by each item it reaches.
        if (watched->isWindowType())
            setFromKeyboard(false);
        break;
    case QEvent::KeyPress: {
        if (!watched->isWindowType())
            break;
        auto *window = qobject_cast<QQuickWindow *>(watched);
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (window && isNavigationKey(key, window->activeFocusItem()))
            setFromKeyboard(true);
        const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
        if (!tab || !window || window != m_window || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            break;
        moveFocus(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
        // Taken even when there is nowhere to go: a tab is never typed.
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

QQuickItem *KeyboardFocus::topLayer() const
{
    if (!m_window)
        return nullptr;
    if (QQuickItem *overlay = overlayOf(m_window)) {
        QQuickItem *top = nullptr;
        int topIndex = -1;
        const QList<QQuickItem *> children = overlay->childItems();
        for (int i = 0; i < children.size(); ++i) {
            QQuickItem *child = children[i];
            if (!child->inherits("QQuickPopupItem") || !child->isVisible() ||
                !holdsKeyboard(child, m_window->activeFocusItem()))
                continue;
            // Drawn last is on top: the higher z, then the later child.
            if (!top || child->z() > top->z() || (child->z() == top->z() && i > topIndex)) {
                top = child;
                topIndex = i;
            }
        }
        if (top)
            return top;
    }
    return m_navigator ? m_navigator->property("currentItem").value<QQuickItem *>() : nullptr;
}

bool KeyboardFocus::holds(QQuickItem *scope, QQuickItem *item)
{
    for (QQuickItem *i = item; i && scope; i = i->parentItem())
        if (i == scope)
            return true;
    return false;
}

QList<QQuickItem *> KeyboardFocus::stops(QQuickItem *scope)
{
    QList<QQuickItem *> out;
    if (!scope)
        return out;
    // A control cut away by a clipping frame that does not scroll (a pager's
    // page off to the side) is not shown: Tab passes it. One out of a
    // scrolling view's sight is, once the view scrolls to it.
    const std::function<void(QQuickItem *, const QRectF &)> walk = [&](QQuickItem *item, const QRectF &shown) {
        if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
            return;
        QRectF inside = shown;
        if (item != scope && item->clip() && !item->inherits("QQuickFlickable"))
            inside &= item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item != scope && item->activeFocusOnTab() &&
            inside.contains(item->mapToScene(QPointF(item->width() / 2, item->height() / 2))))
            out << item;
        for (QQuickItem *child : item->childItems())
            walk(child, inside);
    };
    walk(scope, QRectF(-1e9, -1e9, 2e9, 2e9));
    return out;
}

bool KeyboardFocus::moveFocus(bool forward)
{
    QQuickItem *layer = topLayer();
    const QList<QQuickItem *> all = stops(layer);
    if (all.isEmpty())
        return false;
    qsizetype at = -1;
    // The stop that holds the focus: a field's inner editor counts.
    for (QQuickItem *i = m_window ? m_window->activeFocusItem() : nullptr; i && at < 0; i = i->parentItem())
        at = all.indexOf(i);
    const qsizetype n = all.size();
    const qsizetype next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    QQuickItem *target = all[next];
    target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    reveal(target);
    return true;
}

bool KeyboardFocus::focusFirst(QQuickItem *scope)
{
    const QList<QQuickItem *> all = stops(scope);
    if (all.isEmpty())
        return false;
    all.first()->forceActiveFocus(Qt::TabFocusReason);
    reveal(all.first());
    return true;
}

void KeyboardFocus::reveal(QQuickItem *item)
{
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto *content = p->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const qreal y = p->property("contentY").toReal();
        const qreal originY = p->property("originY").toReal();
        const qreal maxY = originY + p->property("contentHeight").toReal() - p->height();
        if (maxY <= originY)
            continue;
        constexpr qreal margin = 8;
        if (box.top() < y)
            p->setProperty("contentY", std::max(originY, box.top() - margin));
        else if (box.bottom() > y + p->height())
            p->setProperty("contentY", std::min(maxY, box.bottom() - p->height() + margin));
    }
}

} // namespace talvo
