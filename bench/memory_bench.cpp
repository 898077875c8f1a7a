// SPDX-License-Identifier: GPL-3.0-or-later
// What a list costs in memory, in a fresh process for each measure, so that no heap of an
// earlier list carries into it. Prints its figures as JSON:
//
//   memory_bench saved N      the memory N entries saved through Simpan add to the shown window,
//                             their undo steps included
//   memory_bench pasted N     the memory N lines pasted by Ctrl+V add to the shown window, its
//                             undo step included; the text is on the clipboard before and after
//   memory_bench cycles N K   what K more cycles of N saves and a Reset add, after a first one
//   memory_bench html N       N entries pasted, selected and copied: the heap the HTML flavour
//                             takes while a receiver asks for it, and what stays once it is
//                             handed over
//   memory_bench resets N K   K cycles of a paste of N lines and a Reset: the process's resident
//                             memory at the end, whole
//   memory_bench refused N field|line
//                             a paste refused for a quantity of N digits, or a line of N - 1 tabs
//                             and a letter: the seconds from Ctrl+V to its box, and how far the
//                             process's peak resident memory rose above what it held before
//                             (the text on the clipboard included), a peak below that before
//   memory_bench peak N       a paste of N lines: the process's peak resident memory above what
//                             it held before, against the text's bytes
//
// Each figure is taken twice: as resident memory (/proc/self/statm), what the system gives the
// program, which is what a user sees and what the targets are for, freed heap that the
// allocator keeps included; and as the heap in use (mallinfo2), which shows what the program
// itself still holds.
#include "saved_window.h"

#include "sales_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Memory {
    std::int64_t resident = residentBytes();
    std::int64_t heap = heapBytesInUse();
};

int usage() {
    std::fputs("usage: memory_bench saved N | pasted N | cycles N K | html N | resets N K |\n"
               "       refused N field|line | peak N\n",
               stderr);
    return 2;
}

std::int64_t count(const char *text) {
    char *end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value > 0 ? value : -1;
}

// The lines of n entries, as a spreadsheet's copy gives them.
QString linesOf(std::int64_t n) {
    QString text;
    for (std::int64_t i = 0; i < n; ++i) {
        text += SavedWindow::brandOf(i) + u'\t' + SavedWindow::monthOf(i) + u'\t' +
                SavedWindow::quantityOf(i) + u'\n';
    }
    return text;
}

// The window active and its list focused, for the keys of the list's commands.
void focusList(SavedWindow &window) {
    window.form.activateWindow();
    if (!QTest::qWaitForWindowActive(&window.form)) {
        std::fputs("the window never became active\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    window.grid->setFocus();
    SavedWindow::catchUp();
}

void paste(SavedWindow &window) {
    QTest::keyClick(window.grid, Qt::Key_V, Qt::ControlModifier);
    SavedWindow::catchUp();
}

// The process's peak resident memory so far, in bytes (VmHWM in /proc/self/status).
std::int64_t peakResidentBytes() {
    std::FILE *status = std::fopen("/proc/self/status", "r");
    char line[256];
    long long kib = -1;
    while (status && std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %lld kB", &kib) == 1)
            break;
    }
    if (status)
        std::fclose(status);
    if (kib < 0) {
        std::fputs("cannot read VmHWM in /proc/self/status\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    return kib * 1024;
}

// Sets the peak resident memory back to what the process holds now (Linux's clear_refs).
void resetPeakResident() {
    if (std::FILE *refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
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
    QGuiApplication::clipboard()->setText(linesOf(n));
    focusList(window);
    const Memory before;
    paste(window);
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

int html(std::int64_t n) {
    SavedWindow window;
    QGuiApplication::clipboard()->setText(linesOf(n));
    focusList(window);
    paste(window);
    QTest::keyClick(window.grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.grid, Qt::Key_C, Qt::ControlModifier);
    SavedWindow::catchUp();
    const Memory before;
    std::int64_t size = 0;
    std::int64_t whileHeld = 0;
    {
        // As a receiver asks for it.
        const QByteArray handedOver =
            QGuiApplication::clipboard()->mimeData()->data(u"text/html"_s);
        size = handedOver.size();
        whileHeld = heapBytesInUse() - before.heap;
    }
    const Memory after;
    std::printf("{\"entries\": %lld, \"html_bytes\": %lld, \"heap_while_held_bytes\": %lld, "
                "\"heap_kept_bytes\": %lld}\n",
                static_cast<long long>(n), static_cast<long long>(size),
                static_cast<long long>(whileHeld),
                static_cast<long long>(after.heap - before.heap));
    return 0;
}

int resets(std::int64_t n, std::int64_t cycles) {
    SavedWindow window;
    QGuiApplication::clipboard()->setText(linesOf(n));
    focusList(window);
    for (std::int64_t i = 0; i < cycles; ++i) {
        paste(window);
        if (window.form.salesList().entryCount() != static_cast<std::size_t>(n)) {
            std::fputs("the paste did not land in the list\n", stderr);
            return EXIT_FAILURE;
        }
        window.reset->click();
        SavedWindow::catchUp();
        window.grid->setFocus();
    }
    const Memory after;
    std::printf("{\"entries\": %lld, \"cycles\": %lld, \"steps\": %d, "
                "\"resident_bytes\": %lld, \"heap_bytes\": %lld}\n",
                static_cast<long long>(n), static_cast<long long>(cycles), window.history->count(),
                static_cast<long long>(after.resident), static_cast<long long>(after.heap));
    return 0;
}

int refused(std::int64_t n, bool field) {
    SavedWindow window;
    QGuiApplication::clipboard()->setText(field ? u"HONDA\tMEI\t"_s + QString(n, u'9')
                                                : QString(n - 1, u'\t') + u'x');
    focusList(window);
    // The peak from here on: what the paste and its box take above what the process holds.
    const std::int64_t before = residentBytes();
    resetPeakResident();
    QElapsedTimer clock;
    double seconds = -1;
    QString shown;
    // The box's own event loop runs this: the box is read and closed once it is there.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        shown = box->text();
        watcher.stop();
        box->close();
    });
    watcher.start(0);
    clock.start();
    paste(window);
    if (seconds < 0 || window.form.salesList().entryCount() != 0) {
        std::fputs("the paste was not refused with a box\n", stderr);
        return EXIT_FAILURE;
    }
    std::printf("{\"characters\": %lld, \"seconds_to_the_box\": %.3f, "
                "\"peak_rise_bytes\": %lld, \"box_characters\": %lld}\n",
                static_cast<long long>(n), seconds,
                static_cast<long long>(peakResidentBytes() - before),
                static_cast<long long>(shown.size()));
    return 0;
}

int peak(std::int64_t n) {
    SavedWindow window;
    std::int64_t bytes = 0;
    {
        const QString text = linesOf(n);
        bytes = text.toUtf8().size();
        QGuiApplication::clipboard()->setText(text);
    }
    focusList(window);
    const std::int64_t before = residentBytes();
    resetPeakResident();
    paste(window);
    if (window.form.salesList().entryCount() != static_cast<std::size_t>(n)) {
        std::fputs("the paste did not land in the list\n", stderr);
        return EXIT_FAILURE;
    }
    std::printf("{\"lines\": %lld, \"text_bytes\": %lld, \"peak_rise_bytes\": %lld}\n",
                static_cast<long long>(n), static_cast<long long>(bytes),
                static_cast<long long>(peakResidentBytes() - before));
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
    if (argc == 3 && std::strcmp(argv[1], "html") == 0 && count(argv[2]) > 0)
        return html(count(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "resets") == 0 && count(argv[2]) > 0 &&
        count(argv[3]) > 0)
        return resets(count(argv[2]), count(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "refused") == 0 && count(argv[2]) > 1 &&
        (std::strcmp(argv[3], "field") == 0 || std::strcmp(argv[3], "line") == 0))
        return refused(count(argv[2]), std::strcmp(argv[3], "field") == 0);
    if (argc == 3 && std::strcmp(argv[1], "peak") == 0 && count(argv[2]) > 0)
        return peak(count(argv[2]));
    return usage();
}
