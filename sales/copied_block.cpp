// SPDX-License-Identifier: GPL-3.0-or-later
#include "copied_block.h"

#include <algorithm>
#include <utility>

namespace sales {

namespace {

// Whether the blocks cover every cell beside the fixed column, from the first row to the last.
bool coverEveryCell(std::span<const CellBlock> blocks, int rows, int columns, int fixedColumn) {
    if (rows == 0 || columns <= fixedColumn + 1)
        return false;
    for (int column = fixedColumn + 1; column < columns; ++column) {
        std::vector<std::pair<int, int>> spans;
        for (const CellBlock &block : blocks) {
            if (block.left <= column && column <= block.right)
                spans.emplace_back(block.top, block.bottom);
        }
        std::sort(spans.begin(), spans.end());
        int covered = 0; // the rows from the first down that the spans cover
        for (const auto &[top, bottom] : spans) {
            if (top > covered)
                break;
            covered = std::max(covered, bottom + 1);
        }
        if (covered < rows)
            return false;
    }
    return true;
}

} // namespace

bool CopiedBlock::copies(int row, int column) const noexcept {
    if (!block.contains(row, column))
        return false;
    return selected.empty() ||
           std::any_of(selected.begin(), selected.end(),
                       [&](const CellBlock &b) { return b.contains(row, column); });
}

std::optional<CopiedBlock> copiedBlock(std::span<const CellBlock> selected, int rows, int columns,
                                       int entries, int fixedColumn) {
    if (selected.empty())
        return std::nullopt;
    if (coverEveryCell(selected, rows, columns, fixedColumn))
        return CopiedBlock{{0, entries - 1, 0, columns - 1}, true, {}};
    // The rectangle the selected blocks fill.
    CellBlock span = selected.front();
    for (const CellBlock &block : selected) {
        span.top = std::min(span.top, block.top);
        span.bottom = std::max(span.bottom, block.bottom);
        span.left = std::min(span.left, block.left);
        span.right = std::max(span.right, block.right);
    }
    CopiedBlock copied{span, false, {}};
    if (selected.size() > 1)
        copied.selected.assign(selected.begin(), selected.end());
    return copied;
}

} // namespace sales
