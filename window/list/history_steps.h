// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry_check.h"
#include "sales_list.h"

#include <QUndoCommand>

#include <cstddef>
#include <vector>

// What a save does to the sales list, as a step the user can undo and do again: the entry is
// written at the next row, and taken back on undo, as long as it was written. Its text names
// the entry: "Simpan HONDA, MARET, 12"; it has no action text.
class SaveEntryCommand final : public QUndoCommand {
public:
    SaveEntryCommand(sales::SalesList *list, sales::KeptEntry entry);

    void redo() override;
    void undo() override;

private:
    sales::SalesList *m_list;
    sales::KeptEntry m_entry;
    bool m_written = false; // while done: whether the list took the entry
};

// What a reset does to the sales list, as a step the user can undo and do again: the list is
// prepared, and on undo gets back everything it held, in order, without a text being copied.
// Its text is "Reset"; it has no action text.
class ResetListCommand final : public QUndoCommand {
public:
    explicit ResetListCommand(sales::SalesList *list);

    void redo() override;
    void undo() override;

private:
    sales::SalesList *m_list;
    sales::SalesList::Contents m_held; // what the reset took, while it is done
};

// What removing entries does to the sales list, as a step the user can undo and do again: the
// entries in the rows go, those below move up, and on undo each comes back to its row, without
// a text being copied. Its text says how they went and names the first, as a save's step names
// its entry: "Hapus YAMAHA, APRIL, 2, …" with more after it, "Potong YAMAHA, APRIL, 2" for a cut
// of that one entry, whose copy is no part of the step.
class RemoveEntriesCommand final : public QUndoCommand {
public:
    enum class Kind { Remove, Cut };
    // The runs of entry rows, as the list finds them in the rows asked for (entryRunsIn()).
    RemoveEntriesCommand(sales::SalesList *list, std::vector<sales::SalesList::RowSpan> runs,
                         Kind kind);

    void redo() override;
    void undo() override;

private:
    sales::SalesList *m_list;
    std::vector<sales::SalesList::RowSpan> m_runs;
    sales::SalesList::RemovedEntries m_removed; // while the removal is done
};

// What a paste does to the sales list, as a step the user can undo and do again: the entries
// are written after the last one, taken out on undo and put back on redo, each time without an
// entry being copied. While the step is done it holds nothing of the entries. Its text:
// "Tempel 3 entri".
class PasteEntriesCommand final : public QUndoCommand {
public:
    PasteEntriesCommand(sales::SalesList *list, sales::StoredEntries entries);

    void redo() override;
    void undo() override;

private:
    sales::SalesList *m_list;
    std::size_t m_count;
    sales::StoredEntries m_pasted;            // until first done
    sales::SalesList::RemovedEntries m_taken; // while undone
    std::size_t m_firstRow = 0;               // where the entries went, once done
    bool m_doneOnce = false;
    bool m_written = false;
};
