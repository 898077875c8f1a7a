// SPDX-License-Identifier: GPL-3.0-or-later
// What a list costs in memory, in a fresh process for each measure, so that no heap of an
// earlier list carries into it. Prints its figures as JSON:
//
//   memory_bench saved N      the memory N entries saved through Simpan add to the shown window,
//                             their undo steps included
//   memory_bench pasted N     the memory N lines pasted by Ctrl+V add to the shown window, its
//                             undo step included; the text is on the clipboard before and after
//   memory_bench cycles N K   what K more cycles of N saves and a Reset add, after a first one
//
// Each figure is taken twice: as resident memory (/proc/self/statm), what the system gives the
// program, which is what a user sees and what the targets are for, freed heap that the
// allocator keeps included; and as the heap in use (mallinfo2), which shows what the program
// itself still holds.
#include "saved_window.h"

#include "sales_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Memory {
    std::int64_t resident = residentBytes();
    std::int64_t heap = heapBytesInUse();
};

int usage() {
    std::fputs("usage: memory_bench saved N | memory_bench pasted N | memory_bench cycles N K\n",
               stderr);
    return 2;
}

std::int64_t count(const char *text) {
    char *end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value > 0 ? value : -1;
}

int saved(std::int64_t n) {
    SavedWindow window;
    const Memory before;
    window.saveEntries(n);
    const Memory after;
    std::printf("{\"entries\": %lld, \"resident_bytes\": %lld, \"heap_bytes\": %lld}\n",
                static_cast<long long>(n), static_cast<long long>(after.resident - before.resident),
                static_cast<long long>(after.heap - before.heap));
    return 0;
}

int pasted(std::int64_t n) {
    SavedWindow window;
    QString text;
    for (std::int64_t i = 0; i < n; ++i) {
        text += SavedWindow::brandOf(i) + u'\t' + SavedWindow::monthOf(i) + u'\t' +
                SavedWindow::quantityOf(i) + u'\n';
    }
    QGuiApplication::clipboard()->setText(text);
    text.clear();
    window.form.activateWindow();
    if (!QTest::qWaitForWindowActive(&window.form)) {
        std::fputs("the window never became active\n", stderr);
        return EXIT_FAILURE;
    }
    window.grid->setFocus();
    SavedWindow::catchUp();
    const Memory before;
    QTest::keyClick(window.grid, Qt::Key_V, Qt::ControlModifier);
    SavedWindow::catchUp();
    const Memory after;
    if (window.form.salesList().entryCount() != static_cast<std::size_t>(n)) {
        std::fputs("the paste did not land in the list\n", stderr);
        return EXIT_FAILURE;
    }
    std::printf("{\"entries\": %lld, \"resident_bytes\": %lld, \"heap_bytes\": %lld}\n",
                static_cast<long long>(n), static_cast<long long>(after.resident - before.resident),
                static_cast<long long>(after.heap - before.heap));
    return 0;
}

int cycles(std::int64_t n, std::int64_t more) {
    SavedWindow window;
    const auto cycle = [&] {
        window.saveEntries(n);
        window.reset->click();
        SavedWindow::catchUp();
    };
    cycle();
    const Memory before;
    for (std::int64_t i = 0; i < more; ++i)
        cycle();
    const Memory after;
    std::printf("{\"entries\": %lld, \"cycles\": %lld, \"resident_bytes\": %lld, "
                "\"heap_bytes\": %lld}\n",
                static_cast<long long>(n), static_cast<long long>(more),
                static_cast<long long>(after.resident - before.resident),
                static_cast<long long>(after.heap - before.heap));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (argc == 3 && std::strcmp(argv[1], "saved") == 0 && count(argv[2]) > 0)
        return saved(count(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "pasted") == 0 && count(argv[2]) > 0)
        return pasted(count(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "cycles") == 0 && count(argv[2]) > 0 &&
        count(argv[3]) > 0)
        return cycles(count(argv[2]), count(argv[3]));
    return usage();
}
