// SPDX-License-Identifier: GPL-3.0-or-later
// A long session through the window: ten thousand saves, one chart, one reset.
#include "main_window.h"

#include "bar_chart.h"
#include "drop_down.h"
#include "sales_list.h"
#include "window_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSaves = 10'000;

// Every form the quantity 7 can take: the chart must read each of them as 7.
const QStringList kSevens = {u"7"_s, u"+7"_s, u"007"_s, u"$7"_s, u"x7"_s, u"0X7"_s, u" 7"_s};

// Long brands of their own: ten thousand of them are some 20 MiB of text for the list to hold.
QString brandOf(int i) {
    return u"MERK %1 "_s.arg(i) + QString(1000, u'x');
}

} // namespace

class StressTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void tenThousandSavesAreListedInOrderAndCharted();

private:
    [[nodiscard]] bool saveAll(int count);
};

// Each entry: a typed brand of its own and "MARET" pasted into the drop-downs' fields, a form
// of 7 pasted as the quantity, then "Simpan". The window catches up now and then, as
// it would between a user's clicks.
bool StressTest::saveAll(int count) {
    auto *brand = control<DropDown>(u"Cmbomerk"_s);
    auto *month = control<DropDown>(u"CmbBulan"_s);
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    auto *save = control<QPushButton>(u"BtnSimpan"_s);
    const std::optional<ShownMessageBox> refused = answerMessageBox([&] {
        for (int i = 0; i < count; ++i) {
            brand->lineEdit()->selectAll();
            brand->lineEdit()->insert(brandOf(i));
            month->lineEdit()->selectAll();
            month->lineEdit()->insert(u"MARET"_s);
            quantity->insert(kSevens[i % kSevens.size()]);
            save->click();
            if (i % 500 == 0)
                QCoreApplication::processEvents();
            if (QApplication::activeModalWidget())
                return;
        }
    });
    HELPER_VERIFY2(!refused, qPrintable(refused ? refused->text : QString()));
    return true;
}

void StressTest::tenThousandSavesAreListedInOrderAndCharted() {
    // A few saves and a reset first, so that what the window builds once is not counted.
    QVERIFY(saveAll(10));
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCoreApplication::processEvents();

    QVERIFY(saveAll(kSaves));
    QCoreApplication::processEvents();

    const QAbstractItemModel *listed = control<QTableView>(u"StringGridPenjualan"_s)->model();
    QCOMPARE(listed->rowCount(), kSaves);
    QCOMPARE(form()->salesList().Baris(), std::size_t{kSaves + 1});
    for (int row = 0; row < kSaves; ++row) {
        const QStringList cells = {listed->index(row, 0).data().toString(),
                                   listed->index(row, 1).data().toString(),
                                   listed->index(row, 2).data().toString()};
        const QStringList expected = {brandOf(row), u"MARET"_s, kSevens[row % kSevens.size()]};
        if (cells != expected)
            QFAIL(qPrintable(u"row %1 holds %2"_s.arg(row).arg(cells.join(u" | "_s))));
    }

    // Picking "MARET" charts one bar of all ten thousand sevens.
    auto *chartMonth = control<DropDown>(u"CboPilihBulan"_s);
    bool picked = false;
    const std::optional<ShownMessageBox> error =
        answerMessageBox([&] { picked = pickWithKeyboard(chartMonth, 3); });
    QVERIFY2(!error, qPrintable(error ? error->text : QString()));
    QVERIFY(picked);
    BarSeries *series = control<BarChart>(u"ChartGrafik"_s)->series();
    QCOMPARE(series->pointCount(), 1);
    QCOMPARE(series->pointValue(0), 7.0 * kSaves);
    QCOMPARE(series->pointLabel(0), u"MARET"_s);
    // A text of the list, shared with it while the list keeps it: the first brand, which the
    // inputs let go of long ago.
    const QString firstBrand = listed->index(0, 0).data().toString();
    QVERIFY(!firstBrand.isDetached());

    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(listed->rowCount(), 4);
    QCOMPARE(form()->salesList().Baris(), std::size_t{1});
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            QVERIFY(listed->index(row, column).data().toString().isEmpty());
    }
    QCOMPARE(series->pointCount(), 0);

    // The reset hands the grown list's store, entries and texts, to the step that undoes it.
    QCOMPARE(form()->salesList().entryCount(), std::size_t{0});
    // The dropped texts are kept, uncopied, by the step that undoes the reset: Undo brings all
    // ten thousand back, the first brand the very text it was.
    QVERIFY(!firstBrand.isDetached());
    control<QWidget>(u"BtnReset"_s)->setFocus();
    QVERIFY(press(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(listed->rowCount(), kSaves);
    QCOMPARE(form()->salesList().Baris(), std::size_t{kSaves + 1});
    QCOMPARE(form()->salesList().cell(0, 1).constData(), firstBrand.constData());
    QCOMPARE(form()->salesList().cell(2, kSaves), kSevens[(kSaves - 1) % kSevens.size()]);
}

WINDOW_TEST_MAIN(StressTest)
#include "stress_test.moc"
