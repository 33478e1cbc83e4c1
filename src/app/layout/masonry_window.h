#pragma once

// The library grid with only what is on screen: a list model whose rows are
// the masonry cells that meet the viewport (plus an overscan band above and
// below it). Every cell of the source list is placed once, in list order,
// into the shortest column; the rows carry the cell's place and forward the
// source's roles, so a Repeater over this model creates delegates for the
// visible tiles alone, however long the list grows.
//
//   MasonryWindowModel {
//       sourceModel: MediaProvider.medias
//       columns: ViewMath.columnCount(width)
//       viewportY: flick.contentY; viewportHeight: flick.height
//   }
//
// With a `readAhead` distance, moreWanted() is emitted once the viewport's
// bottom comes within it of the last source cell (once per length of the
// source): the next page is read while the person still has works to see,
// so a fast scroll never meets the end of what is loaded.
//
// After the source's cells come `trailingCount` empty cells of
// `trailingHeight`: they take room in the columns (and so in
// contentHeight) but never become rows.

#include <QAbstractListModel>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace talvo {

// Placement kept up to date as cells are appended: positions of the source
// cells, the column of each, and the column bottoms after them.
class MasonryLayout {
public:
    void reset(int columns, double columnWidth, double spacing);
    // Appends cells with these heights, each to the shortest column
    // (leftmost on ties).
    void append(const std::vector<double> &heights);

    int columns() const { return int(m_bottoms.size()); }
    int count() const { return int(m_rects.size()); }
    const QRectF &rect(int i) const { return m_rects[size_t(i)]; }
    // Cells of column c in list order (hence in increasing y).
    const std::vector<int> &column(int c) const { return m_byColumn[size_t(c)]; }
    // Where cells of these heights would go after the current ones,
    // without keeping them.
    std::vector<QRectF> peek(const std::vector<double> &heights) const;
    // The tallest column once `extra` cells (see peek) are added; the
    // spacing after a column's last cell is not counted.
    double height(const std::vector<double> &extra = {}) const;

    // Indices, ascending, of the cells whose vertical span meets the open
    // band (top, bottom).
    std::vector<int> cellsBetween(double top, double bottom) const;

    // The cell the keyboard goes to from cell `from`: Up and Down to the
    // one above or below in its column; Left and Right to the one beside
    // it, in the next column, nearest its middle; Page Up and Page Down to
    // the one of its column nearest `page` higher or lower; Home and End to
    // the first and last cells. `from` itself where there is nowhere to
    // go, 0 when it is no cell, -1 for another key or an empty layout.
    int cellByKey(int from, int key, double page) const;

private:
    // The cell of column c whose middle is nearest y, or -1.
    int nearestInColumn(int c, double y) const;
    int columnOf(int i) const;

    int shortest(const std::vector<double> &bottoms) const;

    double m_columnWidth = 0;
    double m_spacing = 0;
    std::vector<double> m_bottoms;
    std::vector<QRectF> m_rects;
    std::vector<std::vector<int>> m_byColumn;
};

class MasonryWindowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY layoutParametersChanged)
    Q_PROPERTY(double columnWidth READ columnWidth WRITE setColumnWidth NOTIFY layoutParametersChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY layoutParametersChanged)
    Q_PROPERTY(int trailingCount READ trailingCount WRITE setTrailingCount NOTIFY layoutParametersChanged)
    Q_PROPERTY(double trailingHeight READ trailingHeight WRITE setTrailingHeight NOTIFY layoutParametersChanged)
    Q_PROPERTY(double viewportY READ viewportY WRITE setViewportY NOTIFY viewportChanged)
    Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY viewportChanged)
    Q_PROPERTY(double overscan READ overscan WRITE setOverscan NOTIFY viewportChanged)
    Q_PROPERTY(double readAhead READ readAhead WRITE setReadAhead NOTIFY viewportChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY geometryChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY geometryChanged)
    Q_PROPERTY(int cellCount READ cellCount NOTIFY geometryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The first and last source cells with a row (-1 when none): what a
    // source that lets go of far rows must keep.
    Q_PROPERTY(int firstShownCell READ firstShownCell NOTIFY shownCellsChanged)
    Q_PROPERTY(int lastShownCell READ lastShownCell NOTIFY shownCellsChanged)
public:
    enum Roles {
        CellIndexRole = Qt::UserRole + 1000,
        CellXRole,
        CellYRole,
        CellWidthRole,
        CellHeightRole,
    };

    explicit MasonryWindowModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QAbstractItemModel *sourceModel() const { return m_source; }
    void setSourceModel(QAbstractItemModel *model);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    double columnWidth() const { return m_columnWidth; }
    void setColumnWidth(double width);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    int trailingCount() const { return m_trailingCount; }
    void setTrailingCount(int count);
    double trailingHeight() const { return m_trailingHeight; }
    void setTrailingHeight(double height);
    double viewportY() const { return m_viewportY; }
    void setViewportY(double y);
    double viewportHeight() const { return m_viewportHeight; }
    void setViewportHeight(double height);
    double overscan() const { return m_overscan; }
    void setOverscan(double overscan);
    double readAhead() const { return m_readAhead; }
    void setReadAhead(double distance);

    double contentWidth() const;
    double contentHeight() const { return m_contentHeight; }
    // Source cells and trailing cells.
    int cellCount() const { return m_layout.count() + m_trailingCount; }
    int count() const { return int(m_rows.size()); }
    int firstShownCell() const { return m_rows.empty() ? -1 : m_rows.front(); }
    int lastShownCell() const { return m_rows.empty() ? -1 : m_rows.back(); }

    // The place of cell i (source or trailing); an empty rect outside.
    Q_INVOKABLE QRectF cellRect(int index) const;
    // The cell shown by row `row`, or -1.
    Q_INVOKABLE int cellAtRow(int row) const;
    // The source cell the keyboard's `key` moves to from `from` (see
    // MasonryLayout::cellByKey); -1 for a key that does not move.
    Q_INVOKABLE int cellByKey(int from, int key, double page) const { return m_layout.cellByKey(from, key, page); }
    // The topmost source cell wholly inside the band (top, bottom), the
    // leftmost of those level with it; with none wholly inside, the topmost
    // one that meets the band; else -1.
    Q_INVOKABLE int firstCellBetween(double top, double bottom) const;

    // Height of source cell i: 160, 240, 240, 160, repeating.
    static double tileHeightFor(int index);

signals:
    void sourceModelChanged();
    void layoutParametersChanged();
    void viewportChanged();
    void geometryChanged();
    void countChanged();
    void shownCellsChanged();
    // The viewport is within readAhead of the end of the source's cells.
    void moreWanted();

private:
    void relayout();
    void appendCells(int first, int last);
    void updateTrailing();
    // Brings the rows to the cells in the window; rows kept are announced
    // as changed when `touchKept` is set.
    void syncRows(bool touchKept);
    void announceShown();
    void askForMore();

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_sourceConnections;
    int m_columns = 2;
    double m_columnWidth = 160;
    double m_spacing = 16;
    int m_trailingCount = 6;
    double m_trailingHeight = 60;
    double m_viewportY = 0;
    double m_viewportHeight = 0;
    double m_overscan = 0;
    double m_readAhead = 0;
    // The number of source cells when more was last asked for: a page that
    // brought nothing (the end, a failure) is not asked for again at once.
    int m_askedAt = -1;

    MasonryLayout m_layout;
    std::vector<QRectF> m_trailing;
    double m_contentHeight = 0;
    std::vector<int> m_rows; // cell indices, ascending
    std::pair<int, int> m_shown{-1, -1};
};

} // namespace talvo
