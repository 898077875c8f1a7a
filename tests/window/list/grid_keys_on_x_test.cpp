// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's keys as an X server delivers them: real key presses through XTest (xdotool) to
// the window on the xcb platform, where a key can mean what no simulated key event shows, as
// the menu key, which X reports as a request for a context menu. Run with "-platform xcb" on
// an X server of its own (tests/with_own_x_server.sh); on any other platform it is skipped.
#include "window_test_support.h"

#include "announcer.h"
#include "entry_texts.h"
#include "sales_list.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class GridKeysOnXTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initTestCase();
    void aKeyOpensTheMenuOnItsFirstCommand_data();
    void aKeyOpensTheMenuOnItsFirstCommand();
    void theMenuIsUsedByKeys();
    void theCommandsKeysAct_data();
    void theCommandsKeysAct();
    void theKeysActOnTheCurrentCellWithNothingSelected();
    void rowsSelectedByTheirBrandsAreToldWhenShiftIsLetGo();

private:
    QTableView *grid() const { return control<QTableView>(u"StringGridPenjualan"_s); }
    QString quantities() const;
    [[nodiscard]] bool selectQuantities(int first, int last);
    // Opens the menu by the key, then presses the keys in it.
    [[nodiscard]] bool useMenu(const QString &opener, const QStringList &keys);
};

namespace {

// Presses the keys, each an xdotool key name or combination, as the user does.
[[nodiscard]] bool pressOnX(const QStringList &keys) {
    HELPER_VERIFY2(QProcess::execute(u"xdotool"_s, QStringList{u"key"_s} + keys) == 0,
                   "xdotool pressed the keys");
    return true;
}

} // namespace

void GridKeysOnXTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("the keys as X delivers them need the xcb platform: run with -platform xcb");
}

QString GridKeysOnXTest::quantities() const {
    QStringList listed;
    for (int row = 0; row < grid()->model()->rowCount(); ++row) {
        const QString quantity = grid()->model()->index(row, 2).data().toString();
        listed.append(quantity.isEmpty() ? u"-"_s : quantity);
    }
    return listed.join(u' ');
}

bool GridKeysOnXTest::selectQuantities(int first, int last) {
    for (int i = 1; i <= 5; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    grid()->setFocus();
    HELPER_TRY_VERIFY(grid()->hasFocus());
    const auto centre = [this](int row) {
        return grid()->visualRect(grid()->model()->index(row, 2)).center();
    };
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(first));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(last));
    HELPER_COMPARE(grid()->selectionModel()->selectedIndexes().size(), qsizetype(last - first + 1));
    return true;
}

void GridKeysOnXTest::aKeyOpensTheMenuOnItsFirstCommand_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("Menu") << u"Menu"_s;
    QTest::newRow("Shift+F10") << u"shift+F10"_s;
}

void GridKeysOnXTest::aKeyOpensTheMenuOnItsFirstCommand() {
    QFETCH(QString, key);
    QVERIFY(selectQuantities(1, 1));
    QString active;
    QRect frame;
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
        // The item is made active as the menu's window takes the focus: from then on the menu
        // is read with the item it has.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || QGuiApplication::focusWindow() != menu->windowHandle())
            return;
        reader.stop();
        active = menu->activeAction() ? menu->activeAction()->text() : QString();
        frame = menu->geometry();
        menu->close();
    });
    reader.start(5);
    QVERIFY(pressOnX({key}));
    QTRY_VERIFY2(!reader.isActive(), "the menu opened and took the focus");
    // Nothing to undo yet: the first command that can act is cutting the selected entry.
    QCOMPARE(active, u"Potong"_s);
    const QRect cell = grid()->visualRect(grid()->currentIndex());
    QCOMPARE(frame.top(), grid()->viewport()->mapToGlobal(cell.bottomLeft()).y());
    QVERIFY(giveKeyboardTo(form()));
}

bool GridKeysOnXTest::useMenu(const QString &opener, const QStringList &keys) {
    // The keys in the menu are pressed once the menu is there with its first item, as a user
    // hears it: from the menu's own event loop.
    bool pressed = false;
    QTimer presser;
    connect(&presser, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->activeAction())
            return;
        presser.stop();
        pressed = pressOnX(keys);
    });
    presser.start(5);
    HELPER_VERIFY(pressOnX({opener}));
    HELPER_TRY_VERIFY(!presser.isActive());
    HELPER_VERIFY(pressed);
    HELPER_TRY_VERIFY(!QApplication::activePopupWidget());
    HELPER_VERIFY(giveKeyboardTo(form()));
    return true;
}

// Opened by a key, Down goes on from the first item, Return takes the item.
void GridKeysOnXTest::theMenuIsUsedByKeys() {
    QVERIFY(selectQuantities(1, 2));
    QVERIFY(useMenu(u"Menu"_s, {u"Down"_s, u"Return"_s})); // Potong, then Salin
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"2\n3\n"_s);
    QCOMPARE(quantities(), u"1 2 3 4 5"_s);
    QVERIFY(useMenu(u"shift+F10"_s, {u"Return"_s})); // Potong
    QTRY_COMPARE(quantities(), u"1 4 5 -"_s);
}

void GridKeysOnXTest::theCommandsKeysAct_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("clipboard");

    // The quantities of two entries are selected: a copy takes them, a cut the entries whole.
    const QString entries = u"HONDA\tMEI\t2\nHONDA\tMEI\t3\n"_s;
    QTest::newRow("Delete") << QStringList{u"Delete"_s} << u"1 4 5 -"_s << u"before"_s;
    QTest::newRow("Ctrl+X") << QStringList{u"ctrl+x"_s} << u"1 4 5 -"_s << entries;
    QTest::newRow("Ctrl+C") << QStringList{u"ctrl+c"_s} << u"1 2 3 4 5"_s << u"2\n3\n"_s;
    QTest::newRow("Ctrl+X, Ctrl+Z")
        << QStringList{u"ctrl+x"_s, u"ctrl+z"_s} << u"1 2 3 4 5"_s << entries;
    // A cut and a paste move the entries after the last; Delete takes out what was pasted.
    QTest::newRow("Ctrl+X, Ctrl+V")
        << QStringList{u"ctrl+x"_s, u"ctrl+v"_s} << u"1 4 5 2 3"_s << entries;
    QTest::newRow("Ctrl+X, Ctrl+V, Shift+Up, Delete")
        << QStringList{u"ctrl+x"_s, u"ctrl+v"_s, u"shift+Up"_s, u"Delete"_s} << u"1 4 3 -"_s
        << entries;
    QTest::newRow("Ctrl+V") << QStringList{u"ctrl+v"_s} << u"1 2 3 4 5 7"_s << u"HONDA\tMEI\t7\n"_s;
    QTest::newRow("Ctrl+A, Delete")
        << QStringList{u"ctrl+a"_s, u"Delete"_s} << u"- - - -"_s << u"before"_s;
}

void GridKeysOnXTest::theCommandsKeysAct() {
    QFETCH(QStringList, keys);
    QFETCH(QString, listed);
    QFETCH(QString, clipboard);
    QGuiApplication::clipboard()->setText(clipboard == u"before"_s ? clipboard
                                                                   : u"HONDA\tMEI\t7\n"_s);
    QVERIFY(selectQuantities(1, 2));
    QVERIFY(pressOnX(keys));
    // The clipboard first: where the keys change it, the list is then waited for past the
    // states the keys go through, whatever the first key makes of it.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QTRY_COMPARE(quantities(), listed);
}

// Come into the grid by Tab, nothing is selected: the keys act on the cell the keys are on.
void GridKeysOnXTest::theKeysActOnTheCurrentCellWithNothingSelected() {
    for (int i = 1; i <= 3; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    QWidget *quantity = control<QWidget>(u"EdtJumlah"_s);
    quantity->setFocus();
    QTRY_VERIFY(quantity->hasFocus());
    QVERIFY(pressOnX({u"Tab"_s}));
    QTRY_VERIFY(grid()->hasFocus());
    QVERIFY(!grid()->selectionModel()->hasSelection());
    QVERIFY(pressOnX({u"ctrl+c"_s}));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"MEI\n"_s);
    QVERIFY(pressOnX({u"Down"_s, u"Delete"_s}));
    QTRY_COMPARE(quantities(), u"1 3 - -"_s);
}

// A click on a brand and Shift held down over two Down keys select three whole rows, told once
// as Shift comes up.
void GridKeysOnXTest::rowsSelectedByTheirBrandsAreToldWhenShiftIsLetGo() {
    for (int i = 1; i <= 5; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    auto *told = form()->findChild<Announcer *>(u"announcer"_s);
    QVERIFY(told);
    ShowCounter counter(told);
    const QPoint brand =
        grid()->viewport()->mapToGlobal(grid()->visualRect(grid()->model()->index(1, 0)).center());
    QVERIFY(QProcess::execute(u"xdotool"_s, {u"mousemove"_s, QString::number(brand.x()),
                                             QString::number(brand.y()), u"click"_s, u"1"_s}) == 0);
    QTRY_COMPARE(grid()->currentIndex(), grid()->model()->index(1, 1));
    QVERIFY(QProcess::execute(u"xdotool"_s, {u"keydown"_s, u"shift"_s, u"key"_s, u"Down"_s,
                                             u"key"_s, u"Down"_s}) == 0);
    QTRY_COMPARE(grid()->currentIndex(), grid()->model()->index(3, 1));
    QCOMPARE(counter.shown, 0);
    QVERIFY(QProcess::execute(u"xdotool"_s, {u"keyup"_s, u"shift"_s}) == 0);
    QTRY_COMPARE(counter.shown, 1);
    QCOMPARE(told->message(), u"3 baris dipilih"_s);
    QCOMPARE(grid()->selectionModel()->selectedIndexes().size(), 6);
    // The entries cut whole, the brand first.
    QVERIFY(pressOnX({u"ctrl+x"_s}));
    QTRY_COMPARE(quantities(), u"1 5 - -"_s);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 u"HONDA\tMEI\t2\nHONDA\tMEI\t3\nHONDA\tMEI\t4\n"_s);
}

WINDOW_TEST_MAIN(GridKeysOnXTest)
#include "grid_keys_on_x_test.moc"
