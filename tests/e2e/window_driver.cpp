#include "window_driver.h"

#include "app_root.h"
#include "fixtures.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace talvo::test {

UiDriver::UiDriver(Platform platform)
{
    // The same start-up as the program's main.
    setupApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    m_context = std::make_unique<AppContext>(std::move(platform));
    m_engine = std::make_unique<QQmlApplicationEngine>();
    scheduleSeeding(m_context->database(), *m_engine);
    if (loadRoot(*m_engine, *m_context))
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    if (m_window && !QTest::qWaitForWindowExposed(m_window))
        m_window = nullptr;
    if (m_window) {
        m_window->requestActivate();
        if (!QTest::qWaitForWindowActive(m_window))
            m_window = nullptr;
    }
}

UiDriver::~UiDriver() = default;

bool UiDriver::onScreen(QQuickItem *item) const
{
    if (!item || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    for (QQuickItem *p = item; p; p = p->parentItem())
        if (p->opacity() <= 0.01)
            return false;
    // Its centre lies in the window and inside every clipping ancestor
    // (pages of a pager that are off to the side, rows scrolled away).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(0, 0, m_window->width(), m_window->height()).contains(centre))
        return false;
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (p->clip() && !p->mapRectToScene(QRectF(0, 0, p->width(), p->height())).contains(centre))
            return false;
    return true;
}

QQuickItem *UiDriver::rootItem() const
{
    // Popups (sheets, dialogs) live in the overlay, a sibling of the content
    // item drawn above it: searches start from the root.
    QQuickItem *root = m_window->contentItem();
    while (root->parentItem())
        root = root->parentItem();
    return root;
}

QList<QQuickItem *> UiDriver::collect(const std::function<bool(QQuickItem *)> &match) const
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (match(item) && onScreen(item))
            found << item;
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(rootItem());
    return found;
}

QQuickItem *UiDriver::find(const std::function<bool(QQuickItem *)> &match) const
{
    // The last match in tree order is the one drawn on top (later siblings,
    // the overlay).
    const QList<QQuickItem *> found = collect(match);
    return found.isEmpty() ? nullptr : found.last();
}

QQuickItem *UiDriver::byName(const QString &objectName) const
{
    return find([&](QQuickItem *i) { return i->objectName() == objectName; });
}

QList<QQuickItem *> UiDriver::allByName(const QString &objectName) const
{
    QList<QQuickItem *> found = collect([&](QQuickItem *i) { return i->objectName() == objectName; });
    // Reading order: rows from the top, then from the left.
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        const QPointF pa = a->mapToScene(QPointF(0, 0));
        const QPointF pb = b->mapToScene(QPointF(0, 0));
        return qFuzzyCompare(pa.y(), pb.y()) ? pa.x() < pb.x() : pa.y() < pb.y();
    });
    return found;
}

QQuickItem *UiDriver::byText(const QString &text) const
{
    return find([&](QQuickItem *i) {
        const QVariant t = i->property("text");
        return t.isValid() && t.toString() == text &&
               (i->inherits("QQuickText") || i->inherits("QQuickTextInput") || i->inherits("QQuickTextEdit"));
    });
}

QQuickItem *UiDriver::byNameAndText(const QString &objectName, const QString &text) const
{
    return find([&](QQuickItem *i) {
        if (i->objectName() != objectName)
            return false;
        bool hit = false;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *c) {
            if (c->property("text").toString() == text)
                hit = true;
            for (QQuickItem *cc : c->childItems())
                walk(cc);
        };
        walk(i);
        return hit;
    });
}

bool UiDriver::waitName(const QString &objectName, int ms) const
{
    return waitFor([&] { return byName(objectName) != nullptr; }, ms);
}

bool UiDriver::waitText(const QString &text, int ms) const
{
    return waitFor([&] { return byText(text) != nullptr; }, ms);
}

bool UiDriver::waitGone(const QString &objectName, int ms) const
{
    return waitFor([&] { return byName(objectName) == nullptr; }, ms);
}

namespace {

// The item a press at `scenePoint` reaches first: the topmost one, in paint
// order, that takes mouse buttons. Labels are skipped: they take presses
// only for links, which this app has none of.
// The overlay holds the message areas at all times, and the keyboard's
// focus ring while it shows; it stops a press only while a sheet, dialog or
// its dimmed backdrop is shown in it.
bool overlayPassesPresses(QQuickItem *item)
{
    if (!item->inherits("QQuickOverlay"))
        return false;
    for (QQuickItem *child : item->childItems())
        if (child->isVisible() && child->objectName() != QLatin1String("snackbarHost") &&
            child->objectName() != QLatin1String("messageBar") &&
            child->objectName() != QLatin1String("focusRingPaint"))
            return false;
    return true;
}

QQuickItem *topmostAt(QQuickItem *item, const QPointF &scenePoint)
{
    // A disabled item lets the press through, as the window delivers it;
    // a MouseArea says so by its own "enabled" (a button's shield while the
    // button is not busy).
    if (!item->isVisible() || !item->isEnabled() || !item->property("enabled").toBool() || item->opacity() <= 0.01)
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside)
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend() && (*it)->z() >= 0; ++it)
        if (QQuickItem *hit = topmostAt(*it, scenePoint))
            return hit;
    if (inside && (item->acceptedMouseButtons() & Qt::LeftButton) && !item->inherits("QQuickText") &&
        !overlayPassesPresses(item))
        return item;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->z() < 0)
            if (QQuickItem *hit = topmostAt(*it, scenePoint))
                return hit;
    return nullptr;
}

} // namespace

bool UiDriver::covered(QQuickItem *item, const QPointF &scenePoint) const
{
    // Something else above takes the press: a message bubble, another layer.
    QQuickItem *hit = topmostAt(rootItem(), scenePoint);
    return hit && hit != item && !item->isAncestorOf(hit) && !hit->isAncestorOf(item);
}

bool UiDriver::onTop(QQuickItem *item) const
{
    if (!onScreen(item))
        return false;
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(0, 0, m_window->width(), m_window->height()).contains(box) && !covered(item, box.center());
}

bool UiDriver::settled() const
{
    // A user waits for the screen to stop sliding before tapping again; the
    // navigator also drops input while a transition runs.
    auto *navigator = m_window->findChild<QQuickItem *>(QStringLiteral("navigator"));
    return !navigator || !navigator->property("busy").toBool();
}

void UiDriver::click(QQuickItem *item)
{
    // Wait until page transitions and sheet animations have put it in place.
    waitFor([&] { return settled(); }, 15000);
    QPointer<QQuickItem> guard(item);
    QRectF last;
    QElapsedTimer still;
    still.start();
    waitFor(
        [&] {
            if (!guard)
                return true;
            const QRectF now = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (now != last) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= 150;
        },
        15000);
    if (!guard)
        return;
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    // As a user would, wait for a bubble lying over it to go away.
    waitFor([&] { return !guard || !covered(item, centre); }, 15000);
    if (!guard)
        return;
    QTest::mouseMove(m_window, centre);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
}

bool UiDriver::clickName(const QString &objectName)
{
    if (!waitName(objectName))
        return false;
    click(byName(objectName));
    return true;
}

bool UiDriver::clickText(const QString &text)
{
    if (!waitText(text))
        return false;
    click(byText(text));
    return true;
}

bool UiDriver::scrollToText(const QString &text, int steps)
{
    // Wheel notches at the middle of the window, downwards, as a user reads on.
    const QPointF at(m_window->width() / 2.0, m_window->height() / 2.0);
    for (int i = 0; i < steps && !byText(text); ++i) {
        QWheelEvent wheel(at, m_window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_window, &wheel);
        QCoreApplication::processEvents();
    }
    return waitText(text, 1000);
}

void UiDriver::type(const QString &text)
{
    // One key event per character, surrogate pairs kept together.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString ch = text.mid(i, 1);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ch = text.mid(i++, 2);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, ch);
        QCoreApplication::sendEvent(m_window, &press);
        QCoreApplication::sendEvent(m_window, &release);
    }
    QCoreApplication::processEvents();
}

void UiDriver::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window, k, modifiers);
    QCoreApplication::processEvents();
}

void UiDriver::dragEnter(QQuickItem *item, const QMimeData &data)
{
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QDragEnterEvent enter(centre, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &enter);
    QDragMoveEvent move(centre, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &move);
    QCoreApplication::processEvents();
}

void UiDriver::dragLeave()
{
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(m_window, &leave);
    QCoreApplication::processEvents();
}

void UiDriver::drop(QQuickItem *item, const QMimeData &data)
{
    dragEnter(item, data);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QDropEvent dropped(centre, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &dropped);
    QCoreApplication::processEvents();
}

} // namespace talvo::test
