// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_window.h"

#include "drop_down.h"
#include "month_list.h"
#include "sales_grid.h"
#include "sales_list.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the real window for the benchmarks and reads the process's memory figures. The
// constructor finds the controls by object name and returns only once the window is exposed;
// saveEntries then fills the list through saveEntry, whose picks follow the same cycles as the
// text functions. A missing control, an unexposed window or a lost save ends the process, so no
// figure comes from a broken setup.
template <typename T> T *named(const QObject *window, const QString &name) {
    auto *found = window->findChild<T *>(name);
    if (!found) {
        std::fprintf(stderr, "the window has no %s\n", qPrintable(name));
        std::exit(EXIT_FAILURE);
    }
    return found;
}

} // namespace

// The form is declared before the pointers, so it is fully built when these lookups run. The undo
// stack is found by type alone, hence its own null check.
SavedWindow::SavedWindow()
    : brand(named<DropDown>(&form, u"Cmbomerk"_s))
    , month(named<DropDown>(&form, u"CmbBulan"_s))
    , quantity(named<QLineEdit>(&form, u"EdtJumlah"_s))
    , save(named<QPushButton>(&form, u"BtnSimpan"_s))
    , reset(named<QPushButton>(&form, u"BtnReset"_s))
    , chartMonth(named<DropDown>(&form, u"CboPilihBulan"_s))
    , grid(named<SalesGrid>(&form, u"StringGridPenjualan"_s))
    , history(form.findChild<QUndoStack *>()) {
    if (!history) {
        std::fputs("the window has no undo history\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("the window was never shown\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    catchUp();
}

QString SavedWindow::brandOf(std::int64_t i) {
    static const QString brands[] = {u"HONDA"_s, u"YAMAHA"_s, u"SUZUKI"_s};
    return brands[i % 3];
}

// Item 0 is skipped: i = 0 gives item 1, and i = kMonthCount gives item 1 again. i must not be
// negative.
QString SavedWindow::monthOf(std::int64_t i) {
    return sales::kMonthItems[static_cast<std::size_t>(1 + i % sales::kMonthCount)];
}

QString SavedWindow::quantityOf(std::int64_t i) {
    return QString::number(1 + i % 997);
}

void SavedWindow::saveEntry(std::int64_t i) {
    brand->setSelectedIndex(static_cast<int>(1 + i % 3));
    month->setSelectedIndex(static_cast<int>(1 + i % sales::kMonthCount));
    quantity->setText(quantityOf(i));
    save->click();
}

void SavedWindow::saveEntries(std::int64_t n) {
    // The window scrolls each step's new rows into view as its history moves on: held back
    // while the list fills, and done once at the end.
    const bool scrollsEachStep =
        QObject::disconnect(history, &QUndoStack::indexChanged, grid, &SalesGrid::showNewRows);
    // Baris() is one more than the number of entries. With 5 listed, first is 5, and saving 10
    // runs i from 5 to 14 and must end at 16.
    const auto first = static_cast<std::int64_t>(form.salesList().Baris()) - 1;
    for (std::int64_t i = first; i < first + n; ++i) {
        saveEntry(i);
        if (i % 1000 == 999)
            catchUp();
    }
    // Reconnects only what was disconnected above, so no connection is added that was not there
    // before.
    if (scrollsEachStep) {
        QObject::connect(history, &QUndoStack::indexChanged, grid, &SalesGrid::showNewRows);
        grid->showNewRows();
    }
    catchUp();
    if (form.salesList().Baris() != static_cast<std::size_t>(first + n + 1)) {
        std::fputs("a save did not land in the list\n", stderr);
        std::exit(EXIT_FAILURE);
    }
}

void SavedWindow::catchUp() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::int64_t residentBytes() {
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    long size = 0;
    long resident = 0;
    if (!statm || std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
        std::fputs("cannot read /proc/self/statm\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    std::fclose(statm);
    // The second field of statm counts pages, not bytes: 2500 pages of 4096 bytes make 10240000.
    return static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

std::int64_t heapBytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    // uordblks leaves out blocks the allocator maps on their own, as it does large ones; hblkhd
    // adds them.
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}
