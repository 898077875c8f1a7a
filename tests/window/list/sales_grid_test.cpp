// SPDX-License-Identifier: GPL-3.0-or-later
// The sales list's grid as a user meets it: its fixed cells, its look and its scrolling.
#include "window_test_support.h"

#include "entry_texts.h"
#include "html_table.h"
#include "sales_list.h"
#include "tab_separated.h"
#include "whole_text_tip.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Way { TabIn, Left, Home, CtrlHome, ShiftLeft };
// A step of selecting rows by their brands: a click (Shift held or not) on the cell of the row
// and column, a drag from the first to the second, or a key.
struct RowStep {
    enum Kind { Click, ShiftClick, Drag, Key } kind;
    QPoint cell; // (row, column); for a drag, where it starts
    QPoint to = {};
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = {};
};
enum class Opener { MenuKey, ShiftF10, RightClick };
enum class Scroller { Wheel, ScrollBarArrow };

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(QList<RowStep>)
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Scroller)

class SalesGridTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void fixedCellsTakeNeitherCursorNorSelection_data();
    void fixedCellsTakeNeitherCursorNorSelection();
    void aBrandSelectsItsRowAndShiftGoesOnByRows_data();
    void aBrandSelectsItsRowAndShiftGoesOnByRows();
    void headerRowAndBrandColumnAreAlikeFlatFixedCells();
    void growingListScrollsByWholeRows();
    void copyPutsTheSelectedCellsOnTheClipboard_data();
    void copyPutsTheSelectedCellsOnTheClipboard();
    void copyWithNothingSelectedTakesTheCurrentCellOrNothing();
    void copyGivesSpreadsheetsTheSameCellsAsATable_data();
    void copyGivesSpreadsheetsTheSameCellsAsATable();
    void contextMenuListsTheCommandsWithTheirKeys();
    void aKeyOpensTheMenuAtTheCurrentCellOnItsFirstCommand_data();
    void aKeyOpensTheMenuAtTheCurrentCellOnItsFirstCommand();
    void theMenuLeftByKeysGivesBackTheCell_data();
    void theMenuLeftByKeysGivesBackTheCell();
    void aClickSelectsTheCellUnderThePointerWhereverTheListWasScrolled_data();
    void aClickSelectsTheCellUnderThePointerWhereverTheListWasScrolled();
    void cutCellShowsItsWholeTextInATipAndToScreenReaders_data();
    void cutCellShowsItsWholeTextInATipAndToScreenReaders();
    void cutHeaderShowsItsWholeTextInATip_data();
    void cutHeaderShowsItsWholeTextInATip();
    void cutHeaderEndsInAnEllipsis();
    void longTipIsWrappedToTheScreen();
    void aTipCutsOnlyALineItHasNoRoomFor();

private:
    QTableView *grid() const { return control<QTableView>(u"StringGridPenjualan"_s); }
    QPoint centreOf(int row, int column) const {
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }
    // Selects the cells from (row, column) to (row, column) with a click and a shift-click, or the
    // whole list with Ctrl+A for (-1, -1), the focus in the grid.
    void selectForCopy(QPoint from, QPoint to) const {
        grid()->setFocus();
        if (from.x() < 0) {
            QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
            return;
        }
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centreOf(from.x(), from.y()));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          centreOf(to.x(), to.y()));
    }
    // What the grid's context menu offers as it opens, each item as "text|keys|on" or
    // "text|keys|off", the item it starts on and where it lies on the screen. The menu is
    // closed again, and the window has the keyboard back.
    struct OpenedMenu {
        QStringList items;
        QString active;
        QRect frame;
        QRect screen;
    };
    // Whether the menu opened at the point, or as near as the screen lets it.
    static bool openedAt(const OpenedMenu &menu, QPoint at);
    // Keys pressed in the menu once it has opened; without any, the menu is closed.
    std::optional<OpenedMenu> openContextMenu(Opener opener, const QList<Qt::Key> &keys = {});
    static constexpr QPoint kRightClickAt{150, 40};
};

bool SalesGridTest::openedAt(const OpenedMenu &menu, QPoint at) {
    // A menu too wide for the screen's rest is moved left until it fits.
    const bool x = menu.frame.left() == at.x() ||
                   (menu.frame.left() < at.x() && menu.frame.right() == menu.screen.right());
    return x && menu.frame.top() == at.y();
}

std::optional<SalesGridTest::OpenedMenu>
SalesGridTest::openContextMenu(Opener opener, const QList<Qt::Key> &keys) {
    OpenedMenu opened;
    bool read = false;
    // The menu runs its own event loop until it closes: it is read and closed from there.
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Opened by a key, the menu makes its first item active as its window takes the focus:
        // from then on it is read with the item it has.
        if (!menu || (opener != Opener::RightClick &&
                      QGuiApplication::focusWindow() != menu->windowHandle()))
            return;
        reader.stop();
        for (const QAction *item : menu->actions()) {
            if (!item->isSeparator())
                opened.items.append(item->text() + u'|' + item->shortcut().toString() + u'|' +
                                    (item->isEnabled() ? u"on"_s : u"off"_s));
        }
        opened.active = menu->activeAction() ? menu->activeAction()->text() : QString();
        opened.frame = menu->geometry();
        opened.screen = menu->screen()->availableGeometry();
        read = true;
        for (const Qt::Key key : keys)
            QTest::keyClick(menu, key);
        if (menu->isVisible())
            menu->close();
    });
    reader.start(5);
    switch (opener) {
    case Opener::MenuKey: {
        // As the platform reports the menu key: a context menu asked for by the keyboard, sent
        // to the widget with the focus, at a point of the platform's choosing.
        HELPER_VERIFY(grid()->hasFocus());
        const QPoint at = grid()->rect().center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, grid()->mapToGlobal(at));
        QApplication::sendEvent(grid(), &menuKey);
        break;
    }
    case Opener::ShiftF10:
        HELPER_VERIFY(press(Qt::Key_F10, Qt::ShiftModifier));
        break;
    case Opener::RightClick:
        // Through the window, which turns the press of the right button into the request for
        // a context menu.
        QTest::mouseClick(form()->windowHandle(), Qt::RightButton, {},
                          grid()->viewport()->mapTo(form(), kRightClickAt));
        break;
    }
    HELPER_VERIFY2(QTest::qWaitFor([&] { return read; }), "no context menu opened");
    HELPER_VERIFY(giveKeyboardTo(grid()));
    return opened;
}

void SalesGridTest::fixedCellsTakeNeitherCursorNorSelection_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("currentColumn");
    // How many cells stay selected of the range (0,1)-(1,2) selected before.
    QTest::addColumn<int>("selected");

    QTest::newRow("Tab into the grid") << Way::TabIn << 1 << 0;
    // A key that would go into the brand column leaves the cursor and the range where they are.
    QTest::newRow("Left from the month column") << Way::Left << 1 << 2;
    QTest::newRow("Home") << Way::Home << 1 << 2;
    QTest::newRow("Ctrl+Home") << Way::CtrlHome << 1 << 1;
    QTest::newRow("Shift+Left keeps the range") << Way::ShiftLeft << 1 << 2;
}

void SalesGridTest::fixedCellsTakeNeitherCursorNorSelection() {
    QFETCH(Way, way);
    QFETCH(int, currentColumn);
    QFETCH(int, selected);
    for (int i = 0; i < 2; ++i)
        QVERIFY(saveEntry(form(), 1 + i, 3, u"5"_s));

    QWidget *viewport = grid()->viewport();
    if (way == Way::TabIn) {
        control<QWidget>(u"EdtJumlah"_s)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(grid()->hasFocus());
    } else {
        // The user has selected a range of month and quantity cells with the mouse.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(0, 1));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centreOf(1, 2));
        QCOMPARE(grid()->selectionModel()->selectedIndexes().size(), 4);
        if (way == Way::ShiftLeft || way == Way::Left || way == Way::Home || way == Way::CtrlHome)
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centreOf(1, 1));
    }
    switch (way) {
    case Way::TabIn:
        break;
    case Way::Left:
        QTest::keyClick(grid(), Qt::Key_Left);
        break;
    case Way::Home:
        QTest::keyClick(grid(), Qt::Key_Home);
        break;
    case Way::CtrlHome:
        QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
        break;
    case Way::ShiftLeft:
        QTest::keyClick(grid(), Qt::Key_Left, Qt::ShiftModifier);
        break;
    }
    QCOMPARE(grid()->currentIndex().column(), currentColumn);
    const QModelIndexList selection = grid()->selectionModel()->selectedIndexes();
    QCOMPARE(selection.size(), selected);
    for (const QModelIndex &cell : selection)
        QVERIFY(cell.column() != 0);
}

void SalesGridTest::aBrandSelectsItsRowAndShiftGoesOnByRows_data() {
    QTest::addColumn<QList<RowStep>>("steps");
    QTest::addColumn<QString>("selected"); // the selected cells, "row:column" in grid order
    QTest::addColumn<QPoint>("current");   // (row, column)
    using S = RowStep;
    const QPoint brand1(1, 0);
    const QPoint brand3(3, 0);

    QTest::newRow("a click on a brand")
        << QList<S>{{S::Click, brand1}} << u"1:1 1:2"_s << QPoint(1, 1);
    QTest::newRow("Shift+click on another brand")
        << QList<S>{{S::Click, brand1}, {S::ShiftClick, brand3}} << u"1:1 1:2 2:1 2:2 3:1 3:2"_s
        << QPoint(3, 1);
    QTest::newRow("and back up") << QList<S>{{S::Click, brand3}, {S::ShiftClick, {0, 0}}}
                                 << u"0:1 0:2 1:1 1:2 2:1 2:2 3:1 3:2"_s << QPoint(0, 1);
    QTest::newRow("Shift+click on a cell goes on by rows")
        << QList<S>{{S::Click, brand1}, {S::ShiftClick, {2, 2}}} << u"1:1 1:2 2:1 2:2"_s
        << QPoint(2, 2);
    QTest::newRow("Shift+Down twice") << QList<S>{{S::Click, brand1},
                                                  {S::Key, {}, {}, Qt::Key_Down, Qt::ShiftModifier},
                                                  {S::Key, {}, {}, Qt::Key_Down, Qt::ShiftModifier}}
                                      << u"1:1 1:2 2:1 2:2 3:1 3:2"_s << QPoint(3, 1);
    QTest::newRow("Shift+Up") << QList<S>{{S::Click, brand3},
                                          {S::Key, {}, {}, Qt::Key_Up, Qt::ShiftModifier}}
                              << u"2:1 2:2 3:1 3:2"_s << QPoint(2, 1);
    QTest::newRow("Shift+Right moves along the rows")
        << QList<S>{{S::Click, brand1},
                    {S::Key, {}, {}, Qt::Key_Down, Qt::ShiftModifier},
                    {S::Key, {}, {}, Qt::Key_Right, Qt::ShiftModifier}}
        << u"1:1 1:2 2:1 2:2"_s << QPoint(2, 2);
    QTest::newRow("a drag from a brand")
        << QList<S>{{S::Drag, brand1, {3, 1}}} << u"1:1 1:2 2:1 2:2 3:1 3:2"_s << QPoint(3, 1);
    QTest::newRow("Shift+click on a brand from the current cell")
        << QList<S>{{S::Click, {0, 2}}, {S::ShiftClick, {2, 0}}} << u"0:1 0:2 1:1 1:2 2:1 2:2"_s
        << QPoint(2, 2);
    // Any other move selects cells again, and Shift then goes on by cells.
    QTest::newRow("Down, Shift+Down select cells")
        << QList<S>{{S::Click, brand1},
                    {S::Key, {}, {}, Qt::Key_Down, {}},
                    {S::Key, {}, {}, Qt::Key_Down, Qt::ShiftModifier}}
        << u"2:1 3:1"_s << QPoint(3, 1);
    QTest::newRow("a click on a cell, Shift+click on another")
        << QList<S>{{S::Click, brand1}, {S::Click, {2, 2}}, {S::ShiftClick, {3, 2}}} << u"2:2 3:2"_s
        << QPoint(3, 2);
}

void SalesGridTest::aBrandSelectsItsRowAndShiftGoesOnByRows() {
    QFETCH(QList<RowStep>, steps);
    QFETCH(QString, selected);
    QFETCH(QPoint, current);
    for (int i = 0; i < 3; ++i)
        QVERIFY(saveEntry(form(), 1 + i, 3, QString::number(i)));
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());

    QWidget *viewport = grid()->viewport();
    for (const RowStep &step : steps) {
        const QPoint at = centreOf(step.cell.x(), step.cell.y());
        switch (step.kind) {
        case RowStep::Click:
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            break;
        case RowStep::ShiftClick:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at);
            break;
        case RowStep::Drag:
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            QTest::mouseMove(viewport, centreOf(step.to.x() - 1, step.to.y()));
            QTest::mouseMove(viewport, centreOf(step.to.x(), step.to.y()));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf(step.to.x(), step.to.y()));
            break;
        case RowStep::Key:
            QVERIFY(press(step.key, step.modifiers));
            break;
        }
    }
    QStringList cells;
    QModelIndexList indexes = grid()->selectionModel()->selectedIndexes();
    std::sort(indexes.begin(), indexes.end());
    for (const QModelIndex &cell : indexes)
        cells.append(u"%1:%2"_s.arg(cell.row()).arg(cell.column()));
    QCOMPARE(cells.join(u' '), selected);
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(current.x(), current.y()));
}

void SalesGridTest::headerRowAndBrandColumnAreAlikeFlatFixedCells() {
    QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
    QHeaderView *header = grid()->horizontalHeader();
    const QImage image = grid()->grab().toImage();
    const QPoint headerAt = header->mapTo(grid(), QPoint(0, 0));
    const QColor face = grid()->palette().color(QPalette::Button);
    const QColor base = grid()->palette().color(QPalette::Base);
    const auto pixel = [&](int x, int y) { return image.pixelColor(headerAt + QPoint(x, y)); };

    // Flat: the same face from the top of a header cell to its bottom, beside its text.
    const int quantityLeft = header->sectionViewportPosition(2);
    const int quantityRight = quantityLeft + header->sectionSize(2) - 1;
    for (int y = 1; y < header->height() - 1; ++y)
        QCOMPARE(pixel(quantityRight - 2, y), face);
    // The brand cells beside it.
    const QPoint brand = grid()->viewport()->mapTo(grid(), centreOf(0, 0));
    QCOMPARE(image.pixelColor(brand.x() + 25, brand.y()), face);
    // A line between two header cells, and under them.
    QVERIFY(pixel(quantityRight, header->height() / 2) != face);
    QVERIFY(pixel(quantityRight - 2, header->height() - 1) != face);
    // Past the last column there is no header cell, only the grid's empty background.
    for (int y = 0; y < header->height(); ++y)
        QCOMPARE(pixel(quantityRight + 10, y), base);
}

void SalesGridTest::growingListScrollsByWholeRows() {
    // A long list, then saves through the window, each scrolling its row into view.
    for (int i = 0; i < 26; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, u"1"_s});
    for (int save = 0; save < 3; ++save) {
        QVERIFY(saveEntry(form(), 2, 5, QString::number(save)));
        const int newest = grid()->model()->rowCount() - 1;
        const QRect newRow = grid()->visualRect(grid()->model()->index(newest, 2));
        QVERIFY2(grid()->viewport()->rect().contains(newRow), "the new row is in view");
        const int top = grid()->rowAt(0);
        QCOMPARE(grid()->rowViewportPosition(top), 0);
    }
    // Scrolled by the user to the end and back by one row: whole rows at the top all along.
    QScrollBar *bar = grid()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCOMPARE(grid()->rowViewportPosition(grid()->rowAt(0)), 0);
    QCOMPARE(grid()->rowAt(0), bar->maximum());
    bar->setValue(bar->maximum() - 1);
    QCOMPARE(grid()->rowViewportPosition(grid()->rowAt(0)), 0);
    QCOMPARE(grid()->rowAt(0), bar->maximum() - 1);
}

void SalesGridTest::copyPutsTheSelectedCellsOnTheClipboard_data() {
    QTest::addColumn<QPoint>("from"); // (row, column) of the cells clicked, or (-1, -1) for Ctrl+A
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("copied");

    QTest::newRow("one cell") << QPoint(1, 2) << QPoint(1, 2) << u"-7\n"_s;
    QTest::newRow("cells of a column, in grid order")
        << QPoint(2, 2) << QPoint(0, 2) << u"12\n-7\n$10\n"_s;
    // A row whose cells are all selected is its whole entry.
    QTest::newRow("whole rows, brand first")
        << QPoint(2, 2) << QPoint(1, 1) << u"YAMAHA\tDESEMBER\t-7\nSUZUKI\tJANUARI\t$10\n"_s;
    QTest::newRow("whole rows reaching past the entries")
        << QPoint(2, 1) << QPoint(3, 2) << u"SUZUKI\tJANUARI\t$10\n\t\t\n"_s;
    QTest::newRow("every entry, in whole rows")
        << QPoint(2, 2) << QPoint(0, 1)
        << u"Merk Kendaraan\tBulan\tJumlah\nHONDA\tMARET\t12\nYAMAHA\tDESEMBER\t-7\n"
           u"SUZUKI\tJANUARI\t$10\n"_s;
    QTest::newRow("the whole list")
        << QPoint(-1, -1) << QPoint(-1, -1)
        << u"Merk Kendaraan\tBulan\tJumlah\nHONDA\tMARET\t12\nYAMAHA\tDESEMBER\t-7\n"
           u"SUZUKI\tJANUARI\t$10\n"_s;
}

void SalesGridTest::copyPutsTheSelectedCellsOnTheClipboard() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, copied);
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    QVERIFY(saveEntry(form(), 2, 12, u"-7"_s));
    QVERIFY(saveEntry(form(), 3, 1, u"$10"_s));
    QGuiApplication::clipboard()->clear();

    selectForCopy(from, to);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void SalesGridTest::copyWithNothingSelectedTakesTheCurrentCellOrNothing() {
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    // Come by Tab, the grid has a current cell and nothing selected: it is the one copied, as
    // any copy, with its line break and as a table.
    control<QWidget>(u"EdtJumlah"_s)->setFocus();
    QVERIFY(press(Qt::Key_Tab));
    QTRY_VERIFY(grid()->hasFocus());
    QVERIFY(!grid()->selectionModel()->hasSelection());
    QVERIFY(press(QKeySequence::Copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"MARET\n"_s);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
    // A reset undone with the grid's key brings the list back without a current cell: there is
    // nothing to copy, and the clipboard stays as it was.
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    QVERIFY(press(QKeySequence::Undo));
    QVERIFY(!grid()->currentIndex().isValid());
    QGuiApplication::clipboard()->setText(u"kept"_s);
    QVERIFY(press(QKeySequence::Copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"kept"_s);
}

void SalesGridTest::copyGivesSpreadsheetsTheSameCellsAsATable_data() {
    QTest::addColumn<QPoint>("from"); // (row, column) of the cells clicked, or (-1, -1) for Ctrl+A
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<int>("quantityColumn"); // where the table has its number cells

    QTest::newRow("a quantity alone")
        << QPoint(0, 2) << QPoint(0, 2) << QList<QStringList>{{u"$10"_s}} << false << 0;
    QTest::newRow("a whole row") << QPoint(0, 1) << QPoint(0, 2)
                                 << QList<QStringList>{{u"HONDA"_s, u"MARET"_s, u"$10"_s}} << false
                                 << 2;
    QTest::newRow("months alone") << QPoint(0, 1) << QPoint(1, 1)
                                  << QList<QStringList>{{u"MARET"_s}, {u"DESEMBER"_s}} << false
                                  << -1;
    QTest::newRow("the whole list")
        << QPoint(-1, -1) << QPoint(-1, -1)
        << QList<QStringList>{{u"Merk Kendaraan"_s, u"Bulan"_s, u"Jumlah"_s},
                              {u"HONDA"_s, u"MARET"_s, u"$10"_s},
                              {u"YAMAHA"_s, u"DESEMBER"_s, u"-7"_s}}
        << true << 2;
}

void SalesGridTest::copyGivesSpreadsheetsTheSameCellsAsATable() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, headerRow);
    QFETCH(int, quantityColumn);
    QVERIFY(saveEntry(form(), 1, 3, u"$10"_s));
    QVERIFY(saveEntry(form(), 2, 12, u"-7"_s));
    QGuiApplication::clipboard()->clear();

    selectForCopy(from, to);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(copied->formats(),
             (QStringList{u"text/plain"_s, u"text/html"_s, u"application/x-gnumeric"_s,
                          u"application/x-penjualan-kendaraan"_s}));
    // Each flavour holds the cells of the text, laid out as the copy says.
    QCOMPARE(sales::rowsOfTabSeparated(copied->text()), rows);
    const sales::HtmlTableLayout layout{.headerRow = headerRow, .quantityColumn = quantityColumn};
    QCOMPARE(copied->html(), QString::fromUtf8(sales::htmlTable(copied->text(), layout)));
    QCOMPARE(copied->data(u"application/x-gnumeric"_s),
             sales::gnumericCells(copied->text(), layout));
}

void SalesGridTest::contextMenuListsTheCommandsWithTheirKeys() {
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    const auto item = [](const QString &text, QKeySequence::StandardKey standard, bool on) {
        return text + u'|' + QKeySequence::keyBindings(standard).value(0).toString() + u'|' +
               (on ? u"on"_s : u"off"_s);
    };
    struct Enabled {
        bool undo, redo, cut, copy, paste, remove, selectAll;
    };
    const auto items = [&](Enabled e) {
        return QStringList{item(u"Urungkan"_s, QKeySequence::Undo, e.undo),
                           item(u"Ulangi"_s, QKeySequence::Redo, e.redo),
                           item(u"Potong"_s, QKeySequence::Cut, e.cut),
                           item(u"Salin"_s, QKeySequence::Copy, e.copy),
                           item(u"Tempel"_s, QKeySequence::Paste, e.paste),
                           item(u"Hapus"_s, QKeySequence::Delete, e.remove),
                           item(u"Pilih Semua"_s, QKeySequence::SelectAll, e.selectAll)};
    };

    // Nothing selected, the current cell an entry's: the commands act on it.
    QGuiApplication::clipboard()->clear();
    grid()->setFocus();
    grid()->clearSelection();
    QVERIFY(grid()->currentIndex().isValid());
    std::optional<OpenedMenu> menu = openContextMenu(Opener::MenuKey);
    QVERIFY(menu);
    QCOMPARE(menu->items, items({true, false, true, true, false, true, true}));
    // A cell of an entry selected, and a text to paste.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centreOf(0, 1));
    QGuiApplication::clipboard()->setText(u"HONDA\tMEI\t1\n"_s);
    menu = openContextMenu(Opener::ShiftF10);
    QVERIFY(menu);
    QCOMPARE(menu->items, items({true, false, true, true, true, true, true}));
    // After the undo the row is empty: its cells can be copied, but there is no entry to take
    // or select; nor is there a text to paste in a picture.
    QVERIFY(press(Qt::Key_Z, Qt::ControlModifier));
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    menu = openContextMenu(Opener::RightClick);
    QVERIFY(menu);
    QCOMPARE(menu->items, items({false, true, false, true, false, false, false}));
    // A reset takes the selection and the current cell with the list; undone with the grid's
    // key, the entry is back with neither, and there is nothing to act on.
    QVERIFY(press(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier));
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QVERIFY(!grid()->selectionModel()->hasSelection());
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    QVERIFY(press(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(form()->salesList().entryCount(), 1u);
    QVERIFY(!grid()->currentIndex().isValid());
    menu = openContextMenu(Opener::MenuKey);
    QVERIFY(menu);
    QCOMPARE(menu->items, items({true, true, false, false, false, false, true}));
}

void SalesGridTest::aKeyOpensTheMenuAtTheCurrentCellOnItsFirstCommand_data() {
    QTest::addColumn<Opener>("opener");
    QTest::newRow("the menu key") << Opener::MenuKey;
    QTest::newRow("Shift+F10") << Opener::ShiftF10;
}

void SalesGridTest::aKeyOpensTheMenuAtTheCurrentCellOnItsFirstCommand() {
    QFETCH(Opener, opener);
    for (int i = 0; i < 30; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    QGuiApplication::clipboard()->clear();
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centreOf(2, 2));
    QVERIFY(press(Qt::Key_Down));
    const QModelIndex current = grid()->currentIndex();
    QCOMPARE(current.row(), 3);
    // Nothing to undo: the first command that can act is cutting the selected cell.
    std::optional<OpenedMenu> menu = openContextMenu(opener);
    QVERIFY(menu);
    QCOMPARE(menu->active, u"Potong"_s);
    const QRect cell = grid()->visualRect(current);
    QVERIFY(openedAt(*menu, grid()->viewport()->mapToGlobal(cell.bottomLeft())));
    QCOMPARE(grid()->currentIndex(), current);

    // With a step to undo, undoing is the first.
    QVERIFY(press(Qt::Key_Delete));
    menu = openContextMenu(opener);
    QVERIFY(menu);
    QCOMPARE(menu->active, u"Urungkan"_s);
    // A right click opens it at the pointer with no item chosen yet, as any menu.
    menu = openContextMenu(Opener::RightClick);
    QVERIFY(menu);
    QCOMPARE(menu->active, QString());
    QVERIFY(openedAt(*menu, grid()->viewport()->mapToGlobal(kRightClickAt)));
}

void SalesGridTest::theMenuLeftByKeysGivesBackTheCell_data() {
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::newRow("Escape") << QList<Qt::Key>{Qt::Key_Escape};
    // Down in the menu gives the menu the focus, which leaves the grid a second time.
    QTest::newRow("Down, Escape") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Escape};
    QTest::newRow("Down, Up, Escape") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Escape};
}

void SalesGridTest::theMenuLeftByKeysGivesBackTheCell() {
    QFETCH(QList<Qt::Key>, keys);
    for (int i = 0; i < 3; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centreOf(1, 2));
    QVERIFY(press(QKeySequence::SelectAll));
    const QModelIndex cell = grid()->currentIndex();
    QCOMPARE(cell.row(), 1);
    QVERIFY(openContextMenu(Opener::ShiftF10, keys));
    QTRY_VERIFY(grid()->hasFocus());
    QCOMPARE(grid()->currentIndex(), cell);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid());
    QVERIFY(table->tableInterface()->cellAt(1, 2)->state().focused);
    // The keys go on from there.
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(grid()->currentIndex().row(), 0);
}

void SalesGridTest::aClickSelectsTheCellUnderThePointerWhereverTheListWasScrolled_data() {
    QTest::addColumn<Scroller>("scroller");
    QTest::newRow("the wheel") << Scroller::Wheel;
    QTest::newRow("the scroll bar's arrow") << Scroller::ScrollBarArrow;
}

void SalesGridTest::aClickSelectsTheCellUnderThePointerWhereverTheListWasScrolled() {
    QFETCH(Scroller, scroller);
    for (int i = 1; i <= 22; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    // The user has been through the grid on the way, and is elsewhere now.
    control<QWidget>(u"EdtJumlah"_s)->setFocus();
    QVERIFY(press(Qt::Key_Tab));
    QTRY_VERIFY(grid()->hasFocus());
    QVERIFY(press(Qt::Key_Tab));
    QTRY_VERIFY(!grid()->hasFocus());

    QScrollBar *bar = grid()->verticalScrollBar();
    QVERIFY(bar->maximum() > 2);
    const auto wheel = [this] {
        const QPointF at = grid()->viewport()->rect().center();
        QWheelEvent notch(at, grid()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid()->viewport(), &notch);
    };
    const auto arrowDown = [bar] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    };
    if (scroller == Scroller::Wheel) {
        for (int step = 0; step < 50 && bar->value() < bar->maximum(); ++step)
            wheel();
        QVERIFY(!grid()->hasFocus());
    } else {
        // Rolled down a little first: the first click on the arrow gives the grid the focus,
        // and moves on from there by one row.
        wheel();
        const int rolled = bar->value();
        QVERIFY(rolled > 0);
        arrowDown();
        QTRY_VERIFY(grid()->hasFocus());
        QCOMPARE(bar->value(), rolled + 1);
        for (int step = 0; step < 50 && bar->value() < bar->maximum(); ++step)
            arrowDown();
    }
    QCOMPARE(bar->value(), bar->maximum());
    const int scrolled = bar->value();

    const QModelIndex row21 = grid()->model()->index(20, 2);
    const QRect cell = grid()->visualRect(row21);
    QVERIFY(grid()->viewport()->rect().contains(cell));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY(grid()->hasFocus());
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(grid()->currentIndex(), row21);
    QCOMPARE(grid()->selectionModel()->selectedIndexes(), QModelIndexList{row21});
    QVERIFY(press(QKeySequence::Copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"21\n"_s);
}

void SalesGridTest::cutCellShowsItsWholeTextInATipAndToScreenReaders_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tip");

    QTest::newRow("long brand") << 0 << u"KAWASAKI NINJA 250"_s << true;
    QTest::newRow("long quantity") << 2 << u"-2147483648"_s << true;
    QTest::newRow("month that fits") << 1 << u"SEPTEMBER"_s << false;
    QTest::newRow("quantity that fits") << 2 << u"12"_s << false;
}

void SalesGridTest::cutCellShowsItsWholeTextInATipAndToScreenReaders() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, tip);
    QStringList entry{u"HONDA"_s, u"MARET"_s, u"1"_s};
    entry[column] = text;
    writeTexts(form()->salesListForTesting(), {entry[0], entry[1], entry[2]});

    QToolTip::hideText();
    QWidget *viewport = grid()->viewport();
    const QPoint at = centreOf(0, column);
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    if (tip) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
    } else {
        QVERIFY(!QToolTip::isVisible());
    }

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid());
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface *cell = table->tableInterface()->cellAt(0, column);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), text);
}

void SalesGridTest::cutHeaderShowsItsWholeTextInATip_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("tip");
    QTest::newRow("Merk Kendaraan, cut") << 0 << true;
    QTest::newRow("Bulan, whole") << 1 << false;
    QTest::newRow("Jumlah, whole") << 2 << false;
}

void SalesGridTest::cutHeaderShowsItsWholeTextInATip() {
    QFETCH(int, section);
    QFETCH(bool, tip);
    QToolTip::hideText();
    QHeaderView *header = grid()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &help);
    if (tip) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), grid()->model()->headerData(section, Qt::Horizontal).toString());
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
}

// "Merk Kendaraan" is wider than its section: it is drawn cut short with an ellipsis, whose
// dots sit on the baseline, not cut off in the middle of a letter.
void SalesGridTest::cutHeaderEndsInAnEllipsis() {
    QHeaderView *header = grid()->horizontalHeader();
    const QImage image = header->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor face = grid()->palette().color(QPalette::Button);
    const auto ink = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.lightness() - face.lightness()) > 60;
    };
    // The section's label, inside its frame lines.
    const int left = int(header->sectionViewportPosition(0) * ratio) + 1;
    const int right =
        int((header->sectionViewportPosition(0) + header->sectionSize(0)) * ratio) - 3;
    int inkRight = -1;
    int inkTop = image.height();
    int inkBottom = -1;
    for (int x = left; x <= right; ++x) {
        for (int y = 1; y < image.height() - 2; ++y) {
            if (ink(x, y)) {
                inkRight = x;
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    QVERIFY2(inkRight > left, "the header's text is drawn");
    // The ink of the ellipsis, without the room beside it.
    const int ellipsis = int(header->fontMetrics().tightBoundingRect(u"\u2026"_s).width() * ratio);
    const int dotsFrom = inkRight - ellipsis + 1;
    for (int x = dotsFrom; x <= inkRight; ++x) {
        for (int y = inkTop; y < inkBottom - int(3 * ratio); ++y)
            QVERIFY2(!ink(x, y),
                     qPrintable(u"ink above the baseline at the end, at %1,%2"_s.arg(x).arg(y)));
    }
}

void SalesGridTest::longTipIsWrappedToTheScreen() {
    QString brand;
    for (int i = 0; i < 300; ++i)
        brand += u"KAWASAKI%1"_s.arg(i); // words too long to break between
    writeTexts(form()->salesListForTesting(), {brand, u"MEI"_s, u"1"_s});
    QToolTip::hideText();
    QWidget *viewport = grid()->viewport();
    const QPoint at = centreOf(0, 0);
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().count(u'\n') > 3);
    QCOMPARE(QToolTip::text().remove(u'\n'), brand);
    QWidget *tip = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->inherits("QTipLabel"))
            tip = window;
    }
    QVERIFY(tip);
    QVERIFY2(grid()->screen()->availableGeometry().contains(tip->frameGeometry()),
             "the tip lies within the screen");
    QToolTip::hideText();
}

// A text of as many lines as the tip has room for is shown whole; one more, and the last line
// that fits ends in an ellipsis.
void SalesGridTest::aTipCutsOnlyALineItHasNoRoomFor() {
    const QFont font = QToolTip::font();
    const int width = QFontMetrics(font).horizontalAdvance(u"KAWASAKI"_s) * 4;
    const QString threeLines = u"HONDA\nYAMAHA\nSUZUKI"_s;
    QCOMPARE(wrappedToWidth(threeLines, font, width, 3), threeLines);
    QCOMPARE(wrappedToWidth(threeLines, font, width, 2), u"HONDA\nYAMAHA\u2026"_s);
}

WINDOW_TEST_MAIN(SalesGridTest)
#include "sales_grid_test.moc"
