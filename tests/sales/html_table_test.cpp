// SPDX-License-Identifier: GPL-3.0-or-later
#include "html_table.h"

#include "pasted_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Rows = QList<QStringList>;

// Stops at the first null character, so a text that holds one can't be built with this.
QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

// The rows as the copy writes them: a tab between the cells, a line break after each row, a
// cell that holds a tab, a line break or a quote in quotes.
QString copied(const Rows &rows) {
    // Builds the input that the functions under test parse, so the cases can be given as cells. No
    // rows give an empty text.
    QString text;
    for (const QStringList &row : rows) {
        // A tab goes before each cell but the first, so three cells are parted by two tabs.
        for (qsizetype column = 0; column < row.size(); ++column) {
            QString cell = row[column];
            // The cell is tested before it is changed. Its quotes are then doubled before the
            // outer ones are added, as otherwise the outer ones would be doubled too: A"B becomes
            // "A""B".
            if (cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'\r') ||
                cell.contains(u'"'))
                cell = u'"' + cell.replace(s(u"\""), s(u"\"\"")) + u'"';
            text += (column > 0 ? s(u"\t") : QString()) + cell;
        }
        // The last row gets its line break as well, so a row of one empty cell is still a row: a
        // lone line break.
        text += u'\n';
    }
    return text;
}

// Takes cells instead of copied text and decodes the UTF-8 bytes, so that the expectations can be
// written as strings. It shares its name with the function it calls, which therefore needs its
// namespace.
QString htmlTable(const Rows &rows, sales::HtmlTableLayout layout) {
    return QString::fromUtf8(sales::htmlTable(copied(rows), layout));
}

// The table's rows, without the document around them.
QString tableRows(const QString &html) {
    // The line break after the tag belongs to the marker, so what is returned begins with the
    // first row.
    const QString start = s(u"<table>\n");
    const qsizetype from = html.indexOf(start);
    const qsizetype to = html.indexOf(s(u"</table>"));
    // A missing table gives a text that no case expects, with the whole document in it, so the
    // failed comparison shows what was written. The second test also covers a closing tag that is
    // missing, as its position is then -1.
    if (from < 0 || to < from)
        return s(u"no table in: ") + html;
    return html.mid(from + start.size(), to - from - start.size());
}

// Marks a cell as text twice: the class refers to the style rule that Excel reads, and sdnum is
// the attribute that LibreOffice reads. The leading space lets it follow the tag name directly.
const QString kText = s(u" class=\"text\" sdnum=\"1033;0;@\"");

// The content must be given already escaped, since it goes into the expected cell unchanged. A
// header cell differs by its tag alone and has the same text marks.
QString textCell(const char16_t *html, const char16_t *tag = u"td") {
    return s(u"<") + s(tag) + kText + u'>' + s(html) + s(u"</") + s(tag) + u'>';
}

// The value stands twice, in the attribute and as the visible text, and both are the number
// counted, not what was typed: $10 gives 16 in both places.
QString numberCell(const char16_t *value) {
    return s(u"<td sdval=\"") + s(value) + s(u"\" sdnum=\"1033;\">") + s(value) + s(u"</td>");
}

// Each row ends with a line break of its own, so the expected rows of a table can simply be
// joined.
QString row(const QStringList &cells) {
    return s(u"<tr>") + cells.join(QString()) + s(u"</tr>\n");
}

// One case is a whole table: the cells that go in, the layout they are read by, and the markup
// expected for the rows.
struct Case {
    const char *name;
    Rows rows;
    // The quantity column counts from 0 within the copied cells, not within the list, so it moves
    // when the brand column isn't copied. At -1 no column holds quantities.
    sales::HtmlTableLayout layout;
    QString table; // the rows of the table written
};

// Test names say which case failed; the case's bytes would say nothing.
void PrintTo(const Case &tested, std::ostream *out) {
    *out << tested.name;
}

// A quantity in the third column of a data row.
Case quantity(const char *name, const char16_t *typed, QString cell) {
    // The brand and the month around the quantity must come out as texts, so each of these cases
    // also checks that the number mark stays in its column.
    return {name,
            {{s(u"HONDA"), s(u"MEI"), s(typed)}},
            {.quantityColumn = 2},
            row({textCell(u"HONDA"), textCell(u"MEI"), cell})};
}

// A brand, in a row of its own.
Case brand(const char *name, const QString &typed, const char16_t *html) {
    // The quantity column lies beyond this row's single cell, so nothing here may be read as a
    // number, not even a brand of digits.
    return {name, {{typed}}, {.quantityColumn = 2}, row({textCell(html)})};
}

// Three groups of cases run through this one fixture; their prefixes keep the test names apart.
class HtmlTable : public testing::TestWithParam<Case> {};

// Compares the rows alone, so a change to the head of the document is a matter for the document
// test below.
TEST_P(HtmlTable, MarksEachCellAsWhatTheProgramTakesItFor) {
    EXPECT_EQ(tableRows(htmlTable(GetParam().rows, GetParam().layout)), GetParam().table);
}

// The limits are those of a signed 32-bit number. Decimal 2147483648 is one too many and stays a
// text, while hexadecimal $FFFFFFFF fits in 32 bits and is read as -1. An empty cell gets neither
// a text mark nor a number mark.
INSTANTIATE_TEST_SUITE_P(
    Quantities, HtmlTable,
    testing::Values(quantity("decimal", u"12", numberCell(u"12")),
                    quantity("dollar_hexadecimal_is_its_value", u"$10", numberCell(u"16")),
                    quantity("x_hexadecimal", u"x10", numberCell(u"16")),
                    quantity("0X_hexadecimal", u"0X1f", numberCell(u"31")),
                    quantity("plus_sign", u"+4", numberCell(u"4")),
                    quantity("minus_zero", u"-0", numberCell(u"0")),
                    quantity("zero_padded", u"0012", numberCell(u"12")),
                    quantity("leading_blank", u" 7", numberCell(u"7")),
                    quantity("negative", u"-7", numberCell(u"-7")),
                    quantity("least", u"-2147483648", numberCell(u"-2147483648")),
                    quantity("hexadecimal_wraps_as_the_chart_counts", u"$FFFFFFFF",
                             numberCell(u"-1")),
                    // Never a wrong number: what the rule refuses is a text, as typed.
                    quantity("out_of_range_is_text", u"2147483648", textCell(u"2147483648")),
                    quantity("no_number_is_text", u"1.5", textCell(u"1.5")),
                    quantity("formula_is_text", u"=1+1", textCell(u"=1+1")),
                    quantity("empty_cell_has_no_mark", u"", s(u"<td></td>"))),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// HTML collapses runs of blanks and drops those at the edges of a cell, so these become no-break
// spaces, as does a blank beside a tab. A single blank between two characters stays: "  A B"
// changes its first two blanks and not the third. Tabs, line breaks and control characters are
// written as numbered references, so that they aren't taken for layout.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlTable,
    testing::Values(
        brand("formula_is_text", s(u"=HYPERLINK(\"x\")"), u"=HYPERLINK(&quot;x&quot;)"),
        brand("markup_escaped", s(u"<b>A&B</b>"), u"&lt;b&gt;A&amp;B&lt;/b&gt;"),
        brand("digits_are_a_text", s(u"12"), u"12"),
        brand("single_blank_as_it_stands", s(u"KAWASAKI NINJA 250"), u"KAWASAKI NINJA 250"),
        brand("run_of_blanks_kept", s(u"A  B"), u"A&nbsp;&nbsp;B"),
        brand("trailing_blank_kept", s(u"A "), u"A&nbsp;"),
        // LibreOffice takes a no-break space for a blank, and keeps it at a cell's start too.
        brand("leading_blanks_kept", s(u"  A B"), u"&nbsp;&nbsp;A B"),
        brand("blank_alone", s(u" "), u"&nbsp;"),
        brand("blank_beside_a_tab_kept", s(u"A \tB"), u"A&nbsp;&#9;B"),
        brand("line_breaks_kept", s(u"A\nB\r\nC"), u"A&#10;B&#13;&#10;C"),
        brand("controls_as_references", QString(u'A') + QChar(1) + QChar(0x7f), u"A&#1;&#127;"),
        brand("other_characters_as_they_stand", s(u"é 日本 \U0001F697"), u"é 日本 \U0001F697")),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// The header row is text throughout, even in the quantity column. Without a header row the rule
// for quantities applies from the first row on, so a lone "$10" in column 0 is 16.
INSTANTIATE_TEST_SUITE_P(
    Rows, HtmlTable,
    testing::Values(Case{"header_row_of_text_headers",
                         {{s(u"Merk Kendaraan"), s(u"Bulan"), s(u"Jumlah")},
                          {s(u"HONDA"), s(u"MEI"), s(u"$10")}},
                         {.headerRow = true, .quantityColumn = 2},
                         row({textCell(u"Merk Kendaraan", u"th"), textCell(u"Bulan", u"th"),
                              textCell(u"Jumlah", u"th")}) +
                             row({textCell(u"HONDA"), textCell(u"MEI"), numberCell(u"16")})},
                    // A range without the brand column: the quantities stand further left.
                    Case{"quantities_where_the_layout_says",
                         {{s(u"MEI"), s(u"$10")}, {s(u"MARET"), QString()}},
                         {.quantityColumn = 1},
                         row({textCell(u"MEI"), numberCell(u"16")}) +
                             row({textCell(u"MARET"), s(u"<td></td>")})},
                    Case{"no_quantities_copied",
                         {{s(u"12"), s(u"$10")}},
                         {.quantityColumn = -1},
                         row({textCell(u"12"), textCell(u"$10")})},
                    Case{"without_a_header_row_the_first_row_is_data",
                         {{s(u"$10")}},
                         {.headerRow = false, .quantityColumn = 0},
                         row({numberCell(u"16")})}),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// One row is enough here, and it is needed, since an empty copy gives no document. In the style
// rule the backslash before @ is part of the text expected.
TEST(HtmlTableDocument, IsAWholeUtf8DocumentThatGivesExcelTheTextFormat) {
    const QString html = htmlTable({{s(u"HONDA")}}, {});
    EXPECT_TRUE(html.startsWith(s(u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(s(u".text { mso-number-format: \"\\@\"; }")));
    EXPECT_TRUE(html.endsWith(s(u"</table></body></html>\n")));
}

// A null and an empty string compare equal in Qt, so the first check asks for no content, not for
// a null string. Both flavours must come out empty.
TEST(HtmlTableDocument, NoRowsNoDocument) {
    EXPECT_EQ(htmlTable({}, {}), QString());
    EXPECT_TRUE(sales::gnumericCells(QString(), {}).isEmpty());
}

// Gnumeric's flavour holds each cell with its type: read back as a paste reads Gnumeric's own
// copy, every text is the text copied and every quantity the number counted.
TEST(GnumericCells, GiveEachCellItsType) {
    // The rows hold what a spreadsheet might take for something else: a formula, a truth value and
    // a fraction. They also hold blanks, markup, quotes, a tab and a line break inside a cell, a
    // padded number, and empty cells.
    const QString text = copied({{s(u"Merk Kendaraan"), s(u"Bulan"), s(u"Jumlah")},
                                 {s(u"=1+1"), s(u"MARET"), s(u"$10")},
                                 {s(u"  A<&>\r\n\"B\" \t"), s(u"MEI"), s(u"0012")},
                                 {s(u"TRUE"), s(u"JUNI"), s(u"1/2")},
                                 {QString(), s(u"JULI"), QString()}});
    // Room for ten entries is given when this is read back below, so none of the four data rows is
    // refused for want of room.
    const QByteArray xml = sales::gnumericCells(text, {.headerRow = true, .quantityColumn = 2});
    // The opening is compared as bytes, because the result is encoded XML and not a string.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gnm:ClipboardRange "));
    // The size counts the header and the last row, although that row has two empty cells: five
    // rows of three columns, with both bases at 0.
    EXPECT_TRUE(xml.contains(" Cols=\"3\" Rows=\"5\" BaseCol=\"0\" BaseRow=\"0\">"));
    // Rows count from 0 with the header as row 0. The header of the quantity column has the type
    // that the texts have, 60, and not that of the counted numbers, 40.
    EXPECT_TRUE(xml.contains("<gnm:Cell Row=\"0\" Col=\"2\" ValueType=\"60\">Jumlah</gnm:Cell>"));
    EXPECT_TRUE(xml.contains("<gnm:Cell Row=\"1\" Col=\"2\" ValueType=\"40\">16</gnm:Cell>"));
    // The carriage return must be a reference, as an XML parser turns a plain CR LF into a single
    // LF and the cell would come back changed. The line feed, the tab and the quotes can stand as
    // they are.
    EXPECT_TRUE(xml.contains("<gnm:Cell Row=\"2\" Col=\"0\" ValueType=\"60\">  "
                             "A&lt;&amp;&gt;&#13;\n\"B\" \t</gnm:Cell>"));
    // A quantity that the integer rule refuses is typed as text, so it isn't turned into a date or
    // a fraction.
    EXPECT_TRUE(xml.contains("<gnm:Cell Row=\"3\" Col=\"2\" ValueType=\"60\">1/2</gnm:Cell>"));
    // Empty cells are left out, not written with empty content; their place follows from the row
    // and column numbers of the others.
    EXPECT_FALSE(xml.contains("Row=\"4\" Col=\"0\"")) << "no empty cell";

    // The result is optional, so it must be tested before the reading inside it is looked at.
    const std::optional<sales::PasteReading> read = sales::readPastedGnumericCells(xml, 10);
    ASSERT_TRUE(read);
    // The last two rows are no entries: a quantity "1/2", no brand.
    ASSERT_TRUE(std::holds_alternative<sales::RefusedPaste>(*read));
    // Two refusals mean that the header was skipped and that the rows with the formula and the
    // quoted brand were accepted. The first one named is the row with "1/2", quoted as it was
    // copied.
    const auto &refused = std::get<sales::RefusedPaste>(*read);
    EXPECT_EQ(refused.count, 2);
    EXPECT_EQ(refused.named.front().field, s(u"1/2"));
}

// What XML cannot hold is replaced, so that Gnumeric reads the rest.
TEST(GnumericCells, ReplaceWhatXmlCannotHold) {
    // The first cell is A followed by a control character and half of a surrogate pair; the second
    // is U+FFFF, which XML 1.0 excludes as well.
    const QString text = QString(u'A') + QChar(1) + QChar(0xD800) + u'\t' + QChar(0xFFFF) + u'\n';
    const QByteArray xml = sales::gnumericCells(text, {});
    // The three bytes are U+FFFD in UTF-8. Each character that can't be held gets one of its own,
    // so the first cell has two after its A and the second cell has one.
    EXPECT_TRUE(xml.contains("ValueType=\"60\">A\xEF\xBF\xBD\xEF\xBF\xBD</gnm:Cell>"));
    EXPECT_TRUE(xml.contains("ValueType=\"60\">\xEF\xBF\xBD</gnm:Cell>"));
}

} // namespace
