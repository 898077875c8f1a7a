// SPDX-License-Identifier: GPL-3.0-or-later
// A long session through the window: ten thousand saves, one chart, one reset.
#include "unit1.h"

#include "bar_chart.h"
#include "drop_down.h"
#include "sales_list.h"
#include "window_test_support.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSaves = 10'000;

// Every form the quantity 7 can take: the chart must read each of them as 7.
const QStringList kSevens = {u"7"_s, u"+7"_s, u"007"_s, u"$7"_s, u"x7"_s, u"0X7"_s, u" 7"_s};

// Brands long enough that the grown list holds far more memory (some 20 MiB) than the
// allowance for what a reset may keep.
QString brandOf(int i) {
    return u"MERK %1 "_s.arg(i) + QString(1000, u'x');
}

// Resident memory of this process in KiB, as the kernel counts it.
qint64 residentKib() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

constexpr bool kUnderAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

} // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tenThousandSavesAreListedInOrderAndCharted();

private:
    template <typename T> T *control(const QString &name) const {
        return findControl<T>(form, name);
    }
    void saveAll(int count);

    TForm1 *form = nullptr;
};

void StressTest::init() {
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void StressTest::cleanup() {
    delete form;
}

// Each entry: a typed brand of its own (pasted into the brand's edit field), "MARET" picked,
// a form of 7 pasted as the quantity, then "Simpan". The window catches up now and then, as
// it would between a user's clicks.
void StressTest::saveAll(int count) {
    auto *brand = control<DropDown>(u"Cmbomerk"_s);
    auto *month = control<DropDown>(u"CmbBulan"_s);
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    auto *save = control<QPushButton>(u"BtnSimpan"_s);
    const std::optional<ShownMessageBox> refused = answerMessageBox([&] {
        for (int i = 0; i < count; ++i) {
            brand->lineEdit()->selectAll();
            brand->lineEdit()->insert(brandOf(i));
            month->setSelectedIndex(3);
            quantity->insert(kSevens[i % kSevens.size()]);
            save->click();
            if (i % 500 == 0)
                QCoreApplication::processEvents();
            if (QApplication::activeModalWidget())
                return;
        }
    });
    QVERIFY2(!refused, qPrintable(refused ? refused->text : QString()));
}

void StressTest::tenThousandSavesAreListedInOrderAndCharted() {
    // A few saves and a reset first, so that what the window builds once is not counted.
    saveAll(10);
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    const qint64 before = residentKib();

    saveAll(kSaves);
    if (QTest::currentTestFailed())
        return;
    QCoreApplication::processEvents();

    const QAbstractItemModel *listed = control<QTableView>(u"StringGridPenjualan"_s)->model();
    QCOMPARE(listed->rowCount(), kSaves);
    QCOMPARE(form->salesList().Baris(), std::size_t{kSaves + 1});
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
    const std::optional<ShownMessageBox> error = answerMessageBox([&] {
        chartMonth->setSelectedIndex(3);
        emit chartMonth->changed();
    });
    QVERIFY2(!error, qPrintable(error ? error->text : QString()));
    BarSeries *series = control<BarChart>(u"ChartGrafik"_s)->series();
    QCOMPARE(series->pointCount(), 1);
    QCOMPARE(series->pointValue(0), 7.0 * kSaves);
    QCOMPARE(series->pointLabel(0), u"MARET"_s);
    const qint64 grown = residentKib();

    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(listed->rowCount(), 4);
    QCOMPARE(form->salesList().Baris(), std::size_t{1});
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            QVERIFY(listed->index(row, column).data().toString().isEmpty());
    }
    QCOMPARE(series->pointCount(), 0);

    // AddressSanitizer keeps freed memory in quarantine, so only a plain build can show that
    // the memory went back; the sanitizer build checks for leaks instead.
    if (kUnderAddressSanitizer)
        QSKIP("resident memory is not comparable under AddressSanitizer");
    const qint64 after = residentKib();
    QVERIFY(before > 0 && after > 0);
    constexpr qint64 kAllowanceKib = 4 * 1024;
    QVERIFY2(after - before <= kAllowanceKib,
             qPrintable(u"resident memory was %1 KiB before the saves, %2 KiB with the list "
                        u"grown and %3 KiB after the reset"_s.arg(before)
                            .arg(grown)
                            .arg(after)));
}

QTEST_MAIN(StressTest)
#include "stress_test.moc"
