/*
 * Works out where the root window opens and records its place for the next run.
 * initialProperties() passes the saved rectangle through fitOnScreens(), since the screens may
 * have changed in between. keep() attaches an object to the window that follows its moves, sizes
 * and state changes and remembers the last place it had in the normal state. save() writes that
 * place and a maximised flag under the two keys that initialProperties() reads.
 */
#include "window_geometry.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <algorithm>

namespace talvo {

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kMaximizedKey = QStringLiteral("window/maximized");

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    // The primary screen goes first because the first area is the fallback in fitOnScreens() and
    // the basis of the first-run size. Without a screen the list stays empty, which both callers
    // of the areas handle.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

QSize boundedSize(const QSize &wanted, const QSize &minimum, const QSize &room)
{
    // The room is applied last, so it wins over the minimum: wanted 300, minimum 360 and room 320
    // give 320.
    return {std::min(std::max(wanted.width(), minimum.width()), room.width()),
            std::min(std::max(wanted.height(), minimum.height()), room.height())};
}

} // namespace

QRect fitOnScreens(const QRect &wanted, const QList<QRect> &areas, const QSize &minimum)
{
    if (areas.isEmpty())
        return QRect(wanted.topLeft(), wanted.size().expandedTo(minimum));
    const QRect *home = nullptr;
    qint64 bestOverlap = 0;
    for (const QRect &area : areas) {
        // Areas that do not meet give an empty intersection, 0 by 0, so `home` stays null when no
        // area is touched. On a tie the earlier area is kept.
        const QRect common = area.intersected(wanted);
        const qint64 overlap = qint64(common.width()) * common.height();
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            home = &area;
        }
    }
    if (!home) {
        // Saved on a screen that is gone: start in the middle of the primary one.
        const QRect &area = areas.first();
        QRect placed(QPoint(), boundedSize(wanted.size(), minimum, area.size()));
        placed.moveCenter(area.center());
        return placed;
    }
    QRect placed(wanted.topLeft(), boundedSize(wanted.size(), minimum, home->size()));
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 1919 a window 800
    // wide can start at 1120 at most. std::clamp needs its lower bound not to exceed the upper
    // one, which holds because boundedSize() has already cut the size to the area.
    placed.moveLeft(std::clamp(placed.left(), home->left(), home->right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), home->top(), home->bottom() - placed.height() + 1));
    return placed;
}

QVariantMap WindowGeometry::initialProperties(QSettings &settings)
{
    const QList<QRect> areas = availableAreas();
    const QRect saved = settings.value(kGeometryKey).toRect();
    QVariantMap properties;
    // A missing or unusable value reads as an invalid rectangle and leads to the first-run size
    // below.
    if (saved.isValid()) {
        const QRect placed = fitOnScreens(saved, areas);
        properties.insert(QStringLiteral("x"), placed.x());
        properties.insert(QStringLiteral("y"), placed.y());
        properties.insert(QStringLiteral("width"), placed.width());
        properties.insert(QStringLiteral("height"), placed.height());
        if (settings.value(kMaximizedKey).toBool())
            properties.insert(QStringLiteral("visibility"), int(QWindow::Maximized));
        return properties;
    }
    QSize size = kPreferredWindowSize;
    if (!areas.isEmpty()) {
        // A tenth of the screen to spare for the window's frame and the
        // panels the window manager does not count.
        const QRect area = areas.first();
        const QRect room(area.topLeft(), QSize(area.width() * 9 / 10, area.height() * 9 / 10));
        // With an area of 1366 by 768 the room is 1229 by 691, so the window opens at 1200 by 691.
        // Only the size is taken from the result.
        size = fitOnScreens(QRect(room.topLeft(), kPreferredWindowSize), {room}).size();
    }
    properties.insert(QStringLiteral("width"), size.width());
    properties.insert(QStringLiteral("height"), size.height());
    return properties;
}

void WindowGeometry::keep(QWindow *window, std::unique_ptr<QSettings> settings)
{
    // The window becomes the parent and deletes this object, so the pointer is not kept.
    new WindowGeometry(window, std::move(settings));
}

WindowGeometry::WindowGeometry(QWindow *window, std::unique_ptr<QSettings> settings)
    : QObject(window), m_window(window), m_settings(std::move(settings))
{
    noteNormalGeometry();
    for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, changed, this, &WindowGeometry::noteNormalGeometry);
    connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        // Some window managers report the maximised size before the state:
        // a size that fills the screen is not the one to come back to.
        if (state == Qt::WindowNoState || !m_previousNormal.isValid() || !m_window->screen())
            return;
        // The window's geometry leaves out its frame, so the margins are added before comparing
        // with the screen. Both dimensions must fill it: a window of full height but half the
        // width keeps its place.
        const QSize framed = m_normal.marginsAdded(m_window->frameMargins()).size();
        const QSize room = m_window->screen()->availableGeometry().size();
        if (framed.width() >= room.width() && framed.height() >= room.height())
            m_normal = m_previousNormal;
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &WindowGeometry::save);
    window->installEventFilter(this);
}

// Defined here, where QSettings is a complete type, as the unique_ptr needs to delete it.
WindowGeometry::~WindowGeometry() = default;

void WindowGeometry::noteNormalGeometry()
{
    if (m_window->windowStates() != Qt::WindowNoState || !m_window->geometry().isValid())
        return;
    // One change can raise several of the four signals. Without this test the second would copy
    // the new place into m_previousNormal and lose the one to come back to.
    if (m_window->geometry() != m_normal) {
        m_previousNormal = m_normal;
        m_normal = m_window->geometry();
    }
}

bool WindowGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close)
        save();
    return QObject::eventFilter(watched, event);
}

void WindowGeometry::save()
{
    noteNormalGeometry();
    if (m_normal.isValid())
        m_settings->setValue(kGeometryKey, m_normal);
    m_settings->setValue(kMaximizedKey, bool(m_window->windowStates() & Qt::WindowMaximized));
    // Forces the write now, so that the status checked next reflects it.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        logLine(
            QStringLiteral("La taille de la fenêtre n'a pas pu être enregistrée dans %1").arg(m_settings->fileName()));
}

} // namespace talvo
