// SPDX-License-Identifier: GPL-3.0-or-later
// The tables spreadsheets put on the clipboard, read as the paste reads them. The copies are
// real: the range A1:C25 of tests/data/clipboards/spreadsheet_sales.fods, copied in LibreOffice
// Calc 7.4 and in Gnumeric 1.12 (Debian 12's) on an X server and taken from the clipboard
// flavour by flavour (tests/data/clipboards/capture.sh).
#include "pasted_table.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>
#include <variant>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace sales {
void PrintTo(const PasteRefusal &refusal, std::ostream *os) {
    *os << refusal.message().toStdString();
}
} // namespace sales

namespace {

using sales::PasteReading;
using sales::PasteRefusal;
using sales::RefusedPaste;
using sales::SalesEntry;
using Reason = PasteRefusal::Reason;

QByteArray captured(const QString &name) {
    QFile file(u":/clipboards/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no capture " << name.toStdString();
    return file.readAll();
}

std::vector<SalesEntry> entriesOf(const PasteReading &read) {
    std::vector<SalesEntry> entries;
    if (const auto *stored = std::get_if<sales::StoredEntries>(&read)) {
        for (std::size_t row = 0; row < stored->size(); ++row)
            entries.push_back(stored->textsOf(row));
    }
    return entries;
}

// The sheet's rows 2 to 25 that make entries, as both spreadsheets hold them: each number
// cell's value as its plain decimal, each text cell as typed, the merged brand and month in
// both rows they span.
const std::vector<SalesEntry> kSheetEntries = {
    {u"HONDA"_s, u"MARET"_s, u"10"_s},        // a currency, $10
    {u"YAMAHA"_s, u"MARET"_s, u"100"_s},      // $100
    {u"SUZUKI"_s, u"APRIL"_s, u"25"_s},       // $25; then an empty row
    {u"HONDA"_s, u"MEI"_s, u"1234"_s},        // 1,234
    {u"KAWASAKI"_s, u"JUNI"_s, u"1234"_s},    // 1.234,00
    {u"HONDA"_s, u"JULI"_s, u"10000"_s},      // Rp10.000
    {u"YAMAHA"_s, u"AGUSTUS"_s, u"7"_s},      // 7.00
    {u"SUZUKI"_s, u"SEPTEMBER"_s, u"10"_s},   // $10.00
    {u"VESPA"_s, u"OKTOBER"_s, u"$10"_s},     // a text, counted as typed: 16
    {u"  KIA"_s, u"NOVEMBER"_s, u"3"_s},      // blanks kept
    {u"\"Avanza\""_s, u"DESEMBER"_s, u"7"_s}, // quotes kept
    {u"TOYOTA"_s, u"JANUARI"_s, u"1"_s},      // a brand merged over two rows
    {u"TOYOTA"_s, u"FEBRUARI"_s, u"2"_s},     //
    {u"DAIHATSU"_s, u"MARET"_s, u"4"_s},      // a month merged over two rows
    {u"NISSAN"_s, u"MARET"_s, u"5"_s},        //
    {u"HONDA"_s, u"MEI"_s, u"5"_s},           // the formula =2+3
    {u"=1+1"_s, u"MEI"_s, u"1"_s},            // a text, no formula
    {u"HONDA"_s, u"MEI"_s, u"-5"_s},          //
    {u"HONDA"_s, u"MARET"_s, u"12"_s},        // "maret", and a text quantity "12"
    {u"HONDA"_s, u"MEI"_s, u" 7"_s},          // a text quantity " 7"
};

// The sheet's rows 19 to 21: 1.5, 3000000000 and 50%, no whole number in 32 bits.
constexpr std::array kRowsOfNoWholeNumber = {19, 20, 21};

// The HTML without the rows of no whole number.
QByteArray withoutRowsOfNoWholeNumber(QByteArray html) {
    for (const char *value : {"sdval=\"1.5\"", "sdval=\"3000000000\"", "sdval=\"0.5\""}) {
        const qsizetype cell = html.indexOf(value);
        const qsizetype from = html.lastIndexOf("<tr>", cell);
        const qsizetype to = html.indexOf("</tr>", cell) + 5;
        html.remove(from, to - from);
    }
    return html;
}

TEST(PastedTable, CalcsHtmlGivesEachNumberCellItsValueAndEachTextCellItsText) {
    const QByteArray html = captured(u"calc_copy.html"_s);
    const std::optional<PasteReading> read =
        sales::readPastedHtml(withoutRowsOfNoWholeNumber(html), 1000);
    ASSERT_TRUE(read);
    EXPECT_EQ(entriesOf(*read), kSheetEntries);

    const std::optional<PasteReading> whole = sales::readPastedHtml(html, 1000);
    ASSERT_TRUE(whole && std::holds_alternative<RefusedPaste>(*whole));
    // Named by the number cells' texts, as the sheet shows them.
    EXPECT_EQ(std::get<RefusedPaste>(*whole),
              (RefusedPaste{{{Reason::NotAnInteger, 19, u"1.5"_s},
                             {Reason::NotAnInteger, 20, u"3000000000"_s},
                             {Reason::NotAnInteger, 21, u"50%"_s}},
                            3}));
}

TEST(PastedTable, GnumericsCellsGiveEachNumberCellItsValueAndEachTextCellItsText) {
    QByteArray xml = captured(u"gnumeric_copy.xml"_s);
    const std::optional<PasteReading> whole = sales::readPastedGnumericCells(xml, 1000);
    ASSERT_TRUE(whole && std::holds_alternative<RefusedPaste>(*whole));
    EXPECT_EQ(std::get<RefusedPaste>(*whole),
              (RefusedPaste{{{Reason::NotAnInteger, 19, u"1.5"_s},
                             {Reason::NotAnInteger, 20, u"3000000000"_s},
                             {Reason::NotAnInteger, 21, u"0.5"_s}},
                            3}));
    // Without those rows, the entries.
    QByteArrayList lines = xml.split('\n');
    for (const int row : kRowsOfNoWholeNumber) {
        const QByteArray cell = "<gnm:Cell Row=\"" + QByteArray::number(row - 1) + '"';
        lines.removeIf([&](const QByteArray &line) { return line.trimmed().startsWith(cell); });
    }
    const std::optional<PasteReading> read = sales::readPastedGnumericCells(lines.join('\n'), 1000);
    ASSERT_TRUE(read);
    EXPECT_EQ(entriesOf(*read), kSheetEntries);
}

// What the same copies give as plain text, which the paste reads when there is no table: a
// currency $10 is hexadecimal, 16, and "1,234" no number.
TEST(PastedTable, ThePlainTextOfTheSameCopiesReadsOtherwise) {
    for (const QString &name : {u"calc_copy.txt"_s, u"gnumeric_copy.txt"_s}) {
        const QString text = QString::fromUtf8(captured(name));
        const PasteReading read = sales::readPastedEntries(text, 1000);
        const auto &refused = std::get<RefusedPaste>(read);
        std::vector<qsizetype> lines;
        for (const PasteRefusal &refusal : refused.named)
            lines.push_back(refusal.line);
        // 1,234  1.234,00  Rp10.000  7.00  $10.00, the rows under merged cells, 1.5,
        // 3000000000, 50%; while $10, $100 and $25 are taken, as 16, 256 and 37.
        EXPECT_EQ(lines, (std::vector<qsizetype>{6, 7, 8, 9, 10, 15, 17, 19, 20, 21}))
            << name.toStdString();
        EXPECT_EQ(refused.count, 10) << name.toStdString();
    }
}

TEST(PastedTable, AnHtmlDocumentWithoutATableIsNoTable) {
    EXPECT_FALSE(sales::readPastedHtml("<p>HONDA\tMEI\t1</p>", 10));
    EXPECT_FALSE(sales::readPastedHtml("", 10));
    EXPECT_FALSE(sales::readPastedGnumericCells("<html><table></table></html>", 10));
    EXPECT_FALSE(sales::readPastedGnumericCells("", 10));
}

struct HtmlCase {
    const char *name;
    QByteArray html;
    std::vector<SalesEntry> entries;
};

void PrintTo(const HtmlCase &c, std::ostream *os) {
    *os << c.name;
}

class PastedHtml : public testing::TestWithParam<HtmlCase> {};

TEST_P(PastedHtml, IsReadAsTheTableHoldsIt) {
    const std::optional<PasteReading> read = sales::readPastedHtml(GetParam().html, 1000);
    ASSERT_TRUE(read);
    EXPECT_EQ(entriesOf(*read), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PastedHtml,
    testing::Values(
        HtmlCase{"a_fragment_without_a_document",
                 "<table><tr><td>HONDA<td>MEI<td sdval=12>12,00</table>",
                 {{u"HONDA"_s, u"MEI"_s, u"12"_s}}},
        HtmlCase{"markup_within_a_cell_and_its_character_references",
                 "<table><tr><td><b>A</b>&amp;<i>B</i>&nbsp;</td><td><font>MEI</font></td>"
                 "<td>1</td></tr></table>",
                 {{u"A&B\u00a0"_s, u"MEI"_s, u"1"_s}}},
        HtmlCase{"a_line_break_within_a_cell_and_at_its_end",
                 "<table><tr><td>A<br>B<br></td><td>MEI</td><td>1<br></td></tr></table>",
                 {{u"A\nB"_s, u"MEI"_s, u"1"_s}}},
        HtmlCase{"the_documents_line_breaks_and_tabs_are_its_layout",
                 "<table><tr><td>\n  HONDA\n  KTM\n</td><td>MEI</td><td>\t1\r\n</td></tr>\n"
                 "<tr><td>  KIA </td><td>MEI</td><td>2</td></tr></table>",
                 {{u"HONDA   KTM"_s, u"MEI"_s, u"1"_s}, {u"  KIA "_s, u"MEI"_s, u"2"_s}}},
        HtmlCase{"a_table_within_a_cell_left_out",
                 "<table><tr><td>A<table><tr><td>x</td></tr></table></td><td>MEI</td><td>1</td>"
                 "</tr></table>",
                 {{u"A"_s, u"MEI"_s, u"1"_s}}},
        HtmlCase{"only_the_first_table",
                 "<table><tr><td>A</td><td>MEI</td><td>1</td></tr></table>"
                 "<table><tr><td>B</td><td>MEI</td><td>2</td></tr></table>",
                 {{u"A"_s, u"MEI"_s, u"1"_s}}},
        HtmlCase{"header_cells_sections_and_a_header_row",
                 "<table><thead><tr><th>Merk Kendaraan<th>Bulan<th>Jumlah</thead>"
                 "<tbody><tr><th>A<td>MEI<td sdval=\"-0\">0</tbody></table>",
                 {{u"A"_s, u"MEI"_s, u"0"_s}}},
        HtmlCase{"a_cell_spanning_columns_stands_in_the_first",
                 "<table><tr><td colspan=\"2\">A</td><td>1</td></tr></table>",
                 {}},
        HtmlCase{
            "a_quantity_spanning_rows_in_each",
            "<table><tr><td>A<td>MEI<td rowspan=3 sdval=\"2\">2<tr><td>B<td>JUNI"
            "<tr><td>C<td>JULI</table>",
            {{u"A"_s, u"MEI"_s, u"2"_s}, {u"B"_s, u"JUNI"_s, u"2"_s}, {u"C"_s, u"JULI"_s, u"2"_s}}},
        HtmlCase{"the_rows_of_empty_cells_skipped",
                 "<table><tr><td><br><td><td></tr><tr><td>A<td>MEI<td>1</tr></table>",
                 {{u"A"_s, u"MEI"_s, u"1"_s}}},
        HtmlCase{"a_value_that_is_no_number_makes_a_text_cell",
                 "<table><tr><td>A<td>MEI<td sdval=\"x\">$1F</tr></table>",
                 {{u"A"_s, u"MEI"_s, u"$1F"_s}}}),
    [](const testing::TestParamInfo<HtmlCase> &row) { return std::string(row.param.name); });

// A cell spanning columns puts its text in the first of them, the others empty: the quantity
// of the case above is then in the month's column.
TEST(PastedTable, ACellSpanningColumnsLeavesTheOthersEmpty) {
    const auto read =
        sales::readPastedHtml("<table><tr><td colspan=\"2\">A</td><td>1</td></tr></table>", 1000);
    ASSERT_TRUE(read && std::holds_alternative<RefusedPaste>(*read));
    EXPECT_EQ(std::get<RefusedPaste>(*read).named.front(), (PasteRefusal{Reason::NoMonth, 1}));
}

// A document whose tree would take more memory than its bound is refused as too large, and a
// document nested far deeper than a stack of calls goes is read all the same.
TEST(PastedTable, AnHtmlDocumentIsReadWithinItsBound) {
    QByteArray deep = "<table><tr><td>A</td><td>MEI</td><td>";
    for (int i = 0; i < 200'000; ++i)
        deep += "<span>";
    deep += "1</table>";
    const auto read = sales::readPastedHtml(deep, 10);
    ASSERT_TRUE(read);
    EXPECT_EQ(entriesOf(*read), (std::vector<SalesEntry>{{u"A"_s, u"MEI"_s, u"1"_s}}));
    EXPECT_GE(sales::htmlReadingBytes(1000), 32'000u);

    // A megabyte for the tree of a document that needs thirty: its reading is given up, and
    // the memory taken so far given back (the sanitizer build would tell a leak).
    for (const std::size_t limit : {1'000'000, 0}) {
        const auto tooLarge = sales::readPastedHtml(deep, 10, limit);
        EXPECT_TRUE(tooLarge && std::holds_alternative<sales::PasteTooLarge>(*tooLarge)) << limit;
    }
}

} // namespace
