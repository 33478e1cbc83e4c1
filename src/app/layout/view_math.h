#pragma once

// The arithmetic of the views, kept here so tests can reach it: grid
// columns and masonry placement, the rating control's star slots, the menu
// indicator, the step indicator and the welcome progress bars.

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QVariantList>

#include <array>
#include <vector>

namespace talvo {

struct StarSlot {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double rotation = 0; // radians, positive is clockwise
    bool operator==(const StarSlot &) const = default;
};

struct MasonryPlacement {
    std::vector<QPointF> positions; // top-left of each tile, in list order
    std::vector<int> columns;       // the column each tile went to
    double height = 0;              // the tallest column, spacing excluded at the end
};

// Library grid columns for the width given to the list area.
int gridColumnCount(double width);
// Library tile height at list position i: 160, 240, 240, 160, repeating.
double tileHeightAt(int index);
// Each tile goes to the column that is shortest so far (leftmost on ties).
MasonryPlacement placeMasonry(const std::vector<double> &heights, int columns, double columnWidth, double spacing);
// Star slots of the rating control for a rating (hidden slots for anything
// that is not exactly 1 to 5).
std::array<StarSlot, 5> starSlots(double rating);
// Left offset of the home menu's indicator dot.
double menuDotOffset(int menuIndex);
// Width of the step indicator's black bar.
double stepBarWidth(int currentIndex);
// Width of the filled part of welcome progress segment `segment`.
double welcomeSegmentFill(int segment, int currentPage, double progress, double segmentWidth = 64);

// Where a scrolling list stands after a key: the arrows move by `step`,
// Page Up and Page Down by the viewport less one step, Home and End to the
// two ends, always within them. NaN for a key that does not scroll.
double keyScrollY(int key, double contentY, double originY, double viewportHeight, double contentHeight,
                  double step = 48);

class ViewMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ViewMath(QObject *parent = nullptr) : QObject(parent) {}
    static ViewMath *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static int columnCount(double width) { return gridColumnCount(width); }
    Q_INVOKABLE static double tileHeight(int index) { return tileHeightAt(index); }
    // [{x, y, column}] for each height, plus the total height as the last
    // entry's "height" key in a separate call.
    Q_INVOKABLE static QVariantList masonry(const QVariantList &heights, int columns, double columnWidth,
                                            double spacing);
    Q_INVOKABLE static double masonryHeight(const QVariantList &heights, int columns, double columnWidth,
                                            double spacing);
    // [{left, right, bottom, rotation}] for the five stars.
    Q_INVOKABLE static QVariantList stars(double rating);
    // Scrolls a Flickable (a list or the grid) for a key; false for a key
    // that does not scroll, which the view then leaves to others.
    Q_INVOKABLE static bool scrollByKey(QObject *flickable, int key);
    Q_INVOKABLE static double dotOffset(int menuIndex) { return menuDotOffset(menuIndex); }
    Q_INVOKABLE static double stepWidth(int currentIndex) { return stepBarWidth(currentIndex); }
    Q_INVOKABLE static double segmentFill(int segment, int currentPage, double progress)
    {
        return welcomeSegmentFill(segment, currentPage, progress);
    }
    // Genre chip label: at most 10 characters whole, else 10 and "...".
    Q_INVOKABLE static QString genreLabel(const QStringList &names);
};

} // namespace talvo
