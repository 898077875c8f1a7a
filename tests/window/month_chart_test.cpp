// SPDX-License-Identifier: GPL-3.0-or-later
#include "bar_chart.h"
#include "chart_depth.h"
#include "drop_down.h"
#include "sales_list.h"
#include "unit1.h"
#include "window_test_support.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the sales form as a user would and checks the bar chart it draws: entries are typed and
// saved, a month is picked from the chart's drop-down, and the series, titles, scene items and
// accessible description are read back. Saving and charting are separate steps, so a saved entry
// reaches the bar only when a month is picked afterwards. The depth geometry is tested on plain
// rectangles as well as on the items in the scene, which tells a wrong formula from a wrong
// placement. Quantities stay text because they are typed into the field, where forms such as "-2"
// and "$10" are accepted.
struct Sale {
    QString brand;
    QString month;
    QString quantity;
};

// Points that went through scene mapping or arithmetic can differ by rounding, so two points count
// as equal when they lie less than 0.01 apart: (30, 70) matches (30.005, 70) but not (30.02, 70).
bool near(QPointF a, QPointF b) {
    return QLineF(a, b).length() < 0.01;
}

// Compares corner by corner, so the starting corner and the direction matter: the same outline
// begun at another corner does not match. Expected polygons must therefore list their corners in
// the order the geometry code produces them.
bool samePolygon(const QPolygonF &a, const QPolygonF &b) {
    // Checked first because the loop below indexes b with a's size.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots as test functions and takes the rows of a test from the slot of
// the same name ending in _data. init() and cleanup() run around each row, so a row starts with a
// new form and an empty list and must save whatever it needs itself.
class MonthChartTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chartsTheChosenMonthsTotal_data();
    void chartsTheChosenMonthsTotal();
    void savingLeavesTheChartAsItWas();
    void typingChartsTheCompletedMonth();
    void badCellShowsTheErrorDisplayAndLeavesTheChart_data();
    void badCellShowsTheErrorDisplayAndLeavesTheChart();
    void resetRemovesTheBarAndKeepsTheTitles();

    void barFacesJoinTheFrontToTheBack_data();
    void barFacesJoinTheFrontToTheBack();
    void wallsShareTheFrontPlanesEdges();
    void markStandsOnTheBarsTop_data();
    void markStandsOnTheBarsTop();
    void depthAndMarkFollowTheBar();
    void textsShowAsPlainText_data();
    void textsShowAsPlainText();
    void describesWhatItShows();

private:
    // Looks the control up by name in the current form on each call. The form owns its controls,
    // so a pointer obtained here must not be kept past cleanup().
    template <typename T> T *control(const QString &name) const {
        return findControl<T>(m_form.get(), name);
    }
    DropDown *chartMonth() const { return control<DropDown>(u"CboPilihBulan"_s); }
    BarChart *chart() const { return control<BarChart>(u"ChartGrafik"_s); }
    BarSeries *series() const { return chart()->series(); }

    void pick(DropDown *dropDown, const QString &item);
    void typeInto(DropDown *dropDown, const QString &text);
    void save(const Sale &sale);
    // The items the chart added for its depth and marks, of one kind.
    QList<QGraphicsItem *> parts(BarChart::Part part) const;
    QStringList shownTexts() const;
    void verifyBar(const QString &label, double value) const;

    std::unique_ptr<TForm1> m_form;
};

// Waits until the window is exposed, because the tests send mouse clicks and need keyboard focus,
// which a window not yet on screen cannot be relied on to take.
void MonthChartTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void MonthChartTest::cleanup() {
    m_form.reset();
}

// Chooses an item through the open list with the mouse, so that the form reacts as it does to a
// user's choice and not to an index set from code. Being void, it ends early on a failed check but
// does not stop its caller.
void MonthChartTest::pick(DropDown *dropDown, const QString &item) {
    // findText gives -1 for a text that is not in the list, which the next check reports by name.
    const int row = dropDown->findText(item, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(item));
    dropDown->showPopup();
    QAbstractItemView *list = dropDown->view();
    QTRY_VERIFY(list->isVisible());
    // The list ignores a release that follows its opening too closely, as the end of the
    // click that opened it.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    const QModelIndex index = dropDown->model()->index(row, 0);
    // An item outside the visible part of the list has a rectangle outside the viewport, where a
    // click would miss it; a late month may need this scrolling. visualRect is in viewport
    // coordinates, so the click goes to the viewport and not to the list itself.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(dropDown->selectedIndex(), row);
}

void MonthChartTest::typeInto(DropDown *dropDown, const QString &text) {
    dropDown->setFocus();
    QTRY_VERIFY(dropDown->hasFocus());
    // Selects the whole old text so that the first typed key replaces it; otherwise the text would
    // be added to the placeholder or to an earlier choice.
    QTest::keyClick(dropDown, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dropDown, text);
}

// Enters one sale through the input controls and expects it to be accepted. Use it only for valid
// entries: a message box counts as a refusal and fails the test with the box's text.
void MonthChartTest::save(const Sale &sale) {
    typeInto(control<DropDown>(u"Cmbomerk"_s), sale.brand);
    typeInto(control<DropDown>(u"CmbBulan"_s), sale.month);
    // The quantity is typed without clearing the field first. This relies on the field being
    // empty, as it is on a new form and after an accepted save.
    QTest::keyClicks(control<QLineEdit>(u"EdtJumlah"_s), sale.quantity);
    const std::optional<ShownMessageBox> refusal = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); });
    // The conditional keeps the failure text from reading a refusal that is empty, which is the
    // normal case.
    QVERIFY2(!refusal, qPrintable(refusal ? refusal->text : QString()));
}

// Filters the scene by the kind the chart assigned to its own items. The list follows the scene's
// stacking order, so callers check its size before they use the first element.
QList<QGraphicsItem *> MonthChartTest::parts(BarChart::Part part) const {
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : chart()->scene()->items()) {
        if (BarChart::partOf(item) == part)
            found.append(item);
    }
    return found;
}

// Gathers the visible texts from the two text item classes of the graphics scene. toPlainText
// gives what a rich text item displays, not its markup, so text wrongly taken as HTML comes back
// changed.
QStringList MonthChartTest::shownTexts() const {
    QStringList texts;
    for (const QGraphicsItem *item : chart()->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
        else if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            texts.append(simple->text());
    }
    return texts;
}

// Checks the one bar with its label, value and colour, and the titles that go with it. The value
// is compared as a double, so the point must hold the full total and not a rounded one.
void MonthChartTest::verifyBar(const QString &label, double value) const {
    QCOMPARE(series()->objectName(), u"Series1"_s);
    QCOMPARE(series()->pointCount(), 1);
    QCOMPARE(series()->pointLabel(0), label);
    QCOMPARE(series()->pointValue(0), value);
    QCOMPARE(series()->pointColor(0), QColor(Qt::black));
    QCOMPARE(chart()->titleLines(), QStringList{u"Grafik Total Jumlah Penjualan"_s});
    QCOMPARE(chart()->leftAxisTitle(), u"Jumlah"_s);
    QCOMPARE(chart()->leftAxisTitleAngle(), 90);
}

void MonthChartTest::chartsTheChosenMonthsTotal_data() {
    QTest::addColumn<QList<Sale>>("sales");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("total");

    // The first three rows share these entries: MARET adds up to 5 + 7 = 12, the placeholder
    // leaves that bar standing, and APRIL, which has no entry, still gets a bar, with the value 0.
    const QList<Sale> march{{u"HONDA"_s, u"MARET"_s, u"5"_s}, {u"YAMAHA"_s, u"MARET"_s, u"7"_s}};
    QTest::newRow("two brands in one month")
        << march << QStringList{u"MARET"_s} << u"MARET"_s << 12.0;
    QTest::newRow("placeholder keeps the bar")
        << march << QStringList{u"MARET"_s, u"-Pilih-"_s} << u"MARET"_s << 12.0;
    QTest::newRow("month without entries") << march << QStringList{u"APRIL"_s} << u"APRIL"_s << 0.0;
    // MEI gives 9 + (-2) = 7. The 4 saved for JULI must not be added, and the bar picked first
    // must be gone, since one point is expected.
    QTest::newRow("a later month replaces the bar")
        << QList<Sale>{{u"HONDA"_s, u"JULI"_s, u"4"_s},
                       {u"SUZUKI"_s, u"MEI"_s, u"9"_s},
                       {u"HONDA"_s, u"MEI"_s, u"-2"_s}}
        << QStringList{u"JULI"_s, u"MEI"_s} << u"MEI"_s << 7.0;
    // "$10" counts as hexadecimal 16, so six entries give 6 * 16 = 96. Six entries are also more
    // than the four rows an empty list shows, so a sum that stopped at the fourth row would give
    // 64.
    QTest::newRow("every row of a grown list")
        << QList<Sale>(6, {u"SUZUKI"_s, u"DESEMBER"_s, u"$10"_s}) << QStringList{u"DESEMBER"_s}
        << u"DESEMBER"_s << 96.0;
    // Each quantity is the largest signed 32-bit value. Three of them make 3 * 2147483647 =
    // 6442450941, which would overflow even an unsigned 32-bit sum but is exact in a double.
    QTest::newRow("totals past the 32-bit range")
        << QList<Sale>(3, {u"HONDA"_s, u"JANUARI"_s, u"2147483647"_s}) << QStringList{u"JANUARI"_s}
        << u"JANUARI"_s << 6442450941.0;
}

void MonthChartTest::chartsTheChosenMonthsTotal() {
    QFETCH(QList<Sale>, sales);
    QFETCH(QStringList, picks);
    QFETCH(QString, label);
    QFETCH(double, total);

    // The entries are saved before the first pick because saving does not redraw the chart.
    for (const Sale &sale : sales)
        save(sale);
    for (const QString &month : picks)
        pick(chartMonth(), month);
    verifyBar(label, total);
}

void MonthChartTest::savingLeavesTheChartAsItWas() {
    save({u"HONDA"_s, u"MARET"_s, u"5"_s});
    pick(chartMonth(), u"MARET"_s);
    // The spy starts after the first bar is drawn, so it counts only what the second save causes.
    // It would also notice a redraw that ended with the same value, which verifyBar() alone could
    // not.
    QSignalSpy redrawn(series(), &BarSeries::pointsChanged);
    save({u"YAMAHA"_s, u"MARET"_s, u"7"_s});
    QCOMPARE(redrawn.count(), 0);
    // The value stays 5 although the list now holds 5 + 7 = 12 for the month; another pick would
    // be needed to bring the chart up to date.
    verifyBar(u"MARET"_s, 5);
}

// Follows the completion key by key. "m" finds MARET, the first month with that letter, and shows
// "mARET": the typed letter keeps its case and the rest comes from the item. The "e" then replaces
// the completed part, "me" finds MEI, and the bar changes with it. The bar's label is the item's
// own spelling, not the mixed case in the field.
void MonthChartTest::typingChartsTheCompletedMonth() {
    save({u"HONDA"_s, u"MARET"_s, u"5"_s});
    save({u"HONDA"_s, u"MEI"_s, u"3"_s});
    typeInto(chartMonth(), u"m"_s);
    QCOMPARE(chartMonth()->text(), u"mARET"_s);
    verifyBar(u"MARET"_s, 5);
    QTest::keyClicks(chartMonth(), u"e"_s);
    QCOMPARE(chartMonth()->text(), u"meI"_s);
    verifyBar(u"MEI"_s, 3);
}

void MonthChartTest::badCellShowsTheErrorDisplayAndLeavesTheChart_data() {
    QTest::addColumn<QString>("picked");
    QTest::newRow("another month") << u"MARET"_s;
    QTest::newRow("the placeholder") << u"-Pilih-"_s;
}

// The unreadable quantity belongs to APRIL, yet picking MARET or the placeholder reports it. This
// pins down that the quantities of the list are converted whatever month is picked, and that a
// failure leaves the old bar untouched.
void MonthChartTest::badCellShowsTheErrorDisplayAndLeavesTheChart() {
    QFETCH(QString, picked);

    save({u"HONDA"_s, u"MARET"_s, u"5"_s});
    pick(chartMonth(), u"MARET"_s);
    // Saving refuses such a quantity, so only a list filled some other way can hold one.
    m_form->salesListForTesting().writeEntry({u"YAMAHA"_s, u"APRIL"_s, u"abc"_s});
    // Created after the first pick, so a count of 0 means the failed pick did not even clear the
    // series for a moment.
    QSignalSpy redrawn(series(), &BarSeries::pointsChanged);

    const std::optional<ShownMessageBox> shown =
        answerMessageBox([&] { pick(chartMonth(), picked); });
    QVERIFY(shown);
    QCOMPARE(shown->title, QCoreApplication::applicationName());
    QCOMPARE(shown->text, u"'abc' is not a valid integer value."_s);
    QCOMPARE(shown->icon, QMessageBox::Critical);
    QCOMPARE(shown->buttonCount, 1);
    QCOMPARE(redrawn.count(), 0);
    verifyBar(u"MARET"_s, 5);
}

void MonthChartTest::resetRemovesTheBarAndKeepsTheTitles() {
    save({u"HONDA"_s, u"MARET"_s, u"5"_s});
    pick(chartMonth(), u"MARET"_s);
    // Makes sure that the depth faces and the mark exist before the reset, since otherwise finding
    // none afterwards would prove nothing.
    QVERIFY(!parts(BarChart::Part::BarTop).isEmpty());
    QVERIFY(!parts(BarChart::Part::MarkBox).isEmpty());

    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(series()->pointCount(), 0);
    QCOMPARE(chart()->titleLines(), QStringList{u"Grafik Total Jumlah Penjualan"_s});
    QCOMPARE(chart()->leftAxisTitle(), u"Jumlah"_s);
    for (const BarChart::Part part : {BarChart::Part::BarTop, BarChart::Part::BarSide,
                                      BarChart::Part::MarkArrow, BarChart::Part::MarkBox})
        QVERIFY(parts(part).isEmpty());
    QApplication::processEvents(); // the chart lays itself out anew
    QVERIFY(!shownTexts().contains(u"MARET"_s));
    // The walls belong to the chart and not to the bar, so the back wall stays, and stays single,
    // after the new layout.
    QCOMPARE(parts(BarChart::Part::BackWall).size(), 1);
}

void MonthChartTest::barFacesJoinTheFrontToTheBack_data() {
    QTest::addColumn<QRectF>("front");
    QTest::addColumn<qreal>("depth");
    // With a depth of 8 the back edge lies 8 to the right and 8 up. The tall bar's top face is
    // (40, 30), (90, 30), (98, 22), (48, 22).
    QTest::newRow("a tall bar") << QRectF(40, 30, 50, 80) << qreal(8);
    // A bar without height keeps a full top face, from (40, 110) to (98, 102), while its side face
    // collapses to a line.
    QTest::newRow("a bar of 0") << QRectF(40, 110, 50, 0) << qreal(8);
    QTest::newRow("a deeper view") << QRectF(10.5, 20.25, 30, 40) << qreal(15);
}

void MonthChartTest::barFacesJoinTheFrontToTheBack() {
    QFETCH(QRectF, front);
    QFETCH(qreal, depth);
    // Scene y grows downwards, so the negative y moves the back edge up.
    const QPointF back(depth, -depth);

    const chartdepth::BarFaces faces = chartdepth::barFaces(front, depth);
    QVERIFY(samePolygon(faces.top, {front.topLeft(), front.topRight(), front.topRight() + back,
                                    front.topLeft() + back}));
    QVERIFY(samePolygon(faces.side, {front.topRight(), front.bottomRight(),
                                     front.bottomRight() + back, front.topRight() + back}));
}

// The back wall is the plot rectangle moved by the depth, here from (30, 20) to (38, 12). The
// floor and the left wall each join one edge of the plot to the same edge of the back wall. Shared
// corners keep gaps from showing between the walls.
void MonthChartTest::wallsShareTheFrontPlanesEdges() {
    const QRectF plot(30, 20, 150, 100);
    const QPointF back(8, -8);
    const chartdepth::Walls walls = chartdepth::walls(plot, 8, {120, 70, 20});

    QVERIFY(
        samePolygon(walls.back, QPolygonF({plot.topLeft() + back, plot.topRight() + back,
                                           plot.bottomRight() + back, plot.bottomLeft() + back})));
    QVERIFY(samePolygon(walls.floor, {plot.bottomLeft(), plot.bottomRight(),
                                      plot.bottomRight() + back, plot.bottomLeft() + back}));
    QVERIFY(samePolygon(walls.left, {plot.bottomLeft(), plot.topLeft(), plot.topLeft() + back,
                                     plot.bottomLeft() + back}));
    // Each grid line runs from the front plane's left edge back, then along the back wall.
    QCOMPARE(walls.grid.size(), 6);
    QVERIFY(near(walls.grid[2].p1(), QPointF(30, 70)));
    QVERIFY(near(walls.grid[2].p2(), QPointF(38, 62)));
    QVERIFY(near(walls.grid[3].p1(), QPointF(38, 62)));
    QVERIFY(near(walls.grid[3].p2(), QPointF(188, 62)));
}

void MonthChartTest::markStandsOnTheBarsTop_data() {
    QTest::addColumn<QRectF>("front");
    QTest::newRow("a tall bar") << QRectF(40, 60, 50, 80);
    QTest::newRow("a bar of 0") << QRectF(40, 140, 50, 0);
}

void MonthChartTest::markStandsOnTheBarsTop() {
    QFETCH(QRectF, front);
    constexpr qreal depth = 8;
    const QSizeF box(44, 16);

    const chartdepth::Mark mark = chartdepth::mark(front, depth, BarSeries::kMarkArrowLength, box);
    const QPolygonF top = chartdepth::barFaces(front, depth).top;
    // The arrow starts in the middle of the top face and rises straight to the box.
    QVERIFY(near(mark.arrow.p1(), (top[0] + top[2]) / 2));
    QCOMPARE(mark.arrow.length(), qreal(BarSeries::kMarkArrowLength));
    QCOMPARE(mark.arrow.dx(), qreal(0));
    // The length is positive in either direction, so the sign has to be checked separately: up
    // means a smaller y.
    QVERIFY(mark.arrow.dy() < 0);
    QCOMPARE(mark.box.size(), box);
    QVERIFY(near(QPointF(mark.box.center().x(), mark.box.bottom()), mark.arrow.p2()));
}

// Compares the items in the scene with the geometry functions, after a first pick, after a change
// of the value range and after a resize. The expected shapes are computed from the bar's current
// rectangle, so the test does not depend on fonts or the size of the plot area.
void MonthChartTest::depthAndMarkFollowTheBar() {
    save({u"HONDA"_s, u"MARET"_s, u"5"_s});
    save({u"HONDA"_s, u"MEI"_s, u"300"_s});
    BarChart *view = chart();
    const auto verifyFollows = [&] {
        // Lets pending layout and repaint events run, so that the rectangle read next and the
        // items compared with it belong to the same layout.
        QApplication::processEvents();
        const QRectF front = view->barRect(0);
        // The front face is the bar Qt Charts draws itself.
        bool drawn = false;
        for (const QGraphicsItem *item : view->scene()->items()) {
            const auto *bar = dynamic_cast<const QGraphicsRectItem *>(item);
            // The mark's box is a rectangle item as well; leaving out the items marked as chart
            // parts keeps it from being taken for the bar.
            if (bar && !BarChart::partOf(bar) && bar->brush().color() == Qt::black &&
                near(bar->mapToScene(bar->rect().topLeft()), front.topLeft()) &&
                near(bar->mapToScene(bar->rect().bottomRight()), front.bottomRight()))
                drawn = true;
        }
        QVERIFY2(drawn, "no bar drawn where the depth faces are put");
        const chartdepth::BarFaces faces = chartdepth::barFaces(front, BarChart::kDepth);
        const QList<QGraphicsItem *> tops = parts(BarChart::Part::BarTop);
        const QList<QGraphicsItem *> sides = parts(BarChart::Part::BarSide);
        // Exactly one of each also shows that faces of an earlier bar were removed and not just
        // covered.
        QCOMPARE(tops.size(), 1);
        QCOMPARE(sides.size(), 1);
        QVERIFY(samePolygon(
            tops[0]->mapToScene(static_cast<QGraphicsPolygonItem *>(tops[0])->polygon()),
            faces.top));
        QVERIFY(samePolygon(
            sides[0]->mapToScene(static_cast<QGraphicsPolygonItem *>(sides[0])->polygon()),
            faces.side));
        const QList<QGraphicsItem *> arrows = parts(BarChart::Part::MarkArrow);
        QCOMPARE(arrows.size(), 1);
        const QLineF arrow = static_cast<QGraphicsLineItem *>(arrows[0])->line();
        QVERIFY(near(arrows[0]->mapToScene(arrow.p1()), (faces.top[0] + faces.top[2]) / 2));
        QCOMPARE(arrow.length(), qreal(BarSeries::kMarkArrowLength));
        const QList<QGraphicsItem *> boxes = parts(BarChart::Part::MarkBox);
        QCOMPARE(boxes.size(), 1);
        // The box stands on the arrow's upper end, centred over it.
        const QRectF box =
            boxes[0]->mapToScene(static_cast<QGraphicsRectItem *>(boxes[0])->rect()).boundingRect();
        QVERIFY(near(QPointF(box.center().x(), box.bottom()), arrows[0]->mapToScene(arrow.p2())));
        QCOMPARE(parts(BarChart::Part::BackWall).size(), 1);
        const QPolygonF backWall =
            static_cast<QGraphicsPolygonItem *>(parts(BarChart::Part::BackWall)[0])->polygon();
        // The wall's polygon and the plot area are compared without mapping to the scene. No grid
        // heights are passed because only the back wall is used.
        QVERIFY(samePolygon(
            backWall, chartdepth::walls(view->chart()->plotArea(), BarChart::kDepth, {}).back));
    };

    pick(chartMonth(), u"MARET"_s);
    verifyFollows();
    // A failed check inside the lambda returns only from the lambda, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    const QRectF marchBar = view->barRect(0);

    // Another total changes the value axis's range; a wider view changes the plot area.
    pick(chartMonth(), u"MEI"_s);
    verifyFollows();
    if (QTest::currentTestFailed())
        return;
    view->resize(view->width() + 120, view->height() + 60);
    // Waiting for a wider bar shows that the resize has reached the chart; without it the checks
    // could pass on the old geometry.
    QTRY_VERIFY(view->barRect(0).width() > marchBar.width());
    verifyFollows();
}

void MonthChartTest::textsShowAsPlainText_data() {
    QTest::addColumn<QString>("text");
    // Taken as HTML, the entity would come back as "A & B" and the tag as "A", so neither would
    // match the text that was set.
    QTest::newRow("ampersand") << u"A & B"_s;
    QTest::newRow("an entity") << u"A &amp; B"_s;
    QTest::newRow("a tag") << u"<b>A</b>"_s;
}

void MonthChartTest::textsShowAsPlainText() {
    QFETCH(QString, text);
    BarChart *view = chart();
    view->clearTitle();
    view->appendTitleLine(text);
    view->setLeftAxisTitle(90, text);
    view->resize(600, 400); // room for every text in full
    // Leaves a single point, so the text is expected once in the legend and once in the mark.
    series()->clearPoints();
    series()->addPoint(1, text, Qt::black);
    QApplication::processEvents();

    // The title, the axis title, the legend and the mark.
    QCOMPARE(shownTexts().count(text), 4);
    // Whatever the chart does to a text to display it, its getters must return the text as it was
    // set.
    QCOMPARE(view->leftAxisTitle(), text);
    QCOMPARE(series()->pointLabel(0), text);
}

// Follows the description through the chart's states: the title alone without a bar, and title,
// label and value with one. The same accessible object is read throughout, so it must report the
// current state and not the one it was created in.
void MonthChartTest::describesWhatItShows() {
    BarChart *view = chart();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), u"Grafik"_s);
    QCOMPARE(accessible->text(QAccessible::Description), u"TChart"_s);

    save({u"HONDA"_s, u"MARET"_s, u"5"_s});
    save({u"YAMAHA"_s, u"MARET"_s, u"7"_s});
    pick(chartMonth(), u"MARET"_s);
    QCOMPARE(accessible->text(QAccessible::Description),
             u"Grafik Total Jumlah Penjualan: MARET 12"_s);
    // A total of 0 is still a bar and must be described, unlike the state after a reset.
    pick(chartMonth(), u"JUNI"_s);
    QCOMPARE(accessible->text(QAccessible::Description),
             u"Grafik Total Jumlah Penjualan: JUNI 0"_s);

    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(accessible->text(QAccessible::Description), u"Grafik Total Jumlah Penjualan"_s);
}

// The class with Q_OBJECT is defined in this source file, so its generated code has to be included
// after it, below.
QTEST_MAIN(MonthChartTest)
#include "month_chart_test.moc"
