// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sales_list.h"

#include <QUndoCommand>

// What a save does to the sales list, as a step the user can undo and do again: the entry is
// written at the next row, and taken back on undo. Its text names the entry:
// "Simpan HONDA, MARET, 12"; it has no action text.
class SaveEntryCommand final : public QUndoCommand {
public:
    SaveEntryCommand(sales::SalesList *list, sales::SalesEntry entry);

    void redo() override;
    void undo() override;

private:
    sales::SalesList *m_list;
    sales::SalesEntry m_entry;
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
