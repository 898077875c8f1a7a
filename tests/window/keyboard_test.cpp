// SPDX-License-Identifier: GPL-3.0-or-later
// The window used with the keyboard alone: every key goes to the window that has the focus,
// through the platform's window, as a key the user presses would; no widget is clicked or
// called directly, so a control the keyboard cannot reach or operate fails here.
#include "main_window.h"
#include "window_test_support.h"

#include "bar_chart.h"
#include "drop_down.h"
#include "sales_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

[[nodiscard]] bool pressTimes(Qt::Key key, int times) {
    for (int i = 0; i < times; ++i)
        HELPER_VERIFY(press(key));
    return true;
}

// The named control that has the focus: an editable drop-down's inner edit field carries the
// focus on its behalf.
QString focusedControl() {
    QWidget *focused = QApplication::focusWidget();
    while (focused && focused->objectName().isEmpty())
        focused = focused->parentWidget();
    return focused ? focused->objectName() : QString();
}

} // namespace

class KeyboardTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void focusStartsOnTheFirstInput();
    void wholeEntryChartAndReset_data();
    void wholeEntryChartAndReset();
    void refusalIsAnsweredAndLeftByKeys();
    void typingAtStartReplacesThePlaceholder();
    void typingAfterAClickIntoThePlaceholderReplacesIt();
    void cellsCopiedFromTheListArePastedWithoutTheirLineBreak_data();
    void cellsCopiedFromTheListArePastedWithoutTheirLineBreak();
    void returnAndEnterPressTheFocusedButton_data();
    void returnAndEnterPressTheFocusedButton();
    void arrowKeysChartOnFromAPastedMonth();
    void typingNoMonthLeavesTheChart();

private:
    // Moves the focus with Tab (or Shift+Tab) until it reaches the control, checking each step
    // lands on a control of the tab order.
    [[nodiscard]] bool tabTo(const QString &name, bool backwards = false);
    // Picks the item at `index` of the focused drop-down, from the placeholder, by arrow keys
    // or by opening its list with F4 and walking it.
    [[nodiscard]] bool pick(int index, bool withList);
};

bool KeyboardTest::tabTo(const QString &name, bool backwards) {
    static const QStringList order{
        u"Cmbomerk"_s,  u"CmbBulan"_s, u"EdtJumlah"_s,    u"StringGridPenjualan"_s,
        u"BtnSimpan"_s, u"BtnReset"_s, u"CboPilihBulan"_s};
    for (qsizetype step = 0; step < order.size() && focusedControl() != name; ++step) {
        HELPER_VERIFY(press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier));
        HELPER_VERIFY2(order.contains(focusedControl()),
                       qPrintable(u"Tab reached \"%1\""_s.arg(focusedControl())));
    }
    HELPER_COMPARE(focusedControl(), name);
    return true;
}

bool KeyboardTest::pick(int index, bool withList) {
    auto *dropDown = qobject_cast<DropDown *>(QApplication::focusWidget());
    HELPER_VERIFY(dropDown);
    HELPER_COMPARE(dropDown->selectedIndex(), 0);
    if (!withList)
        return pressTimes(Qt::Key_Down, index);
    HELPER_VERIFY(press(Qt::Key_F4));
    HELPER_TRY_VERIFY(dropDown->view()->isVisible());
    HELPER_VERIFY(pressTimes(Qt::Key_Down, index));
    HELPER_VERIFY(press(Qt::Key_Return));
    HELPER_TRY_VERIFY(!dropDown->view()->isVisible());
    // The list closes back onto the drop-down, so the next Tab goes on from there.
    HELPER_VERIFY(giveKeyboardTo(dropDown));
    HELPER_COMPARE(focusedControl(), dropDown->objectName());
    return true;
}

void KeyboardTest::focusStartsOnTheFirstInput() {
    QCOMPARE(focusedControl(), u"Cmbomerk"_s);
}

void KeyboardTest::wholeEntryChartAndReset_data() {
    QTest::addColumn<bool>("withList");
    QTest::addColumn<int>("brand");
    QTest::addColumn<QString>("brandText");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("monthText");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("total");

    QTest::newRow("arrow keys") << false << 1 << u"HONDA"_s << 3 << u"MARET"_s << u"12"_s << 12.0;
    QTest::newRow("F4 and the list")
        << true << 2 << u"YAMAHA"_s << 12 << u"DESEMBER"_s << u"-7"_s << -7.0;
    QTest::newRow("last brand, first month, hexadecimal")
        << false << 3 << u"SUZUKI"_s << 1 << u"JANUARI"_s << u"$10"_s << 16.0;
}

void KeyboardTest::wholeEntryChartAndReset() {
    QFETCH(bool, withList);
    QFETCH(int, brand);
    QFETCH(QString, brandText);
    QFETCH(int, month);
    QFETCH(QString, monthText);
    QFETCH(QString, quantity);
    QFETCH(double, total);
    const sales::SalesList &list = form()->salesList();
    BarSeries *series = control<BarChart>(u"ChartGrafik"_s)->series();

    // The entry.
    QVERIFY(tabTo(u"Cmbomerk"_s));
    QVERIFY(pick(brand, withList));
    QCOMPARE(control<DropDown>(u"Cmbomerk"_s)->text(), brandText);
    QVERIFY(tabTo(u"CmbBulan"_s));
    QVERIFY(pick(month, withList));
    QCOMPARE(control<DropDown>(u"CmbBulan"_s)->text(), monthText);
    QVERIFY(tabTo(u"EdtJumlah"_s));
    QVERIFY(type(quantity));
    QVERIFY(tabTo(u"BtnSimpan"_s));
    QVERIFY(press(Qt::Key_Space));

    QCOMPARE(list.cell(0, 1), brandText);
    QCOMPARE(list.cell(1, 1), monthText);
    QCOMPARE(list.cell(2, 1), quantity);
    QCOMPARE(list.Baris(), 2u);
    QCOMPARE(control<DropDown>(u"Cmbomerk"_s)->selectedIndex(), 0);
    QVERIFY(control<QLineEdit>(u"EdtJumlah"_s)->text().isEmpty());
    // Saving leaves the focus on the button, ready for the next command.
    QCOMPARE(focusedControl(), u"BtnSimpan"_s);

    // The chart of the entry's month: one bar, its total.
    QVERIFY(tabTo(u"CboPilihBulan"_s));
    QVERIFY(pick(month, withList));
    QCOMPARE(series->pointCount(), 1);
    QCOMPARE(series->pointLabel(0), monthText);
    QCOMPARE(series->pointValue(0), total);

    // Back to the reset button, which empties the list and takes the bar away.
    QVERIFY(tabTo(u"BtnReset"_s, true));
    QVERIFY(press(Qt::Key_Space));
    QCOMPARE(list.Baris(), 1u);
    QVERIFY(list.cell(0, 1).isEmpty());
    QCOMPARE(series->pointCount(), 0);
    for (const QString &name : {u"Cmbomerk"_s, u"CmbBulan"_s, u"CboPilihBulan"_s})
        QCOMPARE(control<DropDown>(name)->text(), u"-Pilih-"_s);
}

void KeyboardTest::refusalIsAnsweredAndLeftByKeys() {
    // Only a brand chosen: the save is refused, and Enter closes the message.
    QVERIFY(pick(1, false));
    QVERIFY(tabTo(u"BtnSimpan"_s));
    // The box is modal and runs its own event loop: once it has the keyboard focus, Enter
    // answers it, as the user would.
    bool pressed = false;
    const std::optional<ShownMessageBox> shown =
        answerMessageBox([&] { pressed = press(Qt::Key_Space); }, Answer::PressReturn);
    QVERIFY(pressed);
    QVERIFY(shown);
    QCOMPARE(shown->text, u"Data Harus Diisi Lengkap"_s);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form()->salesList().Baris(), 1u);

    // Back in the window the focus is where it was, and the entry goes on.
    QVERIFY(giveKeyboardTo(form()));
    QCOMPARE(focusedControl(), u"BtnSimpan"_s);
    QVERIFY(tabTo(u"CmbBulan"_s, true));
    QVERIFY(pick(5, false));
    QVERIFY(tabTo(u"EdtJumlah"_s));
    QVERIFY(type(u"4"_s));
    QVERIFY(tabTo(u"BtnSimpan"_s));
    QVERIFY(press(Qt::Key_Space));
    QCOMPARE(form()->salesList().cell(0, 1), u"HONDA"_s);
    QCOMPARE(form()->salesList().cell(1, 1), u"MEI"_s);
    QCOMPARE(form()->salesList().cell(2, 1), u"4"_s);
}

void KeyboardTest::typingAtStartReplacesThePlaceholder() {
    QVERIFY(type(u"h"_s));
    auto *brand = control<DropDown>(u"Cmbomerk"_s);
    QCOMPARE(brand->text(), u"hONDA"_s);
    QCOMPARE(brand->selectedIndex(), 1);
    QCOMPARE(brand->lineEdit()->selectedText(), u"ONDA"_s);
}

// At start the focus is in the brand with "-Pilih-" selected; a click into the text places the
// cursor inside it, and what is typed there still replaces the placeholder.
void KeyboardTest::typingAfterAClickIntoThePlaceholderReplacesIt() {
    auto *brand = control<DropDown>(u"Cmbomerk"_s);
    QLineEdit *field = brand->lineEdit();
    QCOMPARE(field->selectedText(), u"-Pilih-"_s);
    const QPoint inside(field->width() / 6, field->height() / 2);
    QTest::mouseClick(form()->windowHandle(), Qt::LeftButton, {}, field->mapTo(form(), inside));
    QTRY_VERIFY(!field->hasSelectedText());
    QVERIFY(field->cursorPosition() > 0 && field->cursorPosition() < 7);
    QVERIFY(type(u"h"_s));
    QCOMPARE(brand->text(), u"hONDA"_s);
    QVERIFY(tabTo(u"CmbBulan"_s));
    QVERIFY(pick(1, false));
    QVERIFY(tabTo(u"EdtJumlah"_s));
    QVERIFY(type(u"3"_s));
    QVERIFY(tabTo(u"BtnSimpan"_s));
    QVERIFY(press(Qt::Key_Space));
    QCOMPARE(form()->salesList().cell(0, 1), u"HONDA"_s);
}

// A cell copied from the list ends with a line break, as every copied row does; pasted into an
// input, it is the cell's text.
void KeyboardTest::cellsCopiedFromTheListArePastedWithoutTheirLineBreak_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("into");
    QTest::addColumn<int>("index"); // the item it selects in a drop-down

    QTest::newRow("a month into Bulan") << 1 << u"CmbBulan"_s << 3;
    QTest::newRow("a month into Pilih Bulan") << 1 << u"CboPilihBulan"_s << 3;
    QTest::newRow("a quantity into Jumlah") << 2 << u"EdtJumlah"_s << -1;
}

void KeyboardTest::cellsCopiedFromTheListArePastedWithoutTheirLineBreak() {
    QFETCH(int, column);
    QFETCH(QString, into);
    QFETCH(int, index);
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    const QString cell = form()->salesList().cell(column, 1);

    auto *grid = control<QAbstractItemView>(u"StringGridPenjualan"_s);
    const QModelIndex copied = grid->model()->index(0, column);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    grid->selectionModel()->setCurrentIndex(copied, QItemSelectionModel::ClearAndSelect);
    QGuiApplication::clipboard()->clear();
    QVERIFY(press(Qt::Key_C, Qt::ControlModifier));
    QCOMPARE(QGuiApplication::clipboard()->text(), cell + u'\n');

    QVERIFY(tabTo(into, true));
    QVERIFY(press(Qt::Key_A, Qt::ControlModifier));
    QVERIFY(press(Qt::Key_V, Qt::ControlModifier));
    if (auto *dropDown = form()->findChild<DropDown *>(into)) {
        QCOMPARE(dropDown->text(), cell);
        QCOMPARE(dropDown->selectedIndex(), index);
    } else {
        QCOMPARE(control<QLineEdit>(into)->text(), cell);
    }
}

void KeyboardTest::returnAndEnterPressTheFocusedButton_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
}

void KeyboardTest::returnAndEnterPressTheFocusedButton() {
    QFETCH(Qt::Key, key);
    QVERIFY(pick(2, false));
    QVERIFY(tabTo(u"CmbBulan"_s));
    QVERIFY(pick(4, false));
    QVERIFY(tabTo(u"EdtJumlah"_s));
    QVERIFY(type(u"9"_s));
    QVERIFY(tabTo(u"BtnSimpan"_s));
    QVERIFY(press(key));
    QCOMPARE(form()->salesList().Baris(), 2u);
    QCOMPARE(form()->salesList().cell(0, 1), u"YAMAHA"_s);
    QCOMPARE(focusedControl(), u"BtnSimpan"_s);

    QVERIFY(tabTo(u"BtnReset"_s));
    QVERIFY(press(key));
    QCOMPARE(form()->salesList().Baris(), 1u);
    QVERIFY(form()->salesList().cell(0, 1).isEmpty());
}

// A month pasted into the chart's drop-down charts it; the arrow keys go on from there.
void KeyboardTest::arrowKeysChartOnFromAPastedMonth() {
    QGuiApplication::clipboard()->setText(u"OKTOBER"_s);
    QVERIFY(tabTo(u"CboPilihBulan"_s, true));
    QVERIFY(press(Qt::Key_V, Qt::ControlModifier));
    BarSeries *series = control<BarChart>(u"ChartGrafik"_s)->series();
    QCOMPARE(series->pointCount(), 1);
    QCOMPARE(series->pointLabel(0), u"OKTOBER"_s);
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(control<DropDown>(u"CboPilihBulan"_s)->text(), u"NOVEMBER"_s);
    QCOMPARE(series->pointLabel(0), u"NOVEMBER"_s);
    QVERIFY(press(Qt::Key_Up));
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(series->pointLabel(0), u"SEPTEMBER"_s);
}

// Typed texts that select no item, or the placeholder, chart nothing and leave the bar shown.
void KeyboardTest::typingNoMonthLeavesTheChart() {
    QVERIFY(tabTo(u"CboPilihBulan"_s, true));
    QVERIFY(pick(3, false));
    BarSeries *series = control<BarChart>(u"ChartGrafik"_s)->series();
    QCOMPARE(series->pointLabel(0), u"MARET"_s);
    QVERIFY(press(Qt::Key_A, Qt::ControlModifier));
    QVERIFY(type(u"x"_s));
    QCOMPARE(control<DropDown>(u"CboPilihBulan"_s)->selectedIndex(), -1);
    QVERIFY(press(Qt::Key_Backspace));
    QVERIFY(type(u"-"_s));
    QCOMPARE(control<DropDown>(u"CboPilihBulan"_s)->selectedIndex(), 0);
    QCOMPARE(series->pointCount(), 1);
    QCOMPARE(series->pointLabel(0), u"MARET"_s);
    QVERIFY(!QApplication::activeModalWidget());
}

WINDOW_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
