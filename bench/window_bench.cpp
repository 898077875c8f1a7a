// SPDX-License-Identifier: GPL-3.0-or-later
// One save and one chart through the real window on the offscreen platform, with lists of
// different lengths already saved. Each measured step includes the event processing that
// follows it (layout, repaint), as a user would wait for it.
#include "drop_down.h"
#include "month_totals.h"
#include "sales_list.h"
#include "unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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

    // Returns the window to exactly n saved entries. Past the first ten they all hold 0, so
    // that every length charts the same twelve totals and draws the same bars.
    void fillTo(std::int64_t n) {
        reset->click();
        for (int i = 0; i < n; ++i)
            saveOne(i, i < 10 ? 1 + i : 0);
        // Let the window catch up with all of it (deferred layout, timers, repaint) before the
        // measured steps begin.
        QTest::qWait(200);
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

// Picks the next month and lets the chart redraw: what the user sees after a pick.
void chartNext(Window &w, int &i) {
    w.chartMonth->setSelectedIndex(1 + i++ % 12);
    w.form.CboPilihBulanChange(w.chartMonth);
    QCoreApplication::processEvents();
}

void BM_ChartDispatch(benchmark::State &state) {
    Window &w = window();
    w.fillTo(state.range(0));
    int i = 0;
    for (auto _ : state)
        chartNext(w, i);
}

// The totals alone, each run right after a chart has been drawn, so that they start from the
// same cold caches as the totals inside a dispatch do.
void BM_TotalsAlone(benchmark::State &state) {
    Window &w = window();
    w.fillTo(state.range(0));
    int i = 0;
    for (auto _ : state) {
        chartNext(w, i);
        const auto start = std::chrono::steady_clock::now();
        const sales::MonthTotals totals = sales::monthTotals(w.form.salesList());
        benchmark::DoNotOptimize(totals.byMonth.data());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

} // namespace

// A fixed, small number of saves per run, so that the list stays near its starting length.
BENCHMARK(BM_Save)->Arg(10)->Arg(1'000)->Arg(10'000)->Iterations(100);
BENCHMARK(BM_ChartDispatch)->Arg(10)->Arg(10'000)->Iterations(100);
BENCHMARK(BM_TotalsAlone)->Arg(10)->Arg(10'000)->Iterations(100)->UseManualTime();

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
