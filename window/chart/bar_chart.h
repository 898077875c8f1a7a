// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart_layout.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <utility>

// A bar series: points of one bar each, with its own value, label and colour. The label names
// the bar on the bottom axis, in the legend and in its mark. Values are whole numbers, kept
// exactly.
class BarSeries final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarSeries)
    Q_PROPERTY(QColor seriesColor READ seriesColor WRITE setSeriesColor NOTIFY appearanceChanged)
    Q_PROPERTY(bool marksVisible READ marksVisible WRITE setMarksVisible NOTIFY appearanceChanged)
    Q_PROPERTY(
        int markArrowLength READ markArrowLength WRITE setMarkArrowLength NOTIFY appearanceChanged)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY pointsChanged)

public:
    explicit BarSeries(QObject *parent = nullptr);

    // The colour a point gets when it is added without one of its own.
    QColor seriesColor() const { return m_seriesColor; }
    void setSeriesColor(const QColor &color);

    // Whether each bar carries a mark: its label, or its value when it has none.
    bool marksVisible() const noexcept { return m_marksVisible; }
    void setMarksVisible(bool visible);
    // The length of the line that joins a mark to its bar, in pixels.
    int markArrowLength() const noexcept { return m_markArrowLength; }
    void setMarkArrowLength(int length);

    // Removes every point.
    void clearPoints();
    // Appends a point at X = the number of points held before it.
    void addPoint(std::int64_t value, const QString &label, const QColor &color);

    int pointCount() const { return static_cast<int>(m_points.size()); }
    // Of a point that does not exist: 0, the empty label, an invalid colour.
    Q_INVOKABLE double pointValue(int point) const;
    Q_INVOKABLE QString pointLabel(int point) const;
    Q_INVOKABLE QColor pointColor(int point) const;
    const QList<chartlayout::Point> &points() const noexcept { return m_points; }

signals:
    void pointsChanged();
    void appearanceChanged();

private:
    bool has(int point) const { return point >= 0 && point < m_points.size(); }

    QColor m_seriesColor;
    bool m_marksVisible = false;
    int m_markArrowLength = 0;
    QList<chartlayout::Point> m_points;
};

// The chart: a title of text lines, a value axis on the left with an optional title, the
// bars' labels along the bottom, a legend, and the bar series, drawn in a three-dimensional
// view on the window's button face. Its accessible description says what it shows: the title,
// then each bar's label and exact value, as a bar's tool tip does. Each text it draws is a
// static text of its own to assistive technology, where it is drawn, so that a screen reader's
// review of the window reads the chart as it is seen.
class BarChart final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarChart)
    Q_PROPERTY(QStringList titleLines READ titleLines NOTIFY contentChanged)
    Q_PROPERTY(QString leftAxisTitle READ leftAxisTitle NOTIFY contentChanged)
    Q_PROPERTY(int leftAxisTitleAngle READ leftAxisTitleAngle NOTIFY contentChanged)
    Q_PROPERTY(bool legendVisible READ legendVisible WRITE setLegendVisible NOTIFY contentChanged)
    Q_PROPERTY(bool view3D READ view3D WRITE setView3D NOTIFY contentChanged)
    // What the axes show as drawn now, and where the plot's front plane lies: for tools and
    // tests, which cannot read the drawing's texts back.
    Q_PROPERTY(QStringList leftAxisLabels READ leftAxisLabels)
    Q_PROPERTY(QStringList bottomAxisLabels READ bottomAxisLabels)
    Q_PROPERTY(QStringList legendLabels READ legendLabels)
    Q_PROPERTY(QRect plotArea READ plotArea)

public:
    explicit BarChart(QWidget *parent = nullptr);
    ~BarChart() override;

    // While one lives, the chart's changes are told once, as it goes: its description, its
    // repaint and contentChanged(). Charting a month changes the points, the title and the axis;
    // a screen reader told of each step would hear a flood of events.
    class Changes final {
        Q_DISABLE_COPY_MOVE(Changes)

    public:
        explicit Changes(BarChart *chart)
            : m_chart(chart) {
            ++m_chart->m_changesOpen;
        }
        ~Changes() {
            if (--m_chart->m_changesOpen == 0 && std::exchange(m_chart->m_changedMeanwhile, false))
                m_chart->contentWasChanged();
        }

    private:
        BarChart *m_chart;
    };

    BarSeries *series() const { return m_series; }

    QStringList titleLines() const { return m_titleLines; }
    void clearTitle();
    void appendTitleLine(const QString &line);

    // The caption of the vertical axis, turned by the angle in degrees (90: reading upwards).
    QString leftAxisTitle() const { return m_leftAxisTitle; }
    int leftAxisTitleAngle() const { return m_leftAxisTitleAngle; }
    void setLeftAxisTitle(int angle, const QString &caption);

    bool legendVisible() const noexcept { return m_legendVisible; }
    void setLegendVisible(bool visible);
    bool view3D() const noexcept { return m_view3D; }
    void setView3D(bool view3D);

    QStringList leftAxisLabels() const;
    QStringList bottomAxisLabels() const;
    QStringList legendLabels() const;
    QRect plotArea() const;
    // Every text drawn, in reading order (the title, the axis's title and numbers, the bars'
    // labels and marks, the legend), each in the box it is drawn in, turned as drawn.
    QList<chartlayout::Text> drawnTexts() const;

signals:
    void contentChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const chartlayout::Layout &chartLayout() const;
    void contentWasChanged();

    BarSeries *m_series;
    QStringList m_titleLines;
    QString m_leftAxisTitle;
    int m_leftAxisTitleAngle = 0;
    bool m_legendVisible = true;
    bool m_view3D = true;
    // Made anew on first use after anything it depends on changed.
    mutable std::optional<chartlayout::Layout> m_layout;
    int m_changesOpen = 0;           // Changes alive
    bool m_changedMeanwhile = false; // changed while one lived
};
