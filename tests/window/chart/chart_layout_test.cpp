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

// Its magnitude is one more than kHighest's, so this value has no positive counterpart in 64
// signed bits. Code that negates it to get a size must do so in unsigned arithmetic.
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
const QSizeF kDesignedSize(280, 185);

// One point is enough for the layout tests: it yields one bar, one mark and one legend entry. The
// arrow length of 20 set here is the length barMarkAndLabelFitTheDesignedSize expects back, so the
// two must change together.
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

// A plain QObject rather than a window test case: nearly everything here calls the chartlayout
// functions directly with numbers and metrics, and no main window is needed.
class ChartLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name and takes the rows of a test from the slot with the same
    // name plus _data. Renaming one without the other leaves the test with no rows, and its QFETCH
    // calls then fail.
    void writesWholeValuesExactly_data();
    void writesWholeValuesExactly();
    void ticksShareTheirLargestsWord();
    void roundsTheAxisToWholeSteps_data();
    void roundsTheAxisToWholeSteps();
    void ticksAreTheStepsMultiplesOnTheAxis();
    void barMarkAndLabelFitTheDesignedSize_data();
    void barMarkAndLabelFitTheDesignedSize();
    void markShowsTheExactValueWithoutALabel();
    void describesTheExactValue();
    void axisLabelsAreWrittenOutInTheIndonesianWay_data();
    void axisLabelsAreWrittenOutInTheIndonesianWay();

private:
    // The same metrics go into layOut and into the checks of label widths, so both measure the
    // same font. They are built along with the test object, so the application object has to exist
    // by then.
    QFontMetricsF m_metrics{designedFont(11)};
};

void ChartLayoutTest::writesWholeValuesExactly_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("worded"); // in the word its own size reaches

    // Zero and sizes below a miliar get no word, so both columns hold the same text up to the row
    // for -1,250,000.
    QTest::newRow("zero") << qint64(0) << u"0"_s << u"0"_s;
    QTest::newRow("one digit") << qint64(-7) << u"-7"_s << u"-7"_s;
    QTest::newRow("thousands") << qint64(1'000) << u"1.000"_s << u"1.000"_s;
    QTest::newRow("below a miliar") << qint64(-1'250'000) << u"-1.250.000"_s << u"-1.250.000"_s;
    QTest::newRow("a miliar") << qint64(1'000'000'000) << u"1.000.000.000"_s << u"1 miliar"_s;
    QTest::newRow("round") << qint64(10'000'000'000) << u"10.000.000.000"_s << u"10 miliar"_s;
    // The comma is the decimal mark and the dot groups thousands. Trailing zeros of the fraction
    // go: 6,400,000,000 becomes 6,4 miliar.
    QTest::newRow("a fraction") << qint64(6'400'000'000) << u"6.400.000.000"_s << u"6,4 miliar"_s;
    // The last whole miliar before the next word takes over; one miliar more in size would be 1
    // triliun.
    QTest::newRow("a thousand of a word")
        << qint64(-999'000'000'000) << u"-999.000.000.000"_s << u"-999 miliar"_s;
    QTest::newRow("triliun") << qint64(1'500'000'000'000) << u"1.500.000.000.000"_s
                             << u"1,5 triliun"_s;
    // An odd number above 2^53, where a double holds only even integers. Formatting that passed
    // through a double would change the last digit.
    QTest::newRow("past 2^53") << qint64(9'007'199'258'935'295) << u"9.007.199.258.935.295"_s
                               << u"9,007199258935295 kuadriliun"_s;
    // The cast gives the column's exact type. Qt Test matches the type of each cell against its
    // column, and std::int64_t can be a different type from qint64 even where both have 64 bits.
    QTest::newRow("highest") << qint64(kHighest) << u"9.223.372.036.854.775.807"_s
                             << u"9,223372036854775807 kuintiliun"_s;
    QTest::newRow("lowest") << qint64(kLowest) << u"-9.223.372.036.854.775.808"_s
                            << u"-9,223372036854775808 kuintiliun"_s;
}

void ChartLayoutTest::writesWholeValuesExactly() {
    QFETCH(qint64, value);
    QFETCH(QString, whole);
    QFETCH(QString, worded);
    QCOMPARE(chartlayout::wholeText(value), whole);
    // Negation is done in unsigned arithmetic, which wraps instead of overflowing. For -7 it gives
    // 7, and for the lowest value 9,223,372,036,854,775,808, which no signed 64-bit integer can
    // hold.
    const std::uint64_t size =
        value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    QCOMPARE(chartlayout::wordedText(value, size), worded);
}

// The ticks of one axis share the word of the largest.
void ChartLayoutTest::ticksShareTheirLargestsWord() {
    constexpr std::uint64_t kuintiliun = 1'000'000'000'000'000'000;
    // By its own size this value would read 500 kuadriliun; the second argument, the size of the
    // largest tick, picks the word instead.
    QCOMPARE(chartlayout::wordedText(500'000'000'000'000'000, kuintiliun), u"0,5 kuintiliun"_s);
    // The second argument is a magnitude without a sign, so a negative axis passes the size of its
    // far end.
    QCOMPARE(chartlayout::wordedText(-20'000'000'000, 100'000'000'000), u"-20 miliar"_s);
    QCOMPARE(chartlayout::wordedText(0, kuintiliun), u"0"_s);
}

// Each expected axis is low, high and step. The step is the smallest of the round ones (1, 2 or 5
// times a power of ten) that covers the range within maxIntervals. For 12, an end of at least 16
// in steps of 2 would take 8 intervals, so the step is 5 and the end 20.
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
    QTest::newRow("1 without a mark")
        << qint64(0) << qint64(1) << 0 << 0 << 5 << ValueAxis{0, 1, 1};
    // The room below counts for a negative bar: 3 has to fit in 139 - 38 = 101 pixels, which asks
    // for 3 * 139 / 101, about 4.1, so the axis goes down to -5.
    QTest::newRow("-3") << qint64(-3) << qint64(0) << 29 << 38 << 5 << ValueAxis{-5, 0, 1};
    QTest::newRow("three times the highest int32")
        << qint64(0) << qint64(6'442'450'941) << 29 << 38 << 5
        << ValueAxis{0, 10'000'000'000, 2'000'000'000};
    QTest::newRow("2^62") << qint64(0) << qint64(4'611'686'018'427'387'904) << 0 << 0 << 5
                          << ValueAxis{0, 5'000'000'000'000'000'000, 1'000'000'000'000'000'000};
    // Zero stays a tick, so each side is rounded on its own. Steps of 2 would run from -6 to 6 in
    // 6 intervals, one too many; steps of 5 need only 2.
    QTest::newRow("both signs") << qint64(-5) << qint64(5) << 0 << 0 << 5 << ValueAxis{-5, 5, 5};
    // However much room a mark asks for, the bar keeps at least half of the plot.
    QTest::newRow("a mark asking for most of the plot")
        << qint64(0) << qint64(10) << 125 << 0 << 5 << ValueAxis{0, 20, 5};
    // No round end fits in 64 bits: the axis ends at the bar.
    QTest::newRow("highest int64") << qint64(0) << qint64(kHighest) << 0 << 0 << 5
                                   << ValueAxis{0, qint64(kHighest), 2'000'000'000'000'000'000};
    // The next multiple of the step beyond the bar would be -10^19, which is out of range, so the
    // low end is the value itself and no multiple of the step.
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

    // The plot height of 139 is fixed here, while the rooms come from the rows. Changing it shifts
    // the expected ends, since the rooms count as shares of it.
    const ValueAxis axis =
        chartlayout::valueAxis(lowest, highest, 139, roomAbove, roomBelow, maxIntervals);
    QCOMPARE(axis.low, expected.low);
    QCOMPARE(axis.high, expected.high);
    QCOMPARE(axis.step, expected.step);
}

void ChartLayoutTest::ticksAreTheStepsMultiplesOnTheAxis() {
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    QCOMPARE((ValueAxis{-5, 0, 1}.ticks()), (QList<std::int64_t>{-5, -4, -3, -2, -1, 0}));
    QCOMPARE((ValueAxis{0, 10, 2}.ticks()), (QList<std::int64_t>{0, 2, 4, 6, 8, 10}));
    constexpr std::int64_t step = 2'000'000'000'000'000'000;
    // An end that is no multiple of the step gets no tick: the ticks stop at -8 * 10^18, short of
    // the axis's end. A fifth step would leave the 64-bit range, so the ticks have to be found
    // without computing it.
    QCOMPARE((ValueAxis{kLowest, 0, step}.ticks()),
             (QList<std::int64_t>{-4 * step, -3 * step, -2 * step, -step, 0}));
    QCOMPARE((ValueAxis{0, kHighest, step}.ticks()),
             (QList<std::int64_t>{0, step, 2 * step, 3 * step, 4 * step}));
}

void ChartLayoutTest::barMarkAndLabelFitTheDesignedSize_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("label");
    // A zero bar has no height, so it skips the half-of-the-plot check but still needs its mark,
    // which is held to the rules for upward bars.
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
    // The axis has to span both the value and zero, the bar's base. The template argument is
    // spelled out because qint64 and the int 0 would not deduce to one type.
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

    // A failed QVERIFY returns from the test, so the mark is dereferenced below only when there is
    // one.
    QVERIFY(bar.mark);
    const QRectF box = bar.mark->box.box;
    QCOMPARE(bar.mark->box.text, label);
    QVERIFY(QRectF(QPointF(0, 0), kDesignedSize).contains(box));
    QVERIFY(box.top() > layout.titleLines.last().box.bottom());
    QVERIFY(layout.legendFrame);
    QVERIFY(!box.intersects(*layout.legendFrame));
    // The arrow runs from the bar, p1, to the mark's box, p2, and is upright. As y grows
    // downwards, a box above the bar has the smaller y.
    const QLineF arrow = bar.mark->arrow;
    QCOMPARE(arrow.length(), 20.0);
    QCOMPARE(arrow.dx(), 0.0);
    // A downward bar is mirrored: its arrow leaves the lower edge of the front face and meets the
    // top of a box below it, which must still end above the plot's bottom by more than the depth.
    if (value >= 0) {
        // From the bar's top face up to the box's lower edge.
        QVERIFY(arrow.p1().y() <= bar.front.top() &&
                arrow.p1().y() >= bar.front.top() - layout.depth);
        QCOMPARE(arrow.p2().y(), box.bottom());
    } else {
        QCOMPARE(arrow.p1().y(), bar.front.bottom());
        QCOMPARE(arrow.p2().y(), box.top());
        QVERIFY(box.bottom() < layout.plot.bottom() - layout.depth);
    }
    QVERIFY(arrow.p2().x() >= box.left() && arrow.p2().x() <= box.right());
}

void ChartLayoutTest::markShowsTheExactValueWithoutALabel() {
    // The value is 2^53 + 1, the first whole number a double can't hold; a detour through one
    // would show a final 2. The mark also writes it out in full, where an axis would use number
    // words.
    const chartlayout::Layout layout =
        chartlayout::layOut(barOf(9'007'199'254'740'993, QString()), kDesignedSize, m_metrics);
    QVERIFY(layout.bars[0].mark);
    QCOMPARE(layout.bars[0].mark->box.text, u"9.007.199.254.740.993"_s);
}

// The axis at the designed size: round values written out as far as every 32-bit value, in
// number words past that; every label right of the axis title and left of the plot.
void ChartLayoutTest::axisLabelsAreWrittenOutInTheIndonesianWay_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("12") << qint64(12) << QStringList{u"0"_s, u"5"_s, u"10"_s, u"15"_s, u"20"_s};
    QTest::newRow("three miliar") << qint64(3'000'000'000)
                                  << QStringList{u"0"_s,
                                                 u"1.000.000.000"_s,
                                                 u"2.000.000.000"_s,
                                                 u"3.000.000.000"_s,
                                                 u"4.000.000.000"_s,
                                                 u"5.000.000.000"_s};
    QTest::newRow("lowest int32") << qint64(-2'147'483'648)
                                  << QStringList{u"-4.000.000.000"_s, u"-3.000.000.000"_s,
                                                 u"-2.000.000.000"_s, u"-1.000.000.000"_s, u"0"_s};
    QTest::newRow("three times the highest int32")
        << qint64(6'442'450'941) << QStringList{u"0"_s,        u"2 miliar"_s, u"4 miliar"_s,
                                                u"6 miliar"_s, u"8 miliar"_s, u"10 miliar"_s};
    QTest::newRow("-2^31 x 10^6") << qint64(-2'147'483'648'000'000)
                                  << QStringList{u"-4 kuadriliun"_s, u"-3 kuadriliun"_s,
                                                 u"-2 kuadriliun"_s, u"-1 kuadriliun"_s, u"0"_s};
    QTest::newRow("2^62") << qint64(4'611'686'018'427'387'904)
                          << QStringList{u"0"_s, u"2 kuintiliun"_s, u"4 kuintiliun"_s,
                                         u"6 kuintiliun"_s, u"8 kuintiliun"_s};
}

void ChartLayoutTest::axisLabelsAreWrittenOutInTheIndonesianWay() {
    QFETCH(qint64, value);
    QFETCH(QStringList, labels);

    const chartlayout::Layout layout =
        chartlayout::layOut(barOf(value, u"MEI"_s), kDesignedSize, m_metrics);
    QStringList shown;
    // Boxes are checked one by one before the texts are compared as a whole, so a label that
    // doesn't fit is reported by name first. The final comparison also fixes the order, from the
    // lowest tick to the highest.
    for (const chartlayout::Tick &tick : layout.ticks) {
        shown.append(tick.label.text);
        const QRectF box = tick.label.box;
        QVERIFY2(m_metrics.horizontalAdvance(tick.label.text) <= box.width(),
                 qPrintable(tick.label.text));
        QVERIFY(box.right() < layout.plot.left());
        // Clear of the axis title, turned upright at the chart's left.
        QVERIFY(box.left() >= layout.leftAxisTitle.box.center().x() + m_metrics.height() / 2);
    }
    QCOMPARE(shown, labels);
    // The plot keeps room for the bar.
    QVERIFY2(layout.plot.width() >= 70, qPrintable(QString::number(layout.plot.width())));
}

void ChartLayoutTest::describesTheExactValue() {
    BarChart chart;
    chart.appendTitleLine(u"Grafik"_s);
    // The description must carry the point's whole number, 2^53 + 1, which rounding to a double
    // would turn into one ending in 992.
    chart.series()->addPoint(9'007'199'254'740'993, u"MEI"_s, Qt::black);
    QCOMPARE(chart.accessibleDescription(), u"Grafik: MEI 9.007.199.254.740.993"_s);
}

// The class is declared in a .cpp file, so its generated meta-object code is included below, after
// the full declaration it needs. Without it Qt Test could not find the slots.
WINDOW_TEST_MAIN(ChartLayoutTest)
#include "chart_layout_test.moc"
