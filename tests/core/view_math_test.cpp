/*
 * Pins down the layout arithmetic with worked numbers: column counts, masonry placement, star
 * positions, indicator sizes and key scrolling. The functions take plain numbers and return plain
 * values, so the tests need no window. Exact comparison of doubles is deliberate, since the
 * expected values are the literal results.
 */
#include "layout/view_math.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace talvo;

TEST(ViewMath, GridColumnsFollowTheWidth)
{
    // Breakpoints are tried on both sides: 1200 gives 6 columns and 1199 gives 5, so a range
    // includes its lower bound.
    const std::pair<double, int> cases[] = {{1400, 6}, {1200, 6}, {1199, 5}, {1000, 5}, {992, 5}, {991, 4},
                                            {768, 4},  {767, 3},  {576, 3},  {575, 2},  {0, 2}};
    for (const auto &[width, columns] : cases)
        EXPECT_EQ(gridColumnCount(width), columns) << width;
}

TEST(ViewMath, MasonryFillsTheShortestColumn)
{
    std::vector<double> heights;
    for (int i = 0; i < 6; ++i)
        heights.push_back(tileHeightAt(i));
    EXPECT_EQ(heights, std::vector<double>({160, 240, 240, 160, 160, 240}));
    const auto p = placeMasonry(heights, 2, 160, 16);
    // Column bottoms: 176|0 -> 176|256 -> 432|256 -> 432|432 -> 608|432
    // (a tie goes left) -> 608|688.
    EXPECT_EQ(p.columns, std::vector<int>({0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(p.positions[2], QPointF(0, 176));
    EXPECT_EQ(p.positions[3], QPointF(176, 256));
    EXPECT_EQ(p.positions[4], QPointF(0, 432));
    EXPECT_EQ(p.positions[5], QPointF(176, 432));
    // The tallest bottom, 688, still counts the gap of 16 under the last tile, which the height
    // leaves out: 688 - 16 = 672.
    EXPECT_EQ(p.height, 672);
    EXPECT_EQ(placeMasonry({}, 3, 160, 16).height, 0);
}

TEST(ViewMath, StarSlots)
{
    auto visible = [](double rating) {
        int n = 0;
        for (const auto &s : starSlots(rating))
            n += s.bottom >= 0;
        // A slot with a negative bottom counts as hidden.
        return n;
    };
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(visible(r), r);
    EXPECT_EQ(visible(0), 0);
    EXPECT_EQ(visible(2.5), 0);
    const auto five = starSlots(5);
    // left and right are insets in a box 100 wide.
    auto centre = [](const StarSlot &s) { return (s.left + 100 - s.right) / 2; };
    EXPECT_EQ(centre(five[0]), 38);
    EXPECT_EQ(centre(five[1]), 62);
    EXPECT_EQ(centre(five[2]), 25);
    EXPECT_EQ(centre(five[3]), 75);
    EXPECT_EQ(centre(five[4]), 50);
    EXPECT_EQ(five[2].rotation, -0.1);
    EXPECT_EQ(starSlots(3)[2], (StarSlot{0, 0, 20, 0}));
}

TEST(ViewMath, IndicatorsAndProgress)
{
    EXPECT_EQ(menuDotOffset(0), 27.5);
    EXPECT_EQ(menuDotOffset(1), 75);
    EXPECT_EQ(stepBarWidth(0), 12);
    EXPECT_EQ(stepBarWidth(3), 57);
    // Segments before the current one are full at 64, the current one takes its share (0.5 of 64
    // is 32), later ones stay at 0.
    EXPECT_EQ(welcomeSegmentFill(0, 1, 0.3), 64);
    EXPECT_EQ(welcomeSegmentFill(1, 1, 0.5), 32);
    EXPECT_EQ(welcomeSegmentFill(2, 1, 0.5), 0);
}

TEST(ViewMath, KeysScrollAListWithinItsEnds)
{
    // A list 1000 high in a 400-high view, scrolled to 100, origin 0; then
    // the same near each end and with an origin (a list grown upwards).
    struct Case {
        int key;
        double contentY, originY, content;
        double expected;
    };
    // An arrow moves by 48 and a page by 400 - 48 = 352. Results are held between originY and
    // originY + content - 400, or at the origin when the content is shorter than the view.
    const Case cases[] = {
        {Qt::Key_Down, 100, 0, 1000, 148},  {Qt::Key_Up, 100, 0, 1000, 52},    {Qt::Key_PageDown, 100, 0, 1000, 452},
        {Qt::Key_PageUp, 100, 0, 1000, 0},  {Qt::Key_Home, 100, 0, 1000, 0},   {Qt::Key_End, 100, 0, 1000, 600},
        {Qt::Key_Down, 590, 0, 1000, 600},  {Qt::Key_Up, 10, 0, 1000, 0},      {Qt::Key_End, 0, 0, 300, 0},
        {Qt::Key_Home, 80, -50, 1000, -50}, {Qt::Key_End, 80, -50, 1000, 550},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keyScrollY(c.key, c.contentY, c.originY, 400, c.content), c.expected)
            << c.key << " from " << c.contentY;
    EXPECT_TRUE(std::isnan(keyScrollY(Qt::Key_A, 100, 0, 400, 1000))) << "other keys are left alone";
    EXPECT_TRUE(std::isnan(keyScrollY(Qt::Key_Return, 100, 0, 400, 1000)));
}
