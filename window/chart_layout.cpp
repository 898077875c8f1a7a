// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_layout.h"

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

} // namespace

QString wholeText(std::int64_t value) {
    return QString::number(static_cast<qlonglong>(value));
}

QString shortText(std::int64_t value) {
    QString digits = wholeText(value);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    const qsizetype exponent = digits.size() - 1;
    qsizetype significant = digits.size();
    while (significant > 1 && digits.at(significant - 1) == u'0')
        --significant;
    QString text = negative ? u"-"_s : QString();
    text += digits.at(0);
    if (significant > 1)
        text += u'.' + digits.mid(1, significant - 1);
    if (exponent > 0)
        text += u'e' + QString::number(exponent);
    return text;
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

Layout layOut(const Content &content, QSizeF size, const QFontMetricsF &metrics) {
    Layout layout;
    const qreal width = size.width();
    const qreal height = size.height();
    const qreal lineHeight = std::ceil(metrics.height());
    const qreal depth = content.view3D ? kDepth : 0;
    layout.depth = depth;

    // The title lines, centred at the top.
    qreal y = kMargin;
    for (const QString &line : content.titleLines) {
        const qreal room = std::max<qreal>(width - 2 * kMargin, 0);
        layout.titleLines.append(
            {QRectF(kMargin, y, room, lineHeight), metrics.elidedText(line, Qt::ElideRight, room)});
        y += lineHeight;
    }
    const qreal titleBottom = y;
    // Marks stay clear of the title.
    const qreal markCeiling = titleBottom + 1;

    // The front plane's top and bottom: room above for the back wall and the top tick's label,
    // room below for the bars' labels.
    const qreal plotTop = std::round(titleBottom + kGap + std::max(depth, lineHeight / 2));
    const qreal plotBottom =
        std::max(plotTop, std::round(height - kMargin - lineHeight - kTickLength));
    const qreal plotHeight = plotBottom - plotTop;

    // A positive bar's mark may use the room between the plot and the title; a negative bar's
    // mark stays inside the plot, clear of the floor and the bars' labels.
    const qreal markHeight = lineHeight + 2 * kMarkPaddingY;
    const qreal markExtent = content.marksVisible ? content.markArrowLength + markHeight : 0;
    // Both sides keep the larger room, so that a total and its negative get axes that mirror
    // each other, labelled in the same form.
    const int roomAbove =
        static_cast<int>(std::ceil(markExtent + depth / 2 - (plotTop - markCeiling)));
    const int roomBelow = static_cast<int>(std::ceil(markExtent + depth + kGap));
    const int room = content.marksVisible ? std::max(roomAbove, roomBelow) : 0;

    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    for (const Point &point : content.points) {
        lowest = std::min(lowest, point.value);
        highest = std::max(highest, point.value);
    }
    const int maxIntervals = static_cast<int>(plotHeight / (lineHeight * kTickSpacingInLines));
    layout.axis =
        valueAxis(lowest, highest, static_cast<int>(plotHeight), room, room, maxIntervals);

    // One form for every tick label, whatever its sign: the full digits while the widest
    // value fits beside the plot with a sign, the short form past that.
    const QList<std::int64_t> ticks = layout.axis.ticks();
    qreal widestFull = 0;
    for (const std::int64_t tick : ticks) {
        QString text = wholeText(tick);
        if (!text.startsWith(u'-'))
            text.prepend(u'-');
        widestFull = std::max(widestFull, metrics.horizontalAdvance(text));
    }
    const bool shortForm = widestFull > metrics.horizontalAdvance(u"-8888888"_s);
    QStringList tickLabels;
    qreal labelWidth = 0;
    for (const std::int64_t tick : ticks) {
        tickLabels.append(shortForm ? shortText(tick) : wholeText(tick));
        labelWidth = std::max(labelWidth, std::ceil(metrics.horizontalAdvance(tickLabels.last())));
    }

    // Across: the axis title, the tick labels, the ticks, the plot and its depth, the legend.
    // The axis title's column is kept while it is empty, so the plot stays where it is when
    // the title comes.
    const qreal angle = content.leftAxisTitleAngle * std::numbers::pi / 180;
    const qreal titleTextWidth = std::ceil(metrics.horizontalAdvance(content.leftAxisTitle));
    // Rounded first, so that the cosine of a right angle, a hair above 0, adds no pixel.
    const qreal turnedWidth = std::round((std::abs(titleTextWidth * std::cos(angle)) +
                                          std::abs(lineHeight * std::sin(angle))) *
                                         64) /
                              64;
    const qreal axisTitleWidth = std::max(lineHeight, std::ceil(turnedWidth));
    const qreal labelsRight = kMargin + axisTitleWidth + kGap + labelWidth;
    const qreal plotLeft = labelsRight + kGap + kTickLength;
    const qreal marker = std::round(lineHeight * 0.7);
    qreal widestLegendLabel = 0;
    for (const Point &point : content.points)
        widestLegendLabel = std::max(widestLegendLabel, metrics.horizontalAdvance(point.label));
    const qreal legendWidth =
        content.legendVisible
            ? std::clamp(std::ceil(widestLegendLabel) + 2 * kLegendPadding + marker + kGap,
                         std::round(width * kLegendShare), std::round(width * kLegendMostShare))
            : 0;
    const qreal legendLeft = width - kMargin - legendWidth;
    const qreal plotRight =
        std::max(plotLeft, (content.legendVisible ? legendLeft - kGap : width - kMargin) - depth);
    const QRectF plot(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom));
    layout.plot = plot;

    layout.back = QPolygonF(plot.translated(depth, -depth));
    layout.back.removeLast(); // QPolygonF(QRectF) repeats the first corner; painting closes it
    layout.left = sweep(plot.bottomLeft(), plot.topLeft(), depth);
    layout.floor = sweep(plot.bottomLeft(), plot.bottomRight(), depth);
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const qreal tickY = std::round(valueY(layout.axis, plot, ticks[i]));
        layout.ticks.append(
            {tickY,
             {QRectF(labelsRight - labelWidth, tickY - lineHeight / 2, labelWidth, lineHeight),
              tickLabels[i]}});
        const QPointF front(plotLeft, tickY);
        layout.grid.append(QLineF(front, backOf(front, depth)));
        layout.grid.append(QLineF(backOf(front, depth), backOf(QPointF(plotRight, tickY), depth)));
    }

    // The axis title, centred beside the plot; it turns about its centre.
    const qreal titleRoom = plotHeight + depth;
    const QString axisTitle = std::abs(std::sin(angle)) > 0.5
                                  ? metrics.elidedText(content.leftAxisTitle, Qt::ElideRight,
                                                       std::max<qreal>(titleRoom, 0))
                                  : content.leftAxisTitle;
    const qreal shownTitleWidth = std::ceil(metrics.horizontalAdvance(axisTitle));
    const QPointF titleCentre(kMargin + axisTitleWidth / 2, (plotTop - depth + plotBottom) / 2);
    layout.leftAxisTitle = {QRectF(titleCentre.x() - shownTitleWidth / 2,
                                   titleCentre.y() - lineHeight / 2, shownTitleWidth, lineHeight),
                            axisTitle};
    layout.leftAxisTitleAngle = content.leftAxisTitleAngle;

    // The bars, each in its slot along the bottom axis.
    const qreal markRight = content.legendVisible ? legendLeft - kGap : width - kMargin;
    const qsizetype count = content.points.size();
    const qreal slot = count > 0 ? plot.width() / static_cast<qreal>(count) : 0;
    const qreal zeroY = std::round(valueY(layout.axis, plot, 0));
    for (qsizetype i = 0; i < count; ++i) {
        const Point &point = content.points[i];
        const qreal slotLeft = plotLeft + slot * static_cast<qreal>(i);
        const qreal barWidth = std::round(slot * kBarShare);
        const qreal barLeft = std::round(slotLeft + (slot - barWidth) / 2);
        const qreal endY = std::round(valueY(layout.axis, plot, point.value));
        Bar bar;
        bar.front = QRectF(QPointF(barLeft, std::min(endY, zeroY)),
                           QPointF(barLeft + barWidth, std::max(endY, zeroY)));
        bar.top = sweep(bar.front.topLeft(), bar.front.topRight(), depth);
        bar.side = sweep(bar.front.topRight(), bar.front.bottomRight(), depth);
        bar.color = point.color;
        // Cut short only where the slot is narrower than the label.
        bar.label = {
            QRectF(std::round(slotLeft), plotBottom + kTickLength, std::floor(slot), lineHeight),
            metrics.elidedText(point.label, Qt::ElideRight, std::floor(slot))};

        if (content.marksVisible) {
            QString text = point.label.isEmpty() ? wholeText(point.value) : point.label;
            const qreal textRoom = std::max<qreal>(markRight - kMargin - 2 * kMarkPaddingX, 0);
            text = metrics.elidedText(text, Qt::ElideRight, textRoom);
            const qreal boxWidth = std::ceil(metrics.horizontalAdvance(text)) + 2 * kMarkPaddingX;
            const bool upwards = point.value >= 0;
            // Above a bar of 0 or more, from the middle of its top face; below a negative
            // bar, from the middle of its lower end.
            const QPointF start =
                upwards ? QPointF(std::round(bar.front.center().x() + depth / 2),
                                  bar.front.top() - std::round(depth / 2))
                        : QPointF(std::round(bar.front.center().x()), bar.front.bottom());
            const qreal length = content.markArrowLength;
            QPointF tip = start + QPointF(0, upwards ? -length : length);
            const qreal boxLeft = std::clamp(std::round(tip.x() - boxWidth / 2), kMargin,
                                             std::max(kMargin, markRight - boxWidth));
            qreal boxTop = upwards ? tip.y() - markHeight : tip.y();
            // Whole inside the chart and below the title, even where the chart is too small
            // for the bar to leave its mark the room.
            boxTop = std::clamp(boxTop, markCeiling,
                                std::max(markCeiling, height - kMargin - markHeight));
            tip.setY(upwards ? std::max(tip.y(), boxTop + markHeight) : std::min(tip.y(), boxTop));
            bar.mark =
                Mark{QLineF(start, tip), {QRectF(boxLeft, boxTop, boxWidth, markHeight), text}};
        }
        layout.bars.append(bar);
    }

    // The legend: a marker in each point's colour beside its label.
    if (content.legendVisible && count > 0) {
        const qreal textRoom = std::max<qreal>(legendWidth - 2 * kLegendPadding - marker - kGap, 0);
        const qreal top = plotTop - depth;
        qreal widest = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const Point &point = content.points[i];
            const QString text = metrics.elidedText(point.label, Qt::ElideRight, textRoom);
            const qreal textWidth = std::ceil(metrics.horizontalAdvance(text));
            widest = std::max(widest, textWidth);
            const qreal itemTop = top + kLegendPadding + lineHeight * static_cast<qreal>(i);
            const qreal markerLeft = legendLeft + kLegendPadding;
            layout.legend.append(
                {QRectF(markerLeft, itemTop + std::round((lineHeight - marker) / 2), marker,
                        marker),
                 point.color,
                 {QRectF(markerLeft + marker + kGap, itemTop, textWidth, lineHeight), text}});
        }
        layout.legendFrame = QRectF(legendLeft, top, 2 * kLegendPadding + marker + kGap + widest,
                                    2 * kLegendPadding + lineHeight * static_cast<qreal>(count));
    }
    return layout;
}

} // namespace chartlayout
