// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down.h"
#include "one_line_field.h"

#include "month_list.h"
#include "window_test_support.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

// Drives a DropDown, with the placeholder "-Pilih-" at 0 and the months at 1 to 12, through keys,
// pastes, clicks, the wheel and its open list. Letters typed at the end of the text complete to
// the first item that begins with it; after other edits an item is selected only if the whole text
// names it, in whatever case. Many tests share one path: a _data slot lists steps, edit() carries
// them out, and the test compares text, index, selection and the number of changed() signals.
// init() builds a fresh window for each row and cleanup() deletes it.
class DropDownTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingSelectsAndCompletesTheFirstMatchingItem_data();
    void typingSelectsAndCompletesTheFirstMatchingItem();
    void otherEditsSelectOnlyTheItemTheWholeTextNames_data();
    void otherEditsSelectOnlyTheItemTheWholeTextNames();
    void arrowsAndWheelGoOnFromTheItemShown_data();
    void arrowsAndWheelGoOnFromTheItemShown();
    void theOpenListShowsTheItemShown_data();
    void theOpenListShowsTheItemShown();
    void altDownOpensTheListWithoutRewritingTheText();
    void itReadsAsItsTextWhereItIsDrawn();
    void leavingRaisesNoChangeAndKeepsTheText_data();
    void leavingRaisesNoChangeAndKeepsTheText();
    void aClickThatBringsTheFocusSelectsTheText();
    void pastedLineBreaksAndTabsBecomeBlanks_data();
    void pastedLineBreaksAndTabsBecomeBlanks();
    void aPastedTextsTrailingLineBreakIsDropped_data();
    void aPastedTextsTrailingLineBreakIsDropped();
    void aCharacterReplacesThePlaceholderWhereverTheCursorIs_data();
    void aCharacterReplacesThePlaceholderWhereverTheCursorIs();
    void typingIsUndoneAndAPickIsNoTyping();
    void typingForgottenLeavesTheCursorAndSelection_data();
    void typingForgottenLeavesTheCursorAndSelection();
    void typedLettersTellEachItemTheyReach_data();
    void typedLettersTellEachItemTheyReach();
    void aPickFromTheListIsToldAsSuch();
    void settingTheIndexFromCodeRaisesNoChange();
    void pickingFromTheListRaisesOneChange();
    void arrowKeysMoveTheSelectionAndRaiseAChange();
    void enterAddsNothingAndKeepsTheText();

private:
    // Checks nothing itself and does not empty the field first: the caller does both.
    void edit(const QStringList &steps);

    // Both controls are children of window, are deleted with it, and are valid from init() to
    // cleanup().
    DropDown *dropDown = nullptr;
    QLineEdit *next = nullptr; // the next control of the window, where Tab goes
    QWidget *window = nullptr;
};

void DropDownTest::init() {
    window = new QWidget;
    dropDown = new DropDown(window);
    for (const QLatin1StringView month : sales::kMonthItems)
        dropDown->addItem(month);
    // A setting from code leaves nothing to undo, which typingIsUndoneAndAPickIsNoTyping() checks
    // before it types.
    dropDown->setSelectedIndex(0);
    // Made after the drop-down because Tab follows the order in which a window's children were
    // created, and moved down so that the two do not lie on top of each other.
    next = new QLineEdit(window);
    next->move(0, 40);
    window->show();
    // A widget gets the keyboard focus only in an active window, so the window comes first and
    // setFocus() after it.
    QVERIFY(giveKeyboardTo(window));
    dropDown->setFocus();
}

void DropDownTest::cleanup() {
    delete window;
}

void DropDownTest::typingSelectsAndCompletesTheFirstMatchingItem_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("completion"); // the selected, added part

    // The rest of the item is added behind the typed letters and selected, so the next key
    // replaces it: "j" gives jANUARI, then "a" overwrites ANUARI and gives jaNUARI.
    QTest::newRow("keeps the typed case") << u"ja"_s << u"jaNUARI"_s << 1 << u"NUARI"_s;
    QTest::newRow("first of several matches") << u"m"_s << u"mARET"_s << 3 << u"ARET"_s;
    QTest::newRow("narrowed to the next match") << u"me"_s << u"meI"_s << 5 << u"I"_s;
    // Goes through JANUARI, JUNI and JULI on the way. After the last letter nothing is left to
    // add, so nothing is selected.
    QTest::newRow("whole item typed") << u"JULI"_s << u"JULI"_s << 7 << QString();
    QTest::newRow("placeholder") << u"-"_s << u"-Pilih-"_s << 0 << u"Pilih-"_s;
    QTest::newRow("no item matches") << u"x"_s << u"x"_s << -1 << QString();
    // "ja" has selected JANUARI; the "z" must drop that item again and not leave its index behind.
    QTest::newRow("match lost on a later key") << u"jaz"_s << u"jaz"_s << -1 << QString();
}

void DropDownTest::typingSelectsAndCompletesTheFirstMatchingItem() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, index);
    QFETCH(QString, completion);

    // Emptied before the spy is made, so that the count holds the typed keys alone.
    dropDown->lineEdit()->clear();
    QSignalSpy changed(dropDown, &DropDown::changed);
    QTest::keyClicks(dropDown, typed);

    QCOMPARE(dropDown->text(), shown);
    QCOMPARE(dropDown->selectedIndex(), index);
    QCOMPARE(dropDown->lineEdit()->selectedText(), completion);
    QCOMPARE(changed.count(), typed.size()); // one change for every key
    QCOMPARE(dropDown->count(), 13);
}

// Steps of an edit: a text typed key by key, a key of its own ("<Backspace>"), or a paste
// ("<paste>text").
void DropDownTest::edit(const QStringList &steps) {
    // A bracketed name missing from this table falls through to the last branch of edit() and is
    // typed letter by letter, so a new key needs its entry here first.
    static const QHash<QString, Qt::Key> keys = {
        {u"<Backspace>"_s, Qt::Key_Backspace}, {u"<Delete>"_s, Qt::Key_Delete},
        {u"<Home>"_s, Qt::Key_Home},           {u"<End>"_s, Qt::Key_End},
        {u"<Left>"_s, Qt::Key_Left},           {u"<Right>"_s, Qt::Key_Right}};
    const QString paste = u"<paste>"_s;
    for (const QString &step : steps) {
        // Tested before the table because the pasted text follows the prefix, so the step as a
        // whole is no key of the table. The paste goes through the clipboard and Ctrl+V and
        // overwrites what the clipboard held.
        if (step.startsWith(paste)) {
            QGuiApplication::clipboard()->setText(step.mid(paste.size()));
            QTest::keyClick(dropDown, Qt::Key_V, Qt::ControlModifier);
        } else if (keys.contains(step)) {
            QTest::keyClick(dropDown, keys.value(step));
        } else {
            QTest::keyClicks(dropDown, step);
        }
    }
}

void DropDownTest::otherEditsSelectOnlyTheItemTheWholeTextNames_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected"); // the field's selected text
    QTest::addColumn<int>("changes");

    // "ju" shows juNI. Backspace removes the selected NI, and what is left only begins an item, so
    // the index falls to -1. Two letters and one deletion make three changes.
    QTest::newRow("Backspace takes the completion away")
        << QStringList{u"ju"_s, u"<Backspace>"_s} << u"ju"_s << -1 << QString() << 3;
    QTest::newRow("Backspace twice after a later completion")
        << QStringList{u"Ju"_s, u"l"_s, u"<Backspace>"_s, u"<Backspace>"_s} << u"Ju"_s << -1
        << QString() << 5;
    QTest::newRow("Delete takes the completion away")
        << QStringList{u"ju"_s, u"<Delete>"_s} << u"ju"_s << -1 << QString() << 3;
    // Here the deletion leaves a whole item's name, so the index comes back: four letters, the x
    // and the Backspace make six changes.
    QTest::newRow("deleting back to a whole item")
        << QStringList{u"JUNI"_s, u"x"_s, u"<Backspace>"_s} << u"JUNI"_s << 6 << QString() << 6;
    // A paste is one change however long it is. It selects the item but keeps the case it was
    // pasted in.
    QTest::newRow("paste of a whole item in another case")
        << QStringList{u"<paste>oktober"_s} << u"oktober"_s << 10 << QString() << 1;
    // Typed, "ja" would complete to JANUARI; pasted, it stays as it is and selects nothing.
    QTest::newRow("paste of the beginning of an item")
        << QStringList{u"<paste>ja"_s} << u"ja"_s << -1 << QString() << 1;
    // "JLI" names no item. Home and Right put the cursor behind the J, and the U makes it JULI.
    // Moving the cursor raises no change, so the count is four.
    QTest::newRow("typed in the middle, naming an item")
        << QStringList{u"JLI"_s, u"<Home>"_s, u"<Right>"_s, u"U"_s} << u"JULI"_s << 7 << QString()
        << 4;
    // The x lands between JU and LI. The item has to be dropped, although the text before the
    // cursor still begins one.
    QTest::newRow("typed in the middle, naming none")
        << QStringList{u"JULI"_s, u"<Left>"_s, u"<Left>"_s, u"x"_s} << u"JUxLI"_s << -1 << QString()
        << 5;
    // Qt's completer would read these as the beginning of JANUARI and rewrite the text.
    QTest::newRow("typed in front of the rest of an item")
        << QStringList{u"<paste>anuari"_s, u"<Home>"_s, u"j"_s} << u"januari"_s << 1 << QString()
        << 2;
    // Typed at the start of the text, the j does not complete "janu", although JANUARI begins that
    // way: completion belongs to typing at the end.
    QTest::newRow("typed in front of part of an item")
        << QStringList{u"<paste>anu"_s, u"<Home>"_s, u"j"_s} << u"janu"_s << -1 << QString() << 2;
}

void DropDownTest::otherEditsSelectOnlyTheItemTheWholeTextNames() {
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(int, index);
    QFETCH(QString, selected);
    QFETCH(int, changes);

    dropDown->lineEdit()->clear();
    QSignalSpy changed(dropDown, &DropDown::changed);
    edit(steps);

    QCOMPARE(dropDown->text(), shown);
    QCOMPARE(dropDown->selectedIndex(), index);
    QCOMPARE(dropDown->lineEdit()->selectedText(), selected);
    QCOMPARE(changed.count(), changes);
}

void DropDownTest::arrowsAndWheelGoOnFromTheItemShown_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("move"); // +1 Down, -1 Up, +2 the wheel turned down
    QTest::addColumn<int>("index");

    // The paste selected OKTOBER (10), so Down goes to 11. An arrow that went on from the item
    // selected before the paste would end elsewhere.
    QTest::newRow("Down after a paste") << QStringList{u"<paste>OKTOBER"_s} << 1 << 11;
    // "ju" completes to JUNI (6), and Up goes on from there to MEI (5).
    QTest::newRow("Up after a completion") << QStringList{u"ju"_s} << -1 << 5;
    QTest::newRow("Down after an edit in the middle")
        << QStringList{u"JLI"_s, u"<Home>"_s, u"<Right>"_s, u"U"_s} << 1 << 8;
    QTest::newRow("the wheel after a paste") << QStringList{u"<paste>maret"_s} << 2 << 4;
    // From -1 the first step down is row 0, the placeholder.
    QTest::newRow("Down from no item") << QStringList{u"zz"_s} << 1 << 0;
}

void DropDownTest::arrowsAndWheelGoOnFromTheItemShown() {
    QFETCH(QStringList, steps);
    QFETCH(int, move);
    QFETCH(int, index);

    dropDown->lineEdit()->clear();
    edit(steps);
    // The spy starts after the steps, so that it counts the arrow or the wheel alone.
    QSignalSpy changed(dropDown, &DropDown::changed);
    if (move == 2) {
        const QPointF centre = QRectF(dropDown->rect()).center();
        // An angle delta of -120 is one notch of an ordinary wheel turned towards the user, which
        // moves one item down.
        QWheelEvent wheel(centre, dropDown->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dropDown, &wheel);
    } else {
        QTest::keyClick(dropDown, move > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(dropDown->selectedIndex(), index);
    // An arrow or the wheel writes the item in its own spelling, also where the text before was
    // typed in another case, such as juNI.
    QCOMPARE(dropDown->text(), dropDown->itemText(index));
    QCOMPARE(changed.count(), 1);
}

void DropDownTest::theOpenListShowsTheItemShown_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("highlighted");

    // The item is found although the pasted text is in another case.
    QTest::newRow("after a paste") << QStringList{u"<paste>oktober"_s} << 10;
    QTest::newRow("after a completion") << QStringList{u"se"_s} << 9;
    // With no item selected the list starts at its top, not at the item selected before.
    QTest::newRow("after a text naming no item")
        << QStringList{u"<paste>OKTOBER"_s, u"<paste>zz"_s} << 0;
}

void DropDownTest::theOpenListShowsTheItemShown() {
    QFETCH(QStringList, steps);
    QFETCH(int, highlighted);

    dropDown->lineEdit()->clear();
    edit(steps);
    dropDown->showPopup();
    QTRY_VERIFY(dropDown->view()->isVisible());
    // Read while the list is open and before a key moves it, so this is the row the list opened
    // on.
    QCOMPARE(dropDown->view()->currentIndex().row(), highlighted);
    // Escape closes the list without taking the row.
    QTest::keyClick(dropDown->view(), Qt::Key_Escape);
    QTRY_VERIFY(!dropDown->view()->isVisible());
}

// Alt with an arrow opens the list on the item shown; the typed text stays as it is. Were it
// written over with the item and back, a screen reader would hear the field's text again, in the
// case it was typed ("mARET").
void DropDownTest::altDownOpensTheListWithoutRewritingTheText() {
    QVERIFY(type(u"m"_s));
    QCOMPARE(dropDown->text(), u"mARET"_s);
    // textChanged() is raised for a text set by code as well, unlike textEdited(), so a rewrite
    // would be counted even if the old text were put back.
    QSignalSpy rewritten(dropDown->lineEdit(), &QLineEdit::textChanged);
    QVERIFY(press(Qt::Key_Down, Qt::AltModifier));
    QTRY_VERIFY(dropDown->view()->isVisible());
    // MARET is row 3: the list opens on the completed item although the field spells it mARET.
    QCOMPARE(dropDown->view()->currentIndex().row(), 3);
    QCOMPARE(rewritten.count(), 0);
    QCOMPARE(dropDown->text(), u"mARET"_s);
    QTest::keyClick(dropDown->view(), Qt::Key_Escape);
    QTRY_VERIFY(!dropDown->view()->isVisible());
    // Closing the list with Escape must not write the item over the typed text either.
    QCOMPARE(dropDown->text(), u"mARET"_s);
    QCOMPARE(dropDown->selectedIndex(), 3);
}

// A screen reader's review of the window reads the drop-down by the text it shows, as the field
// reads it (the item's own text), on the line of the drop-down's label: its characters span the
// drop-down's height.
void DropDownTest::itReadsAsItsTextWhereItIsDrawn() {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(dropDown);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), u"-Pilih-"_s);
    QVERIFY(type(u"s"_s));
    QCOMPARE(dropDown->text(), u"sEPTEMBER"_s);
    // The field shows the typed s in lower case, while the accessible text has the item's own
    // spelling.
    QCOMPARE(text->text(0, text->characterCount()), u"SEPTEMBER"_s);
    // Accessible rectangles are in screen coordinates, so the drop-down's own is mapped to them
    // before comparing.
    const QRect drawn(dropDown->mapToGlobal(QPoint(0, 0)), dropDown->size());
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY(!character.isEmpty());
        QCOMPARE(character.top(), drawn.top());
        QCOMPARE(character.bottom(), drawn.bottom());
        QVERIFY(drawn.contains(character.center()));
    }
    // The rectangles follow the letters from left to right and are not one shared box.
    QVERIFY(text->characterRect(1).left() > text->characterRect(0).left());
    // Read only: the text is edited in the field.
    text->setSelection(0, 0, 3);
    // EPTEMBER is the completion that was selected before the call: a selection asked for through
    // the accessible text does not reach the field.
    QCOMPARE(dropDown->lineEdit()->selectedText(), u"EPTEMBER"_s);
}

void DropDownTest::leavingRaisesNoChangeAndKeepsTheText_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("index");

    QTest::newRow("after a paste of an item")
        << QStringList{u"<paste>OKTOBER"_s} << u"OKTOBER"_s << 10;
    // An editable QComboBox may write the item over the text when the field is left; here the
    // pasted case has to stay.
    QTest::newRow("after a paste in another case")
        << QStringList{u"<paste>oktober"_s} << u"oktober"_s << 10;
    QTest::newRow("after a completion") << QStringList{u"ja"_s} << u"jaNUARI"_s << 1;
    QTest::newRow("after an edit in the middle")
        << QStringList{u"JLI"_s, u"<Home>"_s, u"<Right>"_s, u"U"_s} << u"JULI"_s << 7;
    // JuLI selects JULI by its whole text in any case, and the mixed case has to outlast the loss
    // of focus.
    QTest::newRow("after an edit in the middle, in another case")
        << QStringList{u"JLI"_s, u"<Home>"_s, u"<Right>"_s, u"u"_s} << u"JuLI"_s << 7;
    QTest::newRow("after a text naming no item") << QStringList{u"zz"_s} << u"zz"_s << -1;
}

void DropDownTest::leavingRaisesNoChangeAndKeepsTheText() {
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(int, index);

    dropDown->lineEdit()->clear();
    edit(steps);
    // Made after the steps: what leaving the field raises is counted apart from what the edit
    // raised.
    QSignalSpy changed(dropDown, &DropDown::changed);
    QTest::keyClick(dropDown, Qt::Key_Tab);
    // Waits until the focus has arrived in the next field, so that the checks below see the state
    // after leaving.
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dropDown->text(), shown);
    QCOMPARE(dropDown->selectedIndex(), index);
}

void DropDownTest::aClickThatBringsTheFocusSelectsTheText() {
    // init() gave the drop-down the focus, so it has to be taken away before a click can bring it
    // back.
    next->setFocus();
    QTRY_VERIFY(next->hasFocus());
    QTest::mouseClick(dropDown->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(dropDown->hasFocus());
    QCOMPARE(dropDown->lineEdit()->selectedText(), u"-Pilih-"_s);
    // The first character replaces the placeholder and completes.
    QTest::keyClicks(dropDown, u"m"_s);
    QCOMPARE(dropDown->text(), u"mARET"_s);
    QCOMPARE(dropDown->selectedIndex(), 3);
    // Once the field has the focus, a click places the cursor.
    QTest::mouseClick(dropDown->lineEdit(), Qt::LeftButton, {}, QPoint(2, 10));
    // The completion ARET was selected until this click, so an empty selection shows that the
    // click placed the cursor and did not select the text again.
    QVERIFY(!dropDown->lineEdit()->hasSelectedText());
}

void DropDownTest::pastedLineBreaksAndTabsBecomeBlanks_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("line feed and tab") << u"HON\nDA\tX"_s << u"HON DA X"_s;
    // The pair of carriage return and line feed counts as one break and gives one blank, not two.
    QTest::newRow("Windows line break") << u"A\r\nB"_s << u"A B"_s;
    QTest::newRow("carriage return") << u"A\rB"_s << u"A B"_s;
    QTest::newRow("Unicode line and paragraph separators") << u"A\u2028B\u2029C"_s << u"A B C"_s;
    // The leading blank stays in the text, so " MEI" is no item's whole name and the index stays
    // -1.
    QTest::newRow("a whole item after a line break") << u"\nMEI"_s << u" MEI"_s;
}

void DropDownTest::pastedLineBreaksAndTabsBecomeBlanks() {
    QFETCH(QString, pasted);
    QFETCH(QString, shown);

    dropDown->lineEdit()->clear();
    edit({u"<paste>"_s + pasted});
    QCOMPARE(dropDown->text(), shown);
    QCOMPARE(dropDown->selectedIndex(), -1);
}

// A text copied from a list or a cell ends with a line break: pasted, it names its item, and
// the paste is undone as any paste, whether it came by the paste key, the context menu or the
// middle button.
void DropDownTest::aPastedTextsTrailingLineBreakIsDropped_data() {
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("index");

    // Seven rows for each of the three ways to paste. The way goes into the row's name, so a
    // failure tells which one it was.
    for (const QString &by : {u"key"_s, u"menu"_s, u"middle button"_s}) {
        // The return type is spelled out because QTestData cannot be copied, and a lambda without
        // it would return by value. The first column is filled here; the caller streams the other
        // three.
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(by), name) << by;
        };
        row("line feed") << u"MEI\n"_s << u"MEI"_s << 5;
        row("Windows line break") << u"juni\r\n"_s << u"juni"_s << 6;
        row("carriage return") << u"JULI\r"_s << u"JULI"_s << 7;
        row("paragraph separator") << u"MARET\u2029"_s << u"MARET"_s << 3;
        row("line separator") << u"APRIL\u2028"_s << u"APRIL"_s << 4;
        // Only the line that ends the text: one before it, or inside, is a blank.
        row("two line breaks") << u"MEI\n\n"_s << u"MEI "_s << -1;
        // The break inside becomes a blank and the last one is dropped: "JU LI" names no item.
        row("one inside as well") << u"JU\nLI\n"_s << u"JU LI"_s << -1;
    }
}

void DropDownTest::aPastedTextsTrailingLineBreakIsDropped() {
    QFETCH(QString, by);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(int, index);

    QLineEdit *field = dropDown->lineEdit();
    // Empties the field and leaves nothing to undo, so the undo checked at the end can come from
    // the paste alone.
    dropDown->setSelectedIndex(-1);
    QSignalSpy changed(dropDown, &DropDown::changed);
    if (by == u"key"_s) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(dropDown, Qt::Key_V, Qt::ControlModifier);
    } else if (by == u"menu"_s) {
        QGuiApplication::clipboard()->setText(pasted);
        QContextMenuEvent open(QContextMenuEvent::Mouse, {2, 2}, field->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(field, &open);
        // The menu is the field's own and is found as the open popup.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        // The text of a menu's action may carry its shortcut behind a tab, so only the part before
        // it is compared, with the same translation that QLineEdit uses.
        for (QAction *action : menu->actions())
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                paste = action;
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    } else {
        // The middle button pastes the selection clipboard, which exists on X11 and similar
        // platforms but not on others, so the row is skipped there.
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("the platform has no selection to paste (on X: -platform xcb)");
        QGuiApplication::clipboard()->setText(pasted, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(2, field->height() / 2));
    }
    QCOMPARE(dropDown->text(), shown);
    QCOMPARE(dropDown->selectedIndex(), index);
    QCOMPARE(changed.count(), 1);
    QVERIFY(field->isUndoAvailable());
    // One undo has to take back the paste and the dropped line break together and leave the field
    // empty.
    QTest::keyClick(dropDown, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(dropDown->text(), QString());
}

// While the field shows "-Pilih-", the first character replaces it: the focus may have come
// without selecting it, or a click may have placed the cursor inside it.
void DropDownTest::aCharacterReplacesThePlaceholderWhereverTheCursorIs_data() {
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("cursor"); // where it is put: "start", "end", "click"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("index");

    // The m does not join the text as "m-Pilih-": the whole placeholder goes, and the letter then
    // completes as in an empty field.
    QTest::newRow("at its start") << u"-Pilih-"_s << u"start"_s << u"m"_s << u"mARET"_s << 3;
    QTest::newRow("at its end") << u"-Pilih-"_s << u"end"_s << u"ju"_s << u"juNI"_s << 6;
    QTest::newRow("clicked into") << u"-Pilih-"_s << u"click"_s << u"h"_s << u"h"_s << -1;
    // The placeholder is recognised in another case too.
    QTest::newRow("clicked into, in another case")
        << u"-PILIH-"_s << u"click"_s << u"d"_s << u"dESEMBER"_s << 12;
    // A blank counts as a character here: it replaces the placeholder and stays as the text.
    QTest::newRow("a blank clicked in") << u"-Pilih-"_s << u"click"_s << u" "_s << u" "_s << -1;
    // Typed to the placeholder, the text goes on from what was typed.
    QTest::newRow("typed in full, typed on")
        << QString() << u"end"_s << u"-Pilih-x"_s << u"-Pilih-x"_s << -1;
    // The "-" alone completes to the placeholder, but its first character was typed. The 1
    // therefore replaces only the completion, and the text goes on as "-1+1".
    QTest::newRow("completed to it, typed on")
        << QString() << u"end"_s << u"-1+1"_s << u"-1+1"_s << -1;
}

void DropDownTest::aCharacterReplacesThePlaceholderWhereverTheCursorIs() {
    QFETCH(QString, placeholder);
    QFETCH(QString, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, index);

    QLineEdit *field = dropDown->lineEdit();
    // Sets the field's text directly, as the rows need an empty text and a placeholder in capitals
    // as well.
    field->setText(placeholder);
    if (cursor == u"start"_s) {
        QTest::keyClick(dropDown, Qt::Key_Home);
    } else if (cursor == u"end"_s) {
        QTest::keyClick(dropDown, Qt::Key_End);
    } else {
        // The field has the focus, so the click places the cursor between the letters.
        field->setCursorPosition(0);
        // With the cursor at 0 its rectangle marks where the text begins. Adding the width of
        // "-Pi" gives a point between the third and fourth characters, whatever the font and
        // margins are.
        const QRect start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint inside(start.x() + field->fontMetrics().horizontalAdvance(u"-Pi"_s),
                            start.center().y());
        // Everything is selected first, so that the click has to remove the selection itself; a
        // click that did nothing would fail the check below.
        field->selectAll();
        QTest::mouseClick(field, Qt::LeftButton, {}, inside);
    }
    QVERIFY(!field->hasSelectedText());
    // Proves that the click landed inside the text, between 1 and 6 for the seven characters, and
    // not at an end, which the other rows cover.
    if (cursor == u"click"_s)
        QVERIFY2(field->cursorPosition() > 0 && field->cursorPosition() < placeholder.size(),
                 qPrintable(QString::number(field->cursorPosition())));
    QTest::keyClicks(dropDown, typed);
    QCOMPARE(dropDown->text(), shown);
    QCOMPARE(dropDown->selectedIndex(), index);
}

// Typed text is undone and done again as in any field, one typed step at a time, the item
// following the text. A pick from the list or by the arrow keys, like the program's own setting,
// is no typing: it leaves the field nothing to undo.
void DropDownTest::typingIsUndoneAndAPickIsNoTyping() {
    QLineEdit *field = dropDown->lineEdit();
    // The selection made in init() must not count as typing.
    QVERIFY(!field->isUndoAvailable());
    QTest::keyClicks(dropDown, u"ju"_s);
    QCOMPARE(dropDown->text(), u"juNI"_s);
    QSignalSpy changed(dropDown, &DropDown::changed);
    // The completion is undone with the letter that brought it: juNI goes back to jANUARI and then
    // to the placeholder, and the index follows from 6 to 1 to 0.
    QTest::keyClick(dropDown, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(dropDown->text(), u"jANUARI"_s);
    QCOMPARE(dropDown->selectedIndex(), 1);
    QTest::keyClick(dropDown, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(dropDown->text(), u"-Pilih-"_s);
    QCOMPARE(dropDown->selectedIndex(), 0);
    QVERIFY(!field->isUndoAvailable());
    // Undoing raises a change for each step, and so does redoing: two here and four after both
    // steps are done again.
    QCOMPARE(changed.count(), 2);
    QTest::keyClick(dropDown, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(dropDown, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(dropDown->text(), u"juNI"_s);
    QCOMPARE(dropDown->selectedIndex(), 6);
    QCOMPARE(changed.count(), 4);

    // Goes on from JUNI (6) to JULI (7). The pick also drops the undo steps of the typing before
    // it.
    QTest::keyClick(dropDown, Qt::Key_Down);
    QCOMPARE(dropDown->text(), u"JULI"_s);
    QVERIFY(!field->isUndoAvailable());
    dropDown->setSelectedIndex(2);
    QVERIFY(!field->isUndoAvailable());
}

// Forgetting the typing (as the window does once a step of its own is done) leaves the text,
// the cursor and the selection as they were, a selection made backwards going on from its start.
void DropDownTest::typingForgottenLeavesTheCursorAndSelection_data() {
    QTest::addColumn<QList<int>>("keys"); // after typing "xyz", which names no item
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("selected");
    // Typing leaves the cursor at 3, behind the z, so one Left puts it at 2.
    QTest::newRow("cursor alone") << QList<int>{Qt::Key_Left} << 2 << QString();
    // Left goes to 2, then Shift and Left select the y and leave the cursor at 1, the selection's
    // start. Restored as a forward selection, the same y would put the cursor at 2.
    QTest::newRow("selected backwards") << QList<int>{Qt::Key_Left, Qt::Key_Left} << 1 << u"y"_s;
    QTest::newRow("selected forwards") << QList<int>{Qt::Key_Home, Qt::Key_Right} << 1 << u"x"_s;
}

void DropDownTest::typingForgottenLeavesTheCursorAndSelection() {
    QFETCH(QList<int>, keys);
    QFETCH(int, cursor);
    QFETCH(QString, selected);
    // Replaces the placeholder with a text that completes to nothing, so the selection checked
    // below comes from the keys alone.
    QTest::keyClicks(dropDown, u"xyz"_s);
    QCOMPARE(dropDown->text(), u"xyz"_s);
    // The keys after the first select, with Shift.
    for (qsizetype i = 0; i < keys.size(); ++i)
        QTest::keyClick(dropDown, Qt::Key(keys[i]), i > 0 ? Qt::ShiftModifier : Qt::NoModifier);
    QLineEdit *field = dropDown->lineEdit();
    QCOMPARE(field->cursorPosition(), cursor);
    QCOMPARE(field->selectedText(), selected);
    // Drops the undo steps. The checks after it repeat those before it, so a text set anew that
    // moved the cursor or lost the selection would fail.
    dropDown->field()->forgetTyping();
    QVERIFY(!field->isUndoAvailable());
    QCOMPARE(dropDown->text(), u"xyz"_s);
    QCOMPARE(field->cursorPosition(), cursor);
    QCOMPARE(field->selectedText(), selected);
}

// Each item the typing reaches is told once, in its own case, before the change; deletions
// and pastes are no typing to tell.
void DropDownTest::typedLettersTellEachItemTheyReach_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("told");

    // Both letters reach JANUARI, which is told once and not again for the second letter.
    QTest::newRow("completed") << QStringList{u"ja"_s} << QStringList{u"JANUARI"_s};
    // "m" reaches MARET and "me" reaches MEI; the final i stays on MEI and tells nothing more.
    QTest::newRow("narrowed") << QStringList{u"mei"_s} << QStringList{u"MARET"_s, u"MEI"_s};
    QTest::newRow("spelled whole")
        << QStringList{u"juli"_s} << QStringList{u"JANUARI"_s, u"JUNI"_s, u"JULI"_s};
    QTest::newRow("the placeholder") << QStringList{u"-"_s} << QStringList{u"-Pilih-"_s};
    QTest::newRow("no item") << QStringList{u"xy"_s} << QStringList{};
    // The x leaves JUNI, and Backspace selects it again, but a deletion tells nothing, so JUNI
    // appears once.
    QTest::newRow("deleted back to an item")
        << QStringList{u"JUNIx"_s, u"<Backspace>"_s} << QStringList{u"JANUARI"_s, u"JUNI"_s};
    QTest::newRow("pasted") << QStringList{u"<paste>MEI"_s} << QStringList{};
    // After the deletion the text is "m" with no item selected, so the a reaches MARET anew and it
    // is told a second time.
    QTest::newRow("typed again after a deletion")
        << QStringList{u"m"_s, u"<Backspace>"_s, u"a"_s} << QStringList{u"MARET"_s, u"MARET"_s};
}

void DropDownTest::typedLettersTellEachItemTheyReach() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, told);

    // Starts with an empty field and no item, so the first item told comes from the first letter.
    dropDown->setSelectedIndex(-1);
    QStringList heard;
    connect(dropDown, &DropDown::typedToItem, this, [&](const QString &item) {
        // The index already has to be that of the told item when the signal arrives. A failure
        // here leaves only the lambda: the item is not added, and the comparison at the end fails
        // too.
        QCOMPARE(dropDown->selectedIndex(), dropDown->findText(item, Qt::MatchExactly));
        heard.append(item);
    });
    edit(steps);
    QCOMPARE(heard, told);
}

// A change is a pick from the list only while it is raised for the list closing on the item.
void DropDownTest::aPickFromTheListIsToldAsSuch() {
    QList<bool> fromTheList;
    // The flag is read inside the handler because it holds only while the change is being raised.
    // The connection ends when cleanup() deletes the drop-down.
    connect(dropDown, &DropDown::changed, this,
            [&] { fromTheList.append(dropDown->pickedFromTheList()); });
    dropDown->showPopup();
    QTRY_VERIFY(dropDown->view()->isVisible());
    QTest::keyClick(dropDown->view(), Qt::Key_Down);
    QTest::keyClick(dropDown->view(), Qt::Key_Return);
    QTRY_VERIFY(!dropDown->view()->isVisible());
    // With the list closed again, the same key and a typed letter each raise a change that is no
    // pick from the list.
    QTest::keyClick(dropDown, Qt::Key_Down);
    QTest::keyClicks(dropDown, u"x"_s);
    QCOMPARE(fromTheList, (QList<bool>{true, false, false}));
    QVERIFY(!dropDown->pickedFromTheList());
}

void DropDownTest::settingTheIndexFromCodeRaisesNoChange() {
    QSignalSpy changed(dropDown, &DropDown::changed);
    dropDown->setSelectedIndex(3);
    QCOMPARE(dropDown->text(), u"MARET"_s);
    QCOMPARE(dropDown->selectedIndex(), 3);
    // The field may be emptied from code: no item is selected and the text is empty, not the
    // placeholder.
    dropDown->setSelectedIndex(-1);
    QCOMPARE(dropDown->text(), QString());
    QCOMPARE(dropDown->selectedIndex(), -1);
    dropDown->setSelectedIndex(0);
    QCOMPARE(dropDown->text(), u"-Pilih-"_s);
    QCOMPARE(changed.count(), 0);
}

void DropDownTest::pickingFromTheListRaisesOneChange() {
    // The text names no item, so the list opens on row 0 and nine presses of Down reach row 9.
    QTest::keyClicks(dropDown, u"xyz"_s);
    QSignalSpy changed(dropDown, &DropDown::changed);
    dropDown->showPopup();
    QAbstractItemView *list = dropDown->view();
    QTRY_VERIFY(list->isVisible());
    // In the open list the arrow keys move to the item and Enter takes it.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    // Highlighting rows in the open list is no change yet; Return takes the row and raises the one
    // change.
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
    // Down, Down and Up: three keys and three changes, although the last one returns to JANUARI.
    QCOMPARE(changed.count(), 3);
}

void DropDownTest::enterAddsNothingAndKeepsTheText() {
    dropDown->lineEdit()->clear();
    QTest::keyClicks(dropDown, u"KAWASAKI"_s);
    // By default an editable QComboBox adds the typed text to its items on Return, which would
    // make fourteen.
    QTest::keyClick(dropDown, Qt::Key_Return);
    QCOMPARE(dropDown->count(), 13);
    QCOMPARE(dropDown->text(), u"KAWASAKI"_s);
    QCOMPARE(dropDown->selectedIndex(), -1);
    // With no item selected the typed text is what was chosen. With an item selected, as below,
    // chosenText() gives its own spelling and not the jaNUARI shown.
    QCOMPARE(dropDown->chosenText(), u"KAWASAKI"_s);

    dropDown->lineEdit()->clear();
    QTest::keyClicks(dropDown, u"ja"_s);
    // The keypad's Enter is a key of its own in Qt and has to behave like Return: the completed
    // text stays and the list does not grow.
    QTest::keyClick(dropDown, Qt::Key_Enter);
    QCOMPARE(dropDown->text(), u"jaNUARI"_s);
    QCOMPARE(dropDown->selectedIndex(), 1);
    QCOMPARE(dropDown->chosenText(), u"JANUARI"_s);
    QCOMPARE(dropDown->count(), 13);
}

WINDOW_TEST_MAIN(DropDownTest)
#include "drop_down_test.moc"
