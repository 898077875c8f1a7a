// SPDX-License-Identifier: GPL-3.0-or-later
// Saves and resets undone and done again with the desktop's keys, as a user presses them.
#include "window_test_support.h"

#include "bar_chart.h"
#include "drop_down.h"
#include "entry_check.h"
#include "entry_texts.h"
#include "history_steps.h"
#include "sales_list.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <variant>

using namespace Qt::Literals::StringLiterals;

class UndoTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void undoAndRedoASave();
    void undoAndRedoAResetOfAGrownList();
    void redoingASaveShowsItsRowAgain();
    void everyKeyOfTheDesktopUndoesAndRedoes();
    void aFreshWindowHasNothingToUndo();
    void aRefusedEntryIsNoStep();
    void aResetOfTheEmptyListLeavesTheStepsAsTheyWere();
    void aSaveTakesBackOnlyWhatItWrote();
    void undoLeavesTheInputsAndTheChart();
    void theKeysWorkFromTheInputsToo();
    void onlyTheLastHundredStepsAreKept();
    void aResetOfMoreEntriesThanStepsIsUndoneWhole();
    void aResetStepThatDropsOutGivesBackItsList();
    void aFieldUndoesItsTypingFirstThenTheWindowsStep_data();
    void aFieldUndoesItsTypingFirstThenTheWindowsStep();
    void aStepDoneSinceComesBeforeTheTypingLeftInAnInput_data();
    void aStepDoneSinceComesBeforeTheTypingLeftInAnInput();
    void anInputsMenuShowsEachKeyAndActsAsIt_data();
    void anInputsMenuShowsEachKeyAndActsAsIt();

private:
    QStringList listed() const;
    std::size_t baris() const { return form()->salesList().Baris(); }
    [[nodiscard]] bool saveThree();
    [[nodiscard]] bool saveMany(int count);
};

// The steps the history keeps, as README tells.
constexpr int kStepsKept = 100;

QStringList UndoTest::listed() const {
    return listedRows(control<QTableView>(u"StringGridPenjualan"_s)->model());
}

bool UndoTest::saveThree() {
    HELPER_VERIFY(saveEntry(form(), 1, 3, u"5"_s));
    HELPER_VERIFY(saveEntry(form(), 2, 3, u"7"_s));
    HELPER_VERIFY(saveEntry(form(), 3, 4, u"-3"_s));
    return true;
}

// Saves entries with quantities 1, 2, 3 and on, a click on Simpan each: the inputs are set
// straight, as picking them from their lists would take long for so many.
bool UndoTest::saveMany(int count) {
    auto *brand = control<DropDown>(u"Cmbomerk"_s);
    auto *month = control<DropDown>(u"CmbBulan"_s);
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    auto *save = control<QPushButton>(u"BtnSimpan"_s);
    const std::size_t before = baris();
    for (int i = 1; i <= count; ++i) {
        brand->setSelectedIndex(1 + i % 3);
        month->setSelectedIndex(1 + i % 12);
        quantity->setText(QString::number(i));
        QTest::mouseClick(save, Qt::LeftButton);
        HELPER_COMPARE(baris(), before + static_cast<std::size_t>(i));
    }
    return true;
}

void UndoTest::undoAndRedoASave() {
    QVERIFY(saveThree());
    const QStringList three{u"HONDA|MARET|5"_s, u"YAMAHA|MARET|7"_s, u"SUZUKI|APRIL|-3"_s, u"||"_s};
    QCOMPARE(listed(), three);

    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), (QStringList{three[0], three[1], u"||"_s, u"||"_s}));
    QCOMPARE(baris(), 3u);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(listed(), three);
    QCOMPARE(baris(), 4u);

    // Undone all the way back, the list is as at start, and one more Undo does nothing.
    for (int i = 0; i < 4; ++i)
        QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), QStringList(4, u"||"_s));
    QCOMPARE(baris(), 1u);
    // The next save goes into the first row again, and leaves nothing to redo.
    QVERIFY(saveEntry(form(), 2, 1, u"1"_s));
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(listed(), (QStringList{u"YAMAHA|JANUARI|1"_s, u"||"_s, u"||"_s, u"||"_s}));
}

void UndoTest::undoAndRedoAResetOfAGrownList() {
    for (int i = 1; i <= 6; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    QVERIFY(saveEntry(form(), 2, 6, u"7"_s));
    const QStringList seven = listed();
    QCOMPARE(seven.size(), 7);

    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(listed(), QStringList(4, u"||"_s));
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), seven);
    QCOMPARE(baris(), 8u);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(listed(), QStringList(4, u"||"_s));
    QCOMPARE(baris(), 1u);
    QVERIFY(press(QKeySequence::Undo));
    // Undone again: the saved entry comes off the end, then the list is as it was before.
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), seven.mid(0, 6));
    QCOMPARE(baris(), 7u);
}

// Here Ctrl+Z undoes, and both Ctrl+Shift+Z and Ctrl+Y redo.
void UndoTest::redoingASaveShowsItsRowAgain() {
    for (int i = 1; i <= 40; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    QVERIFY(saveEntry(form(), 2, 6, u"41"_s));
    auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    const auto newestInView = [grid] {
        const QModelIndex newest = grid->model()->index(grid->model()->rowCount() - 1, 2);
        return grid->viewport()->rect().contains(grid->visualRect(newest));
    };
    QVERIFY2(newestInView(), "the saved row is in view");

    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(baris(), 41u);
    grid->verticalScrollBar()->setValue(0);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(grid->model()->index(40, 2).data().toString(), u"41"_s);
    QVERIFY2(newestInView(), "the row done again is in view");
}

// The desktop's own keys, and Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z by name on every desktop: on X11
// Qt's redo is Ctrl+Shift+Z alone.
void UndoTest::everyKeyOfTheDesktopUndoesAndRedoes() {
    QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
    QList<QKeySequence> undoKeys = QKeySequence::keyBindings(QKeySequence::Undo);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    undoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoKeys.append(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    control<QWidget>(u"BtnSimpan"_s)->setFocus();
    for (const QKeySequence &redo : redoKeys) {
        for (const QKeySequence &undo : undoKeys) {
            QVERIFY(press(undo));
            QCOMPARE(baris(), 1u);
            QVERIFY(press(redo));
            QCOMPARE(baris(), 2u);
        }
    }
}

void UndoTest::aFreshWindowHasNothingToUndo() {
    control<QWidget>(u"BtnSimpan"_s)->setFocus();
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(listed(), QStringList(4, u"||"_s));
    QCOMPARE(baris(), 1u);
    // Nor does a reset of the empty list make a step.
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QVERIFY(saveEntry(form(), 1, 1, u"2"_s));
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), QStringList(4, u"||"_s));
}

void UndoTest::aRefusedEntryIsNoStep() {
    QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
    QVERIFY(fillEntry(form(), 1, 0, u"6"_s));
    const std::optional<ShownMessageBox> refused = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); });
    QVERIFY(refused);
    QCOMPARE(refused->text, u"Data Harus Diisi Lengkap"_s);
    QVERIFY(giveKeyboardTo(form()));
    control<QWidget>(u"BtnSimpan"_s)->setFocus();
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), QStringList(4, u"||"_s));
}

// A reset of a list that holds no entry changes nothing, and takes nothing from the history: the
// save undone before it can still be done again.
void UndoTest::aResetOfTheEmptyListLeavesTheStepsAsTheyWere() {
    QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
    control<QWidget>(u"BtnSimpan"_s)->setFocus();
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(baris(), 1u);
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(listed(), (QStringList{u"HONDA|MARET|5"_s, u"||"_s, u"||"_s, u"||"_s}));
}

// A save's step that the list did not take (the list had no room for it, or was not ready)
// takes nothing back when undone: the entries written since stay.
void UndoTest::aSaveTakesBackOnlyWhatItWrote() {
    sales::SalesList list; // not prepared yet: it takes no entry
    const sales::EntryCheck checked = sales::checkInputs({1, u"HONDA"_s, 3, u"5"_s});
    QVERIFY(std::holds_alternative<sales::KeptEntry>(checked));
    SaveEntryCommand save(&list, std::get<sales::KeptEntry>(checked));
    save.redo();
    QCOMPARE(list.entryCount(), 0u);
    list.prepare();
    QVERIFY(writeTexts(list, {u"YAMAHA"_s, u"MEI"_s, u"7"_s}));
    save.undo();
    QCOMPARE(list.entryCount(), 1u);
    QCOMPARE(list.monthTotals().of(5), 7);
}

// Undo and redo change the list alone: what the inputs hold and what the chart shows stay.
void UndoTest::undoLeavesTheInputsAndTheChart() {
    QVERIFY(saveThree());
    QVERIFY(pickWithKeyboard(control<DropDown>(u"CboPilihBulan"_s), 3));
    auto *series = control<BarSeries>(u"Series1"_s);
    QCOMPARE(series->pointValue(0), 12.0);
    QVERIFY(pickWithKeyboard(control<DropDown>(u"Cmbomerk"_s), 2));
    control<QWidget>(u"BtnReset"_s)->setFocus();
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(baris(), 3u);
    QCOMPARE(series->pointCount(), 1);
    QCOMPARE(series->pointValue(0), 12.0);
    QCOMPARE(control<DropDown>(u"Cmbomerk"_s)->text(), u"YAMAHA"_s);
    QCOMPARE(control<DropDown>(u"CboPilihBulan"_s)->text(), u"MARET"_s);
}

// In a text field the keys undo its typing first, as in any field; from the grid and the
// buttons they undo the list's steps.
void UndoTest::theKeysWorkFromTheInputsToo() {
    QVERIFY(saveThree());
    auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(baris(), 3u);
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    quantity->setFocus();
    QTRY_VERIFY(quantity->hasFocus());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_4);
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(quantity->text(), QString());
    QCOMPARE(baris(), 3u);
}

// The oldest steps drop out of the history: only the last hundred saves can be taken back, and
// the entries of those before stay.
void UndoTest::onlyTheLastHundredStepsAreKept() {
    QVERIFY(saveMany(kStepsKept + 3));
    const QStringList saved = listed();
    for (int i = 0; i < kStepsKept + 2; ++i)
        QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(baris(), 4u);
    QCOMPARE(listed(), saved.mid(0, 3) << u"||"_s);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(baris(), 5u);
    QCOMPARE(listed(), saved.mid(0, 4));
}

// The reset's step is the newest when it is pushed, so dropping the oldest steps for it leaves
// it to undo, with every entry it took, those of the dropped steps too.
void UndoTest::aResetOfMoreEntriesThanStepsIsUndoneWhole() {
    QVERIFY(saveMany(kStepsKept + 20));
    const QStringList saved = listed();
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(listed(), QStringList(4, u"||"_s));
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), saved);
    QCOMPARE(baris(), static_cast<std::size_t>(kStepsKept + 21));
}

// A reset's step holds the list it emptied until it drops out of the history; then the list's
// texts are given back.
void UndoTest::aResetStepThatDropsOutGivesBackItsList() {
    writeTexts(form()->salesListForTesting(), {u"KAWASAKI 7"_s, u"MEI"_s, u"5"_s});
    // The cell's text is the list's own, shared with the list's table, so that who holds the
    // table can be seen.
    const QString brand = form()->salesList().cell(0, 1);
    QVERIFY2(!brand.isDetached(), "the list keeps the brand's text");
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QVERIFY2(!brand.isDetached(), "the reset's step holds the list it emptied");
    QVERIFY(saveMany(kStepsKept - 1));
    QVERIFY2(!brand.isDetached(), "the reset is still among the steps kept");
    QVERIFY(saveMany(1));
    QVERIFY2(brand.isDetached(), "the reset's step is gone, and the list it held with it");
    // Undone as far as the history goes, the list is as the reset left it.
    for (int i = 0; i < kStepsKept + 1; ++i)
        QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(listed(), QStringList(4, u"||"_s));
}

// In each text input, by the keys' names: Ctrl+Z undoes the user's typing, Ctrl+Y does it again,
// and once the input has no typing of its own to undo, both are the window's. The program's own
// changes are no typing: the save empties Jumlah and sets the drop-downs back to "-Pilih-",
// and the undo key then undoes the save, leaving the inputs as they are.
void UndoTest::aFieldUndoesItsTypingFirstThenTheWindowsStep_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // once typed
    QTest::addColumn<QString>("set");   // as the save left it

    QTest::newRow("Jumlah") << u"EdtJumlah"_s << u"12"_s << u"12"_s << QString();
    QTest::newRow("brand, completed") << u"Cmbomerk"_s << u"h"_s << u"hONDA"_s << u"-Pilih-"_s;
    QTest::newRow("month, completed and typed on")
        << u"CmbBulan"_s << u"maR"_s << u"maRET"_s << u"-Pilih-"_s;
    QTest::newRow("brand, no item") << u"Cmbomerk"_s << u"xy"_s << u"xy"_s << u"-Pilih-"_s;
}

void UndoTest::aFieldUndoesItsTypingFirstThenTheWindowsStep() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, set);
    const auto undo = [] { return press(Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [] { return press(Qt::Key_Y, Qt::ControlModifier); };
    QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
    QVERIFY(saveEntry(form(), 2, 4, u"6"_s));
    QLineEdit *field = inputField(name);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    // Nothing typed yet: the keys are the window's, and the input stays as the save left it.
    QVERIFY(undo());
    QCOMPARE(baris(), 2u);
    QCOMPARE(field->text(), set);
    QVERIFY(redo());
    QCOMPARE(baris(), 3u);
    QCOMPARE(field->text(), set);

    // Typing over a selection, as over a completion, is a step of its own, as in any field.
    QVERIFY(type(typed));
    QCOMPARE(field->text(), shown);
    qsizetype steps = 0;
    while (field->text() != set) {
        QVERIFY2(++steps <= typed.size(), qPrintable(field->text()));
        QVERIFY(undo());
        QCOMPARE(baris(), 3u);
    }
    for (qsizetype step = 0; step < steps; ++step)
        QVERIFY(redo());
    QCOMPARE(field->text(), shown);
    QCOMPARE(baris(), 3u);
    for (qsizetype step = 0; step < steps; ++step)
        QVERIFY(undo());
    QCOMPARE(field->text(), set);
    // Its typing undone, the input has none left: the next undo is the window's.
    QVERIFY(undo());
    QCOMPARE(baris(), 2u);
    QCOMPARE(field->text(), set);
    // Done again in the reverse order: the window's step first. The typing undone before it
    // is forgotten, and the next redo has nothing left to do.
    QVERIFY(redo());
    QCOMPARE(baris(), 3u);
    QCOMPARE(field->text(), set);
    QVERIFY(redo());
    QCOMPARE(field->text(), set);
    QCOMPARE(baris(), 3u);
}

// Typing left in an input does not come before a step done since: the undo key there undoes
// the step, and the input keeps its text.
void UndoTest::aStepDoneSinceComesBeforeTheTypingLeftInAnInput_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("brand") << u"Cmbomerk"_s << u"h"_s << u"hONDA"_s;
    QTest::newRow("chart's month") << u"CboPilihBulan"_s << u"ju"_s << u"juNI"_s;
    QTest::newRow("Jumlah") << u"EdtJumlah"_s << u"42"_s << u"42"_s;
}

void UndoTest::aStepDoneSinceComesBeforeTheTypingLeftInAnInput() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
    QLineEdit *field = inputField(name);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(type(typed));
    QCOMPARE(field->text(), shown);

    // A paste into the list, by its key.
    auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QGuiApplication::clipboard()->setText(u"SUZUKI\tMEI\t9\n"_s);
    QVERIFY(press(QKeySequence::Paste));
    QCOMPARE(baris(), 3u);

    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(press(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(baris(), 2u);
    QCOMPARE(field->text(), shown);
    QVERIFY(press(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(baris(), 1u);
    QCOMPARE(field->text(), shown);
}

// The inputs' context menu lists each item with its key, enabled exactly when the key would act,
// and doing what the key does: right after a save, Urungkan undoes the save.
void UndoTest::anInputsMenuShowsEachKeyAndActsAsIt_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Jumlah") << u"EdtJumlah"_s;
    QTest::newRow("brand") << u"Cmbomerk"_s;
}

void UndoTest::anInputsMenuShowsEachKeyAndActsAsIt() {
    QFETCH(QString, name);
    QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
    QLineEdit *field = inputField(name);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QGuiApplication::clipboard()->setText(u"7"_s);

    // What the menu lists, item by item: its name, its key and whether it is on; then the
    // item named is taken.
    const auto useMenu = [&](const QString &take) -> QStringList {
        QStringList items;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            reader.stop();
            QAction *taken = nullptr;
            for (QAction *item : menu->actions()) {
                if (item->isSeparator())
                    continue;
                const QString shownName = item->text().section(u'\t', 0, 0).remove(u'&');
                items.append(shownName + u'|' + item->text().section(u'\t', 1) + u'|' +
                             (item->isEnabled() ? u"on"_s : u"off"_s));
                if (shownName == take)
                    taken = item;
            }
            menu->close();
            if (taken)
                taken->trigger();
        });
        reader.start(5);
        QContextMenuEvent opened(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                 field->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(field, &opened);
        // Read and closed from the event loop; an empty list fails the comparison below.
        if (!QTest::qWaitFor([&] { return !items.isEmpty(); }) ||
            !QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }))
            return {};
        return items;
    };
    const auto key = [](QKeySequence::StandardKey command) {
        return QKeySequence(command).toString(QKeySequence::NativeText);
    };
    const QString text = field->text();
    const QStringList expected{
        u"Urungkan|%1|on"_s.arg(key(QKeySequence::Undo)),
        u"Ulangi|%1|off"_s.arg(key(QKeySequence::Redo)),
        u"Potong|%1|off"_s.arg(key(QKeySequence::Cut)),
        u"Salin|%1|off"_s.arg(key(QKeySequence::Copy)),
        u"Tempel|%1|on"_s.arg(key(QKeySequence::Paste)),
        u"Hapus|%1|%2"_s.arg(key(QKeySequence::Delete), text.isEmpty() ? u"off"_s : u"on"_s),
        u"Pilih Semua|%1|%2"_s.arg(key(QKeySequence::SelectAll),
                                   text.isEmpty() ? u"off"_s : u"on"_s),
    };
    field->setCursorPosition(0);
    QCOMPARE(useMenu(u"Urungkan"_s), expected);
    QCOMPARE(baris(), 1u);
    QCOMPARE(field->text(), text);
    // Undone, the save can be done again, and nothing more undone.
    const QStringList after = useMenu(u"Ulangi"_s);
    QCOMPARE(after.value(0), u"Urungkan|%1|off"_s.arg(key(QKeySequence::Undo)));
    QCOMPARE(after.value(1), u"Ulangi|%1|on"_s.arg(key(QKeySequence::Redo)));
    QCOMPARE(baris(), 2u);
}

WINDOW_TEST_MAIN(UndoTest)
#include "undo_test.moc"
