// SPDX-License-Identifier: GPL-3.0-or-later
#include "tab_separated.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Rows = QList<QStringList>;

QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

struct Case {
    const char *name;
    Rows rows;
    QString text;
};

class TabSeparated : public testing::TestWithParam<Case> {};

TEST_P(TabSeparated, GivesTheCellsAsASpreadsheetReadsThem) {
    EXPECT_EQ(sales::tabSeparated(GetParam().rows), GetParam().text);
}

// What the copy keeps is the text alone: every cell must come back from it as it went in.
TEST_P(TabSeparated, ReadsBackAsTheSameRows) {
    EXPECT_EQ(sales::rowsOfTabSeparated(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TabSeparated,
    testing::Values(
        Case{"nothing", {}, QString()}, Case{"one_cell", {{s(u"HONDA")}}, s(u"HONDA\n")},
        Case{"rows_and_columns",
             {{s(u"Merk Kendaraan"), s(u"Bulan"), s(u"Jumlah")},
              {s(u"HONDA"), s(u"MARET"), s(u"12")}},
             s(u"Merk Kendaraan\tBulan\tJumlah\nHONDA\tMARET\t12\n")},
        Case{"empty_cells_keep_their_place", {{QString(), s(u"MEI"), QString()}}, s(u"\tMEI\t\n")},
        Case{"blanks_and_markup_as_they_stand",
             {{s(u" 7 "), s(u"<b>1</b>"), s(u"=1+1")}},
             s(u" 7 \t<b>1</b>\t=1+1\n")},
        Case{"tab_quoted", {{s(u"A\tB")}}, s(u"\"A\tB\"\n")},
        Case{"line_break_quoted", {{s(u"A\nB"), s(u"C\r\nD")}}, s(u"\"A\nB\"\t\"C\r\nD\"\n")},
        Case{"quotes_doubled", {{s(u"say \"hi\"")}}, s(u"\"say \"\"hi\"\"\"\n")},
        Case{"quoted_cells_at_both_ends",
             {{s(u"\"A"), s(u"B"), s(u"C\n")}, {QString()}},
             s(u"\"\"\"A\"\tB\t\"C\n\"\n\n")}),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// What spreadsheets and editors put on the clipboard besides what the copy writes: each row
// with the line of the text it begins on.
struct ReadCase {
    const char *name;
    QString text;
    Rows rows;
    QList<qsizetype> lines;
};

class TabSeparatedReading : public testing::TestWithParam<ReadCase> {};

TEST_P(TabSeparatedReading, ReadsEveryRowFromTheLineItBeginsOn) {
    const ReadCase &c = GetParam();
    sales::TabSeparatedReader reader(c.text);
    Rows rows;
    QList<qsizetype> lines;
    while (!reader.atEnd()) {
        rows.append(reader.readRow());
        lines.append(reader.rowLine());
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(lines, c.lines);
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
    const QString text = u"A\t\"B\"\"\"\t"_s + QString(100'000, u'\t') + u"x\n\t\t\n"_s;
    sales::TabSeparatedReader reader(text, 2);
    EXPECT_EQ(reader.readCells(), (std::vector<QStringView>{u"A", u"B\""}));
    EXPECT_EQ(reader.rowCellCount(), 100'003);
    EXPECT_EQ(reader.rowCellsWritten(), 100'003);
    EXPECT_EQ(reader.readCells(), (std::vector<QStringView>{u"", u""}));
    EXPECT_EQ(reader.rowCellCount(), 3);
    EXPECT_EQ(reader.rowCellsWritten(), 0);
    EXPECT_EQ(reader.rowLine(), 2);
    EXPECT_TRUE(reader.atEnd());
}

} // namespace
