/*
 * Computes positions, sizes and scroll offsets for the views from plain numbers, and hands them to
 * QML through the static wrappers of a singleton. The free functions hold the rules and keep no
 * state, so the same arguments give the same result. The wrappers turn QML lists into vectors and
 * return results as lists of maps. scrollByKey is the exception: it reads its input from a live
 * item and writes the new position back.
 */
#include "view_math.h"

#include "forms/media_filter.h"
#include "masonry_window.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvo {

// Widths are tested from the widest down, so the first match wins and each limit is inclusive: 992
// gives 5 columns, 991 gives 4. Anything below 576, zero and negative included, gives 2.
int gridColumnCount(double width)
{
    if (width >= 1200)
        return 6;
    if (width >= 992)
        return 5;
    if (width >= 768)
        return 4;
    if (width >= 576)
        return 3;
    return 2;
}

double tileHeightAt(int index)
{
    static const double heights[] = {160, 240, 240, 160};
    // C++ keeps the sign in %, so the second step brings a negative index back into 0 to 3: -1
    // becomes 3 and gives 160.
    return heights[((index % 4) + 4) % 4];
}

MasonryPlacement placeMasonry(const std::vector<double> &heights, int columns, double columnWidth, double spacing)
{
    // The grid's own layout places the cells, so the placeholder and the
    // tests can never disagree with what the grid draws.
    MasonryLayout layout;
    layout.reset(columns, columnWidth, spacing);
    layout.append(heights);
    MasonryPlacement out;
    out.columns.resize(heights.size());
    // The layout lists tiles by column and callers need the column by tile, so this turns the
    // relation round. Tiles do not come in list order here, which is why the vector is sized
    // first.
    for (int c = 0; c < layout.columns(); ++c)
        for (int i : layout.column(c))
            out.columns[size_t(i)] = c;
    for (int i = 0; i < layout.count(); ++i)
        out.positions.push_back(layout.rect(i).topLeft());
    out.height = layout.height();
    return out;
}

std::array<StarSlot, 5> starSlots(double rating)
{
    const StarSlot hidden{0, 0, -75, 0};
    const StarSlot hiddenTop{0, 0, -30, 0};
    const StarSlot bottomLeft{0, 24, 0, -0.1};
    const StarSlot bottomRight{24, 0, 0, 0.1};
    // Ratings are compared exactly, so 3.5 or 0 matches no case and falls through to the last
    // return, with all five stars hidden.
    if (rating == 1)
        return {StarSlot{0, 0, 0, 0}, hidden, hidden, hidden, hiddenTop};
    if (rating == 2)
        return {bottomLeft, bottomRight, hidden, hidden, hiddenTop};
    if (rating == 3)
        return {bottomLeft, bottomRight, StarSlot{0, 0, 20, 0}, hidden, hiddenTop};
    if (rating == 4)
        return {bottomLeft, bottomRight, StarSlot{0, 24, 20, -0.1}, StarSlot{24, 0, 20, 0.1}, hiddenTop};
    if (rating == 5)
        return {bottomLeft, bottomRight, StarSlot{0, 50, 20, -0.1}, StarSlot{50, 0, 20, 0.1}, StarSlot{0, 0, 20, 0}};
    return {hidden, hidden, hidden, hidden, hiddenTop};
}

double menuDotOffset(int menuIndex) { return menuIndex * 47.5 + 27.5; }

// One 12-wide part for each step reached and a 3-wide gap between them: index 2 gives 36 + 6 = 42.
double stepBarWidth(int currentIndex) { return (currentIndex + 1) * 12 + currentIndex * 3; }

double keyScrollY(int key, double contentY, double originY, double viewportHeight, double contentHeight, double step)
{
    const double top = originY;
    // The floor of zero keeps bottom from falling above top when the content is shorter than the
    // viewport; std::clamp needs its limits in order.
    const double bottom = originY + std::max(0.0, contentHeight - viewportHeight);
    // A page keeps one step of the old view visible: 600 high with a step of 48 moves 552. A very
    // low viewport still moves a full step.
    const double page = std::max(step, viewportHeight - step);
    double target = 0;
    switch (key) {
    case Qt::Key_Up: target = contentY - step; break;
    case Qt::Key_Down: target = contentY + step; break;
    case Qt::Key_PageUp: target = contentY - page; break;
    case Qt::Key_PageDown: target = contentY + page; break;
    case Qt::Key_Home: target = top; break;
    case Qt::Key_End: target = bottom; break;
    default: return std::numeric_limits<double>::quiet_NaN();
    }
    return std::clamp(target, top, bottom);
}

// Returns true for a scrolling key even when the list already stands at that end, so the key still
// counts as handled.
bool ViewMath::scrollByKey(QObject *flickable, int key)
{
    if (!flickable)
        return false;
    const auto number = [flickable](const char *name) { return flickable->property(name).toDouble(); };
    const double y = keyScrollY(key, number("contentY"), number("originY"), number("height"), number("contentHeight"));
    if (std::isnan(y))
        return false;
    flickable->setProperty("contentY", y);
    return true;
}

double welcomeSegmentFill(int segment, int currentPage, double progress, double segmentWidth)
{
    if (segment < currentPage)
        return segmentWidth;
    if (segment > currentPage)
        return 0;
    // Progress outside 0 to 1 cannot overfill or invert the bar: 0.25 of 64 gives 16, and 1.4
    // gives 64.
    return std::clamp(progress, 0.0, 1.0) * segmentWidth;
}

ViewMath *ViewMath::create(QQmlEngine *, QJSEngine *)
{
    auto *m = new ViewMath;
    // Without this mark the QML engine could take the parentless object as its own and delete it.
    QQmlEngine::setObjectOwnership(m, QQmlEngine::CppOwnership);
    return m;
}

namespace {
std::vector<double> toHeights(const QVariantList &list)
{
    std::vector<double> out;
    out.reserve(size_t(list.size()));
    // An entry that is not a number becomes 0 instead of being skipped, so indexes still match the
    // list from QML.
    for (const auto &v : list)
        out.push_back(v.toDouble());
    return out;
}
} // namespace

QVariantList ViewMath::masonry(const QVariantList &heights, int columns, double columnWidth, double spacing)
{
    const auto placed = placeMasonry(toHeights(heights), columns, columnWidth, spacing);
    QVariantList out;
    for (size_t i = 0; i < placed.positions.size(); ++i)
        out << QVariantMap{{"x", placed.positions[i].x()},
                           {"y", placed.positions[i].y()},
                           {"column", placed.columns[i]}};
    return out;
}

// Runs the whole placement again for this one number, so it fits the tiles from masonry() only
// when both get the same arguments.
double ViewMath::masonryHeight(const QVariantList &heights, int columns, double columnWidth, double spacing)
{
    return placeMasonry(toHeights(heights), columns, columnWidth, spacing).height;
}

QVariantList ViewMath::stars(double rating)
{
    QVariantList out;
    for (const auto &s : starSlots(rating))
        out << QVariantMap{{"left", s.left}, {"right", s.right}, {"bottom", s.bottom}, {"rotation", s.rotation}};
    return out;
}

QString ViewMath::genreLabel(const QStringList &names) { return shortenGenreLabel(names); }

} // namespace talvo
