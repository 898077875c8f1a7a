// SPDX-License-Identifier: GPL-3.0-or-later
#include "tab_separated.h"

#include "copied_block.h"
#include "entry_texts.h"
#include "sales_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// Reads up to the terminating zero, so a text with a null character inside would be cut short
// there.
QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

// The list the copies are taken from: entries whose cells need every form a copy writes.
const std::vector<sales::SalesEntry> kEntries = {
    {s(u"HONDA"), s(u"MARET"), s(u"12")},          {s(u"A\tB"), s(u"APRIL"), s(u" 7")},
    {s(u"say \"hi\""), s(u"MEI"), s(u"$10")},      {s(u"A\nB"), s(u"JUNI"), s(u"-0")},
    {s(u"C\r\nD"), s(u"JULI"), s(u"-2147483648")}, {s(u"A\rB"), s(u"AGUSTUS"), s(u"+4")},
    {s(u"=1+1 <b>"), s(u"DESEMBER"), s(u"0")},     {s(u"\"A"), s(u"JANUARI"), s(u"2147483647")},
};

// One selection with both sides of the copy: the text it must give and the cells that text must
// read back as. Both TabSeparated tests run over each case, so a change to the selection has to be
// carried into text and rows alike.
struct Case {
    // Serves as the printed value and as the suffix of the test's name, so it must be unique among
    // the cases and hold only letters, digits and underscores.
    const char *name;
    sales::CopiedBlock copied;
    QString text;
    Rows rows; // the cells the text reads back as
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class TabSeparated : public testing::TestWithParam<Case> {
protected:
    // Runs before each test on a list of its own, so no case sees what another wrote. A failed
    // write is a fatal failure, after which GoogleTest skips the test's body instead of comparing
    // against a half-filled list.
    void SetUp() override {
        list.prepare();
        // Written in order from an empty list, each entry's index in kEntries is its row in the
        // cases: block(2, 2, 0, 0) takes the brand of the third entry, say "hi". Inserting an
        // entry before others shifts the rows the cases name.
        for (const sales::SalesEntry &entry : kEntries)
            ASSERT_TRUE(writeTexts(list, entry));
    }

    sales::SalesList list;
};

TEST_P(TabSeparated, GivesTheCellsAsASpreadsheetReadsThem) {
    // A text written longer or shorter than the one reserved for it fails the writer's own
    // assertion, in the tests' build.
    EXPECT_EQ(sales::tabSeparatedCells(list, GetParam().copied), GetParam().text);
}

// What the copy keeps is the text alone: every cell must come back from it as it went in.
TEST_P(TabSeparated, ReadsBackAsTheSameCells) {
    // Reads the expected text of the case, not the output of the writer, so a reading failure is
    // told apart from a writing one. With the test above, which holds the writer to the same text,
    // the two cover the way there and back.
    EXPECT_EQ(sales::rowsOfTabSeparated(GetParam().text), GetParam().rows);
}

// The bounds are inclusive and run rows first, then columns: block(0, 7, 2, 2) is eight rows of
// the third column. Without selected the whole rectangle is copied; with it, cells of the
// rectangle outside the given blocks come out empty.
sales::CopiedBlock block(int top, int bottom, int left, int right,
                         std::vector<sales::CellBlock> selected = {}) {
    // The false leaves out the header row; the case that wants it spells out its CopiedBlock with
    // true.
    return {{top, bottom, left, right}, false, std::move(selected)};
}

// Every row ends in a line feed, the last one too. A cell with a tab, a line break or a leading
// quote is put in quotes with its own quotes doubled, so "A becomes """A". In the split selection
// row 0 keeps its month, row 1 nothing and row 2 its quantity, yet each keeps its one tab, so the
// columns stay aligned. With left 2 beyond right 1 there is no column, and the text is empty
// rather than four line feeds.
INSTANTIATE_TEST_SUITE_P(
    Table, TabSeparated,
    testing::Values(
        Case{"one_cell", block(0, 0, 1, 1), s(u"MARET\n"), {{s(u"MARET")}}},
        Case{"a_row",
             block(0, 0, 0, 2),
             s(u"HONDA\tMARET\t12\n"),
             {{s(u"HONDA"), s(u"MARET"), s(u"12")}}},
        Case{"quantities_as_typed",
             block(0, 7, 2, 2),
             s(u"12\n 7\n$10\n-0\n-2147483648\n+4\n0\n2147483647\n"),
             {{s(u"12")},
              {s(u" 7")},
              {s(u"$10")},
              {s(u"-0")},
              {s(u"-2147483648")},
              {s(u"+4")},
              {s(u"0")},
              {s(u"2147483647")}}},
        Case{"tab_quoted", block(1, 1, 0, 0), s(u"\"A\tB\"\n"), {{s(u"A\tB")}}},
        Case{"quotes_doubled", block(2, 2, 0, 0), s(u"\"say \"\"hi\"\"\"\n"), {{s(u"say \"hi\"")}}},
        Case{"line_breaks_quoted",
             block(3, 5, 0, 0),
             s(u"\"A\nB\"\n\"C\r\nD\"\n\"A\rB\"\n"),
             {{s(u"A\nB")}, {s(u"C\r\nD")}, {s(u"A\rB")}}},
        Case{"markup_and_formulas_as_they_stand",
             block(6, 6, 0, 1),
             s(u"=1+1 <b>\tDESEMBER\n"),
             {{s(u"=1+1 <b>"), s(u"DESEMBER")}}},
        Case{"a_quote_that_begins_a_cell", block(7, 7, 0, 0), s(u"\"\"\"A\"\n"), {{s(u"\"A")}}},
        Case{"rows_past_the_entries_are_empty",
             block(7, 9, 1, 2),
             s(u"JANUARI\t2147483647\n\t\n\t\n"),
             {{s(u"JANUARI"), s(u"2147483647")}, {QString(), QString()}, {QString(), QString()}}},
        Case{"split_selection_copies_only_its_cells",
             block(0, 2, 1, 2, {{0, 0, 1, 1}, {2, 2, 2, 2}}),
             s(u"MARET\t\n\t\n\t$10\n"),
             {{s(u"MARET"), QString()}, {QString(), QString()}, {QString(), s(u"$10")}}},
        Case{"whole_list_with_its_header_row",
             {{0, 1, 0, 2}, true, {}},
             s(u"Merk Kendaraan\tBulan\tJumlah\nHONDA\tMARET\t12\n\"A\tB\"\tAPRIL\t 7\n"),
             {{s(u"Merk Kendaraan"), s(u"Bulan"), s(u"Jumlah")},
              {s(u"HONDA"), s(u"MARET"), s(u"12")},
              {s(u"A\tB"), s(u"APRIL"), s(u" 7")}}},
        Case{"no_column", block(0, 3, 2, 1), QString(), {}}),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// What spreadsheets and editors put on the clipboard besides what the copy writes: each row
// with the line of the text it begins on.
struct ReadCase {
    const char *name;
    QString text;
    Rows rows;
    // Counted from 1, with one number for each entry of rows.
    QList<qsizetype> lines;
};

void PrintTo(const ReadCase &c, std::ostream *os) {
    *os << c.name;
}

class TabSeparatedReading : public testing::TestWithParam<ReadCase> {};

// Takes the rows one at a time, as a caller that reports the line of a faulty row would. The lists
// are compared whole after the loop, so a row too many or too few fails as well.
TEST_P(TabSeparatedReading, ReadsEveryRowFromTheLineItBeginsOn) {
    const ReadCase &c = GetParam();
    sales::TabSeparatedReader reader(c.text);
    Rows rows;
    QList<qsizetype> lines;
    while (!reader.atEnd()) {
        rows.append(reader.readRow());
        // Asked after readRow, as it tells of the row just read: the line that row began on, even
        // where a quoted cell carried it over several lines.
        lines.append(reader.rowLine());
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(lines, c.lines);
    // An empty list is what sets the end apart from an empty line, which reads as a row of one
    // empty cell.
    EXPECT_TRUE(reader.readRow().isEmpty()) << "nothing past the end";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TabSeparatedReading,
    testing::Values(
        ReadCase{"nothing", QString(), {}, {}},
        ReadCase{"no_line_break_at_the_end", s(u"A\tB"), {{s(u"A"), s(u"B")}}, {1}},
        ReadCase{"lf", s(u"A\tB\nC\tD\n"), {{s(u"A"), s(u"B")}, {s(u"C"), s(u"D")}}, {1, 2}},
        ReadCase{"cr_lf", s(u"A\tB\r\nC\tD\r\n"), {{s(u"A"), s(u"B")}, {s(u"C"), s(u"D")}}, {1, 2}},
        ReadCase{"cr", s(u"A\rC\r"), {{s(u"A")}, {s(u"C")}}, {1, 2}},
        ReadCase{"mixed_line_ends",
                 s(u"A\r\nB\rC\nD"),
                 {{s(u"A")}, {s(u"B")}, {s(u"C")}, {s(u"D")}},
                 {1, 2, 3, 4}},
        ReadCase{"empty_lines_are_rows_of_one_empty_cell",
                 s(u"A\n\nB\n\n"),
                 {{s(u"A")}, {QString()}, {s(u"B")}, {QString()}},
                 {1, 2, 3, 4}},
        ReadCase{
            "empty_cells_at_the_end_kept", s(u"A\t\t\n"), {{s(u"A"), QString(), QString()}}, {1}},
        ReadCase{"quoted_line_breaks_count_as_lines",
                 s(u"\"A\r\nB\rC\nD\"\tE\nF\n"),
                 {{s(u"A\r\nB\rC\nD"), s(u"E")}, {s(u"F")}},
                 {1, 5}},
        ReadCase{"quoted_tab_and_doubled_quotes",
                 s(u"\"x\ty \"\"z\"\"\"\t1\n"),
                 {{s(u"x\ty \"z\""), s(u"1")}},
                 {1}},
        ReadCase{
            "quoted_cell_at_the_end_of_the_text", s(u"A\t\"B\nC\""), {{s(u"A"), s(u"B\nC")}}, {1}},
        ReadCase{"quoted_empty_cells", s(u"\"\"\t\"\"\n"), {{QString(), QString()}}, {1}},
        ReadCase{"quoted_cells_ending_cr_lf_and_cr_lines",
                 s(u"A\t\"B\nC\"\r\n\"D\"\rE\n"),
                 {{s(u"A"), s(u"B\nC")}, {s(u"D")}, {s(u"E")}},
                 {1, 3, 4}},
        // Spreadsheets quote a cell only when it needs it: a quote that does not end its cell
        // closes nothing, and the cell is taken as written.
        ReadCase{"text_after_the_closing_quote_as_written",
                 s(u"\"Avanza\" 7\tE\n\"a\"b\tF\n"),
                 {{s(u"\"Avanza\" 7"), s(u"E")}, {s(u"\"a\"b"), s(u"F")}},
                 {1, 2}},
        ReadCase{"quote_inside_an_unquoted_cell_as_it_stands",
                 s(u"say \"hi\"\t2\n"),
                 {{s(u"say \"hi\""), s(u"2")}},
                 {1}},
        ReadCase{"unclosed_quote_as_written",
                 s(u"A\n\"B\tC\nD\n"),
                 {{s(u"A")}, {s(u"\"B"), s(u"C")}, {s(u"D")}},
                 {1, 2, 3}},
        ReadCase{"quote_closed_on_a_later_line_but_not_at_a_cell_end",
                 s(u"\"B\nC\"D\tE\n"),
                 {{s(u"\"B")}, {s(u"C\"D"), s(u"E")}},
                 {1, 2}}),
    [](const testing::TestParamInfo<ReadCase> &row) { return std::string(row.param.name); });

// A row of many cells keeps the few it is asked to keep, and counts the others: the cells up to
// the last that is not empty, and all of them.
TEST(TabSeparatedReading, KeepsTheFirstCellsAndCountsTheRest) {
    // The first row has two tabs, then 100'000 more before the x, which makes 100'003 cells.
    const QString text = u"A\t\"B\"\"\"\t"_s + QString(100'000, u'\t') + u"x\n\t\t\n"_s;
    // The 2 limits the cells handed back for a row, not those counted.
    sales::TabSeparatedReader reader(text, 2);
    EXPECT_EQ(reader.readCells(), (std::vector<QStringView>{u"A", u"B\""}));
    EXPECT_EQ(reader.rowCellCount(), 100'003);
    // The x stands in the last cell, so the cells up to the last filled one are all of them. The
    // next row has three cells and none filled, which gives 0.
    EXPECT_EQ(reader.rowCellsWritten(), 100'003);
    EXPECT_EQ(reader.readCells(), (std::vector<QStringView>{u"", u""}));
    EXPECT_EQ(reader.rowCellCount(), 3);
    EXPECT_EQ(reader.rowCellsWritten(), 0);
    EXPECT_EQ(reader.rowLine(), 2);
    EXPECT_TRUE(reader.atEnd());
}

} // namespace
