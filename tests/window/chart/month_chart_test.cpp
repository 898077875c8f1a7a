// SPDX-License-Identifier: GPL-3.0-or-later
// The month chart as a user meets it: entries saved through the inputs and Simpan, months
// picked in the chart's drop-down, and what the chart then draws, says and shows.
#include "bar_chart.h"
#include "drop_down.h"
#include "entry_texts.h"
#include "main_window.h"
#include "sales_list.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Sale {
    QString brand;
    QString month;
    QString quantity;
};

// Entries written straight into the list, count times: more entries than a test can type.
struct Written {
    Sale sale;
    int count = 0;
};

const QColor kPanel(212, 208, 200);
const QColor kText(0, 0, 160);
const QColor kLegendBase(255, 255, 255);
const QColor kLegendText(0, 110, 0);
const QColor kMarkBase(255, 255, 200);
const QColor kMarkText(140, 0, 0);

// A palette whose every role the chart uses has its own colour, so that a grab tells which
// part drew each pixel; no text is black, so black pixels are the bar's own colour.
QPalette tellingPalette() {
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, kPanel);
    palette.setColor(QPalette::WindowText, kText);
    palette.setColor(QPalette::Base, kLegendBase);
    palette.setColor(QPalette::Text, kLegendText);
    palette.setColor(QPalette::ToolTipBase, kMarkBase);
    palette.setColor(QPalette::ToolTipText, kMarkText);
    return palette;
}

// A dark scheme as a desktop sets it: light texts on a dark panel.
QPalette darkPalette() {
    QPalette palette;
    const QColor panel(53, 53, 53);
    const QColor light(230, 230, 230);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, panel);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        palette.setColor(role, light);
    return palette;
}

bool near(QRgb pixel, const QColor &color, int tolerance = 40) {
    return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
               std::abs(qBlue(pixel) - color.blue()) <=
           tolerance;
}

// The smallest rectangle around the pixels of `area` that pass `test`; empty when none does.
QRect boundsOf(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test) {
    QRect bounds;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The first run of rows (or columns) from the top (or left) edge that hold a pixel other than
// the panel's: there the title lines (or the axis title) are drawn.
std::pair<int, int> firstInkRun(const QImage &image, Qt::Orientation along) {
    const QRgb panel = image.pixel(0, 0);
    const int lines = along == Qt::Vertical ? image.height() : image.width();
    const int length = along == Qt::Vertical ? image.width() : image.height();
    int first = -1;
    for (int line = 0; line < lines; ++line) {
        bool ink = false;
        for (int i = 0; i < length && !ink; ++i) {
            const QRgb pixel = along == Qt::Vertical ? image.pixel(i, line) : image.pixel(line, i);
            ink = pixel != panel;
        }
        if (ink && first < 0)
            first = line;
        if (!ink && first >= 0)
            return {first, line - 1};
    }
    return {first, lines - 1};
}

// A whole number as Indonesian writes it, its digits grouped by threes with dots.
QString grouped(std::int64_t value) {
    QString digits = QString::number(static_cast<qlonglong>(value));
    const qsizetype first = digits.startsWith(u'-') ? 1 : 0;
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, u'.');
    return digits;
}

} // namespace

class MonthChartTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void chartsTheChosenMonthsTotal_data();
    void chartsTheChosenMonthsTotal();
    void theScreenShowsEachChangeOfTheChart();
    void drawsBarMarkAndLegendInPlace_data();
    void drawsBarMarkAndLegendInPlace();
    void labelsTheAxisInOneFormForBothSigns();
    void savingLeavesTheChartAsItWas();
    void typingChartsTheCompletedMonth();
    void aQuantitySimpanRefusesNeverReachesTheChart_data();
    void aQuantitySimpanRefusesNeverReachesTheChart();
    void resetLooksAsAtStart();
    void darkPaletteStaysReadable();
    void longLabelsFitOrEndInAnEllipsis();
    void textsShowAsPlainText();
    void describesWhatItShowsAndTakesNoFocus();
    void holdsEachTextItDrawsWhereItIsDrawn();
    void barsToolTipGivesItsExactTotal_data();
    void barsToolTipGivesItsExactTotal();

private:
    DropDown *chartMonth() const { return control<DropDown>(u"CboPilihBulan"_s); }
    BarChart *chart() const { return control<BarChart>(u"ChartGrafik"_s); }
    BarSeries *series() const { return control<BarSeries>(u"Series1"_s); }

    [[nodiscard]] bool typeInto(DropDown *dropDown, const QString &text);
    [[nodiscard]] bool save(const Sale &sale);
    void write(const Written &written);
    [[nodiscard]] bool pick(const QString &month);
    QImage chartPicture() const;
    QImage chartOnTheScreen() const;
    [[nodiscard]] bool verifyBar(const QString &label, std::int64_t total) const;
};

bool MonthChartTest::typeInto(DropDown *dropDown, const QString &text) {
    dropDown->setFocus();
    HELPER_TRY_VERIFY(dropDown->hasFocus());
    QTest::keyClick(dropDown, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dropDown, text);
    return true;
}

bool MonthChartTest::save(const Sale &sale) {
    HELPER_VERIFY(typeInto(control<DropDown>(u"Cmbomerk"_s), sale.brand));
    HELPER_VERIFY(typeInto(control<DropDown>(u"CmbBulan"_s), sale.month));
    QTest::keyClicks(control<QLineEdit>(u"EdtJumlah"_s), sale.quantity);
    const std::optional<ShownMessageBox> refusal = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); });
    HELPER_VERIFY2(!refusal, qPrintable(refusal ? refusal->text : QString()));
    return true;
}

void MonthChartTest::write(const Written &written) {
    const sales::SalesEntry entry{written.sale.brand, written.sale.month, written.sale.quantity};
    for (int i = 0; i < written.count; ++i)
        writeTexts(form()->salesListForTesting(), entry);
}

bool MonthChartTest::pick(const QString &month) {
    const int item = chartMonth()->findText(month, Qt::MatchExactly);
    HELPER_VERIFY2(item >= 0, qPrintable(month));
    HELPER_VERIFY(pickWithKeyboard(chartMonth(), item));
    HELPER_COMPARE(chartMonth()->selectedIndex(), item);
    return true;
}

QImage MonthChartTest::chartPicture() const {
    QCoreApplication::processEvents();
    return chart()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the screen shows of the chart: its pixels as the window last put them there.
QImage MonthChartTest::chartOnTheScreen() const {
    const QPoint at = chart()->mapTo(form(), QPoint(0, 0));
    return form()
        ->screen()
        ->grabWindow(form()->winId(), at.x(), at.y(), chart()->width(), chart()->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool MonthChartTest::verifyBar(const QString &label, std::int64_t total) const {
    HELPER_COMPARE(series()->property("pointCount").toInt(), 1);
    HELPER_COMPARE(series()->pointLabel(0), label);
    HELPER_COMPARE(series()->pointValue(0), static_cast<double>(total));
    HELPER_COMPARE(series()->pointColor(0), QColor(Qt::black));
    HELPER_COMPARE(chart()->property("titleLines").toStringList(),
                   QStringList{u"Grafik Total Jumlah Penjualan"_s});
    HELPER_COMPARE(chart()->property("leftAxisTitle").toString(), u"Jumlah"_s);
    HELPER_COMPARE(chart()->property("leftAxisTitleAngle").toInt(), 90);
    HELPER_COMPARE(chart()->property("bottomAxisLabels").toStringList(), QStringList{label});
    // The exact total, past what a double holds too, written out in the Indonesian way.
    HELPER_COMPARE(chart()->accessibleDescription(),
                   u"Grafik Total Jumlah Penjualan: %1 %2"_s.arg(label, grouped(total)));
    return true;
}

void MonthChartTest::chartsTheChosenMonthsTotal_data() {
    QTest::addColumn<QList<Sale>>("sales");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("label");
    QTest::addColumn<qint64>("total");

    const QList<Sale> march{{u"HONDA"_s, u"MARET"_s, u"5"_s}, {u"YAMAHA"_s, u"MARET"_s, u"7"_s}};
    QTest::newRow("two brands in one month")
        << march << QStringList{u"MARET"_s} << u"MARET"_s << qint64(12);
    QTest::newRow("placeholder keeps the bar")
        << march << QStringList{u"MARET"_s, u"-Pilih-"_s} << u"MARET"_s << qint64(12);
    QTest::newRow("month without entries")
        << march << QStringList{u"APRIL"_s} << u"APRIL"_s << qint64(0);
    QTest::newRow("a later month replaces the bar")
        << QList<Sale>{{u"HONDA"_s, u"JULI"_s, u"4"_s},
                       {u"SUZUKI"_s, u"MEI"_s, u"9"_s},
                       {u"HONDA"_s, u"MEI"_s, u"-2"_s}}
        << QStringList{u"JULI"_s, u"MEI"_s} << u"MEI"_s << qint64(7);
    QTest::newRow("every row of a grown list")
        << QList<Sale>(6, {u"SUZUKI"_s, u"DESEMBER"_s, u"$10"_s}) << QStringList{u"DESEMBER"_s}
        << u"DESEMBER"_s << qint64(96);
    QTest::newRow("totals past the 32-bit range")
        << QList<Sale>(3, {u"HONDA"_s, u"JANUARI"_s, u"2147483647"_s}) << QStringList{u"JANUARI"_s}
        << u"JANUARI"_s << qint64(6442450941);
}

void MonthChartTest::chartsTheChosenMonthsTotal() {
    QFETCH(QList<Sale>, sales);
    QFETCH(QStringList, picks);
    QFETCH(QString, label);
    QFETCH(qint64, total);

    for (const Sale &sale : sales)
        QVERIFY(save(sale));
    for (const QString &month : picks)
        QVERIFY(pick(month));
    QVERIFY(verifyBar(label, total));
}

void MonthChartTest::drawsBarMarkAndLegendInPlace_data() {
    QTest::addColumn<QList<Sale>>("sales");
    QTest::addColumn<Written>("written");
    QTest::addColumn<QString>("month");
    QTest::addColumn<qint64>("total");

    QTest::newRow("positive") << QList<Sale>{{u"HONDA"_s, u"MARET"_s, u"12"_s}} << Written{}
                              << u"MARET"_s << qint64(12);
    QTest::newRow("zero") << QList<Sale>{{u"HONDA"_s, u"MARET"_s, u"12"_s}} << Written{}
                          << u"SEPTEMBER"_s << qint64(0);
    QTest::newRow("negative") << QList<Sale>{{u"SUZUKI"_s, u"APRIL"_s, u"-3"_s}} << Written{}
                              << u"APRIL"_s << qint64(-3);
    QTest::newRow("past 32 bits") << QList<Sale>(3, {u"HONDA"_s, u"JANUARI"_s, u"2147483647"_s})
                                  << Written{} << u"JANUARI"_s << qint64(6442450941);
    QTest::newRow("a million of the highest")
        << QList<Sale>{} << Written{{u"HONDA"_s, u"MEI"_s, u"2147483647"_s}, 1'000'000} << u"MEI"_s
        << qint64(2147483647) * 1'000'000;
    QTest::newRow("a million of the lowest")
        << QList<Sale>{} << Written{{u"HONDA"_s, u"MEI"_s, u"-2147483648"_s}, 1'000'000} << u"MEI"_s
        << qint64(-2147483648) * 1'000'000;
}

void MonthChartTest::drawsBarMarkAndLegendInPlace() {
    QFETCH(QList<Sale>, sales);
    QFETCH(Written, written);
    QFETCH(QString, month);
    QFETCH(qint64, total);

    form()->setPalette(tellingPalette());
    for (const Sale &sale : sales)
        QVERIFY(save(sale));
    write(written);
    QVERIFY(pick(month));
    QVERIFY(verifyBar(month, total));

    const QImage picture = chartPicture();
    const QRect plot = chart()->property("plotArea").toRect();
    QVERIFY(!plot.isEmpty());
    // The axis title is drawn at its angle, reading along the value axis: a column of ink left
    // of the plot, far taller than it is wide.
    const auto [axisTitleLeft, axisTitleRight] = firstInkRun(picture, Qt::Horizontal);
    const QRgb panel = picture.pixel(0, 0);
    const QRect axisTitle = boundsOf(
        picture, QRect(axisTitleLeft, 0, axisTitleRight - axisTitleLeft + 1, picture.height()),
        [&](QRgb pixel) { return pixel != panel; });
    QVERIFY(axisTitle.right() < plot.left());
    QVERIFY2(
        axisTitle.height() > 3 * axisTitle.width(),
        qPrintable(u"the axis title is %1x%2"_s.arg(axisTitle.width()).arg(axisTitle.height())));
    const QRect legend =
        boundsOf(picture, picture.rect(), [](QRgb pixel) { return near(pixel, kLegendBase, 3); });
    QVERIFY2(!legend.isEmpty(), "no legend drawn");
    // The bar's front face: black, and left of the legend, whose marker is black too.
    const QRect front = boundsOf(picture, QRect(0, 0, legend.left() - 1, picture.height()),
                                 [](QRgb pixel) { return pixel == qRgb(0, 0, 0); });
    if (total == 0) {
        QVERIFY2(front.isEmpty(), "a bar of 0 has no front face");
    } else {
        QVERIFY2(front.height() * 2 >= plot.height(),
                 qPrintable(
                     u"the bar is %1 of %2 pixels tall"_s.arg(front.height()).arg(plot.height())));
        // Standing on the floor's front edge, or hanging from the plot's top edge.
        QVERIFY(total > 0 ? std::abs(front.bottom() - plot.bottom()) <= 1
                          : std::abs(front.top() - plot.top()) <= 1);
    }

    const QRect mark =
        boundsOf(picture, picture.rect(), [](QRgb pixel) { return near(pixel, kMarkBase, 6); });
    QVERIFY2(!mark.isEmpty(), "no mark drawn");
    // Whole inside the chart: the frame round it is drawn too.
    QVERIFY(picture.rect().adjusted(1, 1, -1, -1).contains(mark.adjusted(-1, -1, 1, 1)));
    QVERIFY(near(picture.pixel(mark.center().x(), mark.top() - 1), kMarkText));
    QVERIFY(near(picture.pixel(mark.center().x(), mark.bottom() + 1), kMarkText));
    // Never over the title.
    QVERIFY2(mark.top() > firstInkRun(picture, Qt::Vertical).second, "the mark is on the title");
    QVERIFY2(!legend.intersects(mark), "the mark is on the legend");
    // The legend's marker in the point's colour, and its label.
    QVERIFY(
        !boundsOf(picture, legend, [](QRgb pixel) { return pixel == qRgb(0, 0, 0); }).isEmpty());
    QVERIFY(
        !boundsOf(picture, legend, [](QRgb pixel) { return near(pixel, kLegendText); }).isEmpty());

    // The arrow: 20 pixels of line from the box's edge to the bar's end, above a bar of 0 or
    // more, below a negative one.
    const bool upwards = total >= 0;
    int longest = 0;
    for (int x = mark.left(); x <= mark.right(); ++x) {
        int run = 0;
        for (int y = upwards ? mark.bottom() + 2 : mark.top() - 2;
             y >= 0 && y < picture.height() && near(picture.pixel(x, y), kText, 10);
             y += upwards ? 1 : -1)
            ++run;
        longest = std::max(longest, run);
    }
    QVERIFY2(longest >= 19 && longest <= 21, qPrintable(u"an arrow of %1 pixels"_s.arg(longest)));
    if (total != 0) {
        QVERIFY(upwards ? mark.bottom() < front.top() : mark.top() > front.bottom());
    }

    // The bar's label under the plot, across the bar's middle.
    const QRect label(plot.left(), plot.bottom() + 2, plot.width(),
                      picture.height() - plot.bottom());
    const QRect labelInk =
        boundsOf(picture, label, [](QRgb pixel) { return near(pixel, kText, 60); });
    QVERIFY2(!labelInk.isEmpty(), "no label under the bar");
    QVERIFY(std::abs(labelInk.center().x() - plot.center().x()) <= plot.width() / 5);
}

void MonthChartTest::labelsTheAxisInOneFormForBothSigns() {
    QVERIFY(save({u"HONDA"_s, u"APRIL"_s, u"6000000"_s}));
    QVERIFY(save({u"HONDA"_s, u"MEI"_s, u"-6000000"_s}));
    QVERIFY(save({u"HONDA"_s, u"JUNI"_s, u"3"_s}));
    QVERIFY(save({u"HONDA"_s, u"JULI"_s, u"-3"_s}));
    const auto labels = [this] { return chart()->property("leftAxisLabels").toStringList(); };

    QVERIFY(pick(u"APRIL"_s));
    const QStringList positive = labels();
    QVERIFY(pick(u"MEI"_s));
    const QStringList negative = labels();
    QCOMPARE(positive.size(), negative.size());
    for (qsizetype i = 0; i < positive.size(); ++i) {
        const QString &up = positive[i];
        const QString &down = negative[negative.size() - 1 - i];
        QCOMPARE(down, up == u"0"_s ? up : u'-' + up);
    }
    // Round ticks from 0 beyond the bar, written out in the Indonesian way.
    QCOMPARE(positive.first(), u"0"_s);
    QVERIFY2(positive.last().size() > 8, qPrintable(positive.join(u' ')));
    for (const QString &label : positive)
        QCOMPARE(label, grouped(QString(label).remove(u'.').toLongLong()));

    QVERIFY(pick(u"JUNI"_s));
    QCOMPARE(labels(), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    QVERIFY(pick(u"JULI"_s));
    QCOMPARE(labels(), (QStringList{u"-5"_s, u"-4"_s, u"-3"_s, u"-2"_s, u"-1"_s, u"0"_s}));
}

void MonthChartTest::savingLeavesTheChartAsItWas() {
    QVERIFY(save({u"HONDA"_s, u"MARET"_s, u"5"_s}));
    QVERIFY(pick(u"MARET"_s));
    const QImage before = chartPicture();
    QVERIFY(save({u"YAMAHA"_s, u"MARET"_s, u"7"_s}));
    QCOMPARE(chartPicture(), before);
    QVERIFY(verifyBar(u"MARET"_s, 5));
}

void MonthChartTest::typingChartsTheCompletedMonth() {
    QVERIFY(save({u"HONDA"_s, u"MARET"_s, u"5"_s}));
    QVERIFY(save({u"HONDA"_s, u"MEI"_s, u"3"_s}));
    QVERIFY(typeInto(chartMonth(), u"m"_s));
    QCOMPARE(chartMonth()->text(), u"mARET"_s);
    QVERIFY(verifyBar(u"MARET"_s, 5));
    QTest::keyClicks(chartMonth(), u"e"_s);
    QCOMPARE(chartMonth()->text(), u"meI"_s);
    QVERIFY(verifyBar(u"MEI"_s, 3));
}

void MonthChartTest::aQuantitySimpanRefusesNeverReachesTheChart_data() {
    QTest::addColumn<QString>("picked");
    QTest::newRow("the month charted") << u"MARET"_s;
    QTest::newRow("the placeholder") << u"-Pilih-"_s;
}

// The list holds only what the chart can count: a quantity that is no integer is refused as it
// is saved, and picking a month afterwards charts the entries saved, with no error.
void MonthChartTest::aQuantitySimpanRefusesNeverReachesTheChart() {
    QFETCH(QString, picked);

    QVERIFY(save({u"HONDA"_s, u"MARET"_s, u"5"_s}));
    QVERIFY(pick(u"MARET"_s));
    const QImage before = chartPicture();
    QVERIFY(typeInto(control<DropDown>(u"Cmbomerk"_s), u"YAMAHA"_s));
    QVERIFY(typeInto(control<DropDown>(u"CmbBulan"_s), u"MARET"_s));
    QTest::keyClicks(control<QLineEdit>(u"EdtJumlah"_s), u"abc"_s);
    const std::optional<ShownMessageBox> refusal = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); });
    QVERIFY(refusal);
    QCOMPARE(refusal->text, u"'abc' is not a valid integer value."_s);
    QCOMPARE(form()->salesList().entryCount(), std::size_t{1});

    bool pickedIt = false;
    const std::optional<ShownMessageBox> shown = answerMessageBox([&] { pickedIt = pick(picked); });
    QVERIFY(pickedIt);
    QVERIFY2(!shown, qPrintable(shown ? shown->text : QString()));
    QCOMPARE(chartPicture(), before);
    QVERIFY(verifyBar(u"MARET"_s, 5));
}

void MonthChartTest::resetLooksAsAtStart() {
    const QImage start = chartPicture();
    const QStringList startLabels = chart()->property("leftAxisLabels").toStringList();
    const auto chartAndReset = [&](const Sale &sale) -> std::optional<QImage> {
        HELPER_VERIFY(save(sale));
        HELPER_VERIFY(pick(sale.month));
        QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
        return chartPicture();
    };
    const std::optional<QImage> afterReset = chartAndReset({u"HONDA"_s, u"MARET"_s, u"5000"_s});
    QVERIFY(afterReset);
    const QImage &reset = *afterReset;
    QCOMPARE(series()->pointCount(), 0);
    QCOMPARE(chart()->property("titleLines").toStringList(),
             QStringList{u"Grafik Total Jumlah Penjualan"_s});
    QCOMPARE(chart()->property("leftAxisTitle").toString(), u"Jumlah"_s);
    QCOMPARE(chart()->property("bottomAxisLabels").toStringList(), QStringList{});
    QCOMPARE(chart()->property("leftAxisLabels").toStringList(), startLabels);

    // The titles set by the chart stay; every other pixel is as at start: range, walls, floor,
    // no bar, no mark, no legend entry, no bottom axis left behind.
    QCOMPARE(reset.size(), start.size());
    const auto [titleTop, titleBottom] = firstInkRun(reset, Qt::Vertical);
    const auto [startTitleTop, startTitleBottom] = firstInkRun(start, Qt::Vertical);
    const auto [axisTitleLeft, axisTitleRight] = firstInkRun(reset, Qt::Horizontal);
    const int titleRows = std::max(titleBottom, startTitleBottom);
    for (int y = titleRows + 1; y < start.height(); ++y) {
        for (int x = axisTitleRight + 1; x < start.width(); ++x) {
            if (start.pixel(x, y) != reset.pixel(x, y))
                QFAIL(
                    qPrintable(u"after reset, pixel %1,%2 differs from the start"_s.arg(x).arg(y)));
        }
    }

    // Whatever was charted before, the empty chart is the same.
    const std::optional<QImage> again = chartAndReset({u"SUZUKI"_s, u"APRIL"_s, u"-2147483648"_s});
    QVERIFY(again);
    QCOMPARE(*again, reset);
}

// A month picked and a reset reach the screen: the window shows the chart as it draws itself.
void MonthChartTest::theScreenShowsEachChangeOfTheChart() {
    QVERIFY(save({u"HONDA"_s, u"MARET"_s, u"12"_s}));
    const auto shownOnTheScreen = [this] {
        const QImage drawn = chartPicture();
        return QTest::qWaitFor([&] { return chartOnTheScreen() == drawn; });
    };
    for (const QString &month : {u"MARET"_s, u"APRIL"_s}) {
        QVERIFY(pick(month));
        QVERIFY2(shownOnTheScreen(), qPrintable(month));
    }
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QVERIFY2(shownOnTheScreen(), "the reset");
}

void MonthChartTest::darkPaletteStaysReadable() {
    const QPalette dark = darkPalette();
    form()->setPalette(dark);
    QVERIFY(save({u"HONDA"_s, u"MARET"_s, u"12"_s}));
    QVERIFY(pick(u"MARET"_s));
    const QImage picture = chartPicture();
    const QRect plot = chart()->property("plotArea").toRect();
    const QColor panel = dark.color(QPalette::Button);
    QCOMPARE(QColor(picture.pixel(0, 0)), panel);

    // Light text pixels in every place a text is: the title above the plot, the axis title and
    // tick labels left of it, the bar's label below it, the legend right of it.
    const auto bright = [](QRgb pixel) { return qGray(pixel) > 170; };
    const QRect title(0, 0, picture.width(), plot.top() - 8);
    const QRect left(0, 0, plot.left() - 3, picture.height());
    const QRect below(plot.left(), plot.bottom() + 3, plot.width(), picture.height());
    const QRect right(plot.right() + 12, 0, picture.width(), plot.bottom());
    for (const QRect &area : {title, left, below, right})
        QVERIFY2(!boundsOf(picture, area, bright).isEmpty(),
                 qPrintable(u"no light text at %1,%2"_s.arg(area.x()).arg(area.y())));

    // The bar stays black, its top and side faces shaded apart from the panel and from black.
    const QRect front = boundsOf(picture, plot, [](QRgb pixel) { return pixel == qRgb(0, 0, 0); });
    QVERIFY(front.height() * 2 >= plot.height());
    const QRgb top = picture.pixel(front.center().x(), front.top() - 3);
    const QRgb side = picture.pixel(front.right() + 3, front.center().y());
    for (const QRgb face : {top, side}) {
        QVERIFY2(std::abs(qGray(face) - qGray(panel.rgb())) >= 15, qPrintable(QColor(face).name()));
        QVERIFY2(qGray(face) >= 40, qPrintable(QColor(face).name()));
    }
}

void MonthChartTest::longLabelsFitOrEndInAnEllipsis() {
    QVERIFY(save({u"HONDA"_s, u"SEPTEMBER"_s, u"9"_s}));
    QVERIFY(pick(u"SEPTEMBER"_s));
    QCOMPARE(chart()->property("bottomAxisLabels").toStringList(), QStringList{u"SEPTEMBER"_s});
    QCOMPARE(chart()->property("legendLabels").toStringList(), QStringList{u"SEPTEMBER"_s});

    // Only where the room is narrower than the text is it cut short, with an ellipsis.
    chart()->resize(150, chart()->height());
    for (const char *labels : {"bottomAxisLabels", "legendLabels"}) {
        const QStringList narrow = chart()->property(labels).toStringList();
        QCOMPARE(narrow.size(), 1);
        QVERIFY2(narrow[0].endsWith(u'\u2026') && narrow[0].size() < 9, qPrintable(narrow[0]));
        QVERIFY(u"SEPTEMBER"_s.startsWith(narrow[0].chopped(1)));
    }
}

void MonthChartTest::textsShowAsPlainText() {
    // Markup in a label shows as typed: as wide as its characters, not rendered.
    BarChart view;
    view.resize(400, 250);
    view.setPalette(tellingPalette());
    view.series()->setMarksVisible(true);
    const QString markup = u"<b>A</b> &amp;"_s;
    view.series()->addPoint(1, markup, Qt::black);
    const QImage picture = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect plot = view.plotArea();
    const QRect ink =
        boundsOf(picture, QRect(0, plot.bottom() + 2, picture.width(), picture.height()),
                 [](QRgb pixel) { return near(pixel, kText, 60); });
    const qreal typed = QFontMetricsF(view.font()).horizontalAdvance(markup);
    QVERIFY2(ink.width() >= typed - 3,
             qPrintable(u"%1 of %2 pixels"_s.arg(ink.width()).arg(typed)));
    QCOMPARE(view.bottomAxisLabels(), QStringList{markup});
}

void MonthChartTest::describesWhatItShowsAndTakesNoFocus() {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chart());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Chart);
    QCOMPARE(accessible->text(QAccessible::Name), u"Grafik"_s);
    QCOMPARE(accessible->text(QAccessible::Description), u"TChart"_s);
    QCOMPARE(chart()->focusPolicy(), Qt::NoFocus);

    QVERIFY(save({u"HONDA"_s, u"MARET"_s, u"5"_s}));
    QVERIFY(save({u"YAMAHA"_s, u"MARET"_s, u"7"_s}));
    QVERIFY(pick(u"MARET"_s));
    QCOMPARE(accessible->text(QAccessible::Description),
             u"Grafik Total Jumlah Penjualan: MARET 12"_s);
    QVERIFY(pick(u"JUNI"_s));
    QCOMPARE(accessible->text(QAccessible::Description),
             u"Grafik Total Jumlah Penjualan: JUNI 0"_s);

    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(accessible->text(QAccessible::Description), u"Grafik Total Jumlah Penjualan"_s);
}

// A screen reader reviews the window by what it shows, line by line: the chart's texts are static
// texts of the chart, each where it is drawn, and each labels the chart (so that they are not
// read as the texts of its group box when the focus comes into the box).
void MonthChartTest::holdsEachTextItDrawsWhereItIsDrawn() {
    QVERIFY(save({u"HONDA"_s, u"MARET"_s, u"12"_s}));
    QVERIFY(pick(u"MARET"_s));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chart());
    QStringList read;
    const QRect drawn(chart()->mapToGlobal(QPoint(0, 0)), chart()->size());
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface *text = accessible->child(i);
        QCOMPARE(text->role(), QAccessible::StaticText);
        QCOMPARE(text->parent(), accessible);
        QCOMPARE(accessible->indexOfChild(text), i);
        QVERIFY(!text->state().invisible);
        QVERIFY2(drawn.contains(text->rect()), qPrintable(text->text(QAccessible::Name)));
        const auto relations = text->relations(QAccessible::Labelled);
        QCOMPARE(relations.size(), 1);
        QCOMPARE(relations.front().first, accessible);
        read.append(text->text(QAccessible::Name));
    }
    // The title, the axis's title and numbers from the top, the bar's label and mark, the legend.
    QStringList expected{u"Grafik Total Jumlah Penjualan"_s, u"Jumlah"_s};
    const QStringList ticks = chart()->leftAxisLabels();
    for (auto tick = ticks.crbegin(); tick != ticks.crend(); ++tick)
        expected.append(*tick);
    expected << u"MARET"_s << u"MARET"_s << u"MARET"_s;
    QCOMPARE(read, expected);
    // The axis's title reads upwards: its box stands upright, beside the numbers.
    QAccessibleInterface *axisTitle = accessible->child(1);
    QVERIFY(axisTitle->rect().height() > axisTitle->rect().width());
    QVERIFY(axisTitle->rect().right() < accessible->child(2)->rect().left());
    QCOMPARE(accessible->childAt(axisTitle->rect().center().x(), axisTitle->rect().center().y()),
             axisTitle);

    // After a reset the title alone is left; the texts no longer drawn are gone.
    QAccessibleInterface *mark = accessible->child(accessible->childCount() - 1);
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(accessible->child(0)->text(QAccessible::Name), u"Grafik Total Jumlah Penjualan"_s);
    QVERIFY(accessible->childCount() < static_cast<int>(expected.size()));
    QVERIFY(!mark->isValid());
    QCOMPARE(accessible->indexOfChild(mark), -1);
}

// Hovered, the bar, or its label under a bar of 0, shows its month and exact total; the tool tip
// goes when the mouse leaves it.
void MonthChartTest::barsToolTipGivesItsExactTotal_data() {
    QTest::addColumn<Written>("written");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("tip");

    QTest::newRow("three miliar") << Written{{u"HONDA"_s, u"MEI"_s, u"1000000000"_s}, 3} << u"MEI"_s
                                  << u"MEI: 3.000.000.000"_s;
    QTest::newRow("a million of the lowest")
        << Written{{u"HONDA"_s, u"MEI"_s, u"-2147483648"_s}, 1'000'000} << u"MEI"_s
        << u"MEI: -2.147.483.648.000.000"_s;
    QTest::newRow("none") << Written{{u"HONDA"_s, u"MEI"_s, u"12"_s}, 1} << u"JULI"_s
                          << u"JULI: 0"_s;
}

void MonthChartTest::barsToolTipGivesItsExactTotal() {
    QFETCH(Written, written);
    QFETCH(QString, month);
    QFETCH(QString, tip);
    write(written);
    QVERIFY(pick(month));
    QVERIFY(giveKeyboardTo(form()));
    const QRect plot = chart()->property("plotArea").toRect();
    const bool downwards = tip.contains(u'-');
    const bool none = tip.endsWith(u": 0"_s);
    // Inside the bar near where it stands, or on the label under the plot.
    const QPoint on(plot.center().x(), none
                                           ? plot.bottom() + 3 + chart()->fontMetrics().height() / 2
                                       : downwards ? plot.top() + 5
                                                   : plot.bottom() - 5);
    QTest::mouseMove(chart(), on);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QTest::mouseMove(chart(), QPoint(2, 2));
    QTRY_VERIFY(!QToolTip::isVisible());
}

WINDOW_TEST_MAIN(MonthChartTest)
#include "month_chart_test.moc"
