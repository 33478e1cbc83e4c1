#pragma once

// Where the root window opens, and how it finds that place again on the
// next run.

#include <QList>
#include <QObject>
#include <QRect>
#include <QVariantMap>

#include <memory>

class QSettings;
class QWindow;

namespace talvo {

// The window's size on a first run, when the screen has room for it.
inline constexpr QSize kPreferredWindowSize{1200, 820};
// The smallest window the screens still lay out in.
inline constexpr QSize kMinimumWindowSize{360, 560};

// `wanted` moved and shrunk so that it lies whole in one of `areas` (the
// screens' available areas, the primary one first): the area it overlaps
// most keeps it, a rectangle on no area is centred on the first one. Never
// smaller than `minimum` unless the area itself is.
QRect fitOnScreens(const QRect &wanted, const QList<QRect> &areas, const QSize &minimum = kMinimumWindowSize);

class WindowGeometry : public QObject {
    Q_OBJECT
public:
    // Initial properties of the root window: the place saved in `settings`
    // when there is one, otherwise the preferred size shrunk to nine tenths
    // of the primary screen (the window manager places it).
    static QVariantMap initialProperties(QSettings &settings);

    // Writes `window`'s place into `settings` (taken over) when the window
    // closes or the program quits. A maximised window keeps the place it
    // had before, so that it comes back there once restored.
    static void keep(QWindow *window, std::unique_ptr<QSettings> settings);

    ~WindowGeometry() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowGeometry(QWindow *window, std::unique_ptr<QSettings> settings);
    void noteNormalGeometry();
    void save();

    QWindow *m_window;
    std::unique_ptr<QSettings> m_settings;
    QRect m_normal;
    QRect m_previousNormal;
};

} // namespace talvo
