// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"
#include "window_test_support.h"

#include "bar_chart.h"
#include "drop_down.h"
#include "entry_texts.h"
#include "sales_list.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// How the user answers the question before a close.
enum class CloseAnswer { None, Escape, Return, ClickBatal, ClickTutup, AltT };

} // namespace

Q_DECLARE_METATYPE(CloseAnswer)

class MainWindowTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void rightAfterStart();
    void controlsAtTheirDesignedPlaces_data();
    void controlsAtTheirDesignedPlaces();
    void labelsShowTheirWholeText();
    void drawsInTheDesignedFace();
    void creditLineIsDrawnRed();
    void resizingMovesNothing();
    void tabVisitsTheInputsInOrder();
    void gridHasTheDesignedCellsAndFixedColumn();
    void gridCellsCannotBeEdited();
    void everyShowPreparesTheListAgain();
    void closingWithEntriesAsksFirst_data();
    void closingWithEntriesAsksFirst();
};

void MainWindowTest::rightAfterStart() {
    QCOMPARE(form()->objectName(), u"Form1"_s);
    QCOMPARE(form()->windowTitle(), u"Form1"_s);
    // The designed size is the outer size: with a frame the inside gives way to it.
    QCOMPARE(form()->frameGeometry(), QRect(192, 114, 681, 564));

    for (const QString &name : {u"Cmbomerk"_s, u"CmbBulan"_s, u"CboPilihBulan"_s}) {
        const auto *dropDown = control<DropDown>(name);
        QCOMPARE(dropDown->text(), u"-Pilih-"_s);
        QCOMPARE(dropDown->selectedIndex(), 0);
    }
    QCOMPARE(control<DropDown>(u"Cmbomerk"_s)->count(), 4);
    // The placeholder holds index 0, so the twelfth month is at 12 and not at 11.
    QCOMPARE(control<DropDown>(u"CmbBulan"_s)->itemText(12), u"DESEMBER"_s);
    QVERIFY(control<QLineEdit>(u"EdtJumlah"_s)->text().isEmpty());

    const auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    const QAbstractItemModel *model = grid->model();
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->rowCount(), 4);
    const QStringList headers{u"Merk Kendaraan"_s, u"Bulan"_s, u"Jumlah"_s};
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headers[column]);
        for (int row = 0; row < 4; ++row)
            QVERIFY(model->index(row, column).data().toString().isEmpty());
    }
    // With nothing saved Baris() is already 1; it runs one ahead of the entries, as
    // everyShowPreparesTheListAgain sees it reach 2 after a single write.
    QCOMPARE(form()->salesList().Baris(), 1u);

    const auto *chart = control<BarChart>(u"ChartGrafik"_s);
    QCOMPARE(chart->titleLines(), QStringList{u"TChart"_s});
    QCOMPARE(chart->series()->objectName(), u"Series1"_s);
    QCOMPARE(chart->series()->pointCount(), 0);
    QVERIFY(chart->legendVisible());
}

void MainWindowTest::controlsAtTheirDesignedPlaces_data() {
    addDesignedPlaceRows();
}

void MainWindowTest::controlsAtTheirDesignedPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);

    const QWidget *widget = control<QWidget>(name);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QVERIFY(widget->isVisible());
    // Labels must keep their designed corner but may grow with the font; every other control must
    // match its rectangle exactly.
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY(widget->width() >= geometry.width());
        QVERIFY(widget->height() >= geometry.height());
        // The text fits, and is measured in logical pixels at any scale: a label is at most a
        // little wider than designed, as the substitute font is, never twice as wide.
        QVERIFY(widget->width() >= label->sizeHint().width());
        // Integer arithmetic, multiplied before dividing: a designed width of 65 gives 195 / 2 =
        // 97, so 96 passes and 97 fails.
        QVERIFY(widget->width() < geometry.width() * 3 / 2);
        QVERIFY(widget->height() < geometry.height() * 3 / 2);
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    // A control's geometry is relative to its parent, so it is shifted by the parent's origin
    // within the form: a control at (8, 16) in a box at (100, 50) is tested at (108, 66). For a
    // direct child of the form the shift is zero.
    QVERIFY2(form()->rect().contains(
                 widget->geometry().translated(widget->parentWidget()->mapTo(form(), QPoint()))),
             "every control lies inside the window");
}

void MainWindowTest::labelsShowTheirWholeText() {
    for (auto *label : form()->findChildren<QLabel *>()) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        // A label must not run into the input to its right.
        if (QWidget *buddy = label->buddy())
            QVERIFY2(label->geometry().right() < buddy->geometry().left(),
                     qPrintable(label->objectName()));
    }
    const auto *credit = control<QLabel>(u"Label3"_s);
    QVERIFY(credit->font().bold());
    QCOMPARE(credit->font().pixelSize(), 16);
    QCOMPARE(credit->palette().color(QPalette::WindowText), QColor(Qt::red));
}

void MainWindowTest::drawsInTheDesignedFace() {
    // The face the window asks for is there to draw with, not a fallback that the font database
    // picked for want of it: "MS Sans Serif" as Windows names it, elsewhere its stand-in.
#ifdef Q_OS_WIN
    const QString designed = u"MS Sans Serif"_s;
#else
    const QString designed = u"Liberation Sans"_s;
#endif
    const QList<const QWidget *> widgets{form(), control<QLabel>(u"Label1"_s),
                                         control<QLabel>(u"Label3"_s)};
    for (const QWidget *widget : widgets)
        QCOMPARE(QFontInfo(widget->font()).family(), designed);
}

// Complements the palette check in labelsShowTheirWholeText: a style can ignore the palette, so
// this one counts the pixels drawn.
void MainWindowTest::creditLineIsDrawnRed() {
    const QImage image = control<QLabel>(u"Label3"_s)->grab().toImage();
    // Relies on the label's top left corner holding no text.
    const QColor background = image.pixelColor(0, 0);
    int red = 0;
    // On a grey background of 240, black text counts here, as 0 is below both 200 and 40. A half
    // blended red edge of (240, 120, 120) does not, as its red is not below 200.
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == background)
                continue;
            // Edges blend the text into the background; the text itself is pure red. Text in
            // another colour shows as pixels darker than the background that are not red.
            if (c == QColor(Qt::red))
                ++red;
            else if (c.red() < background.red() - 40 && c.red() < c.green() + 40)
                ++other;
        }
    }
    // Without this minimum, a label that drew no text at all would pass the check below.
    QVERIFY2(red > 100, qPrintable(QString::number(red)));
    QCOMPARE(other, 0);
}

void MainWindowTest::resizingMovesNothing() {
    QHash<QString, QRect> before;
    for (const QWidget *widget :
         form()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        before.insert(widget->objectName(), widget->geometry());
    // Growing and then shrinking below the designed size catches controls that stretch or follow
    // an edge, and a minimum size that would stop the window at its design. The size is polled
    // because the window system may apply it late.
    form()->resize(900, 700);
    QTRY_COMPARE(form()->size(), QSize(900, 700));
    form()->resize(400, 300);
    QTRY_COMPARE(form()->size(), QSize(400, 300));
    for (const QWidget *widget :
         form()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(widget->geometry(), before.value(widget->objectName()));
}

void MainWindowTest::tabVisitsTheInputsInOrder() {
    // QApplication::focusWidget() is null unless a window of this application has the focus, so
    // this must come first.
    QVERIFY(giveKeyboardTo(form()));
    control<QWidget>(u"Cmbomerk"_s)->setFocus();
    // Starts with the control after Cmbomerk and ends on Cmbomerk, so seven Tabs close the circle.
    // Tab must also leave the grid instead of walking through its cells.
    const QStringList order{u"CmbBulan"_s,  u"EdtJumlah"_s, u"StringGridPenjualan"_s,
                            u"BtnSimpan"_s, u"BtnReset"_s,  u"CboPilihBulan"_s,
                            u"Cmbomerk"_s};
    for (const QString &next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), next);
    }
}

void MainWindowTest::gridHasTheDesignedCellsAndFixedColumn() {
    auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    QCOMPARE(grid->horizontalHeader()->height(), 24);
    QCOMPARE(grid->columnWidth(0), 64);
    QCOMPARE(grid->columnWidth(1), 102);
    QCOMPARE(grid->columnWidth(2), 66);
    // The third row is one pixel shorter than the others.
    const int heights[] = {24, 24, 23, 24};
    for (int row = 0; row < 4; ++row)
        QCOMPARE(grid->rowHeight(row), heights[row]);
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);

    // The brand column is drawn in the button face colour, like the header row; other cells
    // in the base colour.
    const QImage image = grid->viewport()->grab().toImage();
    const auto centreOf = [&](int column) { // in the picture's device pixels, at any scale
        // visualRect() is in viewport coordinates, which is why the viewport is grabbed and not
        // the whole grid. The cell must be empty, or text could lie under its centre.
        const QPoint centre = grid->visualRect(grid->model()->index(1, column)).center();
        // At a ratio of 2, the logical point (96, 36) is read at pixel (192, 72).
        return centre * image.devicePixelRatio();
    };
    const QColor fixed = image.pixelColor(centreOf(0));
    const QColor normal = image.pixelColor(centreOf(1));
    QCOMPARE(fixed, grid->palette().color(QPalette::Button));
    QCOMPARE(normal, grid->palette().color(QPalette::Base));
}

void MainWindowTest::gridCellsCannotBeEdited() {
    auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    const QModelIndex cell = grid->model()->index(0, 1);
    const QPoint centre = grid->visualRect(cell).center();
    // Tries the three usual ways to open an editor: double click, F2 and plain typing. The click
    // goes to the viewport, which receives a view's mouse events; the keys go to the grid and act
    // on its current cell.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, u"typed"_s);
    // Qt's default delegate edits text in a line edit placed inside the view, so an open editor
    // would be found here.
    QVERIFY(!grid->findChild<QLineEdit *>());
    QVERIFY(cell.data().toString().isEmpty());
}

void MainWindowTest::everyShowPreparesTheListAgain() {
    sales::SalesList *list = &form()->salesListForTesting();
    writeTexts(*list, {u"HONDA"_s, u"MEI"_s, u"3"_s});
    QCOMPARE(list->Baris(), 2u);
    form()->hide();
    form()->show();
    QVERIFY(QTest::qWaitForWindowExposed(form()));
    QCOMPARE(list->Baris(), 1u);
    QVERIFY(list->cell(0, 1).isEmpty());
}

void MainWindowTest::closingWithEntriesAsksFirst_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<CloseAnswer>("answer");
    QTest::addColumn<bool>("closes");

    QTest::newRow("an empty list closes at once") << 0 << CloseAnswer::None << true;
    QTest::newRow("Escape keeps it") << 12 << CloseAnswer::Escape << false;
    QTest::newRow("Return keeps it, Batal the default") << 12 << CloseAnswer::Return << false;
    QTest::newRow("Batal keeps it") << 12 << CloseAnswer::ClickBatal << false;
    QTest::newRow("Tutup closes") << 12 << CloseAnswer::ClickTutup << true;
    QTest::newRow("Alt+T closes") << 1 << CloseAnswer::AltT << true;
}

void MainWindowTest::closingWithEntriesAsksFirst() {
    QFETCH(int, entries);
    QFETCH(CloseAnswer, answer);
    QFETCH(bool, closes);
    for (int i = 1; i <= entries; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});

    bool asked = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    bool closed = false;
    // Closed as the window system closes it; the box is answered once it has the keyboard.
    answerMessageBox([&] { closed = form()->windowHandle()->close(); }, Answer::PressReturn,
                     [&](QMessageBox *box) {
                         asked = true;
                         title = box->windowTitle();
                         text = box->text();
                         icon = box->icon();
                         for (const QAbstractButton *button : box->buttons())
                             buttons.append(button->text());
                         std::sort(buttons.begin(), buttons.end());
                         defaultButton =
                             box->defaultButton() ? box->defaultButton()->text() : u""_s;
                         escapeButton = box->escapeButton() ? box->escapeButton()->text() : u""_s;
                         // Keys to the box itself: sent through its window, as from the
                         // window system, the box's event loop under Wine waits half a minute
                         // for another event once the box has closed.
                         const auto button = [&](const QString &name) {
                             for (QAbstractButton *b : box->buttons()) {
                                 if (b->text() == name)
                                     return b;
                             }
                             return static_cast<QAbstractButton *>(nullptr);
                         };
                         switch (answer) {
                         case CloseAnswer::None:
                             break;
                         case CloseAnswer::Escape:
                             QTest::keyClick(box, Qt::Key_Escape);
                             break;
                         case CloseAnswer::Return:
                             QTest::keyClick(box, Qt::Key_Return);
                             break;
                         case CloseAnswer::ClickBatal:
                             QTest::mouseClick(button(u"&Batal"_s), Qt::LeftButton);
                             break;
                         case CloseAnswer::ClickTutup:
                             QTest::mouseClick(button(u"&Tutup"_s), Qt::LeftButton);
                             break;
                         case CloseAnswer::AltT:
                             QTest::keyClick(box, Qt::Key_T, Qt::AltModifier);
                             break;
                         }
                         // A button's key clicks it once it has shown itself pressed. The box's
                         // own event loop is told to end while this one waits: on Windows it
                         // waits on for the next event, which is posted here.
                         QTRY_VERIFY(!box->isVisible());
                         QMetaObject::invokeMethod(
                             qApp, [] {}, Qt::QueuedConnection);
                     });
    QCOMPARE(asked, entries > 0);
    QCOMPARE(closed, closes);
    QCOMPARE(form()->isVisible(), !closes);
    QCOMPARE(form()->salesList().entryCount(), std::size_t(entries));
    if (!asked)
        return;
    QCOMPARE(title, u"Konfirmasi"_s);
    QCOMPARE(text, u"Daftar berisi %1 entri. Tutup dan buang semuanya?"_s.arg(entries));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, (QStringList{u"&Batal"_s, u"&Tutup"_s}));
    QCOMPARE(defaultButton, u"&Batal"_s);
    QCOMPARE(escapeButton, u"&Batal"_s);
    if (!closes) {
        // Kept, the window goes on as it was: the keys are back in it.
        QVERIFY(giveKeyboardTo(form()));
        QVERIFY(saveEntry(form(), 1, 3, u"5"_s));
        QCOMPARE(form()->salesList().entryCount(), std::size_t(entries + 1));
    }
}

WINDOW_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
