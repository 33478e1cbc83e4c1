#include "screen_reader.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace talvo {

namespace {

// Qt Quick's "Accessible" object of `item`, if it has one.
QObject *accessibleOf(const QQuickItem *item)
{
    for (QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

// Whether Qt Quick publishes `item` to assistive tools: it has its
// Accessible object, not told to be ignored.
bool published(const QQuickItem *item)
{
    const QObject *accessible = accessibleOf(item);
    return accessible && !accessible->property("ignored").toBool();
}

// The published items under `item`, as Qt Quick lists an item's children
// (an unpublished item's own come in its place).
void publishedChildren(const QQuickItem *item, QList<QQuickItem *> *out)
{
    for (QQuickItem *child : item->childItems()) {
        if (published(child))
            out->append(child);
        else
            publishedChildren(child, out);
    }
}

// A control published with the role its ScreenReader gives: otherwise as
// Qt Quick publishes an item (name, state, place and children).
class RoledControl : public QAccessibleObject {
public:
    RoledControl(QQuickItem *item, QAccessible::Role role) : QAccessibleObject(item), m_role(role) {}

    QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }
    QAccessible::Role role() const override { return m_role; }
    QWindow *window() const override { return item()->window(); }

    QString text(QAccessible::Text t) const override
    {
        const QObject *accessible = accessibleOf(item());
        if (!accessible)
            return {};
        switch (t) {
        case QAccessible::Name: return accessible->property("name").toString();
        case QAccessible::Description: return accessible->property("description").toString();
        default: return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QQuickWindow *w = item()->window();
        if (!w || !w->isVisible() || !item()->isVisible() || qFuzzyIsNull(item()->opacity()))
            state.invisible = true;
        if (item()->activeFocusOnTab())
            state.focusable = true;
        if (item()->hasActiveFocus())
            state.focused = true;
        if (w && !rect().intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
            state.offscreen = true;
        return state;
    }

    QRect rect() const override
    {
        const QQuickWindow *w = item()->window();
        if (!w)
            return {};
        const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        return QRect(w->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    QAccessibleInterface *parent() const override
    {
        QQuickWindow *w = item()->window();
        QQuickItem *root = w ? w->contentItem() : nullptr;
        QQuickItem *p = item()->parentItem();
        while (p && p != root && !published(p))
            p = p->parentItem();
        if (!p)
            return nullptr;
        return p == root ? QAccessible::queryAccessibleInterface(w) : QAccessible::queryAccessibleInterface(p);
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *iface) const override
    {
        return iface ? int(children().indexOf(qobject_cast<QQuickItem *>(iface->object()))) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QQuickItem *> all = children();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(*it);
                iface && iface->rect().contains(x, y))
                return iface;
        return nullptr;
    }

private:
    QList<QQuickItem *> children() const
    {
        QList<QQuickItem *> out;
        publishedChildren(item(), &out);
        return out;
    }

    QAccessible::Role m_role;
};

QAccessibleInterface *roledControls(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !item->inherits("QQuickControl") || !published(item))
        return nullptr;
    const auto *reader = qobject_cast<ScreenReader *>(qmlAttachedPropertiesObject<ScreenReader>(object, false));
    if (!reader || !reader->givenRole())
        return nullptr;
    return new RoledControl(item, QAccessible::Role(*reader->givenRole()));
}

// Tells every ScreenReader when assistive tools turn on. The controls hear
// it too, and may hear it after: each one applies its name a turn later.
class Observer : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        for (ScreenReader *reader : std::as_const(readers))
            reader->applySoon();
    }
    QList<ScreenReader *> readers;
};

Observer *observer()
{
    static auto *one = [] {
        auto *o = new Observer;
        QAccessible::installActivationObserver(o);
        QAccessible::installFactory(roledControls);
        return o;
    }();
    return one;
}
} // namespace

ScreenReader::ScreenReader(QObject *target) : QObject(target), m_target(target) { observer()->readers << this; }

ScreenReader::~ScreenReader() { observer()->readers.removeOne(this); }

void ScreenReader::setRole(int role)
{
    if (m_role == role)
        return;
    m_role = role;
    emit roleChanged();
    // The control may have been published as Qt Quick makes it before this
    // line of its QML was read (a name told as it was set): that one goes,
    // and the next look-up makes it with its role.
    auto *item = qobject_cast<QQuickItem *>(m_target.data());
    if (!item || !item->inherits("QQuickControl") || !published(item))
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    if (iface && !dynamic_cast<RoledControl *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void ScreenReader::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    // A name that follows the screen (the work a sheet acts on) is told at
    // once.
    apply();
    applySoon();
}

void ScreenReader::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    emit currentChanged();
    if (!m_target)
        return;
    // Its state reads "focused" while current, as a focused control's does.
    QQmlProperty focused(m_target, QStringLiteral("Accessible.focused"), qmlContext(m_target));
    focused.write(current);
    if (current && QAccessible::isActive()) {
        QAccessibleEvent event(m_target.data(), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void ScreenReader::applySoon()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        apply();
    });
}

void ScreenReader::apply()
{
    if (!m_name || !m_target)
        return;
    // A pop-up's frame holds its content and its background.
    QObject *frame = m_target;
    if (m_target->inherits("QQuickPopup")) {
        frame = nullptr;
        for (const char *part : {"contentItem", "background"})
            if (auto *item = m_target->property(part).value<QQuickItem *>(); item && item->parentItem() && !frame)
                frame = item->parentItem();
    }
    if (!frame)
        return;
    // Made if the frame has none yet.
    QQmlProperty name(frame, QStringLiteral("Accessible.name"), qmlContext(m_target));
    if (name.read().toString() != *m_name)
        name.write(*m_name);
}

} // namespace talvo
