// SPDX-License-Identifier: GPL-3.0-or-later
// Saving, charting a month and resetting through the real window on the offscreen platform,
// with lists of 10^3 to 10^6 entries already listed, and pasting as many lines into it. Each
// measured step includes the event processing that follows it (layout, repaint), as a user would
// wait for it.
#include "drop_down.h"
#include "month_list.h"
#include "sales_list.h"
#include "unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window with its inputs, as the user finds them by name.
struct Window {
    TForm1 form;
    DropDown *brand = form.findChild<DropDown *>(u"Cmbomerk"_s);
    DropDown *month = form.findChild<DropDown *>(u"CmbBulan"_s);
    QLineEdit *quantity = form.findChild<QLineEdit *>(u"EdtJumlah"_s);
    QPushButton *save = form.findChild<QPushButton *>(u"BtnSimpan"_s);
    QPushButton *reset = form.findChild<QPushButton *>(u"BtnReset"_s);
    DropDown *chartMonth = form.findChild<DropDown *>(u"CboPilihBulan"_s);
    QTableView *grid = form.findChild<QTableView *>(u"StringGridPenjualan"_s);

    Window() {
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }

    void saveOne(int i, int value) {
        brand->setSelectedIndex(1 + i % 3);
        month->setSelectedIndex(1 + i % 12);
        quantity->setText(QString::number(value));
        save->click();
    }

    // Empties the list, then lists n entries of every month, written straight into the list:
    // saving a million entries one by one through the window would take the run's time.
    void fillTo(std::int64_t n) {
        reset->click();
        QCoreApplication::processEvents();
        const QStringList brands{u"HONDA"_s, u"YAMAHA"_s, u"SUZUKI"_s};
        for (std::int64_t i = 0; i < n; ++i) {
            form.salesListForTesting().writeEntry({brands[i % 3],
                                                   QString(sales::kMonthItems[1 + i % 12]),
                                                   QString::number(1 + i % 997)});
        }
        // Let the window catch up with all of it (deferred layout, repaint) before the
        // measured steps begin.
        QTest::qWait(100);
    }
};

// Made on first use, destroyed before the application object.
std::unique_ptr<Window> theWindow;

Window &window() {
    if (!theWindow)
        theWindow = std::make_unique<Window>();
    return *theWindow;
}

void BM_Save(benchmark::State &state) {
    Window &w = window();
    w.fillTo(state.range(0));
    int i = 0;
    for (auto _ : state) {
        w.saveOne(i++, 7);
        QCoreApplication::processEvents();
    }
    if (w.form.salesList().Baris() != static_cast<std::size_t>(state.range(0) + i + 1))
        state.SkipWithError("a save did not land in the list");
}

// Picks the next (then the previous) month with the arrow keys, as a user steps through the
// months, and lets the chart redraw.
void BM_ChartPick(benchmark::State &state) {
    Window &w = window();
    w.fillTo(state.range(0));
    w.chartMonth->setFocus();
    w.chartMonth->setSelectedIndex(1);
    bool down = true;
    for (auto _ : state) {
        QTest::keyClick(w.chartMonth, down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
        QCoreApplication::processEvents();
    }
    if (w.chartMonth->selectedIndex() != 1)
        state.SkipWithError("the picks did not reach the drop-down");
}

// Reset with the list full; the filling between two resets is not measured.
void BM_Reset(benchmark::State &state) {
    Window &w = window();
    for (auto _ : state) {
        w.fillTo(state.range(0));
        w.chartMonth->setSelectedIndex(3);
        w.form.CboPilihBulanChange(w.chartMonth);
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        w.reset->click();
        QCoreApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    if (w.form.salesList().Baris() != 1)
        state.SkipWithError("the reset did not empty the list");
}

// Undoing a reset of the full list with Ctrl+Z: the list comes back whole. The filling and
// the reset before it are not measured.
void BM_UndoReset(benchmark::State &state) {
    Window &w = window();
    for (auto _ : state) {
        w.form.activateWindow();
        (void)QTest::qWaitForWindowActive(&w.form);
        w.fillTo(state.range(0));
        // As after a click on Reset: the focus on the button, not in a field of its own undo.
        w.reset->setFocus();
        w.reset->click();
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w.form.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    if (w.form.salesList().Baris() != static_cast<std::size_t>(state.range(0) + 1))
        state.SkipWithError("the undo did not bring the list back");
}

// Pastes n lines with Ctrl+V into the empty list, as a year's sales copied from a spreadsheet,
// and lets the window catch up. Putting the text on the clipboard is not measured, nor is the
// undo that empties the list again, which keeps the history from holding every paste of the run.
void BM_Paste(benchmark::State &state) {
    Window &w = window();
    w.fillTo(0);
    const std::int64_t n = state.range(0);
    QString text = u"Merk Kendaraan\tBulan\tJumlah\r\n"_s;
    const QStringList brands{u"HONDA"_s, u"yamaha"_s, u"KAWASAKI NINJA"_s};
    for (std::int64_t i = 0; i < n; ++i) {
        text += brands[i % 3] + u'\t' + QString(sales::kMonthItems[1 + i % 12]) + u'\t' +
                QString::number(1 + i % 997) + u"\r\n"_s;
    }
    QGuiApplication::clipboard()->setText(text);
    w.form.activateWindow();
    (void)QTest::qWaitForWindowActive(&w.form);
    w.grid->setFocus();
    bool pasted = true;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w.grid, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        pasted = pasted && w.form.salesList().Baris() == static_cast<std::size_t>(n + 1);
        QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
    }
    if (!pasted || w.form.salesList().Baris() != 1)
        state.SkipWithError("the paste did not land in the list, or its undo did not take it");
}

} // namespace

// A fixed, small number of steps per run, so that the list stays near its starting length.
BENCHMARK(BM_Save)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(50);
BENCHMARK(BM_ChartPick)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(20);
BENCHMARK(BM_Reset)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(2)->UseManualTime();
BENCHMARK(BM_UndoReset)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Iterations(2)
    ->UseManualTime();

BENCHMARK(BM_Paste)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(2)->UseManualTime();

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theWindow.reset();
    benchmark::Shutdown();
    return 0;
}
