// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

// The geometry of the chart's three-dimensional look. Qt Charts draws flat, so the chart adds
// the faces that lie behind its flat front plane itself; these functions say where they go.
// The back of the view lies `depth` pixels behind the front, drawn up and to the right.
namespace chartdepth {

// The plot's walls: the plot area moved back, and the floor and left wall that join it to
// the front plane, with the value grid drawn on the back wall and across the left wall.
struct Walls {
    QPolygonF back;
    QPolygonF left;
    QPolygonF floor;
    QList<QLineF> grid;
};

// gridYs: the heights of the value grid lines on the front plane.
Walls walls(const QRectF &plotArea, qreal depth, const QList<qreal> &gridYs);

// The faces that give a bar, whose front face Qt Charts draws, its depth.
struct BarFaces {
    QPolygonF top;
    QPolygonF side; // the right side, the only one seen from the front and to the right
};

BarFaces barFaces(const QRectF &front, qreal depth);

// A bar's mark: a box above the bar's top face, joined to the middle of that face by a
// vertical arrow line of the given length.
struct Mark {
    QLineF arrow; // from the bar to the box
    QRectF box;
};

Mark mark(const QRectF &front, qreal depth, qreal arrowLength, const QSizeF &boxSize);

} // namespace chartdepth
