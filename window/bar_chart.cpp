// SPDX-License-Identifier: GPL-3.0-or-later
#include "bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

BarSeries::BarSeries(QObject *parent)
    : QBarSeries(parent) {}

void BarSeries::clearPoints() {
    clear();
    emit pointsChanged();
}

void BarSeries::addPoint(double value, const QString &label, const QColor &color) {
    auto *set = new QBarSet(label, this);
    set->append(value);
    set->setColor(color.isValid() ? color : m_seriesColor);
    set->setBorderColor(Qt::black);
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
    return barSets().at(point)->label();
}

QColor BarSeries::pointColor(int point) const {
    return barSets().at(point)->color();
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
    c->setMargins(QMargins(4, 4, 4, 4));
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignRight);
    c->addSeries(m_series);
    c->addAxis(m_categories, Qt::AlignBottom);
    c->addAxis(m_values, Qt::AlignLeft);
    m_series->attachAxis(m_categories);
    m_series->attachAxis(m_values);
    m_values->setLabelFormat(u"%.0f"_s);
    connect(m_series, &BarSeries::pointsChanged, this, &BarChart::updateAxes);
    updateAxes();
}

void BarChart::clearTitle() {
    m_titleLines.clear();
    chart()->setTitle(QString());
}

void BarChart::appendTitleLine(const QString &line) {
    m_titleLines.append(line);
    chart()->setTitle(m_titleLines.join(u'\n').toHtmlEscaped().replace(u'\n', u"<br>"_s));
}

QString BarChart::leftAxisTitle() const {
    return m_values->titleText();
}

void BarChart::setLeftAxisTitle(int angle, const QString &caption) {
    // A left axis title in Qt Charts always reads upwards, which is the only angle used.
    m_leftAxisTitleAngle = angle;
    m_values->setTitleText(caption.toHtmlEscaped());
}

void BarChart::updateAxes() {
    QStringList labels;
    double low = 0;
    double high = 0;
    for (int i = 0; i < m_series->pointCount(); ++i) {
        labels.append(m_series->pointLabel(i));
        low = std::min(low, m_series->pointValue(i));
        high = std::max(high, m_series->pointValue(i));
    }
    m_categories->setCategories(labels);
    if (low == high)
        high = low + 10;
    m_values->setRange(low, high);
    m_values->applyNiceNumbers();
}
