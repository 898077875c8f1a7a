// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_layout.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace chartlayout {

namespace {

using Magnitude = std::uint64_t;

constexpr qreal kMargin = 3;
constexpr qreal kGap = 3;
constexpr qreal kTickLength = 3;
constexpr qreal kDepth = 8;
constexpr qreal kMarkPaddingX = 3;
constexpr qreal kMarkPaddingY = 1;
constexpr qreal kLegendPadding = 3;
// The legend keeps at least a fixed share of the width, so the plot does not move as labels
// change (every month's name fits in it at the designed size); a longer label widens it up to
// the larger share, and is cut short past that.
constexpr qreal kLegendShare = 0.32;
constexpr qreal kLegendMostShare = 0.4;
// Of a bar's slot along the bottom axis, the share the bar takes.
constexpr qreal kBarShare = 0.7;
// Tick labels are at least this many text lines apart.
constexpr qreal kTickSpacingInLines = 1.8;
constexpr std::int64_t kEmptyHigh = 10;

constexpr Magnitude kHighLimit = std::numeric_limits<std::int64_t>::max();
constexpr Magnitude kLowLimit = kHighLimit + 1; // the magnitude of the lowest 64-bit value

Magnitude magnitudeOf(std::int64_t value) {
    return value < 0 ? Magnitude(0) - static_cast<Magnitude>(value) : static_cast<Magnitude>(value);
}

Magnitude ceilDiv(Magnitude a, Magnitude b) {
    return a / b + (a % b != 0 ? 1 : 0);
}

// The extent an axis side needs so that a bar of the given magnitude reaches no further than
// `reach` of the side's `height` pixels: magnitude * height / reach, rounded up, saturating.
Magnitude extentFor(Magnitude magnitude, Magnitude height, Magnitude reach) {
    const Magnitude whole = magnitude / reach;
    const Magnitude rest = magnitude % reach;
    if (whole > std::numeric_limits<Magnitude>::max() / height)
        return std::numeric_limits<Magnitude>::max();
    return whole * height + ceilDiv(rest * height, reach);
}

// The axis side's end for the extent: a whole number of steps, within the 64-bit range, and
// never short of the bar itself.
Magnitude sideEnd(Magnitude extent, Magnitude step, Magnitude magnitude, Magnitude limit) {
    const Magnitude steps = ceilDiv(extent, step);
    if (steps <= limit / step)
        return steps * step;
    return std::max(limit / step * step, magnitude);
}

QPointF backOf(QPointF front, qreal depth) {
    return front + QPointF(depth, -depth);
}

// The face swept by an edge of the front plane as it moves back.
QPolygonF sweep(QPointF from, QPointF to, qreal depth) {
    return QPolygonF({from, to, backOf(to, depth), backOf(from, depth)});
}

const QLocale &indonesian() {
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}

struct NumberWord {
    Magnitude size;
    int zeros;
    QStringView word;
};

constexpr NumberWord kNumberWords[] = {
    {1'000'000'000'000'000'000, 18, u"kuintiliun"},
    {1'000'000'000'000'000, 15, u"kuadriliun"},
    {1'000'000'000'000, 12, u"triliun"},
    {1'000'000'000, 9, u"miliar"},
};

} // namespace

QString wholeText(std::int64_t value) {
    return indonesian().toString(static_cast<qlonglong>(value));
}

QString wordedText(std::int64_t value, std::uint64_t scale) {
    for (const NumberWord &word : kNumberWords) {
        if (scale < word.size)
            continue;
        if (value == 0)
            return u"0"_s;
        const Magnitude magnitude = magnitudeOf(value);
        QString text = indonesian().toString(static_cast<qulonglong>(magnitude / word.size));
        if (const Magnitude rest = magnitude % word.size; rest != 0) {
            QString fraction = QString::number(rest).rightJustified(word.zeros, u'0');
            while (fraction.endsWith(u'0'))
                fraction.chop(1);
            text += indonesian().decimalPoint() + fraction;
        }
        if (value < 0)
            text.prepend(indonesian().negativeSign());
        return text + u' ' + word.word.toString();
    }
    return wholeText(value);
}

QList<std::int64_t> ValueAxis::ticks() const {
    QList<std::int64_t> values;
    if (step <= 0 || high < low)
        return values;
    // Every multiple of the step on the axis, so 0 is always one; counted from the first, so
    // that no tick needs a value past the axis's ends.
    std::int64_t first = low / step * step;
    if (first < low)
        first += step;
    const Magnitude count = (static_cast<Magnitude>(high) - static_cast<Magnitude>(first)) /
                            static_cast<Magnitude>(step);
    for (Magnitude i = 0; i <= count; ++i)
        values.append(static_cast<std::int64_t>(static_cast<Magnitude>(first) +
                                                i * static_cast<Magnitude>(step)));
    return values;
}

ValueAxis valueAxis(std::int64_t lowest, std::int64_t highest, int plotHeight, int roomAbove,
                    int roomBelow, int maxIntervals) {
    const Magnitude up = magnitudeOf(std::max<std::int64_t>(highest, 0));
    const Magnitude down = magnitudeOf(std::min<std::int64_t>(lowest, 0));
    const Magnitude height = static_cast<Magnitude>(std::max(plotHeight, 1));
    // A bar fills at least half the plot, however little room that leaves its mark.
    const auto reach = [&](int room) {
        const Magnitude least = (height + 1) / 2;
        return std::max(least, height - std::min<Magnitude>(std::max(room, 0), height));
    };
    Magnitude upExtent = up == 0 ? 0 : extentFor(up, height, reach(roomAbove));
    const Magnitude downExtent = down == 0 ? 0 : extentFor(down, height, reach(roomBelow));
    if (up == 0 && down == 0)
        upExtent = kEmptyHigh;
    const Magnitude intervals = std::max(maxIntervals, up != 0 && down != 0 ? 2 : 1);

    // The smallest step of 1, 2 or 5 times a power of ten that needs no more intervals.
    Magnitude step = 1;
    for (Magnitude decade = 1;; decade *= 10) {
        bool found = false;
        for (const Magnitude factor : {1, 2, 5}) {
            step = decade * factor;
            const Magnitude needed = ceilDiv(upExtent, step) + ceilDiv(downExtent, step);
            if (needed <= intervals) {
                found = true;
                break;
            }
        }
        if (found || decade > std::numeric_limits<Magnitude>::max() / 100)
            break;
    }

    ValueAxis axis;
    axis.step = static_cast<std::int64_t>(std::min(step, kHighLimit));
    axis.high = up == 0 && down != 0
                    ? 0
                    : static_cast<std::int64_t>(sideEnd(upExtent, step, up, kHighLimit));
    axis.low =
        down == 0
            ? 0
            : static_cast<std::int64_t>(Magnitude(0) - sideEnd(downExtent, step, down, kLowLimit));
    return axis;
}

qreal valueY(const ValueAxis &axis, const QRectF &plot, std::int64_t value) {
    const double span = static_cast<double>(axis.high) - static_cast<double>(axis.low);
    if (span <= 0)
        return plot.bottom();
    const double share = (static_cast<double>(value) - static_cast<double>(axis.low)) / span;
    return plot.bottom() - std::clamp(share, 0.0, 1.0) * plot.height();
}

namespace {

// What every part of the layout is measured by.
struct Measures {
    const QFontMetricsF &metrics;
    qreal width = 0;
    qreal height = 0;
    qreal lineHeight = 0;
    qreal depth = 0; // of the 3D view; 0 in the flat one

    qreal markHeight() const { return lineHeight + 2 * kMarkPaddingY; }
    // The side of a legend item's colour marker.
    qreal markerSize() const { return std::round(lineHeight * 0.7); }
};

// The front plane's top and bottom.
struct Rows {
    qreal top = 0;
    qreal bottom = 0;
};

// The places every part of the chart but the title is laid out against.
struct Frame {
    QRectF plot;
    qreal markCeiling = 0;    // marks stay below it, clear of the title
    qreal markRight = 0;      // and left of it, clear of the legend
    qreal axisTitleWidth = 0; // the axis title's column, right of the left margin
    qreal labelsRight = 0;    // the tick labels' right edge
    qreal labelWidth = 0;     // the widest tick label's
    qreal legendLeft = 0;
    qreal legendWidth = 0; // 0 with the legend hidden
};

struct TickLabels {
    QStringList texts; // one for each tick, in the ticks' order
    qreal width = 0;   // the widest one's
};

struct Legend {
    std::optional<QRectF> frame;
    QList<LegendItem> items;
};

qreal radians(int degrees) {
    return degrees * std::numbers::pi / 180;
}

// The title lines, centred at the top.
QList<Text> titleLines(const QStringList &lines, const Measures &m) {
    QList<Text> laidOut;
    qreal y = kMargin;
    for (const QString &line : lines) {
        const qreal room = std::max<qreal>(m.width - 2 * kMargin, 0);
        laidOut.append({QRectF(kMargin, y, room, m.lineHeight),
                        m.metrics.elidedText(line, Qt::ElideRight, room)});
        y += m.lineHeight;
    }
    return laidOut;
}

qreal bottomOf(const QList<Text> &titleLines) {
    return titleLines.isEmpty() ? kMargin : titleLines.last().box.bottom();
}

// Room above the front plane for the back wall and the top tick's label, room below it for the
// bars' labels.
Rows plotRows(qreal titleBottom, const Measures &m) {
    const qreal top = std::round(titleBottom + kGap + std::max(m.depth, m.lineHeight / 2));
    return {top, std::max(top, std::round(m.height - kMargin - m.lineHeight - kTickLength))};
}

// The value axis for the points on a plot between the rows, leaving their marks the room.
ValueAxis axisFor(const Content &content, const Measures &m, Rows rows, qreal markCeiling) {
    const qreal plotHeight = rows.bottom - rows.top;
    // A positive bar's mark may use the room between the plot and the title; a negative bar's
    // mark stays inside the plot, clear of the floor and the bars' labels.
    const qreal markExtent = content.marksVisible ? content.markArrowLength + m.markHeight() : 0;
    // Both sides keep the larger room, so that a total and its negative get axes that mirror
    // each other, labelled in the same form.
    const int roomAbove =
        static_cast<int>(std::ceil(markExtent + m.depth / 2 - (rows.top - markCeiling)));
    const int roomBelow = static_cast<int>(std::ceil(markExtent + m.depth + kGap));
    const int room = content.marksVisible ? std::max(roomAbove, roomBelow) : 0;

    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    for (const Point &point : content.points) {
        lowest = std::min(lowest, point.value);
        highest = std::max(highest, point.value);
    }
    const int maxIntervals = static_cast<int>(plotHeight / (m.lineHeight * kTickSpacingInLines));
    return valueAxis(lowest, highest, static_cast<int>(plotHeight), room, room, maxIntervals);
}

// One form for every tick label, whatever its sign: written out while the widest value fits
// beside the plot with a sign (every 32-bit value does), in number words past that, all in the
// word of the largest.
TickLabels tickLabels(const QList<std::int64_t> &ticks, const QFontMetricsF &metrics) {
    qreal widestFull = 0;
    Magnitude largest = 0;
    for (const std::int64_t tick : ticks) {
        QString text = wholeText(tick);
        if (!text.startsWith(u'-'))
            text.prepend(u'-');
        widestFull = std::max(widestFull, metrics.horizontalAdvance(text));
        largest = std::max(largest, magnitudeOf(tick));
    }
    const bool inWords = widestFull > metrics.horizontalAdvance(u"-8.888.888.888"_s);
    TickLabels labels;
    for (const std::int64_t tick : ticks) {
        labels.texts.append(inWords ? wordedText(tick, largest) : wholeText(tick));
        labels.width =
            std::max(labels.width, std::ceil(metrics.horizontalAdvance(labels.texts.last())));
    }
    return labels;
}

// Across: the axis title, the tick labels, the ticks, the plot and its depth, the legend.
Frame frameFor(const Content &content, const Measures &m, Rows rows, qreal markCeiling,
               qreal labelWidth) {
    Frame frame;
    frame.markCeiling = markCeiling;
    frame.labelWidth = labelWidth;
    // The axis title's column is kept while it is empty, so the plot stays where it is when
    // the title comes.
    const qreal angle = radians(content.leftAxisTitleAngle);
    const qreal titleTextWidth = std::ceil(m.metrics.horizontalAdvance(content.leftAxisTitle));
    // Rounded first, so that the cosine of a right angle, a hair above 0, adds no pixel.
    const qreal turnedWidth = std::round((std::abs(titleTextWidth * std::cos(angle)) +
                                          std::abs(m.lineHeight * std::sin(angle))) *
                                         64) /
                              64;
    frame.axisTitleWidth = std::max(m.lineHeight, std::ceil(turnedWidth));
    frame.labelsRight = kMargin + frame.axisTitleWidth + kGap + labelWidth;
    const qreal plotLeft = frame.labelsRight + kGap + kTickLength;
    qreal widestLegendLabel = 0;
    for (const Point &point : content.points)
        widestLegendLabel = std::max(widestLegendLabel, m.metrics.horizontalAdvance(point.label));
    frame.legendWidth =
        content.legendVisible
            ? std::clamp(std::ceil(widestLegendLabel) + 2 * kLegendPadding + m.markerSize() + kGap,
                         std::round(m.width * kLegendShare), std::round(m.width * kLegendMostShare))
            : 0;
    frame.legendLeft = m.width - kMargin - frame.legendWidth;
    frame.markRight = content.legendVisible ? frame.legendLeft - kGap : m.width - kMargin;
    const qreal plotRight = std::max(plotLeft, frame.markRight - m.depth);
    frame.plot = QRectF(QPointF(plotLeft, rows.top), QPointF(plotRight, rows.bottom));
    return frame;
}

// The back wall: the plot moved back.
QPolygonF backWall(const QRectF &plot, qreal depth) {
    QPolygonF back(plot.translated(depth, -depth));
    back.removeLast(); // QPolygonF(QRectF) repeats the first corner; painting closes it
    return back;
}

// Each tick on the plot's left edge, its label right-aligned beside it.
QList<Tick> ticksFor(const ValueAxis &axis, const QList<std::int64_t> &ticks,
                     const TickLabels &labels, const Frame &frame, const Measures &m) {
    QList<Tick> laidOut;
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const qreal tickY = std::round(valueY(axis, frame.plot, ticks[i]));
        laidOut.append({tickY,
                        {QRectF(frame.labelsRight - frame.labelWidth, tickY - m.lineHeight / 2,
                                frame.labelWidth, m.lineHeight),
                         labels.texts[i]}});
    }
    return laidOut;
}

// For each tick, a line across the left wall and one along the back wall.
QList<QLineF> gridLines(const QList<Tick> &ticks, const QRectF &plot, qreal depth) {
    QList<QLineF> grid;
    for (const Tick &tick : ticks) {
        const QPointF front(plot.left(), tick.y);
        grid.append(QLineF(front, backOf(front, depth)));
        grid.append(QLineF(backOf(front, depth), backOf(QPointF(plot.right(), tick.y), depth)));
    }
    return grid;
}

// The axis title, centred beside the plot; it turns about its centre.
Text leftAxisTitle(const Content &content, const Measures &m, const Frame &frame) {
    const QRectF &plot = frame.plot;
    const qreal titleRoom = plot.height() + m.depth;
    const QString axisTitle = std::abs(std::sin(radians(content.leftAxisTitleAngle))) > 0.5
                                  ? m.metrics.elidedText(content.leftAxisTitle, Qt::ElideRight,
                                                         std::max<qreal>(titleRoom, 0))
                                  : content.leftAxisTitle;
    const qreal shownTitleWidth = std::ceil(m.metrics.horizontalAdvance(axisTitle));
    const QPointF titleCentre(kMargin + frame.axisTitleWidth / 2,
                              (plot.top() - m.depth + plot.bottom()) / 2);
    return {QRectF(titleCentre.x() - shownTitleWidth / 2, titleCentre.y() - m.lineHeight / 2,
                   shownTitleWidth, m.lineHeight),
            axisTitle};
}

// A bar's mark: its label, or its value without one, in a box at the end of an arrow.
Mark markOf(const Point &point, const QRectF &front, qreal arrowLength, const Measures &m,
            const Frame &frame) {
    const qreal markHeight = m.markHeight();
    QString text = point.label.isEmpty() ? wholeText(point.value) : point.label;
    const qreal textRoom = std::max<qreal>(frame.markRight - kMargin - 2 * kMarkPaddingX, 0);
    text = m.metrics.elidedText(text, Qt::ElideRight, textRoom);
    const qreal boxWidth = std::ceil(m.metrics.horizontalAdvance(text)) + 2 * kMarkPaddingX;
    const bool upwards = point.value >= 0;
    // Above a bar of 0 or more, from the middle of its top face; below a negative bar, from the
    // middle of its lower end.
    const QPointF start = upwards ? QPointF(std::round(front.center().x() + m.depth / 2),
                                            front.top() - std::round(m.depth / 2))
                                  : QPointF(std::round(front.center().x()), front.bottom());
    QPointF tip = start + QPointF(0, upwards ? -arrowLength : arrowLength);
    const qreal boxLeft = std::clamp(std::round(tip.x() - boxWidth / 2), kMargin,
                                     std::max(kMargin, frame.markRight - boxWidth));
    qreal boxTop = upwards ? tip.y() - markHeight : tip.y();
    // Whole inside the chart and below the title, even where the chart is too small for the bar
    // to leave its mark the room.
    boxTop = std::clamp(boxTop, frame.markCeiling,
                        std::max(frame.markCeiling, m.height - kMargin - markHeight));
    tip.setY(upwards ? std::max(tip.y(), boxTop + markHeight) : std::min(tip.y(), boxTop));
    return Mark{QLineF(start, tip), {QRectF(boxLeft, boxTop, boxWidth, markHeight), text}};
}

// The bars, each in its slot along the bottom axis.
QList<Bar> barsFor(const Content &content, const Measures &m, const ValueAxis &axis,
                   const Frame &frame) {
    const QRectF &plot = frame.plot;
    const qsizetype count = content.points.size();
    const qreal slot = count > 0 ? plot.width() / static_cast<qreal>(count) : 0;
    const qreal zeroY = std::round(valueY(axis, plot, 0));
    QList<Bar> bars;
    for (qsizetype i = 0; i < count; ++i) {
        const Point &point = content.points[i];
        const qreal slotLeft = plot.left() + slot * static_cast<qreal>(i);
        const qreal barWidth = std::round(slot * kBarShare);
        const qreal barLeft = std::round(slotLeft + (slot - barWidth) / 2);
        const qreal endY = std::round(valueY(axis, plot, point.value));
        Bar bar;
        bar.front = QRectF(QPointF(barLeft, std::min(endY, zeroY)),
                           QPointF(barLeft + barWidth, std::max(endY, zeroY)));
        bar.top = sweep(bar.front.topLeft(), bar.front.topRight(), m.depth);
        bar.side = sweep(bar.front.topRight(), bar.front.bottomRight(), m.depth);
        bar.color = point.color;
        // Cut short only where the slot is narrower than the label.
        bar.label = {QRectF(std::round(slotLeft), plot.bottom() + kTickLength, std::floor(slot),
                            m.lineHeight),
                     m.metrics.elidedText(point.label, Qt::ElideRight, std::floor(slot))};
        if (content.marksVisible)
            bar.mark = markOf(point, bar.front, content.markArrowLength, m, frame);
        bars.append(bar);
    }
    return bars;
}

// The legend: a marker in each point's colour beside its label.
Legend legendFor(const Content &content, const Measures &m, const Frame &frame) {
    Legend legend;
    const qsizetype count = content.points.size();
    if (!content.legendVisible || count == 0)
        return legend;
    const qreal marker = m.markerSize();
    const qreal textRoom =
        std::max<qreal>(frame.legendWidth - 2 * kLegendPadding - marker - kGap, 0);
    const qreal top = frame.plot.top() - m.depth;
    qreal widest = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const Point &point = content.points[i];
        const QString text = m.metrics.elidedText(point.label, Qt::ElideRight, textRoom);
        const qreal textWidth = std::ceil(m.metrics.horizontalAdvance(text));
        widest = std::max(widest, textWidth);
        const qreal itemTop = top + kLegendPadding + m.lineHeight * static_cast<qreal>(i);
        const qreal markerLeft = frame.legendLeft + kLegendPadding;
        legend.items.append(
            {QRectF(markerLeft, itemTop + std::round((m.lineHeight - marker) / 2), marker, marker),
             point.color,
             {QRectF(markerLeft + marker + kGap, itemTop, textWidth, m.lineHeight), text}});
    }
    legend.frame = QRectF(frame.legendLeft, top, 2 * kLegendPadding + marker + kGap + widest,
                          2 * kLegendPadding + m.lineHeight * static_cast<qreal>(count));
    return legend;
}

} // namespace

Layout layOut(const Content &content, QSizeF size, const QFontMetricsF &metrics) {
    const Measures m{metrics, size.width(), size.height(), std::ceil(metrics.height()),
                     content.view3D ? kDepth : 0};
    Layout layout;
    layout.depth = m.depth;
    layout.titleLines = titleLines(content.titleLines, m);
    const qreal titleBottom = bottomOf(layout.titleLines);
    const Rows rows = plotRows(titleBottom, m);
    // Marks stay clear of the title.
    const qreal markCeiling = titleBottom + 1;
    layout.axis = axisFor(content, m, rows, markCeiling);
    const QList<std::int64_t> ticks = layout.axis.ticks();
    const TickLabels labels = tickLabels(ticks, metrics);
    const Frame frame = frameFor(content, m, rows, markCeiling, labels.width);

    layout.plot = frame.plot;
    layout.back = backWall(frame.plot, m.depth);
    layout.left = sweep(frame.plot.bottomLeft(), frame.plot.topLeft(), m.depth);
    layout.floor = sweep(frame.plot.bottomLeft(), frame.plot.bottomRight(), m.depth);
    layout.ticks = ticksFor(layout.axis, ticks, labels, frame, m);
    layout.grid = gridLines(layout.ticks, frame.plot, m.depth);
    layout.leftAxisTitle = leftAxisTitle(content, m, frame);
    layout.leftAxisTitleAngle = content.leftAxisTitleAngle;
    layout.bars = barsFor(content, m, layout.axis, frame);
    Legend legend = legendFor(content, m, frame);
    layout.legendFrame = legend.frame;
    layout.legend = std::move(legend.items);
    return layout;
}

} // namespace chartlayout
