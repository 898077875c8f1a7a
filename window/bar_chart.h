// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBarSeries>
#include <QChartView>
#include <QColor>
#include <QStringList>

#include <optional>
#include <vector>

class QBarCategoryAxis;
class QGraphicsItem;
class QGraphicsPathItem;
class QGraphicsPolygonItem;
class QValueAxis;

// A bar series that holds points: one bar each, with its own value, label and colour. The
// label names the bar on the category axis, in the legend and in its mark.
class BarSeries final : public QBarSeries {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarSeries)

public:
    static constexpr int kMarkArrowLength = 20;

    explicit BarSeries(QObject *parent = nullptr);

    // The colour a point gets when it is added without one of its own.
    QColor seriesColor() const { return m_seriesColor; }
    void setSeriesColor(const QColor &color) { m_seriesColor = color; }

    // Whether each bar carries a mark above it: its label, or its value when it has none.
    bool marksVisible() const noexcept { return m_marksVisible; }
    void setMarksVisible(bool visible);

    // Removes every point.
    void clearPoints();
    // Appends a point at X = the number of points held before it.
    void addPoint(double value, const QString &label, const QColor &color);

    int pointCount() const;
    double pointValue(int point) const;
    QString pointLabel(int point) const;
    QColor pointColor(int point) const;
    // What the point's mark shows.
    QString pointMarkText(int point) const;

signals:
    void pointsChanged();
    void marksVisibleChanged();

private:
    QColor m_seriesColor;
    // The labels as given: Qt Charts reads a bar set's label as markup, so the sets hold them
    // escaped.
    QStringList m_labels;
    bool m_marksVisible = false;
};

// The chart: a title of text lines, a category axis along the bottom, a value axis on the
// left with an optional title, a legend, and the bar series, drawn in a three-dimensional
// view. Its accessible description says what it shows: the title, then each bar's label and
// value.
class BarChart final : public QChartView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarChart)

public:
    // How far the back of the view lies behind its front, in pixels up and to the right.
    static constexpr qreal kDepth = 8;

    // The items the chart adds to its scene for the view's depth and for the bars' marks.
    enum class Part { BackWall, LeftWall, Floor, Grid, BarTop, BarSide, MarkArrow, MarkBox };
    static std::optional<Part> partOf(const QGraphicsItem *item);

    explicit BarChart(QWidget *parent = nullptr);
    ~BarChart() override;

    BarSeries *series() const { return m_series; }

    QStringList titleLines() const { return m_titleLines; }
    void clearTitle();
    void appendTitleLine(const QString &line);

    // The caption of the vertical axis; it reads upwards (angle 90).
    QString leftAxisTitle() const { return m_leftAxisTitle; }
    int leftAxisTitleAngle() const { return m_leftAxisTitleAngle; }
    void setLeftAxisTitle(int angle, const QString &caption);

    // Where Qt Charts draws the front face of a point's bar, in chart coordinates.
    QRectF barRect(int point) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyFont();
    void updateAxes();
    void placeDepth();
    void placeWalls();
    void placeBars();
    void updateDescription();
    template <typename Item, typename... Args> Item *addPart(Part part, Args &&...args);

    BarSeries *m_series;
    QBarCategoryAxis *m_categories;
    QValueAxis *m_values;
    QStringList m_titleLines;
    QString m_leftAxisTitle;
    int m_leftAxisTitleAngle = 0;

    QGraphicsPolygonItem *m_backWall;
    QGraphicsPolygonItem *m_leftWall;
    QGraphicsPolygonItem *m_floor;
    QGraphicsPathItem *m_grid;
    // The depth faces and marks of the bars shown now; made anew whenever the bars move.
    std::vector<QGraphicsItem *> m_barItems;
};
