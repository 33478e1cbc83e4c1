/*
 * Computes masonry positions and exposes, as model rows, just the cells near the viewport.
 * MasonryLayout holds the geometry of the source cells; MasonryWindowModel feeds it heights, and
 * syncRows turns the band around the viewport into row insertions and removals. A change of source
 * or of column settings rebuilds the layout before the rows, while scrolling only syncs rows.
 * Trailing cells are computed apart, after the source cells, and count in the content height. Each
 * change of geometry or viewport may also end in a request for more source rows.
 */
#include "masonry_window.h"

#include "view_math.h"

#include <algorithm>
#include <cmath>

namespace talvo {

void MasonryLayout::reset(int columns, double columnWidth, double spacing)
{
    m_columnWidth = columnWidth;
    m_spacing = spacing;
    // A bottom is the y where the column's next cell starts, spacing included. At least one column
    // is kept because shortest reads the first bottom without a test.
    m_bottoms.assign(size_t(std::max(1, columns)), 0.0);
    m_rects.clear();
    m_byColumn.assign(m_bottoms.size(), {});
}

int MasonryLayout::shortest(const std::vector<double> &bottoms) const
{
    int best = 0;
    for (int c = 1; c < int(bottoms.size()); ++c)
        if (bottoms[size_t(c)] < bottoms[size_t(best)])
            best = c;
    return best;
}

void MasonryLayout::append(const std::vector<double> &heights)
{
    m_rects.reserve(m_rects.size() + heights.size());
    // With two columns of 160, spacing 16 and heights 160, 240, 240, 160, the cells land at (0,
    // 0), (176, 0), (0, 176) and (176, 256), and both bottoms end at 432.
    for (double h : heights) {
        const int c = shortest(m_bottoms);
        m_rects.emplace_back(c * (m_columnWidth + m_spacing), m_bottoms[size_t(c)], m_columnWidth, h);
        m_byColumn[size_t(c)].push_back(int(m_rects.size()) - 1);
        m_bottoms[size_t(c)] += h + m_spacing;
    }
}

std::vector<QRectF> MasonryLayout::peek(const std::vector<double> &heights) const
{
    // Works on a copy of the bottoms with the same rule as append, so cells really appended later
    // with these heights would land in the same places.
    std::vector<double> bottoms = m_bottoms;
    std::vector<QRectF> out;
    out.reserve(heights.size());
    for (double h : heights) {
        const int c = shortest(bottoms);
        out.emplace_back(c * (m_columnWidth + m_spacing), bottoms[size_t(c)], m_columnWidth, h);
        bottoms[size_t(c)] += h + m_spacing;
    }
    return out;
}

double MasonryLayout::height(const std::vector<double> &extra) const
{
    double tallest = 0;
    for (double b : m_bottoms)
        tallest = std::max(tallest, b > 0 ? b - m_spacing : 0.0);
    for (const QRectF &r : peek(extra))
        tallest = std::max(tallest, r.bottom());
    return tallest;
}

std::vector<int> MasonryLayout::cellsBetween(double top, double bottom) const
{
    std::vector<int> out;
    // Written this way round, the test also refuses a NaN bound, along with empty and inverted
    // bands.
    if (!(bottom > top))
        return out;
    for (const auto &cells : m_byColumn) {
        // A column's cells follow one another downwards, so the first one
        // reaching below `top` starts the visible run.
        auto it = std::partition_point(cells.begin(), cells.end(),
                                       [&](int i) { return m_rects[size_t(i)].bottom() <= top; });
        for (; it != cells.end() && m_rects[size_t(*it)].top() < bottom; ++it)
            out.push_back(*it);
    }
    // Cells were gathered column by column, so their indices are mixed; syncRows and the first and
    // last shown cells rely on ascending order.
    std::sort(out.begin(), out.end());
    return out;
}

int MasonryLayout::columnOf(int i) const
{
    const double step = m_columnWidth + m_spacing;
    // The column is recovered from x, rounded so that a small floating-point error cannot pick the
    // neighbour. A step of 0 would divide by zero and gives column 0.
    return step > 0 ? std::clamp(int(std::lround(m_rects[size_t(i)].x() / step)), 0, columns() - 1) : 0;
}

int MasonryLayout::nearestInColumn(int c, double y) const
{
    if (c < 0 || c >= columns() || m_byColumn[size_t(c)].empty())
        return -1;
    const auto &cells = m_byColumn[size_t(c)];
    // Finds the first cell ending at or below y; only it and the one before it can be nearest.
    // Past the last cell the last one wins, and on equal distances the lower one does. For cells
    // spanning 0 to 160 and 176 to 416 with y = 200, the middles are 120 and 96 away, so the
    // second is chosen.
    auto it = std::partition_point(cells.begin(), cells.end(), [&](int i) { return m_rects[size_t(i)].bottom() < y; });
    if (it == cells.end())
        return cells.back();
    if (it == cells.begin())
        return *it;
    const int below = *it;
    const int above = *(it - 1);
    const auto gap = [&](int i) { return std::abs(m_rects[size_t(i)].center().y() - y); };
    return gap(above) < gap(below) ? above : below;
}

int MasonryLayout::cellByKey(int from, int key, double page) const
{
    const int n = count();
    if (n == 0)
        return -1;
    // Keys are sorted out before `from` is examined, so an unrelated key gives -1 even when no
    // cell is current.
    switch (key) {
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return n - 1;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: break;
    default: return -1;
    }
    if (from < 0 || from >= n)
        return 0;
    const int c = columnOf(from);
    const double middle = m_rects[size_t(from)].center().y();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const auto &cells = m_byColumn[size_t(c)];
        // Column lists hold ascending indices, so a binary search finds the position of `from`.
        const auto at = std::lower_bound(cells.begin(), cells.end(), from);
        if (key == Qt::Key_Up)
            return at == cells.begin() ? from : *(at - 1);
        return at + 1 == cells.end() ? from : *(at + 1);
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Beyond the first or last column the search returns -1, which leaves the current cell in
        // place.
        const int beside = nearestInColumn(key == Qt::Key_Left ? c - 1 : c + 1, middle);
        return beside < 0 ? from : beside;
    }
    // Only Page Up and Page Down get here, the first switch having turned other keys away. A page
    // reaching past the column's end stops at its last cell.
    default: {
        const int to = nearestInColumn(c, key == Qt::Key_PageUp ? middle - page : middle + page);
        return to < 0 ? from : to;
    }
    }
}

MasonryWindowModel::MasonryWindowModel(QObject *parent) : QAbstractListModel(parent)
{
    m_layout.reset(m_columns, m_columnWidth, m_spacing);
    updateTrailing();
}

double MasonryWindowModel::tileHeightFor(int index) { return tileHeightAt(index); }

int MasonryWindowModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant MasonryWindowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    // A row number is not a cell number: m_rows translates it, and the source is then asked for
    // the cell's own row.
    const int cell = m_rows[size_t(index.row())];
    const QRectF &r = m_layout.rect(cell);
    switch (role) {
    case CellIndexRole: return cell;
    case CellXRole: return r.x();
    case CellYRole: return r.y();
    case CellWidthRole: return r.width();
    case CellHeightRole: return r.height();
    default: break;
    }
    if (!m_source)
        return {};
    return m_source->data(m_source->index(cell, 0), role);
}

QHash<int, QByteArray> MasonryWindowModel::roleNames() const
{
    QHash<int, QByteArray> names;
    if (m_source)
        names = m_source->roleNames();
    // Inserted after the source's names, so the cell roles win should a source use the same role
    // numbers.
    names.insert(CellIndexRole, "cellIndex");
    names.insert(CellXRole, "cellX");
    names.insert(CellYRole, "cellY");
    names.insert(CellWidthRole, "cellWidth");
    names.insert(CellHeightRole, "cellHeight");
    return names;
}

void MasonryWindowModel::setSourceModel(QAbstractItemModel *model)
{
    if (m_source == model)
        return;
    for (const auto &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();

    beginResetModel();
    m_source = model;
    m_rows.clear();
    if (model) {
        // Removing, moving or reordering source rows can renumber cells, so everything is placed
        // again and kept rows are announced as changed, since the same index may now stand for
        // other data.
        auto full = [this] {
            relayout();
            syncRows(true);
        };
        m_sourceConnections << connect(model, &QAbstractItemModel::modelReset, this, full)
                            << connect(model, &QAbstractItemModel::rowsRemoved, this, full)
                            << connect(model, &QAbstractItemModel::rowsMoved, this, full)
                            << connect(model, &QAbstractItemModel::layoutChanged, this, full)
                            << connect(model, &QAbstractItemModel::rowsInserted, this,
                                       [this, full](const QModelIndex &parent, int first, int last) {
                                           if (parent.isValid())
                                               return;
                                           // Rows added at the very end leave earlier cells where
                                           // they are, so only the new ones are placed; an
                                           // insertion anywhere else shifts indices and needs the
                                           // full pass.
                                           if (first == m_layout.count()) {
                                               appendCells(first, last);
                                               syncRows(false);
                                           } else {
                                               full();
                                           }
                                       })
                            << connect(model, &QAbstractItemModel::dataChanged, this,
                                       [this](const QModelIndex &tl, const QModelIndex &br, const QList<int> &roles) {
                                           // Heights come from the index and not from the data, so
                                           // changed data moves nothing; the signal is passed on
                                           // for the rows shown within the changed range.
                                           for (int row = 0; row < count(); ++row) {
                                               const int cell = m_rows[size_t(row)];
                                               if (cell >= tl.row() && cell <= br.row())
                                                   emit dataChanged(index(row), index(row), roles);
                                           }
                                       })
                            << connect(model, &QObject::destroyed, this, [this] {
                                   // The pointer is already cleared: drop what came from it.
                                   for (const auto &c : std::as_const(m_sourceConnections))
                                       disconnect(c);
                                   m_sourceConnections.clear();
                                   beginResetModel();
                                   m_rows.clear();
                                   relayout();
                                   endResetModel();
                                   emit sourceModelChanged();
                                   emit countChanged();
                                   announceShown();
                               });
    }
    relayout();
    // Rows are filled directly rather than through syncRows, whose insert and remove signals must
    // not be sent inside a model reset.
    if (m_viewportHeight > 0)
        m_rows = m_layout.cellsBetween(m_viewportY - m_overscan, m_viewportY + m_viewportHeight + m_overscan);
    endResetModel();
    emit sourceModelChanged();
    emit countChanged();
    announceShown();
}

void MasonryWindowModel::setColumns(int columns)
{
    // Clamped before the comparison, so asking for 0 when there is already one column changes
    // nothing.
    columns = std::max(1, columns);
    if (m_columns == columns)
        return;
    m_columns = columns;
    relayout();
    // A cell that stays in view may have a new place or width, so kept rows must be announced too.
    syncRows(true);
    emit layoutParametersChanged();
}

void MasonryWindowModel::setColumnWidth(double width)
{
    if (m_columnWidth == width)
        return;
    m_columnWidth = width;
    relayout();
    syncRows(true);
    emit layoutParametersChanged();
}

void MasonryWindowModel::setSpacing(double spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    relayout();
    syncRows(true);
    emit layoutParametersChanged();
}

void MasonryWindowModel::setTrailingCount(int count)
{
    count = std::max(0, count);
    if (m_trailingCount == count)
        return;
    m_trailingCount = count;
    // Trailing cells never become rows, so their places and the content height are refreshed
    // without syncing rows.
    updateTrailing();
    emit layoutParametersChanged();
}

void MasonryWindowModel::setTrailingHeight(double height)
{
    if (m_trailingHeight == height)
        return;
    m_trailingHeight = height;
    updateTrailing();
    emit layoutParametersChanged();
}

void MasonryWindowModel::setViewportY(double y)
{
    if (m_viewportY == y)
        return;
    m_viewportY = y;
    // Scrolling moves the window and not the cells, so rows that stay need no change signal.
    syncRows(false);
    emit viewportChanged();
    askForMore();
}

void MasonryWindowModel::setViewportHeight(double height)
{
    if (m_viewportHeight == height)
        return;
    m_viewportHeight = height;
    syncRows(false);
    emit viewportChanged();
    askForMore();
}

void MasonryWindowModel::setOverscan(double overscan)
{
    overscan = std::max(0.0, overscan);
    if (m_overscan == overscan)
        return;
    m_overscan = overscan;
    // No request for more follows, because the overscan plays no part in that decision.
    syncRows(false);
    emit viewportChanged();
}

void MasonryWindowModel::setReadAhead(double distance)
{
    distance = std::max(0.0, distance);
    if (m_readAhead == distance)
        return;
    m_readAhead = distance;
    emit viewportChanged();
    askForMore();
}

void MasonryWindowModel::askForMore()
{
    const int cells = m_layout.count();
    if (m_readAhead <= 0 || m_viewportHeight <= 0 || cells == 0 || cells == m_askedAt)
        return;
    // The height here leaves out the trailing cells. With the viewport at 0, 800 high, and a
    // read-ahead of 400, more is asked for once the source cells end at 1200 or higher up.
    if (m_viewportY + m_viewportHeight + m_readAhead < m_layout.height())
        return;
    // Recorded before the signal: a receiver that appends rows at once comes back here through
    // updateTrailing, and the new count must not be overwritten afterwards.
    m_askedAt = cells;
    emit moreWanted();
}

double MasonryWindowModel::contentWidth() const { return m_columns * m_columnWidth + (m_columns - 1) * m_spacing; }

QRectF MasonryWindowModel::cellRect(int index) const
{
    if (index >= 0 && index < m_layout.count())
        return m_layout.rect(index);
    // Indices past the source cells continue into the trailing ones, so with 10 source cells,
    // index 10 is the first trailing cell.
    const int t = index - m_layout.count();
    if (t >= 0 && t < int(m_trailing.size()))
        return m_trailing[size_t(t)];
    return {};
}

int MasonryWindowModel::firstCellBetween(double top, double bottom) const
{
    int whole = -1;
    int meeting = -1;
    // The strict comparison lets the earlier column keep a tie; a negative b means no candidate
    // yet.
    const auto higher = [&](int a, int b) { return b < 0 || m_layout.rect(a).top() < m_layout.rect(b).top(); };
    for (int c = 0; c < m_layout.columns(); ++c) {
        const std::vector<int> &cells = m_layout.column(c);
        // Only the first candidate of each column matters, as later ones lie lower. With cells at
        // 0 to 160 and 176 to 416 in one column, 0 to 240 and 256 to 416 in the other, the band
        // (100, 420) gives the cell at 176, wholly inside. The band (100, 300) holds none whole
        // and gives the first cell, which meets it.
        const auto met = std::partition_point(cells.begin(), cells.end(),
                                              [&](int i) { return m_layout.rect(i).bottom() <= top; });
        if (met != cells.end() && m_layout.rect(*met).top() < bottom && higher(*met, meeting))
            meeting = *met;
        const auto in = std::partition_point(met, cells.end(), [&](int i) { return m_layout.rect(i).top() < top; });
        if (in != cells.end() && m_layout.rect(*in).bottom() <= bottom && higher(*in, whole))
            whole = *in;
    }
    return whole >= 0 ? whole : meeting;
}

int MasonryWindowModel::cellAtRow(int row) const { return row >= 0 && row < count() ? m_rows[size_t(row)] : -1; }

void MasonryWindowModel::relayout()
{
    // Forgetting the last request lets a rebuilt source of the same length be asked for more
    // again. The rows are left untouched here, so a caller must bring them up to date afterwards
    // or do this inside a reset.
    m_askedAt = -1;
    m_layout.reset(m_columns, m_columnWidth, m_spacing);
    const int n = m_source ? m_source->rowCount() : 0;
    if (n > 0)
        appendCells(0, n - 1);
    else
        updateTrailing();
}

void MasonryWindowModel::appendCells(int first, int last)
{
    std::vector<double> heights;
    for (int i = first; i <= last; ++i)
        heights.push_back(tileHeightFor(i));
    m_layout.append(heights);
    updateTrailing();
}

void MasonryWindowModel::updateTrailing()
{
    const std::vector<double> trailing(size_t(m_trailingCount), m_trailingHeight);
    // Trailing places depend on the column bottoms, so they are worked out again after every
    // append or reset.
    m_trailing = m_layout.peek(trailing);
    m_contentHeight = m_layout.height(trailing);
    // The cell count moves with every append even when the height does not.
    emit geometryChanged();
    askForMore();
}

void MasonryWindowModel::syncRows(bool touchKept)
{
    // Both lists ascend, so one walk through each is enough. From rows 3, 4, 5, 6 to wanted 5, 6,
    // 7, 8, rows 0 and 1 are removed, then 7 and 8 are inserted at row 2; the tiles for 5 and 6
    // survive. A viewport without height wants no cell, which removes every row.
    std::vector<int> wanted;
    if (m_viewportHeight > 0)
        wanted = m_layout.cellsBetween(m_viewportY - m_overscan, m_viewportY + m_viewportHeight + m_overscan);
    const int before = count();

    // Removals, last run first so earlier row numbers stay valid.
    {
        std::vector<bool> keep(m_rows.size(), false);
        size_t j = 0;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            while (j < wanted.size() && wanted[j] < m_rows[i])
                ++j;
            keep[i] = j < wanted.size() && wanted[j] == m_rows[i];
        }
        int end = int(m_rows.size()) - 1;
        while (end >= 0) {
            if (keep[size_t(end)]) {
                --end;
                continue;
            }
            int start = end;
            while (start > 0 && !keep[size_t(start - 1)])
                --start;
            // The list must change between the begin and end calls, since views read the count
            // around them; a whole run goes in one pair.
            beginRemoveRows({}, start, end);
            m_rows.erase(m_rows.begin() + start, m_rows.begin() + end + 1);
            endRemoveRows();
            end = start - 1;
        }
    }

    // Insertions, in order: each run of missing cells goes where it sorts.
    {
        size_t w = 0;
        int row = 0;
        while (w < wanted.size()) {
            if (row < count() && m_rows[size_t(row)] == wanted[w]) {
                ++row;
                ++w;
                continue;
            }
            size_t runEnd = w;
            // After the removals each remaining row is a wanted cell, so a mismatch means the
            // wanted one sorts before it. The run therefore holds at least one cell and the outer
            // loop moves on.
            while (runEnd < wanted.size() && (row >= count() || wanted[runEnd] < m_rows[size_t(row)]))
                ++runEnd;
            const int len = int(runEnd - w);
            beginInsertRows({}, row, row + len - 1);
            m_rows.insert(m_rows.begin() + row, wanted.begin() + qsizetype(w), wanted.begin() + qsizetype(runEnd));
            endInsertRows();
            row += len;
            w = runEnd;
        }
    }

    // Sent without a role list, which means all roles, so places and forwarded data are both read
    // again.
    if (touchKept && count() > 0)
        emit dataChanged(index(0), index(count() - 1));
    // A scroll that swaps two rows for two others keeps the count, and only the shown range is
    // then announced.
    if (before != count())
        emit countChanged();
    announceShown();
}

void MasonryWindowModel::announceShown()
{
    const std::pair<int, int> shown{firstShownCell(), lastShownCell()};
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownCellsChanged();
}

} // namespace talvo
