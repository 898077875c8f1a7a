// SPDX-License-Identifier: GPL-3.0-or-later
#include "copied_block.h"

#include <algorithm>
#include <utility>

namespace sales {

namespace {

// Whether the blocks together cover every cell of the target block.
bool cover(std::span<const CellBlock> blocks, const CellBlock &target) {
    if (target.bottom < target.top || target.right < target.left)
        return false;
    std::vector<std::pair<int, int>> spans;
    for (int column = target.left; column <= target.right; ++column) {
        spans.clear();
        for (const CellBlock &block : blocks) {
            if (block.left <= column && column <= block.right)
                spans.emplace_back(block.top, block.bottom);
        }
        std::sort(spans.begin(), spans.end());
        int covered = target.top; // the rows from the target's top down that the spans cover
        for (const auto &[top, bottom] : spans) {
            if (top > covered)
                break;
            covered = std::max(covered, bottom + 1);
        }
        if (covered <= target.bottom)
            return false;
    }
    return true;
}

// The runs of rows whose every cell beside the fixed column the blocks cover, each as a block of
// the fixed column alone, from the top down. The rows where any block begins or ends split the
// rows into bands that are covered, or not, alike from their top to their bottom.
std::vector<CellBlock> fixedCellsOfWholeRows(std::span<const CellBlock> blocks, int columns,
                                             int fixedColumn) {
    std::vector<int> edges;
    for (const CellBlock &block : blocks) {
        edges.push_back(block.top);
        edges.push_back(block.bottom + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<CellBlock> whole;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const CellBlock band{edges[i], edges[i + 1] - 1, fixedColumn + 1, columns - 1};
        if (!cover(blocks, band))
            continue;
        if (!whole.empty() && whole.back().bottom + 1 == band.top)
            whole.back().bottom = band.bottom;
        else
            whole.push_back({band.top, band.bottom, fixedColumn, fixedColumn});
    }
    return whole;
}

} // namespace

bool CopiedBlock::copies(int row, int column) const noexcept {
    if (!block.contains(row, column))
        return false;
    return selected.empty() ||
           std::any_of(selected.begin(), selected.end(),
                       [&](const CellBlock &b) { return b.contains(row, column); });
}

std::optional<CopiedBlock> copiedBlock(std::span<const CellBlock> selected, int columns,
                                       int entries, int fixedColumn) {
    if (selected.empty())
        return std::nullopt;
    if (entries > 0 && columns > fixedColumn + 1 &&
        cover(selected, {0, entries - 1, fixedColumn + 1, columns - 1}))
        return CopiedBlock{{0, entries - 1, 0, columns - 1}, true, {}};
    // A row whose every cell beside the fixed column is selected is copied whole, as an entry.
    std::vector<CellBlock> copied(selected.begin(), selected.end());
    if (columns > fixedColumn + 1) {
        for (const CellBlock &fixedCells : fixedCellsOfWholeRows(selected, columns, fixedColumn))
            copied.push_back(fixedCells);
    }
    // The rectangle the copied blocks fill.
    CellBlock span = copied.front();
    for (const CellBlock &block : copied) {
        span.top = std::min(span.top, block.top);
        span.bottom = std::max(span.bottom, block.bottom);
        span.left = std::min(span.left, block.left);
        span.right = std::max(span.right, block.right);
    }
    CopiedBlock block{span, false, {}};
    if (copied.size() > 1 && !cover(copied, span))
        block.selected = std::move(copied);
    return block;
}

} // namespace sales
