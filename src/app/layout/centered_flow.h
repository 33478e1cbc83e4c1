#pragma once

// Lays its children out in lines, left to right, `spacing` apart across and
// down, each line centred in the width and as tall as its tallest child;
// a child wider than the width has a line of its own, at the left. The
// item's implicit height is that of the lines. Invisible children and
// those of no size (a Repeater) take no room.
//
//   CenteredFlow { width: parent.width; spacing: 8
//                  Repeater { model: choices; Chip { text: modelData.name } } }
//
// Unlike Flow, it places at once when a child comes, goes or changes size,
// so a child's place is right before the next frame is drawn.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace talvo {

class CenteredFlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
public:
    explicit CenteredFlow(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

    // Places the children now.
    Q_INVOKABLE void relayout();

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;

private:
    void watch(QQuickItem *child);

    qreal m_spacing = 0;
    bool m_placing = false;
};

} // namespace talvo
