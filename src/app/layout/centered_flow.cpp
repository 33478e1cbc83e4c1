/*
 * Places visible children in centred lines, filling each line greedily in child order. Changes of
 * children, of their size or visibility, of the spacing or of the item's width all lead to
 * relayout, which works the whole arrangement out again and sets the implicit height. A flag stops
 * that pass from starting another while it moves children.
 */
#include "layout/centered_flow.h"

#include <algorithm>
#include <vector>

namespace talvo {

CenteredFlow::CenteredFlow(QQuickItem *parent) : QQuickItem(parent) {}

void CenteredFlow::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing))
        return;
    m_spacing = spacing;
    relayout();
    emit spacingChanged();
}

void CenteredFlow::relayout()
{
    // Placing a child moves it, which is no reason to place it again.
    if (m_placing || !isComponentComplete())
        return;
    m_placing = true;
    std::vector<QQuickItem *> chips;
    for (QQuickItem *child : childItems())
        if (child->isVisible() && child->width() > 0 && child->height() > 0)
            chips.push_back(child);
    const qreal available = width();
    qreal y = 0;
    std::size_t start = 0;
    while (start < chips.size()) {
        std::size_t end = start;
        qreal lineWidth = chips[start]->width();
        // The line's first child is taken without a test, so even one that is too wide moves the
        // loop on. With width 100, spacing 10 and children 40, 30 and 50 wide, the first two make
        // 80; the third would make 140 and starts a new line. The first line then begins at x =
        // 10.
        while (end + 1 < chips.size() && lineWidth + m_spacing + chips[end + 1]->width() <= available) {
            ++end;
            lineWidth += m_spacing + chips[end]->width();
        }
        qreal x = std::max<qreal>(0, (available - lineWidth) / 2);
        qreal lineHeight = 0;
        for (std::size_t k = start; k <= end; ++k) {
            chips[k]->setPosition({x, y});
            x += chips[k]->width() + m_spacing;
            lineHeight = std::max(lineHeight, chips[k]->height());
        }
        y += lineHeight + m_spacing;
        start = end + 1;
    }
    // y has counted one spacing after the last line, taken off here; with no child to place the
    // result would be negative, hence the 0.
    setImplicitHeight(std::max<qreal>(0, y - m_spacing));
    m_placing = false;
}

void CenteredFlow::watch(QQuickItem *child)
{
    connect(child, &QQuickItem::widthChanged, this, &CenteredFlow::relayout);
    connect(child, &QQuickItem::heightChanged, this, &CenteredFlow::relayout);
    connect(child, &QQuickItem::visibleChanged, this, &CenteredFlow::relayout);
}

void CenteredFlow::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        watch(value.item);
        relayout();
    } else if (change == ItemChildRemovedChange) {
        // Without this, a child moved to another parent would still trigger layouts here.
        disconnect(value.item, nullptr, this, nullptr);
        relayout();
    }
    QQuickItem::itemChange(change, value);
}

void CenteredFlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the width decides the lines. The height often follows the implicit height set by
    // relayout, so it must not start a new pass.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        relayout();
}

void CenteredFlow::componentComplete()
{
    // The base call comes first: until it has run, isComponentComplete is false and relayout
    // returns at once.
    QQuickItem::componentComplete();
    relayout();
}

} // namespace talvo
