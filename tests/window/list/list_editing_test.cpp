// SPDX-License-Identifier: GPL-3.0-or-later
// Correcting and filling the sales list in its grid as a user does, by the desktop's keys and
// the grid's context menu: removing entries, cutting them, pasting rows from the clipboard, and
// undoing and redoing each.
#include "window_test_support.h"

#include "announcer.h"
#include "bar_chart.h"
#include "drop_down.h"
#include "entry_texts.h"
#include "month_list.h"
#include "recounted_totals.h"
#include "sales_list.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Selection {
    OneCell,
    Range,
    EmptyRowsOnly,
    WholeList,
    RangeIntoEmptyRows,
    CurrentCellOnly,
    Quantities
};
enum class Way { Key, Menu };
// A step that changes the list, taken as a user takes it, and whether it is undone after.
enum class Step { Save, Removal, Cut, Paste, Reset };

} // namespace

Q_DECLARE_METATYPE(Selection)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Step)

class ListEditingTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void removeTakesOutTheEntriesOfTheSelectedRows_data();
    void removeTakesOutTheEntriesOfTheSelectedRows();
    void removalOfAGrownListKeepsItsShape();
    void cutCopiesTheEntriesItRemovesWholeInOneStep();
    void pastedEntriesAreSelectedTheCursorOnTheFirst();
    void selectAllSelectsTheEntriesAlone();
    void aSelectionChangedWithShiftIsToldOnceItSettles();
    void copyAllResetPasteGivesTheSameList();
    void pasteAddsTheClipboardsEntriesOrRefusesThemAll_data();
    void pasteAddsTheClipboardsEntriesOrRefusesThemAll();
    void refusedPasteChangesNothing();
    void refusalOfALongFieldKeepsItsBoxOnTheScreen();
    void refusalNamesTheFirstTenBadLinesAndCountsTheRest();
    void pasteIsOneStepAndScrollsToItsFirstEntry();
    void pasteLeavesTheInputsAndTheChart();
    void eachCommandIsAnnouncedOnce();
    void aMonthsTotalFollowsEveryStepOfTheList_data();
    void aMonthsTotalFollowsEveryStepOfTheList();
    void theListsKeysActInTheListAlone_data();
    void theListsKeysActInTheListAlone();

private:
    QTableView *grid() const { return control<QTableView>(u"StringGridPenjualan"_s); }
    Announcer *announcer() const { return form()->findChild<Announcer *>(); }
    QStringList listed() const;
    QString quantitiesListed() const;
    std::size_t baris() const { return form()->salesList().Baris(); }
    // Entries numbered 1 to n, written into the list as saves would write them.
    void writeEntries(int n, int from = 1);
    [[nodiscard]] bool focusGrid();
    [[nodiscard]] bool select(Selection selection);
    [[nodiscard]] bool clickCell(int row, int column, Qt::KeyboardModifiers modifiers = {});
    // Opens the grid's context menu by Shift+F10 and takes the item by its keys; fails unless
    // the item was triggered.
    [[nodiscard]] bool chooseFromMenu(const QString &item);
    // The rows that hold a selected cell, each with every cell beside the brand selected; a row
    // only partly selected fails the test.
    QList<int> selectedRows() const;
    static QList<int> rowsFrom(int first, int count);
};

QList<int> ListEditingTest::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &cell : grid()->selectionModel()->selectedIndexes()) {
        if (!rows.contains(cell.row()))
            rows.append(cell.row());
    }
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        for (int column = 1; column < grid()->model()->columnCount(); ++column) {
            if (!grid()->selectionModel()->isSelected(grid()->model()->index(row, column)))
                return {-1};
        }
    }
    return rows;
}

QList<int> ListEditingTest::rowsFrom(int first, int count) {
    QList<int> rows;
    for (int row = first; row < first + count; ++row)
        rows.append(row);
    return rows;
}

QStringList ListEditingTest::listed() const {
    return listedRows(grid()->model());
}

QString ListEditingTest::quantitiesListed() const {
    QStringList quantities;
    for (int row = 0; row < grid()->model()->rowCount(); ++row) {
        const QString quantity = grid()->model()->index(row, 2).data().toString();
        quantities.append(quantity.isEmpty() ? u"-"_s : quantity);
    }
    return quantities.join(u' ');
}

void ListEditingTest::writeEntries(int n, int from) {
    static const QStringList brands{u"HONDA"_s, u"YAMAHA"_s, u"SUZUKI"_s};
    for (int i = from; i < from + n; ++i) {
        writeTexts(form()->salesListForTesting(), {brands[i % 3], u"MARET"_s, QString::number(i)});
    }
}

bool ListEditingTest::focusGrid() {
    grid()->setFocus();
    HELPER_TRY_VERIFY(grid()->hasFocus());
    return true;
}

bool ListEditingTest::clickCell(int row, int column, Qt::KeyboardModifiers modifiers) {
    const QModelIndex cell = grid()->model()->index(row, column);
    grid()->scrollTo(cell);
    const QRect rect = grid()->visualRect(cell);
    HELPER_VERIFY2(grid()->viewport()->rect().contains(rect), "the cell is in view");
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, rect.center());
    return true;
}

bool ListEditingTest::select(Selection selection) {
    switch (selection) {
    case Selection::OneCell: // the month of the second entry
        HELPER_VERIFY(clickCell(1, 1));
        break;
    case Selection::Range: // months and quantities of the second to the fourth entry
        HELPER_VERIFY(clickCell(3, 2));
        HELPER_VERIFY(clickCell(1, 1, Qt::ShiftModifier));
        break;
    case Selection::EmptyRowsOnly: // the empty rows below two entries
        HELPER_VERIFY(clickCell(2, 2));
        HELPER_VERIFY(clickCell(3, 2, Qt::ShiftModifier));
        break;
    case Selection::RangeIntoEmptyRows: // the second of two entries and the empty rows after it
        HELPER_VERIFY(clickCell(1, 2));
        HELPER_VERIFY(clickCell(3, 1, Qt::ShiftModifier));
        break;
    case Selection::WholeList:
        HELPER_VERIFY(focusGrid());
        HELPER_VERIFY(press(QKeySequence::SelectAll));
        break;
    case Selection::CurrentCellOnly: // Tab into the grid: its first cell current, none selected
        control<QWidget>(u"EdtJumlah"_s)->setFocus();
        HELPER_TRY_VERIFY(control<QWidget>(u"EdtJumlah"_s)->hasFocus());
        HELPER_VERIFY(press(Qt::Key_Tab));
        HELPER_TRY_VERIFY(grid()->hasFocus());
        HELPER_VERIFY(!grid()->selectionModel()->hasSelection());
        HELPER_COMPARE(grid()->currentIndex(), grid()->model()->index(0, 1));
        break;
    case Selection::Quantities: // the quantities of the second to the fourth entry
        HELPER_VERIFY(clickCell(1, 2));
        HELPER_VERIFY(clickCell(3, 2, Qt::ShiftModifier));
        break;
    }
    HELPER_VERIFY(grid()->hasFocus());
    return true;
}

bool ListEditingTest::chooseFromMenu(const QString &item) {
    // The menu runs its own event loop until it closes: it is read and clicked from there.
    QString fault = u"no context menu opened"_s;
    QObject triggerWatch; // what hears the item's trigger, gone with this call
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        chooser.stop();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == item)
                chosen = action;
        }
        if (!chosen || !chosen->isEnabled()) {
            fault = chosen ? item + u" is off"_s : u"no item "_s + item;
            menu->close();
            return;
        }
        // By its keys, as the menu was opened: Down to the item, then Return. (A click at the
        // item's centre, with the pointer not moved there before, triggers nothing on Qt 6.8's
        // offscreen platform, though a real click on X does.)
        fault = item + u" was not triggered"_s;
        connect(chosen, &QAction::triggered, &triggerWatch, [&] { fault.clear(); });
        for (qsizetype step = 0; menu->activeAction() != chosen && step < menu->actions().size();
             ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        if (menu->activeAction() != chosen) {
            fault = u"Down does not reach "_s + item;
            menu->close();
            return;
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    chooser.start(5);
    HELPER_VERIFY(press(Qt::Key_F10, Qt::ShiftModifier));
    HELPER_TRY_VERIFY(!chooser.isActive());
    HELPER_TRY_VERIFY(!QApplication::activePopupWidget());
    HELPER_VERIFY2(fault.isEmpty(), qPrintable(fault));
    HELPER_VERIFY(giveKeyboardTo(form()));
    return true;
}

void ListEditingTest::removeTakesOutTheEntriesOfTheSelectedRows_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("left");  // the quantities listed after, "-" for an empty row
    QTest::addColumn<int>("stays");     // the row of the current cell after
    QTest::addColumn<QString>("named"); // the first entry removed, as it is told

    const QString second = u"SUZUKI, MARET, 2"_s;
    const QString secondAndMore = u"SUZUKI, MARET, 2, \u2026"_s;
    QTest::newRow("one cell, Delete")
        << 5 << Selection::OneCell << Way::Key << u"1 3 4 5"_s << 1 << second;
    QTest::newRow("one cell, Hapus")
        << 5 << Selection::OneCell << Way::Menu << u"1 3 4 5"_s << 1 << second;
    QTest::newRow("a range, Delete")
        << 5 << Selection::Range << Way::Key << u"1 5 - -"_s << 1 << secondAndMore;
    QTest::newRow("a range, Hapus")
        << 5 << Selection::Range << Way::Menu << u"1 5 - -"_s << 1 << secondAndMore;
    QTest::newRow("a range reaching into the empty rows, Delete")
        << 2 << Selection::RangeIntoEmptyRows << Way::Key << u"1 - - -"_s << 1 << second;
    QTest::newRow("the whole list, Delete") << 5 << Selection::WholeList << Way::Key << u"- - - -"_s
                                            << 0 << u"YAMAHA, MARET, 1, \u2026"_s;
    QTest::newRow("the whole list, Hapus") << 5 << Selection::WholeList << Way::Menu << u"- - - -"_s
                                           << 0 << u"YAMAHA, MARET, 1, \u2026"_s;
    // Nothing selected, the cell the keys are on is the one acted on.
    QTest::newRow("the current cell alone, Delete") << 5 << Selection::CurrentCellOnly << Way::Key
                                                    << u"2 3 4 5"_s << 0 << u"YAMAHA, MARET, 1"_s;
    QTest::newRow("the current cell alone, Hapus") << 5 << Selection::CurrentCellOnly << Way::Menu
                                                   << u"2 3 4 5"_s << 0 << u"YAMAHA, MARET, 1"_s;
    QTest::newRow("empty rows only, Delete")
        << 2 << Selection::EmptyRowsOnly << Way::Key << u"1 2 - -"_s << -1 << QString();
}

void ListEditingTest::removeTakesOutTheEntriesOfTheSelectedRows() {
    QFETCH(int, entries);
    QFETCH(Selection, selection);
    QFETCH(Way, way);
    QFETCH(QString, left);
    QFETCH(int, stays);
    QFETCH(QString, named);
    writeEntries(entries);
    const QStringList before = listed();
    QVERIFY(select(selection));
    const QString toldBefore = announcer()->message();

    if (way == Way::Key)
        QVERIFY(press(Qt::Key_Delete));
    else
        QVERIFY(chooseFromMenu(u"Hapus"_s));
    QCOMPARE(quantitiesListed(), left);
    const qsizetype kept = left.split(u' ').size() - left.count(u'-');
    const qsizetype removed = entries - kept;
    QCOMPARE(baris(), std::size_t(kept + 1));
    if (removed == 0) {
        // Nothing removed, nothing said, and no step: the undo takes back nothing of the list.
        QCOMPARE(announcer()->message(), toldBefore);
        QVERIFY(press(QKeySequence::Undo));
        QCOMPARE(listed(), before);
        return;
    }
    QCOMPARE(announcer()->message(), u"%1 entri dihapus: %2"_s.arg(removed).arg(named));
    // The cursor stays where the entries were, on the row that came up.
    const int column = grid()->currentIndex().column();
    QCOMPARE(grid()->currentIndex().row(), stays);
    QVERIFY(grid()->selectionModel()->isSelected(grid()->currentIndex()));

    // Undone, the entries are back, selected, the cursor on the first of them: the next Delete
    // takes out the same entries again.
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), before);
    QCOMPARE(baris(), std::size_t(entries + 1));
    QCOMPARE(announcer()->message(), u"Diurungkan: Hapus "_s + named);
    QCOMPARE(selectedRows(), rowsFrom(stays, int(removed)));
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(stays, column));
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(quantitiesListed(), left);
    QCOMPARE(baris(), std::size_t(kept + 1));
    QCOMPARE(announcer()->message(), u"Diulangi: Hapus "_s + named);
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(quantitiesListed(), left);
}

void ListEditingTest::removalOfAGrownListKeepsItsShape() {
    // Row 3 of 50 has a typo: it goes, the rows below move up, and the next save goes last.
    writeEntries(50);
    QVERIFY(clickCell(2, 2));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(baris(), 50u);
    QCOMPARE(grid()->model()->rowCount(), 49);
    QCOMPARE(grid()->model()->index(2, 2).data().toString(), u"4"_s);
    QVERIFY(saveEntry(form(), 1, 3, u"51"_s));
    QCOMPARE(grid()->model()->rowCount(), 50);
    QCOMPARE(grid()->model()->index(49, 2).data().toString(), u"51"_s);
    // Undone in turn: the save, then the removal, which puts row 3 back in its place.
    QVERIFY(giveKeyboardTo(form()));
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(grid()->model()->rowCount(), 50);
    for (int row = 0; row < 50; ++row)
        QCOMPARE(grid()->model()->index(row, 2).data().toString(), QString::number(row + 1));
}

void ListEditingTest::cutCopiesTheEntriesItRemovesWholeInOneStep() {
    writeEntries(5);
    const QStringList five = listed();
    // The quantities alone are selected, and copied alone; the cut copies their entries whole,
    // as copying their rows does.
    QVERIFY(select(Selection::Quantities));
    QVERIFY(press(QKeySequence::Copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"2\n3\n4\n"_s);
    QVERIFY(select(Selection::Range));
    QVERIFY(press(QKeySequence::Copy));
    const QString copied = QGuiApplication::clipboard()->text();
    const QString copiedHtml = QGuiApplication::clipboard()->mimeData()->html();
    QCOMPARE(copied, u"SUZUKI\tMARET\t2\nHONDA\tMARET\t3\nYAMAHA\tMARET\t4\n"_s);
    QGuiApplication::clipboard()->clear();

    QVERIFY(select(Selection::Quantities));
    QVERIFY(press(QKeySequence::Cut));
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(), copiedHtml);
    QCOMPARE(listed(), (QStringList{five[0], five[4], u"||"_s, u"||"_s}));
    QCOMPARE(baris(), 3u);
    QCOMPARE(announcer()->message(), u"3 entri dipotong: SUZUKI, MARET, 2, \u2026"_s);

    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), five);
    QCOMPARE(announcer()->message(), u"Diurungkan: Potong SUZUKI, MARET, 2, \u2026"_s);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(listed(), (QStringList{five[0], five[4], u"||"_s, u"||"_s}));
    // Pasted, they come after the last entry: the cut and the paste moved them.
    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(listed(), (QStringList{five[0], five[4], five[1], five[2], five[3]}));
    // Cut by the menu too, one cell of an entry, and the whole list with its header row.
    QVERIFY(select(Selection::OneCell));
    QVERIFY(chooseFromMenu(u"Potong"_s));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"SUZUKI\tMARET\t5\n"_s);
    QCOMPARE(listed(), (QStringList{five[0], five[1], five[2], five[3]}));
    QVERIFY(select(Selection::WholeList));
    QVERIFY(press(QKeySequence::Cut));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"Merk Kendaraan\tBulan\tJumlah\n"_s + u"YAMAHA\tMARET\t1\n"_s +
                 u"SUZUKI\tMARET\t2\nHONDA\tMARET\t3\nYAMAHA\tMARET\t4\n"_s);
    QCOMPARE(quantitiesListed(), u"- - - -"_s);
    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(listed(), (QStringList{five[0], five[1], five[2], five[3]}));
}

void ListEditingTest::copyAllResetPasteGivesTheSameList() {
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    QVERIFY(saveEntry(form(), 2, 12, u"$1F"_s));
    // Texts a spreadsheet needs quoted, and a blank that must stay.
    writeTexts(form()->salesListForTesting(), {u"KTM\tDUKE \"390\""_s, u"JANUARI"_s, u" 7"_s});
    writeEntries(30);
    const QStringList before = listed();
    QVERIFY(select(Selection::WholeList));
    QVERIFY(press(QKeySequence::Copy));
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(listed(), QStringList(4, u"||"_s));

    QVERIFY(focusGrid());
    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(listed(), before);
    QCOMPARE(baris(), 34u);
    // A second paste goes after the last entry.
    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(listed(), before + before);
}

void ListEditingTest::pasteAddsTheClipboardsEntriesOrRefusesThemAll_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("added"); // after the entry already listed
    QTest::addColumn<QString>("refusal");

    QTest::newRow("two lines") << u"YAMAHA\tAPRIL\t3\nSUZUKI\tMEI\t4\n"_s
                               << QStringList{u"YAMAHA|APRIL|3"_s, u"SUZUKI|MEI|4"_s} << QString();
    QTest::newRow("CR LF, a header, lower case, hexadecimal, empty fields after")
        << u"Merk Kendaraan\tBulan\tJumlah\r\nhonda\tjuni\t0X1f\t\t\r\n"_s
        << QStringList{u"HONDA|JUNI|0X1f"_s} << QString();
    QTest::newRow("a quoted field with a tab")
        << u"\"KTM\tDUKE\"\tJULI\t1\n"_s << QStringList{u"KTM\tDUKE|JULI|1"_s} << QString();
    QTest::newRow("a bad month") << u"YAMAHA\tAPRIL\t3\nSUZUKI\tMEII\t4\n"_s << QStringList()
                                 << u"Baris 2: Bulan \"MEII\" bukan nama bulan."_s;
    QTest::newRow("a bad quantity") << u"YAMAHA\tAPRIL\t12a\n"_s << QStringList()
                                    << u"Baris 1: '12a' is not a valid integer value."_s;
    QTest::newRow("a line with two fields")
        << u"YAMAHA\tAPRIL\t3\nMEI\t4\n"_s << QStringList()
        << u"Baris 2: ada 2 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."_s;
    QTest::newRow("every bad line, a line each")
        << u"YAMAHA\tAPRIL\t3\nSUZUKI\tMEII\t4\n\n\tMEI\t1\nHONDA\tMEI\t\u0007\n"_s << QStringList()
        << u"Baris 2: Bulan \"MEII\" bukan nama bulan.\nBaris 4: Merk Kendaraan kosong.\n"
           "Baris 5: Jumlah memuat karakter kendali U+0007."_s;
    QTest::newRow("empty lines between entries skipped")
        << u"YAMAHA\tAPRIL\t3\n\n\t\t\nSUZUKI\tMEI\t4\n"_s
        << QStringList{u"YAMAHA|APRIL|3"_s, u"SUZUKI|MEI|4"_s} << QString();
    QTest::newRow("a brand quoted as a spreadsheet never quotes")
        << u"\"Avanza\" 7\tJULI\t1\n"_s << QStringList{u"\"Avanza\" 7|JULI|1"_s} << QString();
    QTest::newRow("a header only")
        << u"Merk Kendaraan\tBulan\tJumlah\n"_s << QStringList() << QString();
    QTest::newRow("an empty clipboard") << QString() << QStringList() << QString();
}

void ListEditingTest::pasteAddsTheClipboardsEntriesOrRefusesThemAll() {
    QFETCH(QString, clipboard);
    QFETCH(QStringList, added);
    QFETCH(QString, refusal);
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    QGuiApplication::clipboard()->setText(clipboard);
    QVERIFY(focusGrid());

    const std::optional<ShownMessageBox> box =
        answerMessageBox([&] { QVERIFY(press(QKeySequence::Paste)); });
    QCOMPARE(listed().mid(1, added.size()), added);
    QCOMPARE(baris(), std::size_t(2 + added.size()));
    QCOMPARE(box.has_value(), !refusal.isEmpty());
    if (box) {
        QCOMPARE(box->title, u"Error"_s);
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(box->buttonCount, 1);
        QCOMPARE(box->textFormat, Qt::PlainText);
        QCOMPARE(box->text, refusal);
        QCOMPARE(box->informativeText, u"Tidak ada entri yang ditempel."_s);
    }
    // A paste that added entries is one step, and one that added none is no step: the undo key
    // takes back the paste, or else the save before it.
    QVERIFY(giveKeyboardTo(form()));
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(baris(), added.isEmpty() ? std::size_t{1} : std::size_t{2});
}

void ListEditingTest::refusedPasteChangesNothing() {
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    const QStringList before = listed();
    const QString pasted = u"YAMAHA\tAPRIL\t3\nYAMAHA\tAPRIL\tx\n"_s;
    QGuiApplication::clipboard()->setText(pasted);
    QVERIFY(focusGrid());
    const std::optional<ShownMessageBox> box =
        answerMessageBox([&] { QVERIFY(press(QKeySequence::Paste)); }, Answer::PressReturn);
    QVERIFY(box);
    QCOMPARE(box->text, u"Baris 2: 'x' is not a valid integer value."_s);
    QVERIFY(giveKeyboardTo(form()));
    QCOMPARE(listed(), before);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
    QCOMPARE(announcer()->message(), u"Disimpan: HONDA, MARET, 12"_s);
    // No step was made: the undo takes back the save.
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(baris(), 1u);
}

void ListEditingTest::refusalOfALongFieldKeepsItsBoxOnTheScreen() {
    const QString month = QString(100'000, u'M');
    QGuiApplication::clipboard()->setText(u"HONDA\t"_s + month + u"\t1\n"_s);
    QVERIFY(focusGrid());
    const std::optional<ShownMessageBox> box =
        answerMessageBox([&] { QVERIFY(press(QKeySequence::Paste)); });
    QVERIFY(box);
    QVERIFY2(box->screen.contains(box->frame), "the box lies within the screen");
    QVERIFY(box->text.startsWith(u"Baris 1: Bulan \"MMM"_s));
    QVERIFY(box->text.contains(u'\u2026'));
    QVERIFY(box->text.endsWith(u"\" bukan nama bulan."_s));
    // The details quote the field by its ends, a thousand characters, not the whole of it.
    QCOMPARE(box->detailedText, u"Baris 1: Bulan \""_s + QString(500, u'M') + u'\u2026' +
                                    QString(500, u'M') + u"\" bukan nama bulan."_s);
}

// Twelve bad lines: the box names the first ten, each on a line, and counts the rest.
void ListEditingTest::refusalNamesTheFirstTenBadLinesAndCountsTheRest() {
    QString text;
    QStringList named;
    for (int line = 1; line <= 12; ++line) {
        text += u"HONDA\tMEI\t%1x\n"_s.arg(line);
        if (line <= 10)
            named.append(u"Baris %1: '%1x' is not a valid integer value."_s.arg(line));
    }
    QGuiApplication::clipboard()->setText(text);
    QVERIFY(focusGrid());
    const std::optional<ShownMessageBox> box =
        answerMessageBox([&] { QVERIFY(press(QKeySequence::Paste)); });
    QVERIFY(box);
    QCOMPARE(box->text, named.join(u'\n') + u"\ndan 2 baris lainnya."_s);
    QCOMPARE(box->informativeText, u"Tidak ada entri yang ditempel."_s);
    QVERIFY2(box->screen.contains(box->frame), "the box lies within the screen");
    QCOMPARE(baris(), 1u);
}

void ListEditingTest::pasteIsOneStepAndScrollsToItsFirstEntry() {
    writeEntries(40);
    QString text;
    for (int i = 41; i <= 70; ++i)
        text += u"SUZUKI\tMEI\t%1\n"_s.arg(i);
    QGuiApplication::clipboard()->setText(text);
    QVERIFY(focusGrid());
    grid()->verticalScrollBar()->setValue(0);
    const auto inView = [this](int row) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 2));
        return grid()->viewport()->rect().contains(cell);
    };

    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(baris(), 71u);
    QCOMPARE(grid()->model()->index(69, 2).data().toString(), u"70"_s);
    QVERIFY2(inView(40), "the first entry pasted is in view");
    QCOMPARE(grid()->rowAt(0), 40);

    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(baris(), 41u);
    QCOMPARE(grid()->model()->rowCount(), 40);
    QCOMPARE(announcer()->message(), u"Diurungkan: Tempel 30 entri"_s);
    grid()->verticalScrollBar()->setValue(0);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(baris(), 71u);
    QVERIFY2(inView(40), "the first entry pasted again is in view");
    // A paste that fits in view below the last entry moves nothing.
    QVERIFY(press(QKeySequence::Undo));
    QGuiApplication::clipboard()->setText(u"SUZUKI\tMEI\t41\n"_s);
    const int top = grid()->verticalScrollBar()->value();
    QVERIFY(press(QKeySequence::Paste));
    QVERIFY(inView(40));
    QVERIFY(grid()->verticalScrollBar()->value() >= top);
}

// As after a save: what the inputs hold and what the chart shows stay.
void ListEditingTest::pasteLeavesTheInputsAndTheChart() {
    QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
    QVERIFY(pickWithKeyboard(control<DropDown>(u"CboPilihBulan"_s), 3));
    auto *series = control<BarSeries>(u"Series1"_s);
    QCOMPARE(series->pointValue(0), 5.0);
    QVERIFY(pickWithKeyboard(control<DropDown>(u"Cmbomerk"_s), 2));
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    quantity->setText(u"9"_s);
    QGuiApplication::clipboard()->setText(u"HONDA\tMARET\t7\n"_s);
    QVERIFY(focusGrid());
    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(baris(), 3u);
    QCOMPARE(series->pointValue(0), 5.0);
    QCOMPARE(control<DropDown>(u"Cmbomerk"_s)->text(), u"YAMAHA"_s);
    QCOMPARE(quantity->text(), u"9"_s);
    QVERIFY(clickCell(0, 2));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(series->pointValue(0), 5.0);
}

void ListEditingTest::eachCommandIsAnnouncedOnce() {
    writeEntries(3);
    Announcer *told = announcer();
    ShowCounter counter(told);
    const auto said = [&](const QString &message) {
        const bool once = counter.shown == 1 && told->message() == message;
        counter.shown = 0;
        return once;
    };
    QVERIFY(select(Selection::WholeList));
    QVERIFY(said(u"Semua sel dipilih"_s));
    QVERIFY(press(QKeySequence::Copy));
    QVERIFY(said(u"3 baris disalin"_s));
    QVERIFY(select(Selection::Range));
    QVERIFY(said(u"3 baris dipilih"_s));
    QVERIFY(press(QKeySequence::Copy));
    QVERIFY(said(u"3 baris disalin"_s));
    QVERIFY(select(Selection::OneCell));
    QCOMPARE(counter.shown, 0);
    QVERIFY(press(QKeySequence::Copy));
    QVERIFY(said(u"1 baris disalin"_s));
    QVERIFY(press(QKeySequence::Cut));
    QVERIFY(said(u"1 entri dipotong: SUZUKI, MARET, 2"_s));
    QGuiApplication::clipboard()->setText(u"HONDA\tMEI\t1\n"_s);
    QVERIFY(press(QKeySequence::Paste));
    QVERIFY(said(u"1 entri ditempel"_s));
    QVERIFY(clickCell(0, 1));
    QVERIFY(clickCell(1, 2, Qt::ShiftModifier));
    QVERIFY(said(u"2 baris dipilih"_s));
    QVERIFY(press(Qt::Key_Delete));
    QVERIFY(said(u"2 entri dihapus: YAMAHA, MARET, 1, \u2026"_s));
}

void ListEditingTest::pastedEntriesAreSelectedTheCursorOnTheFirst() {
    writeEntries(2);
    QVERIFY(clickCell(0, 2));
    QGuiApplication::clipboard()->setText(u"HONDA\tMEI\t7\nHONDA\tMEI\t8\nHONDA\tMEI\t9\n"_s);
    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(quantitiesListed(), u"1 2 7 8 9"_s);
    QCOMPARE(selectedRows(), (QList<int>{2, 3, 4}));
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(2, 2));
    // Shift and Up goes on by rows from the first of them; Delete takes out what is selected.
    QVERIFY(press(Qt::Key_Up, Qt::ShiftModifier));
    QCOMPARE(selectedRows(), (QList<int>{1, 2}));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(quantitiesListed(), u"1 8 9 -"_s);
    // Pasted again by redo, after an undo, they are selected again.
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(quantitiesListed(), u"1 2 - -"_s);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(quantitiesListed(), u"1 2 7 8 9"_s);
    QCOMPARE(selectedRows(), (QList<int>{2, 3, 4}));
    QCOMPARE(grid()->currentIndex().row(), 2);
    // A paste from the menu leaves them selected for when the grid has the keys again.
    QVERIFY(clickCell(0, 1));
    QVERIFY(chooseFromMenu(u"Tempel"_s));
    QTRY_VERIFY(grid()->hasFocus());
    QCOMPARE(selectedRows(), (QList<int>{5, 6, 7}));
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(5, 1));
}

void ListEditingTest::selectAllSelectsTheEntriesAlone() {
    // Two entries and two empty rows of the four designed: the empty rows are no entries.
    writeEntries(2);
    QVERIFY(select(Selection::WholeList));
    QCOMPARE(selectedRows(), (QList<int>{0, 1}));
    QGuiApplication::clipboard()->setText(u"HONDA\tMEI\t7\n"_s);
    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(selectedRows(), (QList<int>{2}));
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(quantitiesListed(), u"1 2 - -"_s);
    // An empty list has nothing to select, and no cell of its stays selected.
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QVERIFY(clickCell(1, 1));
    QVERIFY(press(QKeySequence::SelectAll));
    QCOMPARE(selectedRows(), QList<int>());
}

void ListEditingTest::aSelectionChangedWithShiftIsToldOnceItSettles() {
    writeEntries(5);
    Announcer *told = announcer();
    ShowCounter counter(told);
    QVERIFY(clickCell(0, 1));
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(counter.shown, 0);
    // Shift and Down, let go: told once.
    QVERIFY(press(Qt::Key_Down, Qt::ShiftModifier));
    QCOMPARE(counter.shown, 1);
    QCOMPARE(told->message(), u"2 baris dipilih"_s);
    // Shift and a click, by the brand's whole rows.
    QVERIFY(clickCell(0, 0));
    QCOMPARE(counter.shown, 1);
    QVERIFY(clickCell(2, 0, Qt::ShiftModifier));
    QCOMPARE(counter.shown, 2);
    QCOMPARE(told->message(), u"3 baris dipilih"_s);
    QVERIFY(press(Qt::Key_Up, Qt::ShiftModifier));
    QCOMPARE(counter.shown, 3);
    QCOMPARE(told->message(), u"2 baris dipilih"_s);
    // Shift alone, or against the end of the list, changes nothing and tells nothing.
    QVERIFY(press(Qt::Key_Shift));
    QVERIFY(press(Qt::Key_Home, Qt::ControlModifier));
    QVERIFY(press(Qt::Key_Up, Qt::ShiftModifier));
    QCOMPARE(counter.shown, 3);
}

// The chart's total of a month is the sum of the month's entries after every step that changes
// the list, and after its undo: the totals the list keeps as entries come and go are those its
// entries add up to, for a month at either end of the year and one between.
void ListEditingTest::aMonthsTotalFollowsEveryStepOfTheList_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("undone");
    const std::pair<Step, const char *> steps[] = {{Step::Save, "save"},
                                                   {Step::Removal, "removal"},
                                                   {Step::Cut, "cut"},
                                                   {Step::Paste, "paste"},
                                                   {Step::Reset, "reset"}};
    for (const int month : {1, 6, 12}) {
        for (const auto &[step, name] : steps) {
            for (const bool undone : {false, true}) {
                const QByteArray row =
                    sales::kMonthItems[static_cast<std::size_t>(month)].toString().toLatin1() +
                    ", " + name + (undone ? ", undone" : "");
                QTest::newRow(row.constData()) << month << step << undone;
            }
        }
    }
}

void ListEditingTest::aMonthsTotalFollowsEveryStepOfTheList() {
    QFETCH(int, month);
    QFETCH(Step, step);
    QFETCH(bool, undone);
    const QString name = sales::kMonthItems[static_cast<std::size_t>(month)].toString();
    // The entries listed, month by month, as the test keeps them beside the list.
    QList<std::pair<QString, qint64>> entries{
        {name, 5}, {u"MEI"_s, 7}, {name, -2}, {name, 2147483647}};
    for (const auto &[entryMonth, quantity] : entries)
        writeTexts(form()->salesListForTesting(),
                   {u"HONDA"_s, entryMonth, QString::number(quantity)});
    const QList<std::pair<QString, qint64>> before = entries;

    switch (step) {
    case Step::Save:
        QVERIFY(saveEntry(form(), 2, month, u"$10"_s));
        entries.append({name, 16});
        break;
    case Step::Removal:
    case Step::Cut:
        QVERIFY(clickCell(2, 2));
        QVERIFY(press(step == Step::Cut ? QKeySequence::Cut : QKeySequence::Delete));
        entries.removeAt(2);
        break;
    case Step::Paste:
        QGuiApplication::clipboard()->setText(u"KTM\t"_s + name.toLower() + u"\t11\nKTM\t"_s +
                                              name + u"\t-0X1\n"_s);
        QVERIFY(focusGrid());
        QVERIFY(press(QKeySequence::Paste));
        entries.append({{name, 11}, {name, -1}});
        break;
    case Step::Reset:
        QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
        entries.clear();
        break;
    }
    if (undone) {
        QVERIFY(giveKeyboardTo(form()));
        QVERIFY(press(QKeySequence::Undo));
        entries = before;
    }

    QCOMPARE(form()->salesList().entryCount(), static_cast<std::size_t>(entries.size()));
    QCOMPARE(form()->salesList().monthTotals(), recountedTotals(form()->salesList()));
    qint64 total = 0;
    for (const auto &[entryMonth, quantity] : entries)
        total += entryMonth == name ? quantity : 0;
    QVERIFY(pickWithKeyboard(control<DropDown>(u"CboPilihBulan"_s), month));
    auto *series = control<BarSeries>(u"Series1"_s);
    QCOMPARE(series->pointLabel(0), name);
    QCOMPARE(series->pointValue(0), static_cast<double>(total));
}

// Delete, Ctrl+X and Ctrl+V are the list's keys while the list has the focus alone: in the other
// controls they do what they do there, and the list keeps its entries.
void ListEditingTest::theListsKeysActInTheListAlone_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeySequence>("key");
    for (const QString &control :
         {u"Cmbomerk"_s, u"EdtJumlah"_s, u"BtnSimpan"_s, u"BtnReset"_s, u"CboPilihBulan"_s}) {
        for (const auto key : {QKeySequence::Delete, QKeySequence::Cut, QKeySequence::Paste}) {
            const QKeySequence sequence(key);
            QTest::newRow(qPrintable(control + u", "_s + sequence.toString()))
                << control << sequence;
        }
    }
}

void ListEditingTest::theListsKeysActInTheListAlone() {
    QFETCH(QString, control);
    QFETCH(QKeySequence, key);
    writeEntries(3);
    QVERIFY(clickCell(1, 2)); // a selected cell, for the list's keys to act on
    const QStringList before = listed();
    QGuiApplication::clipboard()->setText(u"HONDA\tMEI\t1\n"_s);
    auto *focused = this->control<QWidget>(control);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    QVERIFY(press(key));
    QCOMPARE(listed(), before);
    QCOMPARE(baris(), 4u);
}

WINDOW_TEST_MAIN(ListEditingTest)
#include "list_editing_test.moc"
