// SPDX-License-Identifier: GPL-3.0-or-later
#include "bar_chart.h"

#include "chart_depth.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBrush>
#include <QChart>
#include <QEvent>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLocale>
#include <QPainterPath>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The key under which each added item records its Part.
constexpr int kPartKey = 0;

// Above Qt Charts' plot area background, below its axes and series; the grid under the
// walls' edges, which its outermost lines meet.
constexpr qreal kGridZ = 0.4;
constexpr qreal kWallZ = 0.5;
// Above the series, so that the faces' outlines draw over the front face's border.
constexpr qreal kBarFaceZ = 4.5;
// Above the legend and everything else Qt Charts draws.
constexpr qreal kMarkZ = 10;

// Values are whole totals: they read best without a decimal part.
QString valueText(double value) {
    constexpr double kExactLimit = 9007199254740992.0; // 2^53: every integer below is exact
    if (std::trunc(value) == value && std::abs(value) < kExactLimit)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Qt Charts reads the chart's texts as rich text; these are plain text.
QString asMarkup(const QString &plain) {
    return plain.toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

// Above a shown bar the view keeps room for the bar's mark.
constexpr double kRoomForMarks = 1.6;

const QColor kWallLine(96, 96, 96);
const QColor kFloorColor(216, 216, 216);
const QColor kGridColor(200, 200, 200);
// Light against a dark bar and dark against the light walls, so the depth shows on any bar.
const QColor kBarOutline(150, 150, 150);
const QColor kMarkColor(255, 255, 225);

} // namespace

BarSeries::BarSeries(QObject *parent)
    : QBarSeries(parent) {}

void BarSeries::setMarksVisible(bool visible) {
    if (visible == m_marksVisible)
        return;
    m_marksVisible = visible;
    emit marksVisibleChanged();
}

void BarSeries::clearPoints() {
    clear();
    m_labels.clear();
    emit pointsChanged();
}

void BarSeries::addPoint(double value, const QString &label, const QColor &color) {
    auto *set = new QBarSet(label.toHtmlEscaped(), this);
    set->append(value);
    set->setColor(color.isValid() ? color : m_seriesColor);
    set->setBorderColor(Qt::black);
    m_labels.append(label);
    append(set);
    emit pointsChanged();
}

int BarSeries::pointCount() const {
    return count();
}

double BarSeries::pointValue(int point) const {
    return barSets().at(point)->at(0);
}

QString BarSeries::pointLabel(int point) const {
    return m_labels.at(point);
}

QColor BarSeries::pointColor(int point) const {
    return barSets().at(point)->color();
}

QString BarSeries::pointMarkText(int point) const {
    const QString label = pointLabel(point);
    return label.isEmpty() ? valueText(pointValue(point)) : label;
}

BarChart::BarChart(QWidget *parent)
    : QChartView(parent)
    , m_series(new BarSeries(this))
    , m_categories(new QBarCategoryAxis(this))
    , m_values(new QValueAxis(this)) {
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::NoFocus);

    QChart *c = chart();
    c->setBackgroundRoundness(0);
    c->setBackgroundBrush(palette().window());
    c->setMargins(QMargins(2, 2, 2, 2));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignRight);
    c->addSeries(m_series);
    c->addAxis(m_categories, Qt::AlignBottom);
    c->addAxis(m_values, Qt::AlignLeft);
    m_series->attachAxis(m_categories);
    m_series->attachAxis(m_values);
    m_series->setBarWidth(0.7);
    // The bar's mark and the legend name the bar: at this size the category label would
    // only be cut short, and Qt Charts leaves the last one standing once no bar is left.
    m_categories->setLabelsVisible(false);
    // The grid is drawn on the back wall instead, where a three-dimensional view has it.
    m_values->setGridLineVisible(false);
    m_categories->setGridLineVisible(false);

    m_backWall = addPart<QGraphicsPolygonItem>(Part::BackWall);
    m_backWall->setBrush(QBrush(Qt::white, Qt::NoBrush));
    m_backWall->setPen(QPen(kWallLine, 0));
    m_leftWall = addPart<QGraphicsPolygonItem>(Part::LeftWall);
    m_floor = addPart<QGraphicsPolygonItem>(Part::Floor);
    for (QGraphicsPolygonItem *wall : {m_leftWall, m_floor}) {
        wall->setBrush(kFloorColor);
        wall->setPen(QPen(kWallLine, 0));
    }
    m_grid = addPart<QGraphicsPathItem>(Part::Grid);
    m_grid->setPen(QPen(kGridColor, 0));
    m_grid->setZValue(kGridZ);
    for (QGraphicsPolygonItem *wall : {m_backWall, m_leftWall, m_floor})
        wall->setZValue(kWallZ);

    connect(m_series, &BarSeries::pointsChanged, this, &BarChart::updateAxes);
    connect(m_series, &BarSeries::pointsChanged, this, &BarChart::placeDepth);
    connect(m_series, &BarSeries::pointsChanged, this, &BarChart::updateDescription);
    connect(m_series, &BarSeries::marksVisibleChanged, this, &BarChart::placeBars);
    connect(c, &QChart::plotAreaChanged, this, &BarChart::placeDepth);
    connect(m_values, &QValueAxis::rangeChanged, this, &BarChart::placeDepth);
    applyFont();
    updateAxes();
    placeDepth();
    updateDescription();
}

BarChart::~BarChart() = default;

std::optional<BarChart::Part> BarChart::partOf(const QGraphicsItem *item) {
    const QVariant part = item->data(kPartKey);
    if (!part.isValid())
        return std::nullopt;
    return static_cast<Part>(part.toInt());
}

template <typename Item, typename... Args> Item *BarChart::addPart(Part part, Args &&...args) {
    auto *item = new Item(std::forward<Args>(args)..., chart());
    item->setData(kPartKey, static_cast<int>(part));
    return item;
}

void BarChart::changeEvent(QEvent *event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyFont();
}

// Qt Charts' theme brings fonts of its own, too large for a chart this small: the chart
// takes the window's font instead, the title a little larger.
void BarChart::applyFont() {
    QFont titleFont = font();
    if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(titleFont.pixelSize() + 1);
    else
        titleFont.setPointSizeF(titleFont.pointSizeF() + 1);
    chart()->setTitleFont(titleFont);
    chart()->legend()->setFont(font());
    QFont axisTitleFont = font();
    axisTitleFont.setBold(true);
    m_values->setTitleFont(axisTitleFont);
    for (QAbstractAxis *axis : std::initializer_list<QAbstractAxis *>{m_values, m_categories})
        axis->setLabelsFont(font());
    placeBars();
}

void BarChart::clearTitle() {
    m_titleLines.clear();
    chart()->setTitle(QString());
    updateDescription();
}

void BarChart::appendTitleLine(const QString &line) {
    m_titleLines.append(line);
    chart()->setTitle(asMarkup(m_titleLines.join(u'\n')));
    updateDescription();
}

void BarChart::setLeftAxisTitle(int angle, const QString &caption) {
    // A left axis title in Qt Charts always reads upwards, which is the only angle used.
    m_leftAxisTitleAngle = angle;
    m_leftAxisTitle = caption;
    m_values->setTitleText(asMarkup(caption));
}

QRectF BarChart::barRect(int point) const {
    // Every point is a bar set of one value, so all bars share category 0 and split its
    // width between them, as Qt Charts lays them out.
    const qreal width = m_series->barWidth();
    const qreal count = m_series->pointCount();
    const qreal left = -width / 2 + point / count * width;
    const qreal right = -width / 2 + (point + 1) / count * width;
    const QPointF top =
        chart()->mapToPosition(QPointF(left, m_series->pointValue(point)), m_series);
    const QPointF bottom = chart()->mapToPosition(QPointF(right, 0), m_series);
    return QRectF(top, bottom).normalized();
}

void BarChart::updateAxes() {
    QStringList labels;
    double low = 0;
    double high = 0;
    for (int i = 0; i < m_series->pointCount(); ++i) {
        labels.append(m_series->pointLabel(i).toHtmlEscaped());
        low = std::min(low, m_series->pointValue(i));
        high = std::max(high, m_series->pointValue(i));
    }
    m_categories->setCategories(labels);
    high *= kRoomForMarks;
    if (low == high)
        high = low + 10;
    m_values->setRange(low, high);
    m_values->applyNiceNumbers();
    // Whole numbers while they fit beside the plot; past seven digits a short exponent form,
    // so that a very large total still leaves the chart room for its bar.
    constexpr double kWidestWholeLabel = 1e7;
    const bool wide =
        std::max(std::abs(m_values->min()), std::abs(m_values->max())) >= kWidestWholeLabel;
    m_values->setLabelFormat(wide ? u"%.2g"_s : u"%.0f"_s);
}

void BarChart::placeDepth() {
    placeWalls();
    placeBars();
}

void BarChart::placeWalls() {
    const QRectF plot = chart()->plotArea();
    QList<qreal> gridYs;
    const int ticks = m_values->tickCount();
    for (int i = 0; i < ticks && ticks > 1; ++i) {
        const double value =
            m_values->min() + (m_values->max() - m_values->min()) * i / (ticks - 1);
        gridYs.append(chart()->mapToPosition(QPointF(0, value), m_series).y());
    }
    const chartdepth::Walls walls = chartdepth::walls(plot, kDepth, gridYs);
    m_backWall->setPolygon(walls.back);
    m_leftWall->setPolygon(walls.left);
    m_floor->setPolygon(walls.floor);
    QPainterPath grid;
    for (const QLineF &line : walls.grid) {
        grid.moveTo(line.p1());
        grid.lineTo(line.p2());
    }
    m_grid->setPath(grid);
}

void BarChart::placeBars() {
    qDeleteAll(m_barItems);
    m_barItems.clear();
    if (chart()->plotArea().isEmpty())
        return;
    for (int i = 0; i < m_series->pointCount(); ++i) {
        const QRectF front = barRect(i);
        const chartdepth::BarFaces faces = chartdepth::barFaces(front, kDepth);
        const QColor color = m_series->pointColor(i);
        auto *top = addPart<QGraphicsPolygonItem>(Part::BarTop, faces.top);
        auto *side = addPart<QGraphicsPolygonItem>(Part::BarSide, faces.side);
        top->setBrush(color.lighter(115));
        side->setBrush(color.darker(130));
        for (QGraphicsPolygonItem *face : {top, side}) {
            face->setPen(QPen(kBarOutline, 0));
            face->setZValue(kBarFaceZ);
            m_barItems.push_back(face);
        }
        if (!m_series->marksVisible())
            continue;
        auto *box = addPart<QGraphicsRectItem>(Part::MarkBox);
        auto *text = new QGraphicsSimpleTextItem(m_series->pointMarkText(i), box);
        text->setFont(m_categories->labelsFont());
        constexpr qreal kPadding = 2;
        const QRectF textRect = text->boundingRect();
        const chartdepth::Mark mark =
            chartdepth::mark(front, kDepth, BarSeries::kMarkArrowLength,
                             textRect.size() + QSizeF(2 * kPadding, 2 * kPadding));
        box->setRect(mark.box);
        box->setBrush(kMarkColor);
        box->setPen(QPen(Qt::black, 0));
        text->setPos(mark.box.topLeft() + QPointF(kPadding, kPadding) - textRect.topLeft());
        auto *arrow = addPart<QGraphicsLineItem>(Part::MarkArrow, mark.arrow);
        arrow->setPen(QPen(Qt::black, 0));
        for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{box, arrow}) {
            item->setZValue(kMarkZ);
            m_barItems.push_back(item);
        }
    }
}

void BarChart::updateDescription() {
    QString description = m_titleLines.join(u' ');
    QStringList bars;
    for (int i = 0; i < m_series->pointCount(); ++i)
        bars.append(m_series->pointLabel(i) + u' ' + valueText(m_series->pointValue(i)));
    if (!bars.isEmpty())
        description += u": "_s + bars.join(u", "_s);
    setAccessibleDescription(description);
}
