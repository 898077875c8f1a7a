// SPDX-License-Identifier: GPL-3.0-or-later
#include "copied_block.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using sales::CellBlock;
using sales::CopiedBlock;

// A list of six model rows, four of them entries, and three columns, the brand column fixed.
constexpr int kRows = 6;
// The columns count from 0 to 2. A row of the table is whole once columns 1 and 2 are both
// selected, because no case selects the fixed column itself.
constexpr int kColumns = 3;
// Rows 4 and 5 are model rows without an entry. A selection may reach into them without failing to
// be the whole list, so the cases need both numbers.
constexpr int kEntries = 4;
constexpr int kFixedColumn = 0;

// A block is written as first row, last row, first column, last column, both ends included. {1, 3,
// 2, 2} is therefore rows 1 to 3 of column 2.
struct Case {
    // Becomes the end of the test's name through the generator at the foot of the table, so it
    // must be unique there and hold letters, digits and underscores alone.
    const char *name;
    std::vector<CellBlock> selected;
    // Holds the span, whether it is the whole list, and the blocks to copy. An empty list of
    // blocks means that the span is copied without gaps; nullopt means that nothing was selected.
    std::optional<CopiedBlock> copied;
};

// GoogleTest finds this by the type of its argument and prints a failing case by its name.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class CopiedBlocks : public testing::TestWithParam<Case> {};

// The blocks of a split selection are compared in order: first the selected ones as given, then
// those added for the brands. With column 1 of rows 0 to 1 and column 2 of rows 1 to 2, row 1
// alone is whole, so {1, 1, 0, 0} comes last and the span widens to column 0.
TEST_P(CopiedBlocks, TakeTheSpanOfTheSelectionAndOnlyItsCellsWithTheBrandsOfWholeRows) {
    const Case &c = GetParam();
    EXPECT_EQ(sales::copiedBlock(c.selected, kColumns, kEntries, kFixedColumn), c.copied);
}

// A span reaching past the entries stays as selected, as in rows 3 to 5, unless it is the whole
// list, which ends at the last entry: rows 0 to 5 become rows 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Table, CopiedBlocks,
    testing::Values(
        Case{"nothing_selected", {}, std::nullopt},
        Case{"one_cell", {{2, 2, 1, 1}}, CopiedBlock{{2, 2, 1, 1}, false, {}}},
        Case{"one_block", {{1, 3, 2, 2}}, CopiedBlock{{1, 3, 2, 2}, false, {}}},
        Case{"rows_past_the_entries", {{3, 5, 2, 2}}, CopiedBlock{{3, 5, 2, 2}, false, {}}},
        Case{"split_selection_copies_its_cells_alone",
             {{3, 3, 2, 2}, {0, 0, 1, 1}},
             CopiedBlock{{0, 3, 1, 2}, false, {{3, 3, 2, 2}, {0, 0, 1, 1}}}},
        // A row selected beside its brand is its whole entry, brand first.
        Case{"whole_rows_copy_their_brands", {{1, 2, 1, 2}}, CopiedBlock{{1, 2, 0, 2}, false, {}}},
        Case{"whole_rows_in_blocks_side_by_side",
             {{1, 2, 1, 1}, {1, 2, 2, 2}},
             CopiedBlock{{1, 2, 0, 2}, false, {}}},
        Case{"whole_rows_beside_rows_of_single_cells",
             {{0, 1, 1, 1}, {1, 2, 2, 2}},
             CopiedBlock{{0, 2, 0, 2}, false, {{0, 1, 1, 1}, {1, 2, 2, 2}, {1, 1, 0, 0}}}},
        Case{"whole_rows_reaching_past_the_entries",
             {{3, 5, 1, 2}},
             CopiedBlock{{3, 5, 0, 2}, false, {}}},
        Case{"every_entry_in_one_block_is_the_whole_list",
             {{0, kEntries - 1, 1, 2}},
             CopiedBlock{{0, kEntries - 1, 0, kColumns - 1}, true, {}}},
        Case{"every_cell_in_one_block_is_the_whole_list",
             {{0, kRows - 1, 1, 2}},
             CopiedBlock{{0, kEntries - 1, 0, kColumns - 1}, true, {}}},
        Case{"every_entry_in_blocks_that_overlap_is_the_whole_list",
             {{3, 5, 1, 2}, {0, 3, 1, 1}, {0, 2, 2, 2}},
             CopiedBlock{{0, kEntries - 1, 0, kColumns - 1}, true, {}}},
        Case{"one_cell_short_of_the_whole_list",
             {{0, kEntries - 2, 1, 2}, {kEntries - 1, kEntries - 1, 1, 1}},
             CopiedBlock{{0, kEntries - 1, 0, 2},
                         false,
                         {{0, kEntries - 2, 1, 2},
                          {kEntries - 1, kEntries - 1, 1, 1},
                          {0, kEntries - 2, 0, 0}}}},
        Case{"a_row_left_out_between_blocks_is_not_the_whole_list",
             {{0, 0, 1, 2}, {2, kEntries - 1, 1, 2}},
             CopiedBlock{
                 {0, kEntries - 1, 0, 2},
                 false,
                 {{0, 0, 1, 2}, {2, kEntries - 1, 1, 2}, {0, 0, 0, 0}, {2, kEntries - 1, 0, 0}}}},
        Case{"a_column_alone_is_not_the_whole_list",
             {{0, kRows - 1, 2, 2}},
             CopiedBlock{{0, kRows - 1, 2, 2}, false, {}}}),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// A cell is copied if it lies in the span and, where blocks are listed, in one of them. Both ends
// of a span count, so rows 0 to 3 make four rows, and a last row of -1 after a first row of 0
// makes none.
TEST(CopiedBlock, CopiesTheCellsOfItsSelectedBlocksAlone) {
    const CopiedBlock split{{0, 3, 1, 2}, false, {{3, 3, 2, 2}, {0, 0, 1, 1}}};
    EXPECT_TRUE(split.copies(0, 1));
    EXPECT_TRUE(split.copies(3, 2));
    EXPECT_FALSE(split.copies(0, 2)) << "in the span, not selected";
    EXPECT_FALSE(split.copies(1, 1)) << "in the span, not selected";
    EXPECT_FALSE(split.copies(4, 2)) << "outside the span";
    const CopiedBlock whole{{0, 3, 0, 2}, true, {}};
    EXPECT_TRUE(whole.copies(3, 0));
    EXPECT_FALSE(whole.copies(4, 0));
    EXPECT_EQ(whole.rowCount(), 4);
    EXPECT_EQ((CopiedBlock{{0, -1, 0, 2}, true, {}}.rowCount()), 0) << "a whole list of no entry";
}

} // namespace
