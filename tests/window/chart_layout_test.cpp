// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's arithmetic: the value axis's round ranges, its labels, and where the layout puts
// the bar, its mark and its label at the chart's designed size.
#include "bar_chart.h"
#include "chart_layout.h"
#include "designed_font.h"
#include "window_test_support.h"

#include <QFontMetricsF>
#include <QTest>

#include <cstdint>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using chartlayout::ValueAxis;

namespace {

// Checks the chart's layout arithmetic: whole numbers written as text, the value axis with its
// steps and ticks, and the rectangles of bar, mark and legend. Three of the checks are
// table-driven: a slot ending in _data fills rows, and Qt Test runs the slot of the same name once
// for each row. The layout checks build a one-point chart with barOf(), lay it out at
// kDesignedSize with the shared font metrics, and mostly compare the rectangles with each other
// instead of with fixed coordinates. Several values lie past 2^53 or at the ends of the 64-bit
// range, where a detour through double would show as a wrong digit.
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
const QSizeF kDesignedSize(280, 185);

// The arrow length of 20 set here is what barMarkAndLabelFitTheDesignedSize() expects back from
// the layout, so the two change together. The label may be empty: the mark then shows the value.
chartlayout::Content barOf(std::int64_t value, const QString &label) {
    chartlayout::Content content;
    content.titleLines = {u"Grafik Total Jumlah Penjualan"_s};
    content.leftAxisTitle = u"Jumlah"_s;
    content.leftAxisTitleAngle = 90;
    content.points = {{value, label, Qt::black}};
    content.marksVisible = true;
    content.markArrowLength = 20;
    return content;
}

} // namespace

class ChartLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void writesWholeValuesExactly_data();
    void writesWholeValuesExactly();
    void roundsTheAxisToWholeSteps_data();
    void roundsTheAxisToWholeSteps();
    void ticksAreTheStepsMultiplesOnTheAxis();
    void barMarkAndLabelFitTheDesignedSize_data();
    void barMarkAndLabelFitTheDesignedSize();
    void markShowsTheExactValueWithoutALabel();
    void describesTheExactValue();

private:
    // Measures the text in the layOut() calls. It is made along with the test object, and fonts
    // need Qt's application object, so that has to exist first.
    QFontMetricsF m_metrics{designedFont(11)};
};

void ChartLayoutTest::writesWholeValuesExactly_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("shortForm");

    // Zero and a single digit read the same in both forms: no exponent is added to them.
    QTest::newRow("zero") << qint64(0) << u"0"_s << u"0"_s;
    QTest::newRow("one digit") << qint64(-7) << u"-7"_s << u"-7"_s;
    // A single leading digit goes without a decimal point, and the zeros move into the exponent.
    QTest::newRow("round") << qint64(10'000'000'000) << u"10000000000"_s << u"1e10"_s;
    QTest::newRow("two digits") << qint64(6'400'000'000) << u"6400000000"_s << u"6.4e9"_s;
    QTest::newRow("three digits") << qint64(-1'250'000) << u"-1250000"_s << u"-1.25e6"_s;
    // Above 2^53 (9007199254740992) a double no longer holds odd integers, so the final 5 survives
    // only if the digits come from the integer itself.
    QTest::newRow("past 2^53") << qint64(9'007'199'258'935'295) << u"9007199258935295"_s
                               << u"9.007199258935295e15"_s;
    // The casts matter where std::int64_t and qint64 are different types of one width (long and
    // long long): Qt Test checks that a value streamed into a row has its column's type.
    QTest::newRow("highest") << qint64(kHighest) << u"9223372036854775807"_s
                             << u"9.223372036854775807e18"_s;
    // This value has no positive counterpart in 64 bits, so writing its digits by negating it
    // first would overflow.
    QTest::newRow("lowest") << qint64(kLowest) << u"-9223372036854775808"_s
                            << u"-9.223372036854775808e18"_s;
}

void ChartLayoutTest::writesWholeValuesExactly() {
    QFETCH(qint64, value);
    QFETCH(QString, whole);
    QFETCH(QString, shortForm);
    QCOMPARE(chartlayout::wholeText(value), whole);
    QCOMPARE(chartlayout::shortText(value), shortForm);
}

void ChartLayoutTest::roundsTheAxisToWholeSteps_data() {
    QTest::addColumn<qint64>("lowest");
    QTest::addColumn<qint64>("highest");
    QTest::addColumn<int>("roomAbove");
    QTest::addColumn<int>("roomBelow");
    QTest::addColumn<int>("maxIntervals");
    QTest::addColumn<ValueAxis>("expected");

    // A plot 139 pixels tall, as at the designed size; rooms in pixels.
    QTest::newRow("nothing shown")
        << qint64(0) << qint64(0) << 29 << 38 << 5 << ValueAxis{0, 10, 2};
    // 12 needs 16 to keep 29 of 139 pixels above the bar.
    QTest::newRow("12") << qint64(0) << qint64(12) << 29 << 38 << 5 << ValueAxis{0, 20, 5};
    // The values are whole, so the step does not go below 1: one interval here, although five are
    // allowed.
    QTest::newRow("1 without a mark")
        << qint64(0) << qint64(1) << 0 << 0 << 5 << ValueAxis{0, 1, 1};
    // For a negative bar the room below counts: 3 * 139 / (139 - 38) is about 4.1, so the axis
    // goes down to -5 in five steps of 1.
    QTest::newRow("-3") << qint64(-3) << qint64(0) << 29 << 38 << 5 << ValueAxis{-5, 0, 1};
    // With the room above, 6442450941 * 139 / 110 is about 8.1e9. Steps of 1e9 would need nine
    // intervals; steps of 2e9 cover it in five.
    QTest::newRow("three times the highest int32")
        << qint64(0) << qint64(6'442'450'941) << 29 << 38 << 5
        << ValueAxis{0, 10'000'000'000, 2'000'000'000};
    // About 4.61e18, so the round end of 5e18 still fits below the 64-bit limit near 9.22e18.
    QTest::newRow("2^62") << qint64(0) << qint64(4'611'686'018'427'387'904) << 0 << 0 << 5
                          << ValueAxis{0, 5'000'000'000'000'000'000, 1'000'000'000'000'000'000};
    // Steps of 2 would have to run from -6 to 6, which is six intervals, so the step becomes 5.
    QTest::newRow("both signs") << qint64(-5) << qint64(5) << 0 << 0 << 5 << ValueAxis{-5, 5, 5};
    // However much room a mark asks for, the bar keeps at least half of the plot.
    QTest::newRow("a mark asking for most of the plot")
        << qint64(0) << qint64(10) << 125 << 0 << 5 << ValueAxis{0, 20, 5};
    // No round end fits in 64 bits: the axis ends at the bar.
    QTest::newRow("highest int64") << qint64(0) << qint64(kHighest) << 0 << 0 << 5
                                   << ValueAxis{0, qint64(kHighest), 2'000'000'000'000'000'000};
    // The round end would be -10e18, which is out of range, so the low end is the bar's own value
    // and no multiple of the step.
    QTest::newRow("lowest int64") << qint64(kLowest) << qint64(0) << 0 << 0 << 5
                                  << ValueAxis{kLowest, 0, 2'000'000'000'000'000'000};
}

void ChartLayoutTest::roundsTheAxisToWholeSteps() {
    QFETCH(qint64, lowest);
    QFETCH(qint64, highest);
    QFETCH(int, roomAbove);
    QFETCH(int, roomBelow);
    QFETCH(int, maxIntervals);
    QFETCH(ValueAxis, expected);

    const ValueAxis axis =
        chartlayout::valueAxis(lowest, highest, 139, roomAbove, roomBelow, maxIntervals);
    QCOMPARE(axis.low, expected.low);
    QCOMPARE(axis.high, expected.high);
    QCOMPARE(axis.step, expected.step);
}

void ChartLayoutTest::ticksAreTheStepsMultiplesOnTheAxis() {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((ValueAxis{-5, 0, 1}.ticks()), (QList<std::int64_t>{-5, -4, -3, -2, -1, 0}));
    QCOMPARE((ValueAxis{0, 10, 2}.ticks()), (QList<std::int64_t>{0, 2, 4, 6, 8, 10}));
    constexpr std::int64_t step = 2'000'000'000'000'000'000;
    // The axis's low end is no multiple of the step, so the first tick is -8e18. In the mirrored
    // case below, the multiple after 8e18 does not fit in 64 bits, so the ticks have to end
    // without overflowing.
    QCOMPARE((ValueAxis{kLowest, 0, step}.ticks()),
             (QList<std::int64_t>{-4 * step, -3 * step, -2 * step, -step, 0}));
    QCOMPARE((ValueAxis{0, kHighest, step}.ticks()),
             (QList<std::int64_t>{0, step, 2 * step, 3 * step, 4 * step}));
}

void ChartLayoutTest::barMarkAndLabelFitTheDesignedSize_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("label");
    // A bar of no height: its mark and label are checked, but the half-height check is skipped.
    QTest::newRow("0") << qint64(0) << u"JANUARI"_s;
    QTest::newRow("1") << qint64(1) << u"SEPTEMBER"_s;
    QTest::newRow("12") << qint64(12) << u"MARET"_s;
    QTest::newRow("-3") << qint64(-3) << u"APRIL"_s;
    QTest::newRow("6442450941") << qint64(6'442'450'941) << u"NOVEMBER"_s;
    QTest::newRow("2^31 x 10^6") << qint64(2'147'483'648'000'000) << u"DESEMBER"_s;
    QTest::newRow("-2^31 x 10^6") << qint64(-2'147'483'648'000'000) << u"DESEMBER"_s;
    QTest::newRow("-2^62") << qint64(-4'611'686'018'427'387'904) << u"AGUSTUS"_s;
}

void ChartLayoutTest::barMarkAndLabelFitTheDesignedSize() {
    QFETCH(qint64, value);
    QFETCH(QString, label);

    const chartlayout::Layout layout =
        chartlayout::layOut(barOf(value, label), kDesignedSize, m_metrics);
    QCOMPARE(layout.bars.size(), 1);
    const chartlayout::Bar &bar = layout.bars[0];
    // The template argument is spelled out because std::min needs one type for both arguments, and
    // the literal 0 is an int.
    QVERIFY(layout.axis.low <= std::min<std::int64_t>(value, 0));
    QVERIFY(layout.axis.high >= std::max<std::int64_t>(value, 0));
    QVERIFY(layout.axis.ticks().contains(0));
    if (value != 0)
        // Half, to the pixel the bar's end is rounded to.
        QVERIFY2(bar.front.height() * 2 + 1 >= layout.plot.height(),
                 qPrintable(u"%1 of %2"_s.arg(bar.front.height()).arg(layout.plot.height())));
    QCOMPARE(bar.label.text, label);
    QCOMPARE(layout.legend.size(), 1);
    QCOMPARE(layout.legend[0].label.text, label);

    // QVERIFY leaves the function on failure, so the mark is not dereferenced when it is missing.
    // The legend's frame is guarded the same way below.
    QVERIFY(bar.mark);
    const QRectF box = bar.mark->box.box;
    QCOMPARE(bar.mark->box.text, label);
    QVERIFY(QRectF(QPointF(0, 0), kDesignedSize).contains(box));
    QVERIFY(box.top() > layout.titleLines.last().box.bottom());
    QVERIFY(layout.legendFrame);
    QVERIFY(!box.intersects(*layout.legendFrame));
    const QLineF arrow = bar.mark->arrow;
    QCOMPARE(arrow.length(), 20.0);
    QCOMPARE(arrow.dx(), 0.0);
    if (value >= 0) {
        // From the bar's top face up to the box's lower edge.
        QVERIFY(arrow.p1().y() <= bar.front.top() &&
                arrow.p1().y() >= bar.front.top() - layout.depth);
        QCOMPARE(arrow.p2().y(), box.bottom());
    } else {
        // y grows downwards. A negative bar hangs from zero, so its arrow starts at the bar's
        // lower edge and ends on the box's upper one, and the box has to stop above the plot's
        // bottom by more than the depth.
        QCOMPARE(arrow.p1().y(), bar.front.bottom());
        QCOMPARE(arrow.p2().y(), box.top());
        QVERIFY(box.bottom() < layout.plot.bottom() - layout.depth);
    }
    QVERIFY(arrow.p2().x() >= box.left() && arrow.p2().x() <= box.right());
}

void ChartLayoutTest::markShowsTheExactValueWithoutALabel() {
    // 2^53 + 1: rounded to a double it would end in 992.
    const chartlayout::Layout layout =
        chartlayout::layOut(barOf(9'007'199'254'740'993, QString()), kDesignedSize, m_metrics);
    QVERIFY(layout.bars[0].mark);
    QCOMPARE(layout.bars[0].mark->box.text, u"9007199254740993"_s);
}

void ChartLayoutTest::describesTheExactValue() {
    BarChart chart;
    chart.appendTitleLine(u"Grafik"_s);
    // The same 2^53 + 1, this time through the chart's own series, which must keep the value as an
    // integer up to the description.
    chart.series()->addPoint(9'007'199'254'740'993, u"MEI"_s, Qt::black);
    QCOMPARE(chart.accessibleDescription(), u"Grafik: MEI 9007199254740993"_s);
}

WINDOW_TEST_MAIN(ChartLayoutTest)
#include "chart_layout_test.moc"
