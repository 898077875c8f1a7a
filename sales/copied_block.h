// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace sales {

// A block of the list's cells: model rows top to bottom, columns left to right.
struct CellBlock {
    int top = 0;
    int bottom = -1;
    int left = 0;
    int right = -1;

    bool contains(int row, int column) const noexcept {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool operator==(const CellBlock &) const = default;
};

// What a copy of selected cells takes from the list: the block the selection spans, and which
// of its cells are copied. A row whose every cell beside the fixed column is selected is copied
// whole, as the entry it holds, brand first; the whole list selected is copied as the whole
// list: its header row first, then every entry with its brand.
struct CopiedBlock {
    CellBlock block;
    bool headerRow = false; // the whole list, with its header row
    // The selected blocks, where the selection is made of several: only their cells are
    // copied, the block's others left empty. Empty: every cell of the block is copied.
    std::vector<CellBlock> selected;

    bool copies(int row, int column) const noexcept;
    // The rows copied, below any header row.
    qsizetype rowCount() const noexcept { return qMax(block.bottom - block.top + 1, 0); }

    bool operator==(const CopiedBlock &) const = default;
};

// What a copy of the selected blocks takes, in a list of `columns` columns whose first
// `entries` rows hold its entries, its column `fixedColumn` a fixed one that takes no
// selection; none when nothing is selected. The blocks may come in any order and overlap.
// Every cell beside the fixed column of every entry selected, in one block or several, is the
// whole list; the empty rows after the entries are none of it.
std::optional<CopiedBlock> copiedBlock(std::span<const CellBlock> selected, int columns,
                                       int entries, int fixedColumn);

} // namespace sales
