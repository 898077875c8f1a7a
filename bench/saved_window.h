// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks measure on: the real window, shown on the offscreen platform, its list
// filled by saves through Simpan.
#pragma once

#include "main_window.h"

#include <QString>

#include <cstdint>

class DropDown;
class QLineEdit;
class QPushButton;
class SalesGrid;
class QUndoStack;

// The window with its controls, as the user finds them by name. Each is built and shown afresh,
// so that what one benchmark leaves (entries, steps, a selection) never reaches another.
struct SavedWindow {
    TForm1 form;
    DropDown *brand;
    DropDown *month;
    QLineEdit *quantity;
    QPushButton *save;
    QPushButton *reset;
    DropDown *chartMonth;
    SalesGrid *grid;
    QUndoStack *history;

    SavedWindow();

    // The texts of entry i, as saves and the floors make them: brands and months in turn,
    // quantities of one to three digits.
    static QString brandOf(std::int64_t i);
    static QString monthOf(std::int64_t i);
    static QString quantityOf(std::int64_t i);

    // Picks entry i's brand and month, types its quantity, and clicks Simpan, as a user does;
    // the step goes into the history.
    void saveEntry(std::int64_t i);

    // Saves n entries, each as saveEntry does, and lets the window catch up with them (layout,
    // repaint) before it returns. The window draws once every thousand saves instead of after
    // each, and scrolls the new rows into view once at the end: after each row comes, the grid's
    // header places the next row it is asked for by a pass over every row, so a million saves
    // each scrolled into view would take hours. The entries and the steps are the saves' own.
    void saveEntries(std::int64_t n);

    // Every event the window has waiting, layout and repaint included.
    static void catchUp();
};

// The process's resident memory in bytes, from /proc/self/statm: what the system gives the
// program, freed heap it has not given back included.
std::int64_t residentBytes();
// The bytes the heap holds allocated (mallinfo2): resident memory without the pages the
// allocator keeps free, the program's code and the libraries.
std::int64_t heapBytesInUse();
