/*
 * Checks the masonry grid at two levels: the layout that places cells column by column, and the
 * list model that turns a scroll position into the rows worth showing. Expected values come from
 * simpler means: placeMasonry in a single pass for positions, a scan of every rectangle for the
 * cells in view. The model tests attach a QStandardItemModel, set columns, viewport and scroll
 * position, then compare rows, signals and geometry. Cells number the tiles first and six trailing
 * blocks after them, while rows number just the tiles inside the window, so the two indexes differ
 * once the view scrolls.
 */
#include "layout/masonry_window.h"
#include "layout/view_math.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace talvo;

namespace {

// Heights of the first n tiles, in cell order. The model tests hand them to placeMasonry to
// predict where the model puts its own tiles, so they must stay equal to the heights the model
// uses.
std::vector<double> libraryHeights(int n)
{
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
        out.push_back(tileHeightAt(i));
    return out;
}

// Every cell of a placement whose span meets the open band (top, bottom),
// found the slow way.
std::vector<int> bruteForce(const std::vector<QRectF> &rects, double top, double bottom)
{
    // Both comparisons are strict, so a tile ending at 160 is not in a band starting at 160.
    // QRectF's bottom is top plus height, without the one-unit offset of QRect. The result is in
    // ascending cell order, which the set differences further down rely on.
    std::vector<int> out;
    for (int i = 0; i < int(rects.size()); ++i)
        if (rects[size_t(i)].top() < bottom && rects[size_t(i)].bottom() > top)
            out.push_back(i);
    return out;
}

// The cell behind each row, read through the model's own role: row 0 is not cell 0 once the view
// has scrolled.
std::vector<int> rowsOf(const MasonryWindowModel &m)
{
    std::vector<int> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.push_back(m.data(m.index(r), MasonryWindowModel::CellIndexRole).toInt());
    return out;
}

// Rectangles of the first n cells, shown or not. Passing the number of source rows leaves the
// trailing blocks out, as a scan for expected rows needs.
std::vector<QRectF> cellRects(const MasonryWindowModel &m, int n)
{
    std::vector<QRectF> out;
    for (int i = 0; i < n; ++i)
        out.push_back(m.cellRect(i));
    return out;
}

// Appends one row at a time, so a model already attached to the source sees to - from separate
// insertions. The text holds the source index, which lets a test trace a row back to its cell.
void fillSource(QStandardItemModel &source, int from, int to)
{
    for (int i = from; i < to; ++i)
        source.appendRow(new QStandardItem(QStringLiteral("work %1").arg(i)));
}

} // namespace

// A tile's place depends on the tiles before it and not on how they were handed over, so pages
// appended one after the other must give the same grid as a full placement.
TEST(MasonryLayout, AppendingInChunksPlacesLikeOnePass)
{
    // A fixed seed makes a failure repeat on the next run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> h(20, 300);
    for (int columns : {1, 2, 3, 5, 6}) {
        std::vector<double> heights;
        for (int i = 0; i < 157; ++i)
            heights.push_back(h(rng));
        const auto expected = placeMasonry(heights, columns, 160, 16);

        MasonryLayout layout;
        layout.reset(columns, 160, 16);
        // 157 heights in steps of 20 make seven full chunks and a last one of 17, which std::min
        // keeps from running past the end.
        for (size_t start = 0; start < heights.size(); start += 20)
            layout.append({heights.begin() + qsizetype(start),
                           heights.begin() + qsizetype(std::min(heights.size(), start + 20))});

        ASSERT_EQ(layout.count(), int(heights.size()));
        for (int i = 0; i < layout.count(); ++i) {
            EXPECT_EQ(layout.rect(i).topLeft(), expected.positions[size_t(i)]) << columns << " " << i;
            EXPECT_EQ(layout.rect(i).size(), QSizeF(160, heights[size_t(i)]));
        }
        EXPECT_EQ(layout.height(), expected.height) << columns;
    }
}

// Compares the layout's search with the full scan on 300 random bands, then pins down the edges
// that random numbers would hardly ever hit.
TEST(MasonryLayout, CellsBetweenMatchesAScanOfEveryCell)
{
    MasonryLayout layout;
    layout.reset(4, 160, 16);
    const auto heights = libraryHeights(400);
    layout.append(heights);
    std::vector<QRectF> rects;
    for (int i = 0; i < layout.count(); ++i)
        rects.push_back(layout.rect(i));

    std::mt19937 rng(11);
    // Starting up to 200 beyond either end gives bands that lie partly or wholly outside the grid.
    std::uniform_real_distribution<double> y(-200, layout.height() + 200);
    std::uniform_real_distribution<double> span(0, 900);
    for (int k = 0; k < 300; ++k) {
        const double top = y(rng);
        const double bottom = top + span(rng);
        EXPECT_EQ(layout.cellsBetween(top, bottom), bruteForce(rects, top, bottom)) << top << " " << bottom;
    }
    // A band without height meets nothing by rule. The scan would answer otherwise here: cell 0
    // runs from 0 to 160 and so crosses 100.
    EXPECT_TRUE(layout.cellsBetween(100, 100).empty());

    // In one column, a band that only touches the tiles' edges (the
    // spacing between the first two) meets nothing; one unit more meets
    // the tile.
    MasonryLayout single;
    single.reset(1, 160, 16);
    single.append(libraryHeights(3));
    EXPECT_EQ(single.cellsBetween(160, 176), std::vector<int>{});
    EXPECT_EQ(single.cellsBetween(159, 176), std::vector<int>{0});
    EXPECT_EQ(single.cellsBetween(160, 177), std::vector<int>{1});
}

// The trailing blocks take room in the columns, and so count in the content height, but a view
// gets no row for them.
TEST(MasonryWindowModel, TrailingCellsCountInTheHeightButNeverBecomeRows)
{
    QStandardItemModel source;
    fillSource(source, 0, 5);
    MasonryWindowModel m;
    m.setColumns(2);
    // High enough to have the whole grid in view: the blocks are missing from the rows because of
    // what they are, not because they lie out of sight.
    m.setViewportHeight(10000);
    m.setSourceModel(&source);

    // The five tiles and six 60-high blocks, all placed by the shortest
    // column, as one masonry of eleven cells.
    auto heights = libraryHeights(5);
    heights.insert(heights.end(), 6, 60);
    const auto all = placeMasonry(heights, 2, 160, 16);
    EXPECT_EQ(m.cellCount(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(m.cellRect(i), QRectF(all.positions[size_t(i)], QSizeF(160, heights[size_t(i)]))) << i;
    EXPECT_EQ(m.contentHeight(), all.height);
    EXPECT_EQ(m.contentWidth(), 2 * 160 + 16);
    EXPECT_EQ(rowsOf(m), (std::vector<int>{0, 1, 2, 3, 4}));

    // An empty list still has its six blocks.
    source.clear();
    // Equal blocks alternate between the two columns, three in each: 3 * 60 plus two gaps of 16
    // gives a height of 212.
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.cellCount(), 6);
    EXPECT_EQ(m.contentHeight(), 60 * 3 + 16 * 2);
}

// Scrolls through 500 tiles in small steps and long jumps, down and back up. Each step must remove
// and insert exactly the difference between the two windows, since a reset or a needless removal
// would make a view rebuild tiles that are still on screen.
TEST(MasonryWindowModel, RowsFollowTheViewportWithMinimalChanges)
{
    QStandardItemModel source;
    fillSource(source, 0, 500);
    MasonryWindowModel m;
    // Watches the model's signals and row counts during the whole test; in Fatal mode a broken
    // model contract aborts the run at once.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setSourceModel(&source);
    m.setColumns(5);
    m.setViewportHeight(600);
    m.setOverscan(100);
    // Taken once: scrolling moves the window, not the cells, so these rectangles serve for every
    // step below.
    const auto rects = cellRects(m, 500);

    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    std::vector<int> previous = rowsOf(m);
    for (double y : {0.0, 30.0, 250.0, 251.0, 1200.0, 9000.0, 8990.0, 4000.0, 0.0}) {
        removed.clear();
        inserted.clear();
        m.setViewportY(y);
        // The overscan widens the viewport by 100 on both sides: at y = 1200 the band runs from
        // 1100 to 1900.
        const auto expected = bruteForce(rects, y - 100, y + 600 + 100);
        ASSERT_EQ(rowsOf(m), expected) << y;
        EXPECT_LT(m.rowCount(), 60) << "a window holds a screenful, not the list";

        // Only cells that left or entered the window were touched.
        std::vector<int> gone, came;
        std::set_difference(previous.begin(), previous.end(), expected.begin(), expected.end(),
                            std::back_inserter(gone));
        std::set_difference(expected.begin(), expected.end(), previous.begin(), previous.end(),
                            std::back_inserter(came));
        // Both signals carry parent, first and last row, the last one included: rows 3 to 5 count
        // as 5 - 3 + 1 = 3. Adding up the ranges leaves the model free to split a change into
        // several signals.
        int removedRows = 0, insertedRows = 0;
        for (const auto &args : removed)
            removedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
        for (const auto &args : inserted)
            insertedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
        EXPECT_EQ(removedRows, int(gone.size())) << y;
        EXPECT_EQ(insertedRows, int(came.size())) << y;
        // What the source is told to keep: the span of the rows.
        EXPECT_EQ(m.firstShownCell(), expected.front()) << y;
        EXPECT_EQ(m.lastShownCell(), expected.back()) << y;
        previous = expected;
    }
    EXPECT_EQ(resets.count(), 0);
    QSignalSpy shown(&m, &MasonryWindowModel::shownCellsChanged);
    m.setViewportY(1.0);
    EXPECT_EQ(shown.count(), 0) << "the same cells: nothing to tell";
    m.setViewportY(5000.0);
    EXPECT_EQ(shown.count(), 1);
    // The overscan is still 100, yet a viewport without height shows nothing, and -1 stands for no
    // cell at both ends.
    m.setViewportHeight(0);
    EXPECT_EQ(m.firstShownCell(), -1);
    EXPECT_EQ(m.lastShownCell(), -1);
}

// A second page arrives while the end of the first one is on screen. The tiles already placed keep
// their position, and the six blocks move behind the new tiles, so the rows on screen must neither
// go nor change.
TEST(MasonryWindowModel, AppendedPagesKeepTheRowsOnScreen)
{
    QStandardItemModel source;
    fillSource(source, 0, 20);
    MasonryWindowModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setSourceModel(&source);
    m.setColumns(3);
    m.setViewportHeight(700);
    // The scroll position at which the bottom of the viewport meets the end of the content,
    // trailing blocks included.
    const double endOfFirstPage = m.contentHeight() - 700;
    m.setViewportY(endOfFirstPage);
    const auto before = rowsOf(m);
    const double heightBefore = m.contentHeight();

    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy geometry(&m, &MasonryWindowModel::geometryChanged);
    fillSource(source, 20, 40);

    EXPECT_EQ(removed.count(), 0) << "tiles already shown stay";
    EXPECT_EQ(changed.count(), 0);
    // A lower bound, as the 20 works come in one by one and the number of signals is left open.
    EXPECT_GE(geometry.count(), 1);
    EXPECT_GT(m.contentHeight(), heightBefore);
    EXPECT_EQ(m.cellCount(), 46);
    auto heights = libraryHeights(40);
    heights.insert(heights.end(), 6, 60);
    const auto all = placeMasonry(heights, 3, 160, 16);
    std::vector<QRectF> rects;
    for (int i = 0; i < 40; ++i)
        rects.push_back(QRectF(all.positions[size_t(i)], QSizeF(160, heights[size_t(i)])));
    // New tiles may fill the place the blocks had in view, so the rows can grow while the scroll
    // position stays.
    EXPECT_EQ(rowsOf(m), bruteForce(rects, endOfFirstPage, endOfFirstPage + 700));
    EXPECT_EQ(m.contentHeight(), all.height);
    const auto after = rowsOf(m);
    for (int cell : before)
        EXPECT_NE(std::find(after.begin(), after.end(), cell), after.end()) << cell;
}

// Follows one model through its source's changes: roles passed on, an edited work, a list cut
// short, and a new column count.
TEST(MasonryWindowModel, ForwardsTheSourceRolesAndFollowsAReset)
{
    QStandardItemModel source;
    fillSource(source, 0, 30);
    MasonryWindowModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setSourceModel(&source);
    m.setColumns(2);
    m.setViewportHeight(400);
    ASSERT_GT(m.rowCount(), 0);
    EXPECT_TRUE(m.roleNames().values().contains("display"));
    EXPECT_TRUE(m.roleNames().values().contains("cellY"));
    for (int r = 0; r < m.rowCount(); ++r) {
        const int cell = m.cellAtRow(r);
        EXPECT_EQ(m.data(m.index(r), Qt::DisplayRole).toString(), QStringLiteral("work %1").arg(cell));
        EXPECT_EQ(m.data(m.index(r), MasonryWindowModel::CellYRole).toDouble(), m.cellRect(cell).y());
        EXPECT_EQ(m.data(m.index(r), MasonryWindowModel::CellHeightRole).toDouble(),
                  MasonryWindowModel::tileHeightFor(cell));
    }

    // A change of one shown work reaches its row.
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // Cell 1 starts at the top of the second column, inside the 400-high viewport, so it has a row
    // to report the change on.
    source.item(1)->setText(QStringLiteral("renamed"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(m.data(changed.at(0).at(0).toModelIndex(), Qt::DisplayRole).toString(), QStringLiteral("renamed"));

    // A new, shorter first page: the rows are those of the new list.
    source.removeRows(3, 27);
    // Three tiles are left, and with the six blocks that makes nine cells.
    EXPECT_EQ(rowsOf(m), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.cellCount(), 9);

    // Changing the column count places everything again.
    fillSource(source, 3, 30);
    m.setColumns(4);
    // The first four cells fill the empty columns from left to right, so cell 3 starts the fourth
    // one at x = 528.
    EXPECT_EQ(m.cellRect(3).x(), 3 * (160 + 16));
    EXPECT_EQ(rowsOf(m), bruteForce(cellRects(m, 30), 0, 400));
}

// Rows need both a source and a viewport height, whichever comes first; without either the model
// is empty and still answers.
TEST(MasonryWindowModel, NoRowsWithoutAViewportOrSource)
{
    MasonryWindowModel m;
    EXPECT_EQ(m.rowCount(), 0);
    QStandardItemModel source;
    fillSource(source, 0, 10);
    m.setSourceModel(&source);
    EXPECT_EQ(m.rowCount(), 0) << "no height yet";
    m.setViewportHeight(300);
    EXPECT_GT(m.rowCount(), 0);
    {
        // Destroyed at the end of this block while still attached, so the model has to drop its
        // pointer by itself.
        QStandardItemModel other;
        m.setSourceModel(&other);
        EXPECT_EQ(m.rowCount(), 0);
    }
    // The source went away: nothing is left to show.
    EXPECT_EQ(m.sourceModel(), nullptr);
    EXPECT_EQ(m.rowCount(), 0);
    // The trailing blocks do not depend on a source.
    EXPECT_EQ(m.cellCount(), 6);
}

// Two columns of 160, 240, 240, 160, … tiles: column 0 holds cells 0, 2, 4,
// 6 and column 1 cells 1, 3, 5, 7 (cell 4 goes left on a tie).
TEST(MasonryLayout, TheKeysMoveToTheNeighbouringCell)
{
    MasonryLayout layout;
    layout.reset(2, 160, 16);
    EXPECT_EQ(layout.cellByKey(0, Qt::Key_Down, 500), -1) << "an empty grid";
    layout.append(libraryHeights(8));

    // At an edge the key gives back the cell it started from, while -1 means the key is not one
    // the grid handles. A start outside the grid, -1 or 99, leads to cell 0. Right from cell 2
    // (176 to 416) picks cell 3 (256 to 416), not cell 1, which ends at 240. A page of 500 down
    // from cell 0 reaches cell 4, which starts at 432.
    const struct {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {0, Qt::Key_Down, 2},  {2, Qt::Key_Up, 0},       {0, Qt::Key_Up, 0},     {6, Qt::Key_Down, 6},
        {0, Qt::Key_Right, 1}, {2, Qt::Key_Right, 3},    {5, Qt::Key_Left, 4},   {0, Qt::Key_Left, 0},
        {1, Qt::Key_Right, 1}, {0, Qt::Key_PageDown, 4}, {6, Qt::Key_PageUp, 2}, {7, Qt::Key_PageDown, 7},
        {5, Qt::Key_Home, 0},  {2, Qt::Key_End, 7},      {-1, Qt::Key_Down, 0},  {99, Qt::Key_Left, 0},
        {3, Qt::Key_A, -1},    {3, Qt::Key_Tab, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(layout.cellByKey(c.from, c.key, 500), c.to) << "from " << c.from << " key " << c.key;
}

// A cell wholly inside the band goes before one that is cut, then the topmost wins, then the left
// one. Between 200 and 700, cells 1 and 2 start above the band, which leaves cell 3 at 256;
// between 450 and 600, cells 4 and 5 both start at 432 and the left one is taken.
TEST(MasonryWindowModel, FirstCellBetweenIsTheTopmostOneInTheBand)
{
    QStandardItemModel source;
    fillSource(source, 0, 8);
    MasonryWindowModel m;
    m.setSourceModel(&source); // two columns, by default
    EXPECT_EQ(m.firstCellBetween(0, 300), 0) << "level with cell 1: the left one";
    EXPECT_EQ(m.firstCellBetween(200, 700), 3) << "cell 2 starts above the band";
    EXPECT_EQ(m.firstCellBetween(450, 600), 4) << "none wholly inside: the topmost one in part";
    EXPECT_EQ(m.firstCellBetween(2000, 2500), -1) << "below every cell";
    EXPECT_EQ(m.cellByKey(2, Qt::Key_Right, 500), 3);
}
