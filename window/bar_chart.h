// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBarSeries>
#include <QChartView>
#include <QColor>
#include <QStringList>

class QBarCategoryAxis;
class QValueAxis;

// A bar series that holds points: one bar each, with its own value, label and colour. The
// label names the bar on the category axis and in the legend.
class BarSeries final : public QBarSeries {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarSeries)

public:
    static constexpr int kMarkArrowLength = 20;

    explicit BarSeries(QObject *parent = nullptr);

    // The colour a point gets when it is added without one of its own.
    QColor seriesColor() const { return m_seriesColor; }
    void setSeriesColor(const QColor &color) { m_seriesColor = color; }

    // Removes every point.
    void clearPoints();
    // Appends a point at X = the number of points held before it.
    void addPoint(double value, const QString &label, const QColor &color);

    int pointCount() const;
    double pointValue(int point) const;
    QString pointLabel(int point) const;
    QColor pointColor(int point) const;

signals:
    void pointsChanged();

private:
    QColor m_seriesColor;
};

// The chart: a title of text lines, a category axis along the bottom, a value axis on the
// left with an optional title, a legend, and the bar series.
class BarChart final : public QChartView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarChart)

public:
    explicit BarChart(QWidget *parent = nullptr);

    BarSeries *series() const { return m_series; }

    QStringList titleLines() const { return m_titleLines; }
    void clearTitle();
    void appendTitleLine(const QString &line);

    // The caption of the vertical axis; it reads upwards (angle 90).
    QString leftAxisTitle() const;
    int leftAxisTitleAngle() const { return m_leftAxisTitleAngle; }
    void setLeftAxisTitle(int angle, const QString &caption);

private:
    void updateAxes();

    BarSeries *m_series;
    QBarCategoryAxis *m_categories;
    QValueAxis *m_values;
    QStringList m_titleLines;
    int m_leftAxisTitleAngle = 0;
};
