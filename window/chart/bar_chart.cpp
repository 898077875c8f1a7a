// SPDX-License-Identifier: GPL-3.0-or-later
#include "bar_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

// The texts of laid-out items, in order, as they are drawn.
template <typename Items> QStringList labelTexts(const Items &items) {
    QStringList texts;
    for (const auto &item : items)
        texts.append(item.label.text);
    return texts;
}

// The colour `share` of the way from `from` to `to`.
QColor mix(const QColor &from, const QColor &to, qreal share) {
    const auto blend = [share](float a, float b) {
        return a + (b - a) * static_cast<float>(share);
    };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(blend(a.redF(), b.redF()), blend(a.greenF(), b.greenF()),
                            blend(a.blueF(), b.blueF()));
}

// A bar's depth faces, shaded from its own colour so that they read on any panel: the top lit,
// the side in shadow, or for a dark bar, where no shadow shows, lit less than the top.
QColor topFace(const QColor &color) {
    return mix(color, Qt::white, 0.45);
}

QColor sideFace(const QColor &color) {
    return color.lightness() < 96 ? mix(color, Qt::white, 0.28) : mix(color, Qt::black, 0.3);
}

// A text the chart draws, to assistive technology: its text as its name, where it is drawn.
class ChartTextAccessible final : public QAccessibleInterface {
public:
    ChartTextAccessible(BarChart *chart, int index)
        : m_chart(chart)
        , m_index(index) {}

    bool isValid() const override { return m_chart && m_index < m_chart->drawnTexts().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        return m_chart ? m_chart->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(m_chart.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? drawn().text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        const QRect box = drawn().box.toAlignedRect();
        return box.isEmpty() || !m_chart ? QRect()
                                         : box.translated(m_chart->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    // Each text labels the chart. A screen reader then reads it as the chart's, and not as a
    // text of the group the chart is in, which it would say each time the focus comes into the
    // group.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        QAccessibleInterface *chart = parent();
        if (!chart || !(match & QAccessible::Labelled))
            return {};
        return {{chart, QAccessible::Labelled}};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !isValid() || !m_chart->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    chartlayout::Text drawn() const {
        if (!m_chart)
            return {};
        return m_chart->drawnTexts().value(m_index);
    }

    QPointer<BarChart> m_chart;
    int m_index;
};

// The chart to assistive technology: a chart, described by what it shows, holding its texts.
class BarChartAccessible final : public QAccessibleWidget {
public:
    explicit BarChartAccessible(BarChart *chart)
        : QAccessibleWidget(chart, QAccessible::Chart) {}

    // The texts go with the chart, by their ids: when the application ends, Qt may have
    // deleted them first.
    ~BarChartAccessible() override {
        for (const QAccessible::Id text : std::as_const(m_texts))
            QAccessible::deleteAccessibleInterface(text);
    }

    int childCount() const override { return static_cast<int>(chart()->drawnTexts().size()); }

    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Made the first time each place is asked for; a place stays its object, whatever it
        // reads.
        while (m_texts.size() <= index) {
            auto *text = new ChartTextAccessible(chart(), static_cast<int>(m_texts.size()));
            m_texts.append(QAccessible::registerAccessibleInterface(text));
        }
        return QAccessible::accessibleInterface(m_texts.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        const qsizetype index =
            child
                ? m_texts.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child)))
                : -1;
        return index < childCount() ? static_cast<int>(index) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *text = child(i); text && text->rect().contains(x, y))
                return text;
        return nullptr;
    }

private:
    BarChart *chart() const { return static_cast<BarChart *>(widget()); }

    mutable QList<QAccessible::Id> m_texts;
};

QAccessibleInterface *barChartAccessibleFactory(const QString &className, QObject *object) {
    if (object && object->isWidgetType() && className == u"BarChart"_s)
        return new BarChartAccessible(static_cast<BarChart *>(object));
    return nullptr;
}

} // namespace

BarSeries::BarSeries(QObject *parent)
    : QObject(parent) {}

void BarSeries::setSeriesColor(const QColor &color) {
    if (color == m_seriesColor)
        return;
    m_seriesColor = color;
    emit appearanceChanged();
}

void BarSeries::setMarksVisible(bool visible) {
    if (visible == m_marksVisible)
        return;
    m_marksVisible = visible;
    emit appearanceChanged();
}

void BarSeries::setMarkArrowLength(int length) {
    if (length == m_markArrowLength)
        return;
    m_markArrowLength = length;
    emit appearanceChanged();
}

void BarSeries::clearPoints() {
    m_points.clear();
    emit pointsChanged();
}

void BarSeries::addPoint(std::int64_t value, const QString &label, const QColor &color) {
    m_points.append({value, label, color.isValid() ? color : m_seriesColor});
    emit pointsChanged();
}

double BarSeries::pointValue(int point) const {
    return has(point) ? static_cast<double>(m_points[point].value) : 0;
}

QString BarSeries::pointLabel(int point) const {
    return has(point) ? m_points[point].label : QString();
}

QColor BarSeries::pointColor(int point) const {
    return has(point) ? m_points[point].color : QColor();
}

BarChart::BarChart(QWidget *parent)
    : QWidget(parent)
    , m_series(new BarSeries(this)) {
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(barChartAccessibleFactory);
        return true;
    }();
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted, the panel first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_series, &BarSeries::pointsChanged, this, &BarChart::contentWasChanged);
    connect(m_series, &BarSeries::appearanceChanged, this, &BarChart::contentWasChanged);
    contentWasChanged();
}

BarChart::~BarChart() = default;

void BarChart::clearTitle() {
    m_titleLines.clear();
    contentWasChanged();
}

void BarChart::appendTitleLine(const QString &line) {
    m_titleLines.append(line);
    contentWasChanged();
}

void BarChart::setLeftAxisTitle(int angle, const QString &caption) {
    m_leftAxisTitleAngle = angle;
    m_leftAxisTitle = caption;
    contentWasChanged();
}

void BarChart::setLegendVisible(bool visible) {
    if (visible == m_legendVisible)
        return;
    m_legendVisible = visible;
    contentWasChanged();
}

void BarChart::setView3D(bool view3D) {
    if (view3D == m_view3D)
        return;
    m_view3D = view3D;
    contentWasChanged();
}

QStringList BarChart::leftAxisLabels() const {
    return labelTexts(chartLayout().ticks);
}

QStringList BarChart::bottomAxisLabels() const {
    return labelTexts(chartLayout().bars);
}

QStringList BarChart::legendLabels() const {
    return labelTexts(chartLayout().legend);
}

QRect BarChart::plotArea() const {
    return chartLayout().plot.toRect();
}

QList<chartlayout::Text> BarChart::drawnTexts() const {
    const chartlayout::Layout &layout = chartLayout();
    QList<chartlayout::Text> texts;
    const auto add = [&texts](const chartlayout::Text &text) {
        if (!text.text.isEmpty())
            texts.append(text);
    };
    for (const chartlayout::Text &line : layout.titleLines)
        add(line);
    if (!layout.leftAxisTitle.text.isEmpty()) {
        // Turned by a quarter, the box stands the other way round about its centre.
        chartlayout::Text title = layout.leftAxisTitle;
        if (layout.leftAxisTitleAngle % 180 != 0) {
            const QPointF centre = title.box.center();
            title.box.setSize(title.box.size().transposed());
            title.box.moveCenter(centre);
        }
        add(title);
    }
    // The axis's numbers from the top down, as they are read.
    for (auto tick = layout.ticks.crbegin(); tick != layout.ticks.crend(); ++tick)
        add(tick->label);
    for (const chartlayout::Bar &bar : layout.bars) {
        add(bar.label);
        if (bar.mark)
            add(bar.mark->box);
    }
    for (const chartlayout::LegendItem &item : layout.legend)
        add(item.label);
    return texts;
}

bool BarChart::event(QEvent *event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // A bar's exact value, wherever the bar is drawn: its faces, its mark, its label.
    const auto *help = static_cast<QHelpEvent *>(event);
    const chartlayout::Layout &layout = chartLayout();
    const QList<chartlayout::Point> &points = m_series->points();
    for (qsizetype i = 0; i < layout.bars.size() && i < points.size(); ++i) {
        const chartlayout::Bar &bar = layout.bars[i];
        QRectF drawn = bar.front.united(bar.top.boundingRect()).united(bar.side.boundingRect());
        if (bar.mark)
            drawn = drawn.united(bar.mark->box.box);
        for (const QRectF &part : {drawn, bar.label.box}) {
            if (!part.toAlignedRect().contains(help->pos()))
                continue;
            const chartlayout::Point &point = points[i];
            const QString value = chartlayout::wholeText(point.value);
            QToolTip::showText(help->globalPos(),
                               point.label.isEmpty() ? value : point.label + u": "_s + value, this,
                               part.toAlignedRect());
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void BarChart::contentWasChanged() {
    m_layout.reset();
    if (m_changesOpen > 0) {
        m_changedMeanwhile = true;
        return;
    }
    QString description = m_titleLines.join(u' ');
    QStringList bars;
    for (const chartlayout::Point &point : m_series->points())
        bars.append(point.label + u' ' + chartlayout::wholeText(point.value));
    if (!bars.isEmpty())
        description += u": "_s + bars.join(u", "_s);
    if (description != accessibleDescription())
        setAccessibleDescription(description);
    // The texts it holds are read as they are asked for, each from its place in the list, so a
    // screen reader reviewing the chart reads what it draws now. They are not told one by one
    // as they change: an event for each text, with a few months charted in a row, makes Orca
    // take the events for a flood and drop the announcements that come with them.
    update();
    emit contentChanged();
}

const chartlayout::Layout &BarChart::chartLayout() const {
    if (!m_layout) {
        const chartlayout::Content content{m_titleLines,
                                           m_leftAxisTitle,
                                           m_leftAxisTitleAngle,
                                           m_legendVisible,
                                           m_view3D,
                                           m_series->points(),
                                           m_series->marksVisible(),
                                           m_series->markArrowLength()};
        m_layout = chartlayout::layOut(content, size(), QFontMetricsF(font(), this));
    }
    return *m_layout;
}

void BarChart::resizeEvent(QResizeEvent *event) {
    m_layout.reset();
    QWidget::resizeEvent(event);
}

void BarChart::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_layout.reset();
}

void BarChart::paintEvent(QPaintEvent *) {
    const chartlayout::Layout &layout = chartLayout();
    const QPalette &colors = palette();
    const QColor panel = colors.color(QPalette::Button);
    const QColor text = colors.color(QPalette::WindowText);
    // The chart's lines take the text's colour, paler towards the panel, so they show on any
    // panel, light or dark.
    const QColor edge = mix(text, panel, 0.45);
    const QColor grid = mix(text, panel, 0.75);
    const QColor wall = mix(text, panel, 0.88);
    const QColor barEdge = mix(text, panel, 0.5);

    QPainter painter(this);
    painter.setFont(font());
    painter.fillRect(rect(), panel);

    // The left wall and the floor; the back wall's brush is clear, so the panel shows through.
    painter.setPen(Qt::NoPen);
    painter.setBrush(wall);
    painter.drawPolygon(layout.left);
    painter.drawPolygon(layout.floor);
    painter.setPen(QPen(grid, 1));
    for (const QLineF &line : layout.grid)
        painter.drawLine(line);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF *face : {&layout.back, &layout.left, &layout.floor})
        painter.drawPolygon(*face);

    // The value axis: ticks on the plot's left edge, their labels beside them.
    for (const chartlayout::Tick &tick : layout.ticks) {
        painter.setPen(QPen(edge, 1));
        painter.drawLine(QLineF(layout.plot.left() - 3, tick.y, layout.plot.left(), tick.y));
        painter.setPen(text);
        painter.drawText(tick.label.box, Qt::AlignRight | Qt::AlignVCenter, tick.label.text);
    }

    for (const chartlayout::Bar &bar : layout.bars) {
        painter.setPen(QPen(barEdge, 1));
        painter.setBrush(bar.color);
        painter.drawRect(bar.front);
        painter.setBrush(topFace(bar.color));
        painter.drawPolygon(bar.top);
        painter.setBrush(sideFace(bar.color));
        painter.drawPolygon(bar.side);
        painter.setPen(text);
        painter.drawText(bar.label.box, Qt::AlignHCenter | Qt::AlignTop, bar.label.text);
    }

    if (layout.legendFrame) {
        painter.setPen(QPen(mix(colors.color(QPalette::Text), colors.color(QPalette::Base), 0.3)));
        painter.setBrush(colors.base());
        painter.drawRect(*layout.legendFrame);
        for (const chartlayout::LegendItem &item : layout.legend) {
            painter.setPen(QPen(barEdge, 1));
            painter.setBrush(item.color);
            painter.drawRect(item.marker);
            painter.setPen(colors.color(QPalette::Text));
            painter.drawText(item.label.box, Qt::AlignLeft | Qt::AlignVCenter, item.label.text);
        }
    }

    painter.setPen(text);
    for (const chartlayout::Text &line : layout.titleLines)
        painter.drawText(line.box, Qt::AlignHCenter | Qt::AlignTop, line.text);
    if (!layout.leftAxisTitle.text.isEmpty()) {
        const QRectF box = layout.leftAxisTitle.box;
        painter.save();
        painter.translate(box.center());
        painter.rotate(-layout.leftAxisTitleAngle);
        painter.drawText(box.translated(-box.center()), Qt::AlignCenter, layout.leftAxisTitle.text);
        painter.restore();
    }

    // The marks last, over everything they may reach.
    for (const chartlayout::Bar &bar : layout.bars) {
        if (!bar.mark)
            continue;
        painter.setPen(QPen(text, 1));
        painter.drawLine(bar.mark->arrow);
        painter.setPen(QPen(colors.color(QPalette::ToolTipText), 1));
        painter.setBrush(colors.toolTipBase());
        painter.drawRect(bar.mark->box.box);
        painter.drawText(bar.mark->box.box, Qt::AlignCenter, bar.mark->box.text);
    }
}
