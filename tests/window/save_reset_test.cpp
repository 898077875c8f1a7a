// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "bar_chart.h"
#include "drop_down.h"
#include "sales_list.h"
#include "window_test_support.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Enters sales with keyboard and mouse, presses the save and reset buttons, and checks the list,
// the inputs and the chart afterwards. choose() and enter() fill the controls, press() clicks a
// button and returns the message box if one appeared, and expectFreshInputs() checks the cleared
// state. An empty result from press() therefore means that an entry was accepted. The tests read
// the list both through the view's model, where row 0 is the first entry, and through Baris(),
// which is 1 for an empty list and grows by one with each save.
struct Inputs {
    // "#n" picks item n from the list, "=text" pastes the text, anything else is typed ("\b"
    // is Backspace).
    QString brand;
    QString month;
    // Goes to the field as plain keystrokes, so "#" and "=" have no special meaning here.
    QString quantity;
};

} // namespace

// The helpers that return bool are marked nodiscard because a failed check inside them does not
// end the test by itself; each call has to be wrapped in a check by its caller.
class SaveResetTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void refusedEntryKeepsEverything_data();
    void refusedEntryKeepsEverything();
    void acceptedEntryIsListedAndInputsCleared_data();
    void acceptedEntryIsListedAndInputsCleared();
    void threeSavesFillRowsOneToThree();
    void savesPastTheFourthRowGrowTheListAndShowTheNewRow();
    void saveLeavesTheChartAlone();
    void resetAfterSavesEmptiesTheListAndKeepsTheTitles();
    void resetOnAFreshWindowChangesNothing();

private:
    DropDown *dropDown(const QString &name) const { return control<DropDown>(name); }
    const QAbstractItemModel *listed() const {
        return control<QTableView>(u"StringGridPenjualan"_s)->model();
    }
    BarSeries *series() const { return control<BarChart>(u"ChartGrafik"_s)->series(); }

    [[nodiscard]] bool choose(DropDown *target, const QString &what);
    [[nodiscard]] bool enter(const Inputs &inputs);
    std::optional<ShownMessageBox> press(const QString &button);
    [[nodiscard]] bool expectFreshInputs();
};

// Picks an item from the open list with the keyboard, or types into the edit field, as a
// user would.
bool SaveResetTest::choose(DropDown *target, const QString &what) {
    if (what.startsWith(u'#')) {
        // Item 0 is the placeholder, so a month's item number is also its number in the year: "#3"
        // is MARET and "#12" is DESEMBER.
        const int item = what.mid(1).toInt();
        HELPER_VERIFY(pickWithKeyboard(target, item));
        HELPER_COMPARE(target->selectedIndex(), item);
        return true;
    }
    target->setFocus();
    // Removes the old text before typing or pasting. With an empty string nothing follows, and the
    // field stays empty, which the case of the deleted brand text relies on.
    target->lineEdit()->selectAll();
    QTest::keyClick(target, Qt::Key_Backspace);
    if (what.startsWith(u'=')) {
        // Pasting puts the whole text in at once, while typing goes key by key and triggers
        // completion. That is why "ho" typed ends as a listed brand but "h" pasted stays "h". The
        // clipboard's earlier content is overwritten.
        QGuiApplication::clipboard()->setText(what.mid(1));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        return true;
    }
    QTest::keyClicks(target, what);
    return true;
}

// Fills the three inputs but does not save, so a test can look at them or reset them before
// pressing a button.
bool SaveResetTest::enter(const Inputs &inputs) {
    HELPER_VERIFY(choose(dropDown(u"Cmbomerk"_s), inputs.brand));
    HELPER_VERIFY(choose(dropDown(u"CmbBulan"_s), inputs.month));
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    // Clears what a refused or unsaved entry may have left, since the keystrokes are added to the
    // existing text.
    quantity->clear();
    QTest::keyClicks(quantity, inputs.quantity);
    return true;
}

std::optional<ShownMessageBox> SaveResetTest::press(const QString &button) {
    return answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); });
}

// Covers only the inputs of an entry. The chart's month is left to the callers because a save
// keeps it while a reset sets it back.
bool SaveResetTest::expectFreshInputs() {
    for (const QString &name : {u"Cmbomerk"_s, u"CmbBulan"_s}) {
        HELPER_COMPARE(dropDown(name)->selectedIndex(), 0);
        HELPER_COMPARE(dropDown(name)->text(), u"-Pilih-"_s);
    }
    HELPER_VERIFY(control<QLineEdit>(u"EdtJumlah"_s)->text().isEmpty());
    return true;
}

// Two kinds of refusal are told apart. A missing or unknown month, an empty or blank brand and an
// empty quantity give the message about incomplete data; a quantity that is there but is no
// integer is quoted in its own message.
void SaveResetTest::refusedEntryKeepsEverything_data() {
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");

    const QString incomplete = u"Data Harus Diisi Lengkap"_s;
    QTest::newRow("month left at the placeholder") << u"#1"_s << u"#0"_s << u"5"_s << incomplete;
    QTest::newRow("brand left at the placeholder") << u"#0"_s << u"#3"_s << u"5"_s << incomplete;
    QTest::newRow("no quantity") << u"#1"_s << u"#3"_s << QString() << incomplete;
    QTest::newRow("month typed that is no month") << u"#1"_s << u"xyz"_s << u"5"_s << incomplete;
    QTest::newRow("brand text deleted") << QString() << u"#3"_s << u"5"_s << incomplete;
    QTest::newRow("brand of blanks only") << u"   "_s << u"#3"_s << u"5"_s << incomplete;
    // "Ju", "l" show "JulI"; two Backspaces leave "Ju", which names no month.
    QTest::newRow("month completion deleted again")
        << u"#1"_s << u"Jul\b\b"_s << u"5"_s << incomplete;
    QTest::newRow("month pasted that only begins a month")
        << u"#1"_s << u"=ma"_s << u"5"_s << incomplete;
    QTest::newRow("quantity of letters")
        << u"#1"_s << u"#4"_s << u"abc"_s << u"'abc' is not a valid integer value."_s;
    // A blank brand counts as missing, but a blank quantity counts as filled in and fails only
    // when it is converted.
    QTest::newRow("quantity of one blank")
        << u"#1"_s << u"#4"_s << u" "_s << u"' ' is not a valid integer value."_s;
    // Only the trailing blank is refused; " 7" with a leading blank is among the accepted entries.
    QTest::newRow("quantity with a trailing blank")
        << u"#2"_s << u"#4"_s << u"7 "_s << u"'7 ' is not a valid integer value."_s;
    QTest::newRow("markup is shown as typed")
        << u"#1"_s << u"#4"_s << u"<b>1</b>"_s << u"'<b>1</b>' is not a valid integer value."_s;
}

void SaveResetTest::refusedEntryKeepsEverything() {
    QFETCH(QString, brand);
    QFETCH(QString, month);
    QFETCH(QString, quantity);
    QFETCH(QString, message);

    QVERIFY(enter({brand, month, quantity}));
    // Takes text and index of both drop-downs as well as the quantity, because a text can change
    // while the index stays the same, and the other way round.
    const auto state = [this] {
        return QStringList{dropDown(u"Cmbomerk"_s)->text(),
                           QString::number(dropDown(u"Cmbomerk"_s)->selectedIndex()),
                           dropDown(u"CmbBulan"_s)->text(),
                           QString::number(dropDown(u"CmbBulan"_s)->selectedIndex()),
                           control<QLineEdit>(u"EdtJumlah"_s)->text()};
    };
    // Taken after the input and before the click, so it holds what completion made of the typed
    // text and not the raw test data.
    const QStringList before = state();

    const std::optional<ShownMessageBox> shown = press(u"BtnSimpan"_s);
    QVERIFY(shown);
    QCOMPARE(shown->title, u"Error"_s);
    QCOMPARE(shown->text, message);
    QCOMPARE(shown->icon, QMessageBox::Critical);
    QCOMPARE(shown->buttonCount, 1);
    // Plain text is what lets a quantity such as "<b>1</b>" appear in the message with its tags.
    QCOMPARE(shown->textFormat, Qt::PlainText);

    QCOMPARE(state(), before);
    QCOMPARE(form()->salesList().Baris(), 1u);
    // An empty list still shows four rows, so the row count alone cannot tell whether something
    // was stored; the cells of the first row are checked too.
    QCOMPARE(listed()->rowCount(), 4);
    for (int column = 0; column < 3; ++column)
        QVERIFY(listed()->index(0, column).data().toString().isEmpty());
}

void SaveResetTest::acceptedEntryIsListedAndInputsCleared_data() {
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("row");

    QTest::newRow("picked from the lists")
        << u"#1"_s << u"#3"_s << u"12"_s << QStringList{u"HONDA"_s, u"MARET"_s, u"12"_s};
    // The brand may be free text, unlike the month, which has to be one of the items.
    QTest::newRow("brand typed that is in no list")
        << u"KAWASAKI"_s << u"#12"_s << u"5"_s << QStringList{u"KAWASAKI"_s, u"DESEMBER"_s, u"5"_s};
    // The completed items are stored in their own spelling and not in the mixed case that the
    // field shows. The quantity keeps its leading blank.
    QTest::newRow("completed by typing stores the items")
        << u"ho"_s << u"ja"_s << u" 7"_s << QStringList{u"HONDA"_s, u"JANUARI"_s, u" 7"_s};
    QTest::newRow("pasted beginning of a brand is stored as pasted")
        << u"=h"_s << u"#3"_s << u"1"_s << QStringList{u"h"_s, u"MARET"_s, u"1"_s};
    // A pasted text that matches a whole item apart from its case is stored as that item; only a
    // partial match stays as pasted.
    QTest::newRow("pasted items in another case store the items")
        << u"=suzuki"_s << u"=oktober"_s << u"2"_s
        << QStringList{u"SUZUKI"_s, u"OKTOBER"_s, u"2"_s};
    // The list keeps "$10" as text; it is not turned into 16 when it is saved.
    QTest::newRow("hexadecimal kept as typed")
        << u"#2"_s << u"#5"_s << u"$10"_s << QStringList{u"YAMAHA"_s, u"MEI"_s, u"$10"_s};
}

void SaveResetTest::acceptedEntryIsListedAndInputsCleared() {
    QFETCH(QString, brand);
    QFETCH(QString, month);
    QFETCH(QString, quantity);
    QFETCH(QStringList, row);

    QVERIFY(enter({brand, month, quantity}));
    QVERIFY(!press(u"BtnSimpan"_s));
    for (int column = 0; column < 3; ++column)
        QCOMPARE(listed()->index(0, column).data().toString(), row[column]);
    // One entry moves the value from 1 to 2.
    QCOMPARE(form()->salesList().Baris(), 2u);
    QVERIFY(expectFreshInputs());
}

void SaveResetTest::threeSavesFillRowsOneToThree() {
    const Inputs entries[] = {
        {u"#1"_s, u"#3"_s, u"5"_s}, {u"#2"_s, u"#3"_s, u"7"_s}, {u"#3"_s, u"#4"_s, u"-3"_s}};
    for (const Inputs &entry : entries) {
        QVERIFY(enter(entry));
        QVERIFY(!press(u"BtnSimpan"_s));
        // Checked after each save, so that a later entry is known to start from cleared inputs and
        // not from leftovers.
        QVERIFY(expectFreshInputs());
    }
    QCOMPARE(form()->salesList().Baris(), 4u);
    const QStringList brands{u"HONDA"_s, u"YAMAHA"_s, u"SUZUKI"_s};
    const QStringList months{u"MARET"_s, u"MARET"_s, u"APRIL"_s};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(listed()->index(row, 0).data().toString(), brands[row]);
        QCOMPARE(listed()->index(row, 1).data().toString(), months[row]);
        QCOMPARE(listed()->index(row, 2).data().toString(), entries[row].quantity);
    }
    // The fourth of the rows shown from the start must still be empty, which rules out an entry
    // written twice or one row too far.
    QVERIFY(listed()->index(3, 0).data().toString().isEmpty());
}

void SaveResetTest::savesPastTheFourthRowGrowTheListAndShowTheNewRow() {
    auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    for (int i = 1; i <= 30; ++i) {
        QVERIFY(enter({u"#1"_s, u"#6"_s, QString::number(i)}));
        QVERIFY(!press(u"BtnSimpan"_s));
        // The index is fetched anew after each save because the model may have grown. Save number
        // i lands in row i - 1.
        const QModelIndex newest = listed()->index(i - 1, 2);
        QCOMPARE(newest.data().toString(), QString::number(i));
        // The whole cell has to lie in the viewport, so a row that is only partly scrolled in
        // fails.
        QVERIFY2(grid->viewport()->rect().contains(grid->visualRect(newest)),
                 "the new row is scrolled into view");
    }
    // The first four saves fill the rows that were already there, and growth begins with the
    // fifth, so 30 saves end with 30 rows and not 34.
    QCOMPARE(listed()->rowCount(), 30);
    QCOMPARE(form()->salesList().Baris(), 31u);
    QCOMPARE(listed()->index(0, 2).data().toString(), u"1"_s);
    // Row 29 was added by growth, so this checks that added rows get the intended height too.
    QCOMPARE(grid->rowHeight(29), 24);
}

void SaveResetTest::saveLeavesTheChartAlone() {
    QVERIFY(enter({u"#1"_s, u"#3"_s, u"5"_s}));
    QVERIFY(!press(u"BtnSimpan"_s));
    QVERIFY(choose(dropDown(u"CboPilihBulan"_s), u"#3"_s));
    QCOMPARE(series()->pointCount(), 1);
    QCOMPARE(series()->pointValue(0), 5.0);

    QVERIFY(enter({u"#2"_s, u"#3"_s, u"7"_s}));
    QVERIFY(!press(u"BtnSimpan"_s));
    QCOMPARE(series()->pointCount(), 1);
    // Still 5 and not 5 + 7 = 12: the chart keeps the total from the moment the month was picked.
    QCOMPARE(series()->pointValue(0), 5.0);
    QCOMPARE(dropDown(u"CboPilihBulan"_s)->selectedIndex(), 3);
}

void SaveResetTest::resetAfterSavesEmptiesTheListAndKeepsTheTitles() {
    // Six entries take the list past its four starting rows, so the reset has to shrink it as well
    // as empty it. Their total is 6 * 2 = 12.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(enter({u"#1"_s, u"#3"_s, u"2"_s}));
        QVERIFY(!press(u"BtnSimpan"_s));
    }
    QVERIFY(choose(dropDown(u"CboPilihBulan"_s), u"#3"_s));
    QCOMPARE(series()->pointValue(0), 12.0);
    // Leaves all three inputs changed, since after a save they would be fresh already and the
    // reset would have nothing to clear.
    QVERIFY(enter({u"#2"_s, u"#4"_s, u"9"_s})); // typed but not saved

    QVERIFY2(!press(u"BtnReset"_s), "reset asks for no confirmation");

    QVERIFY(expectFreshInputs());
    QCOMPARE(dropDown(u"CboPilihBulan"_s)->selectedIndex(), 0);
    QCOMPARE(dropDown(u"CboPilihBulan"_s)->text(), u"-Pilih-"_s);
    QCOMPARE(listed()->rowCount(), 4);
    // The header is not part of the rows, so emptying the cells must leave it in place.
    QCOMPARE(listed()->headerData(0, Qt::Horizontal).toString(), u"Merk Kendaraan"_s);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            QVERIFY(listed()->index(row, column).data().toString().isEmpty());
    QCOMPARE(series()->pointCount(), 0);
    const auto *chart = control<BarChart>(u"ChartGrafik"_s);
    QCOMPARE(chart->titleLines(), QStringList{u"Grafik Total Jumlah Penjualan"_s});
    QCOMPARE(chart->leftAxisTitle(), u"Jumlah"_s);

    // A new entry has to land in the first row again, which shows that the position for writing
    // went back too and not only the visible cells.
    QVERIFY(enter({u"#3"_s, u"#1"_s, u"1"_s}));
    QVERIFY(!press(u"BtnSimpan"_s));
    QCOMPARE(listed()->index(0, 0).data().toString(), u"SUZUKI"_s);
    QCOMPARE(form()->salesList().Baris(), 2u);
}

void SaveResetTest::resetOnAFreshWindowChangesNothing() {
    QVERIFY(!press(u"BtnReset"_s));
    QVERIFY(expectFreshInputs());
    QCOMPARE(dropDown(u"CboPilihBulan"_s)->text(), u"-Pilih-"_s);
    QCOMPARE(listed()->rowCount(), 4);
    QCOMPARE(form()->salesList().Baris(), 1u);
    QCOMPARE(series()->pointCount(), 0);
    // The title is still the one from before the first pick. A reset keeps whatever title the
    // chart has and does not set the one that comes with a bar.
    QCOMPARE(control<BarChart>(u"ChartGrafik"_s)->titleLines(), QStringList{u"TChart"_s});
}

WINDOW_TEST_MAIN(SaveResetTest)
#include "save_reset_test.moc"
