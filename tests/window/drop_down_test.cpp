// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down.h"

#include "month_list.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Drives a DropDown holding the entries of sales::kMonthItems with simulated keys and checks the
// text shown, the selected index, the completed part and how often changed() was raised. init()
// builds a new window for each test function or data row and gives the drop-down the focus;
// cleanup() deletes it, so no window carries over. The tests that count changes start their
// QSignalSpy after the preparation they do not want counted. Index 0 is the placeholder "-Pilih-",
// so a month's index is its number in the year, and -1 means that no item is selected.
class DropDownTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingSelectsAndCompletesTheFirstMatchingItem_data();
    void typingSelectsAndCompletesTheFirstMatchingItem();
    void deletingKeepsTheTextAndFollowsWithTheIndex();
    void settingTheIndexFromCodeRaisesNoChange();
    void pickingFromTheListRaisesOneChange();
    void arrowKeysMoveTheSelectionAndRaiseAChange();
    void enterAddsNothingAndKeepsTheText();

private:
    DropDown *dropDown = nullptr;
    QWidget *window = nullptr;
};

void DropDownTest::init() {
    window = new QWidget;
    dropDown = new DropDown(window);
    for (const QLatin1StringView month : sales::kMonthItems)
        dropDown->addItem(month);
    // The tests that do not clear the field start from the placeholder.
    dropDown->setSelectedIndex(0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    dropDown->setFocus();
}

void DropDownTest::cleanup() {
    // The drop-down is the window's child and is deleted with it; init() sets both pointers anew.
    delete window;
}

void DropDownTest::typingSelectsAndCompletesTheFirstMatchingItem_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("completion"); // the selected, added part

    // The typed letters keep their case and the item supplies the rest: "j" gives jANUARI, then
    // "a" overwrites the selected ANUARI and gives jaNUARI.
    QTest::newRow("keeps the typed case") << u"ja"_s << u"jaNUARI"_s << 1 << u"NUARI"_s;
    QTest::newRow("first of several matches") << u"m"_s << u"mARET"_s << 3 << u"ARET"_s;
    // "m" stops at MARET (3), the first match; the "e" rules it out and moves on to MEI (5).
    QTest::newRow("narrowed to the next match") << u"me"_s << u"meI"_s << 5 << u"I"_s;
    QTest::newRow("whole item typed") << u"JULI"_s << u"JULI"_s << 7 << QString();
    QTest::newRow("placeholder") << u"-"_s << u"-Pilih-"_s << 0 << u"Pilih-"_s;
    QTest::newRow("no item matches") << u"x"_s << u"x"_s << -1 << QString();
    // "ja" still matches JANUARI; the "z" overwrites the completion and leaves a text that begins
    // no item.
    QTest::newRow("match lost on a later key") << u"jaz"_s << u"jaz"_s << -1 << QString();
}

void DropDownTest::typingSelectsAndCompletesTheFirstMatchingItem() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, index);
    QFETCH(QString, completion);

    // Emptied before the spy exists, so that clearing cannot count as a change.
    dropDown->lineEdit()->clear();
    QSignalSpy changed(dropDown, &DropDown::changed);
    QTest::keyClicks(dropDown, typed);

    QCOMPARE(dropDown->text(), shown);
    QCOMPARE(dropDown->selectedIndex(), index);
    QCOMPARE(dropDown->lineEdit()->selectedText(), completion);
    QCOMPARE(changed.count(), typed.size()); // one change for every key
    QCOMPARE(dropDown->count(), 13);
}

void DropDownTest::deletingKeepsTheTextAndFollowsWithTheIndex() {
    dropDown->lineEdit()->clear();
    QTest::keyClicks(dropDown, u"ju"_s);
    QCOMPARE(dropDown->text(), u"juNI"_s);

    QSignalSpy changed(dropDown, &DropDown::changed);
    QTest::keyClick(dropDown, Qt::Key_Backspace); // removes the selected completion
    QCOMPARE(dropDown->text(), u"ju"_s);
    // A deletion completes nothing, but the index goes to the first item that begins with what is
    // left: JUNI (6) for "ju", JANUARI (1) for "j", and none for an empty text.
    QCOMPARE(dropDown->selectedIndex(), 6);
    QTest::keyClick(dropDown, Qt::Key_Backspace);
    QCOMPARE(dropDown->text(), u"j"_s);
    QCOMPARE(dropDown->selectedIndex(), 1);
    QTest::keyClick(dropDown, Qt::Key_Backspace);
    QCOMPARE(dropDown->text(), QString());
    QCOMPARE(dropDown->selectedIndex(), -1);
    QCOMPARE(changed.count(), 3);
}

void DropDownTest::settingTheIndexFromCodeRaisesNoChange() {
    QSignalSpy changed(dropDown, &DropDown::changed);
    dropDown->setSelectedIndex(3);
    QCOMPARE(dropDown->text(), u"MARET"_s);
    QCOMPARE(dropDown->selectedIndex(), 3);
    // -1 is a valid argument: it empties the field.
    dropDown->setSelectedIndex(-1);
    QCOMPARE(dropDown->text(), QString());
    QCOMPARE(dropDown->selectedIndex(), -1);
    dropDown->setSelectedIndex(0);
    QCOMPARE(dropDown->text(), u"-Pilih-"_s);
    QCOMPARE(changed.count(), 0);
}

void DropDownTest::pickingFromTheListRaisesOneChange() {
    // With a text that names no item the list has to open on row 0, so that nine presses of Down
    // end on row 9.
    QTest::keyClicks(dropDown, u"xyz"_s);
    QSignalSpy changed(dropDown, &DropDown::changed);
    dropDown->showPopup();
    QAbstractItemView *list = dropDown->view();
    QTRY_VERIFY(list->isVisible());
    // In the open list the arrow keys move to the item and Enter takes it.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    // Moving through the open list raises nothing; the one change comes when Return takes the
    // item.
    QCOMPARE(changed.count(), 0);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dropDown->selectedIndex(), 9);
    QCOMPARE(dropDown->text(), u"SEPTEMBER"_s);
    QCOMPARE(dropDown->chosenText(), u"SEPTEMBER"_s);
}

void DropDownTest::arrowKeysMoveTheSelectionAndRaiseAChange() {
    QSignalSpy changed(dropDown, &DropDown::changed);
    QTest::keyClick(dropDown, Qt::Key_Down);
    QCOMPARE(dropDown->selectedIndex(), 1);
    QCOMPARE(dropDown->text(), u"JANUARI"_s);
    QTest::keyClick(dropDown, Qt::Key_Down);
    QTest::keyClick(dropDown, Qt::Key_Up);
    QCOMPARE(dropDown->selectedIndex(), 1);
    // One change for each key, even though the last one returns to an item selected before.
    QCOMPARE(changed.count(), 3);
}

void DropDownTest::enterAddsNothingAndKeepsTheText() {
    dropDown->lineEdit()->clear();
    QTest::keyClicks(dropDown, u"KAWASAKI"_s);
    // An editable QComboBox by default adds the typed text to its list on Return; here the count
    // has to stay at 13.
    QTest::keyClick(dropDown, Qt::Key_Return);
    QCOMPARE(dropDown->count(), 13);
    QCOMPARE(dropDown->text(), u"KAWASAKI"_s);
    QCOMPARE(dropDown->selectedIndex(), -1);
    // Without a selected item chosenText() gives the typed text. With one it gives the item's own
    // spelling: JANUARI below, while the field shows jaNUARI.
    QCOMPARE(dropDown->chosenText(), u"KAWASAKI"_s);

    dropDown->lineEdit()->clear();
    QTest::keyClicks(dropDown, u"ja"_s);
    // Key_Enter is the keypad's key and Key_Return the main one, so both are tried.
    QTest::keyClick(dropDown, Qt::Key_Enter);
    QCOMPARE(dropDown->text(), u"jaNUARI"_s);
    QCOMPARE(dropDown->selectedIndex(), 1);
    QCOMPARE(dropDown->chosenText(), u"JANUARI"_s);
    QCOMPARE(dropDown->count(), 13);
}

QTEST_MAIN(DropDownTest)
#include "drop_down_test.moc"
