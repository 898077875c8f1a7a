// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands on lists of 10^3 to 10^6 entries, each list saved through Simpan with
// its undo steps, on the offscreen platform, and the floors they are held against. Each
// measured step includes the event processing that follows it (layout, repaint), as a user
// would wait for it.
//
// bench/run-all runs each group of benchmarks (save, pick, copy, paste, removal, reset, undo) in a
// process of its own, so that no benchmark works on a window, a list or a history another one
// built. Within a group, each list length has its window, built and filled on first use and
// kept for the group's repetitions.
#include "saved_window.h"

#include "drop_down.h"
#include "sales_grid.h"
#include "sales_list.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The windows of this process, one for each benchmark and list length; destroyed before the
// application.
std::map<std::pair<std::string, std::int64_t>, std::unique_ptr<SavedWindow>> theWindows;

// The benchmark's window for its list length, with as many entries saved through Simpan
// (none, for a benchmark that fills the list itself): however the benchmarks are run, none
// works on a window another one used.
SavedWindow &windowWith(const char *benchmark, const benchmark::State &state, bool saved = true) {
    const std::int64_t n = state.range(0);
    std::unique_ptr<SavedWindow> &window = theWindows[{benchmark, n}];
    if (!window) {
        window = std::make_unique<SavedWindow>();
        if (saved)
            window->saveEntries(n);
    }
    return *window;
}

// The window with the keyboard focus, as for a key the user presses: of several windows only
// the active one takes the keys of its commands.
bool activate(SavedWindow &window) {
    window.form.activateWindow();
    return QTest::qWaitForWindowActive(&window.form);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t listed(const SavedWindow &window) {
    return window.form.salesList().Baris() - 1;
}

// One more save with n entries listed, a click on Simpan.
void BM_Save(benchmark::State &state) {
    SavedWindow &w = windowWith("Save", state);
    const std::size_t before = listed(w);
    for (auto _ : state) {
        w.saveEntry(static_cast<std::int64_t>(listed(w)));
        SavedWindow::catchUp();
    }
    if (listed(w) != before + state.iterations())
        state.SkipWithError("a save did not land in the list");
}

// Picks the next (then the previous) month with the arrow keys, as a user steps through the
// months, and lets the chart redraw.
void BM_ChartPick(benchmark::State &state) {
    SavedWindow &w = windowWith("ChartPick", state);
    if (!activate(w))
        state.SkipWithError("the window never became active");
    w.chartMonth->setFocus();
    w.chartMonth->setSelectedIndex(1);
    bool down = true;
    for (auto _ : state) {
        QTest::keyClick(w.chartMonth, down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
        SavedWindow::catchUp();
    }
    if (w.chartMonth->selectedIndex() != 1)
        state.SkipWithError("the picks did not reach the drop-down");
}

// The floor of a pick: the month's total read from twelve held numbers.
void BM_PickFloor(benchmark::State &state) {
    std::array<std::int64_t, 12> totals{};
    for (std::size_t m = 0; m < totals.size(); ++m)
        totals[m] = static_cast<std::int64_t>(m) * 1000;
    std::size_t month = 0;
    for (auto _ : state) {
        month = month == 11 ? 0 : month + 1;
        benchmark::DoNotOptimize(month);
        std::int64_t total = totals[month];
        benchmark::DoNotOptimize(total);
    }
}

// Ctrl+A in the list, then Ctrl+C, each with the repaint that follows. The time is both;
// the counters keep each.
void BM_SelectAllAndCopy(benchmark::State &state) {
    SavedWindow &w = windowWith("SelectAllAndCopy", state);
    if (!activate(w))
        state.SkipWithError("the window never became active");
    w.grid->setFocus();
    double selecting = 0;
    double copying = 0;
    for (auto _ : state) {
        w.grid->clearSelection();
        QGuiApplication::clipboard()->clear();
        SavedWindow::catchUp();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w.grid, Qt::Key_A, Qt::ControlModifier);
        SavedWindow::catchUp();
        const double selected = secondsSince(start);
        const auto copyStart = std::chrono::steady_clock::now();
        QTest::keyClick(w.grid, Qt::Key_C, Qt::ControlModifier);
        SavedWindow::catchUp();
        const double copied = secondsSince(copyStart);
        state.SetIterationTime(selected + copied);
        selecting += selected;
        copying += copied;
    }
    state.counters["select_all_s"] =
        benchmark::Counter(selecting, benchmark::Counter::kAvgIterations);
    state.counters["copy_s"] = benchmark::Counter(copying, benchmark::Counter::kAvgIterations);
    const QString copied = QGuiApplication::clipboard()->text();
    if (copied.count(u'\n') < state.range(0))
        state.SkipWithError("the copy does not hold every entry");
}

// The texts of the first n entries, as the saves made them.
struct Texts {
    std::vector<std::array<QString, 3>> rows;
    std::string tabSeparated; // one line an entry, as a spreadsheet's copy gives them
};

const Texts &textsOf(std::int64_t n) {
    static std::map<std::int64_t, Texts> made;
    Texts &texts = made[n];
    if (texts.rows.empty()) {
        for (std::int64_t i = 0; i < n; ++i) {
            texts.rows.push_back(
                {SavedWindow::brandOf(i), SavedWindow::monthOf(i), SavedWindow::quantityOf(i)});
            const auto &row = texts.rows.back();
            texts.tabSeparated += row[0].toStdString() + '\t' + row[1].toStdString() + '\t' +
                                  row[2].toStdString() + '\n';
        }
    }
    return texts;
}

// The floor of a copy of the whole list: the same text written into a string reserved for it,
// its ready texts appended in a plain loop, tabs between the cells and a line break after each
// row, the header row first.
void BM_CopyFloor(benchmark::State &state) {
    const Texts &texts = textsOf(state.range(0));
    const QString header = u"Merk Kendaraan\tBulan\tJumlah\n"_s;
    qsizetype length = header.size();
    for (const auto &row : texts.rows)
        length += row[0].size() + row[1].size() + row[2].size() + 3;
    for (auto _ : state) {
        QString joined;
        joined.reserve(length);
        joined += header;
        for (const auto &row : texts.rows) {
            joined += row[0];
            joined += u'\t';
            joined += row[1];
            joined += u'\t';
            joined += row[2];
            joined += u'\n';
        }
        benchmark::DoNotOptimize(joined.data());
    }
}

// The HTML flavour of the whole list copied, as another program asks for it: written from the
// copy when asked, each time. The copy itself is not measured.
void BM_HtmlFlavour(benchmark::State &state) {
    SavedWindow &w = windowWith("HtmlFlavour", state);
    if (!activate(w))
        state.SkipWithError("the window never became active");
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.grid, Qt::Key_C, Qt::ControlModifier);
    SavedWindow::catchUp();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray html = copied->data(u"text/html"_s);
        size = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    if (size < state.range(0) * 100)
        state.SkipWithError("the HTML does not hold every entry");
}

// The floor of the HTML flavour: the same bytes, ready in pieces of a row each, appended into a
// buffer reserved for them.
void BM_HtmlFloor(benchmark::State &state) {
    static std::map<std::int64_t, std::pair<QByteArrayList, qsizetype>> made;
    auto &[rows, length] = made[state.range(0)];
    if (rows.isEmpty()) {
        SavedWindow w;
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(textsOf(state.range(0)).tabSeparated));
        w.form.activateWindow();
        QTest::qWaitForWindowActive(&w.form);
        w.grid->setFocus();
        QTest::keyClick(w.grid, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(w.grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.grid, Qt::Key_C, Qt::ControlModifier);
        const QByteArray html = QGuiApplication::clipboard()->mimeData()->data(u"text/html"_s);
        rows = html.split('\n');
        length = html.size();
    }
    for (auto _ : state) {
        QByteArray html;
        html.reserve(length);
        for (const QByteArray &row : rows) {
            html += row;
            html += '\n';
        }
        benchmark::DoNotOptimize(html.data());
    }
}

// The floor of a paste of n lines: the text split into its lines and fields, and each quantity
// converted with std::from_chars.
void BM_PasteFloor(benchmark::State &state) {
    const std::string_view text = textsOf(state.range(0)).tabSeparated;
    for (auto _ : state) {
        std::int64_t sum = 0;
        std::size_t fields = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view line = text.substr(start, end - start);
            const std::size_t firstTab = line.find('\t');
            const std::size_t secondTab = line.find('\t', firstTab + 1);
            const std::string_view brand = line.substr(0, firstTab);
            const std::string_view month = line.substr(firstTab + 1, secondTab - firstTab - 1);
            const std::string_view quantity = line.substr(secondTab + 1);
            std::int32_t value = 0;
            std::from_chars(quantity.data(), quantity.data() + quantity.size(), value);
            sum += value;
            fields += brand.size() + month.size();
            start = end + 1;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(fields);
    }
}

// Ctrl+V in the empty list with the same n lines on the clipboard as the floor splits, as a
// year's sales copied from a spreadsheet, and the repaint that follows. Putting the text on the
// clipboard is not measured, nor is the undo that empties the list again for the next paste.
void BM_Paste(benchmark::State &state) {
    SavedWindow &w = windowWith("Paste", state, false);
    const auto n = static_cast<std::size_t>(state.range(0));
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(textsOf(state.range(0)).tabSeparated));
    if (!activate(w))
        state.SkipWithError("the window never became active");
    w.grid->setFocus();
    SavedWindow::catchUp();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w.grid, Qt::Key_V, Qt::ControlModifier);
        SavedWindow::catchUp();
        state.SetIterationTime(secondsSince(start));
        if (listed(w) != n)
            state.SkipWithError("the paste did not land in the list");
        w.history->undo();
        SavedWindow::catchUp();
    }
    if (listed(w) != 0)
        state.SkipWithError("the undo did not take the paste back");
}

// Delete with one entry selected in the middle of the list, and the repaint that follows; the
// selection and the undo that puts the entry back for the next removal are not measured.
void BM_Removal(benchmark::State &state) {
    SavedWindow &w = windowWith("Removal", state);
    const std::size_t full = listed(w);
    if (!activate(w))
        state.SkipWithError("the window never became active");
    w.grid->setFocus();
    const QModelIndex middle = w.grid->model()->index(static_cast<int>(full / 2), 1);
    for (auto _ : state) {
        w.grid->selectionModel()->setCurrentIndex(middle, QItemSelectionModel::ClearAndSelect);
        SavedWindow::catchUp();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w.grid, Qt::Key_Delete);
        SavedWindow::catchUp();
        state.SetIterationTime(secondsSince(start));
        if (listed(w) != full - 1)
            state.SkipWithError("the removal did not take the entry out");
        w.history->undo();
        SavedWindow::catchUp();
    }
    if (listed(w) != full)
        state.SkipWithError("the undo did not put the entry back");
}

// A click on Reset with the list full and a month charted; the undo that brings the list back
// for the next reset is not measured.
void BM_Reset(benchmark::State &state) {
    SavedWindow &w = windowWith("Reset", state);
    const std::size_t full = listed(w);
    for (auto _ : state) {
        w.chartMonth->setSelectedIndex(3);
        w.form.CboPilihBulanChange(w.chartMonth);
        SavedWindow::catchUp();
        const auto start = std::chrono::steady_clock::now();
        w.reset->click();
        SavedWindow::catchUp();
        state.SetIterationTime(secondsSince(start));
        if (listed(w) != 0)
            state.SkipWithError("the reset did not empty the list");
        w.history->undo();
        SavedWindow::catchUp();
    }
    if (listed(w) != full)
        state.SkipWithError("the list did not come back for the next reset");
}

// Undoing a reset of the full list with Ctrl+Z: the list comes back whole. The reset before it
// is not measured.
void BM_UndoReset(benchmark::State &state) {
    SavedWindow &w = windowWith("UndoReset", state);
    const std::size_t full = listed(w);
    if (!activate(w))
        state.SkipWithError("the window never became active");
    for (auto _ : state) {
        // As after a click on Reset: the focus on the button, not in a field of its own undo.
        w.reset->setFocus();
        w.reset->click();
        SavedWindow::catchUp();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w.form.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        SavedWindow::catchUp();
        state.SetIterationTime(secondsSince(start));
        if (listed(w) != full)
            state.SkipWithError("the undo did not bring the list back");
    }
}

} // namespace

// A fixed, small number of steps a run, so that the list stays near its starting length.
BENCHMARK(BM_Save)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(50);
BENCHMARK(BM_ChartPick)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(20);
BENCHMARK(BM_PickFloor);
BENCHMARK(BM_SelectAllAndCopy)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Iterations(2)
    ->UseManualTime();
BENCHMARK(BM_CopyFloor)->RangeMultiplier(10)->Range(1'000, 1'000'000);
BENCHMARK(BM_HtmlFlavour)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(3);
BENCHMARK(BM_HtmlFloor)->RangeMultiplier(10)->Range(1'000, 1'000'000);
BENCHMARK(BM_Paste)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(2)->UseManualTime();
BENCHMARK(BM_PasteFloor)->RangeMultiplier(10)->Range(1'000, 1'000'000);
BENCHMARK(BM_Removal)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(2)->UseManualTime();
BENCHMARK(BM_Reset)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Iterations(2)->UseManualTime();
BENCHMARK(BM_UndoReset)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Iterations(2)
    ->UseManualTime();

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theWindows.clear();
    benchmark::Shutdown();
    return 0;
}
