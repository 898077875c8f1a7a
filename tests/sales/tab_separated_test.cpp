// SPDX-License-Identifier: GPL-3.0-or-later
#include "tab_separated.h"

#include <gtest/gtest.h>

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

} // namespace
