// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_depth.h"

namespace chartdepth {

namespace {

// Back means right and up by the same amount, as y grows downwards: at depth 8 the point (10, 50)
// goes to (18, 42).
QPointF backOf(QPointF front, qreal depth) {
    return front + QPointF(depth, -depth);
}

// The face swept by an edge of the front plane as it moves back.
QPolygonF sweep(QPointF from, QPointF to, qreal depth) {
    // The corners go round the face in turn; with the last two swapped the outline would cross
    // itself.
    return QPolygonF({from, to, backOf(to, depth), backOf(from, depth)});
}

} // namespace

Walls walls(const QRectF &plotArea, qreal depth, const QList<qreal> &gridYs) {
    Walls walls;
    walls.back = QPolygonF(plotArea.translated(depth, -depth));
    walls.back.removeLast(); // QPolygonF(QRectF) closes the polygon; the item closes it anyway
    walls.left = sweep(plotArea.bottomLeft(), plotArea.topLeft(), depth);
    walls.floor = sweep(plotArea.bottomLeft(), plotArea.bottomRight(), depth);
    for (const qreal y : gridYs) {
        const QPointF front(plotArea.left(), y);
        const QPointF back = backOf(front, depth);
        // Each height gives two lines that meet at the back corner: one along the left wall, one
        // across the back wall.
        walls.grid.append(QLineF(front, back));
        walls.grid.append(QLineF(back, back + QPointF(plotArea.width(), 0)));
    }
    return walls;
}

BarFaces barFaces(const QRectF &front, qreal depth) {
    return {sweep(front.topLeft(), front.topRight(), depth),
            sweep(front.topRight(), front.bottomRight(), depth)};
}

Mark mark(const QRectF &front, qreal depth, qreal arrowLength, const QSizeF &boxSize) {
    // Half the depth puts the arrow's foot in the middle of the top face. A front centred at x 20
    // with its top at 50 and depth 8 gives (24, 46); an arrow of 10 ends at (24, 36).
    const QPointF topMiddle = backOf(QPointF(front.center().x(), front.top()), depth / 2);
    const QPointF tip = topMiddle - QPointF(0, arrowLength);
    QRectF box(QPointF(), boxSize);
    // This sets the horizontal place; the next line then rests the box on the tip. In reverse
    // order the centring would undo that.
    box.moveCenter(tip);
    box.moveBottom(tip.y());
    return {QLineF(topMiddle, tip), box};
}

} // namespace chartdepth
