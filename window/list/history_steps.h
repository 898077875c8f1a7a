// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry_check.h"
#include "sales_list.h"

#include <QUndoCommand>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class QUndoStack;

// A step of the list's history: what a command did to the sales list, which the user can undo
// and do again. Besides undoing and doing, a step tells how much it holds (a reset's step holds
// the whole list it emptied), and can hand all it holds and knows over to a step of its own
// kind, so that the history can drop its oldest steps by what they hold (see pushStep()).
class ListStep : public QUndoCommand {
public:
    // About how many bytes of entries and texts the step holds where it stands, done or undone.
    virtual std::size_t heldBytes() const noexcept = 0;
    // A step of the same kind and text, done as this one is, holding all this one held; this
    // one is left holding nothing. Its next redo() does nothing: it is pushed done.
    virtual std::unique_ptr<ListStep> takeOver() = 0;

protected:
    // Whether the step stands done already as it is pushed, taken over (see takeOver()): its
    // first redo() then does nothing.
    bool pushedDone() noexcept { return std::exchange(m_pushedDone, false); }
    // Gives the step that takes over this one's text, and has it pushed done.
    void handOverTo(ListStep &step) const;

private:
    bool m_pushedDone = false;
};

// The most bytes the steps of the history hold together, the list itself not counted: ten
// million entries of the list's sixteen bytes. Past it, the oldest steps drop out first; the
// newest step stays, however much it holds. The history also keeps no more than its last 100
// steps (its undo limit).
inline constexpr std::size_t kHistoryBytes = 160'000'000;

// Pushes the step onto the history, which does it, then drops the oldest steps until those
// left hold no more than `bound` bytes together (the step pushed always stays). Right after a
// push the history holds done steps only, which are taken over, oldest dropped, into a history
// made anew: Qt's history drops no step from its bottom but by its undo limit.
void pushStep(QUndoStack *history, ListStep *step, std::size_t bound = kHistoryBytes);

// What a save does to the sales list: the entry is written at the next row, and taken back on
// undo, as long as it was written. Its text names the entry: "Simpan HONDA, MARET, 12"; it has
// no action text.
class SaveEntryCommand final : public ListStep {
public:
    SaveEntryCommand(sales::SalesList *list, sales::KeptEntry entry);

    void redo() override;
    void undo() override;
    std::size_t heldBytes() const noexcept override;
    std::unique_ptr<ListStep> takeOver() override;

private:
    sales::SalesList *m_list;
    sales::KeptEntry m_entry;
    bool m_written = false; // while done: whether the list took the entry
};

// What a reset does to the sales list: the list is prepared, and on undo gets back everything
// it held, in order, without a text being copied. Its text is "Reset"; it has no action text.
class ResetListCommand final : public ListStep {
public:
    explicit ResetListCommand(sales::SalesList *list);

    void redo() override;
    void undo() override;
    std::size_t heldBytes() const noexcept override { return m_held.heldBytes(); }
    std::unique_ptr<ListStep> takeOver() override;

private:
    sales::SalesList *m_list;
    sales::SalesList::Contents m_held; // what the reset took, while it is done
};

// What removing entries does to the sales list: the entries in the rows go, those below move
// up, and on undo each comes back to its row, without a text being copied. Its text says how
// they went and names the first, as a save's step names its entry: "Hapus YAMAHA, APRIL, 2, …"
// with more after it, "Potong YAMAHA, APRIL, 2" for a cut of that one entry, whose copy is no
// part of the step.
class RemoveEntriesCommand final : public ListStep {
public:
    enum class Kind { Remove, Cut };
    // The runs of entry rows, as the list finds them in the rows asked for (entryRunsIn()).
    RemoveEntriesCommand(sales::SalesList *list, std::vector<sales::SalesList::RowSpan> runs,
                         Kind kind);

    void redo() override;
    void undo() override;
    std::size_t heldBytes() const noexcept override { return m_removed.heldBytes(); }
    std::unique_ptr<ListStep> takeOver() override;

private:
    RemoveEntriesCommand(sales::SalesList *list, std::vector<sales::SalesList::RowSpan> runs);

    sales::SalesList *m_list;
    std::vector<sales::SalesList::RowSpan> m_runs;
    sales::SalesList::RemovedEntries m_removed; // while the removal is done
};

// What a paste does to the sales list: the entries are written after the last one, taken out
// on undo and put back on redo, each time without an entry being copied. While the step is
// done it holds nothing of the entries. Its text: "Tempel 3 entri".
class PasteEntriesCommand final : public ListStep {
public:
    PasteEntriesCommand(sales::SalesList *list, sales::StoredEntries entries);

    void redo() override;
    void undo() override;
    std::size_t heldBytes() const noexcept override;
    std::unique_ptr<ListStep> takeOver() override;

private:
    sales::SalesList *m_list;
    std::size_t m_count;
    sales::StoredEntries m_pasted;            // until first done
    sales::SalesList::RemovedEntries m_taken; // while undone
    std::size_t m_firstRow = 0;               // where the entries went, once done
    bool m_doneOnce = false;
    bool m_written = false;
};
