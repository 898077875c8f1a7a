// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Where everything of the bar chart goes, worked out from what it shows and its size. The chart
// widget paints exactly what these functions return, so every place, range and text of a
// drawing can be checked without one.
namespace chartlayout {

// A whole value written out in the Indonesian way, its digits grouped by threes with dots:
// "-6.442.450.941". Exact for every 64-bit value.
QString wholeText(std::int64_t value);
// A whole value counted in the largest of the Indonesian number words, miliar (10^9), triliun,
// kuadriliun and kuintiliun (10^18), that `scale` reaches, its fraction after a comma:
// "20 miliar", "0,5 kuintiliun", "-4,6 kuintiliun". Exact. Short where the written-out digits
// would not fit, for the round values of an axis; below a miliar the value is written out.
QString wordedText(std::int64_t value, std::uint64_t scale);

// The value axis: from low to high in steps of step (1, 2 or 5 times a power of ten). It always
// holds 0; low or high is 0 unless the chart shows values of both signs.
struct ValueAxis {
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t step = 1;

    QList<std::int64_t> ticks() const;
    bool operator==(const ValueAxis &) const = default;
};

// The axis for values from lowest (0 or less) to highest (0 or more) on a plot plotHeight
// pixels tall with at most maxIntervals steps. A bar's end stays at least roomAbove pixels
// below the plot's top edge (roomBelow above its bottom edge for a negative bar), where its
// mark goes, but the bar fills at least half the plot. Without values: 0 to 10.
ValueAxis valueAxis(std::int64_t lowest, std::int64_t highest, int plotHeight, int roomAbove,
                    int roomBelow, int maxIntervals);

// What the chart shows.
struct Point {
    std::int64_t value = 0;
    QString label;
    QColor color;
};

struct Content {
    QStringList titleLines;
    QString leftAxisTitle;
    int leftAxisTitleAngle = 0;
    bool legendVisible = true;
    bool view3D = true;
    QList<Point> points;
    bool marksVisible = false;
    int markArrowLength = 0;
};

// A text drawn in a box: centred in it, or aligned as the layout says.
struct Text {
    QRectF box;
    QString text;
};

struct Tick {
    qreal y = 0; // on the front plane's left edge
    Text label;  // right-aligned beside the tick
};

// A bar's mark: a box with its text, joined to the bar's end by an arrow.
struct Mark {
    QLineF arrow; // from the bar's end to the box
    Text box;
};

struct Bar {
    QRectF front;
    QPolygonF top;  // the face seen from above, at the bar's upper end
    QPolygonF side; // the right-hand face
    QColor color;
    Text label; // under the plot, centred under the bar
    std::optional<Mark> mark;
};

struct LegendItem {
    QRectF marker;
    QColor color;
    Text label;
};

struct Layout {
    QList<Text> titleLines;
    Text leftAxisTitle; // box: the text's own box, unrotated, centred where the title goes
    int leftAxisTitleAngle = 0;
    QRectF plot;        // the front plane: bars stand on its bottom edge or hang from its top
    qreal depth = 0;    // how far the back lies behind the front, up and to the right
    QPolygonF back;     // the back wall: the plot moved back
    QPolygonF left;     // the left wall, joining the plot's left edge to the back wall
    QPolygonF floor;    // the floor, joining the plot's bottom edge to the back wall
    QList<QLineF> grid; // across the left wall and along the back wall, one per tick
    ValueAxis axis;
    QList<Tick> ticks;
    QList<Bar> bars;
    std::optional<QRectF> legendFrame; // none without points or with the legend hidden
    QList<LegendItem> legend;
};

// Lays out the chart in a widget of the given size whose texts have the given metrics. All
// places are whole pixels.
Layout layOut(const Content &content, QSizeF size, const QFontMetricsF &metrics);

// The vertical position of value on the plot.
qreal valueY(const ValueAxis &axis, const QRectF &plot, std::int64_t value);

} // namespace chartlayout
