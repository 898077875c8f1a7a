// SPDX-License-Identifier: GPL-3.0-or-later
#include "html_table.h"

#include "integer_rule.h"
#include "tab_separated.h"
#include "utf8_writer.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace sales {

namespace {

// A number cell holds its value in LibreOffice's own notation, read as US English (1033) and
// shown in the standard format, as LibreOffice itself writes a number; its text is the same
// value, which Excel reads.
constexpr char kNumberCellStart[] = " sdval=\"";
// Opens with the quote that closes sdval, so the pieces of a number cell join up: the quantity
// "$10" gives <td sdval="16" sdnum="1033;">16</td>.
constexpr char kNumberFormat[] = "\" sdnum=\"1033;\">";
// A text cell has LibreOffice's text format "@", and the class whose style gives Excel the same.
constexpr char kTextMark[] = " class=\"text\" sdnum=\"1033;0;@\">";

constexpr char kDocumentStart[] = "<!DOCTYPE html>\n"
                                  "<html><head><meta charset=\"utf-8\">\n"
                                  "<style>.text { mso-number-format: \"\\@\"; } "
                                  "td, th { white-space: pre; }</style>\n"
                                  "</head><body><table>\n";
constexpr char kDocumentEnd[] = "</table></body></html>\n";

// The most bytes a cell's tags and marks take, its text aside.
constexpr qsizetype kMostCellMarkup = 64;

bool isBlankOrControl(char16_t c) noexcept {
    return c <= u' ' || c == 0x7f;
}

// A blank survives HTML's white space rules as it stands only between two other characters.
bool blankKeptAsItStands(QStringView text, qsizetype at) noexcept {
    // In "a b" the blank stays a plain one; in " 7" it stands at index 0, and in "a  b" each blank
    // has the other beside it, so these become no-break spaces. The bounds are tested first, which
    // keeps both neighbour reads inside the text.
    return at > 0 && at + 1 < text.size() && !isBlankOrControl(text[at - 1].unicode()) &&
           !isBlankOrControl(text[at + 1].unicode());
}

// N counts the literal's closing null, which is not copied. Nothing here checks for space: the
// caller must have reserved it.
template <std::size_t N> char *put(char *out, const char (&literal)[N]) noexcept {
    std::memcpy(out, literal, N - 1);
    return out + N - 1;
}

// Writes the text escaped and returns the end of what it wrote. One UTF-16 unit grows to at most
// six bytes, as in &quot; or &#127;, and the caller must have reserved room for that.
char *putText(char *out, QStringView text) {
    for (qsizetype at = 0; at < text.size();) {
        const char16_t c = text.utf16()[at];
        switch (c) {
        case u'&':
            out = put(out, "&amp;");
            break;
        case u'<':
            out = put(out, "&lt;");
            break;
        case u'>':
            out = put(out, "&gt;");
            break;
        case u'"':
            out = put(out, "&quot;");
            break;
        case u' ':
            if (blankKeptAsItStands(text, at))
                *out++ = ' ';
            else
                out = put(out, "&nbsp;");
            break;
        default:
            if (c >= 0x80) {
                // The continue skips the ++at below, so the loop moves on here by codePointAt()
                // advancing `at`, past both units when it reads a surrogate pair.
                out = writeUtf8(codePointAt(text, at), out);
                continue;
            }
            if (isBlankOrControl(c)) {
                out = put(out, "&#");
                // Three digits are enough, since the characters that get here are below 0x80: a
                // tab gives &#9; and 0x7f gives &#127;.
                out = std::to_chars(out, out + 3, int(c)).ptr;
                *out++ = ';';
            } else {
                *out++ = static_cast<char>(c);
            }
        }
        ++at;
    }
    return out;
}

void writeCell(Utf8Writer &html, bool header, QStringView text, bool quantity) {
    // The room is reserved once for the longest possible result, so the writes below need no
    // checks. A number cell fits in the markup's share alone: its tags and marks take 32 bytes and
    // its value, written twice, at most 22, 54 of the 64.
    char *out = html.room(kMostCellMarkup + text.size() * kMostBytesPerCharacter);
    out = header ? put(out, "<th") : put(out, "<td");
    const char *const end = header ? "</th>" : "</td>";
    if (text.isEmpty()) {
        *out++ = '>';
    } else if (const std::optional<std::int32_t> value = quantity ? toInt32(text) : std::nullopt) {
        // The longest value, -2147483648, takes 11 characters.
        std::array<char, 12> digits{};
        const char *const last = std::to_chars(digits.begin(), digits.end(), *value).ptr;
        out = put(out, kNumberCellStart);
        out = std::copy(digits.cbegin(), last, out);
        out = put(out, kNumberFormat);
        out = std::copy(digits.cbegin(), last, out);
    } else {
        // A quantity that toInt32() refuses, such as "12a", also ends up here and keeps its text
        // as typed.
        out = put(out, kTextMark);
        out = putText(out, text);
    }
    // Both closing tags are five bytes long; a tag of another length would need this count and the
    // one below changed.
    std::memcpy(out, end, 5);
    html.advance(out + 5);
}

} // namespace

QByteArray htmlTable(QStringView tabSeparated, HtmlTableLayout layout) {
    if (tabSeparated.isEmpty())
        return {};
    // Some nine bytes for a character of a list's copy: more only for short texts.
    Utf8Writer html(tabSeparated.size() * 9 + 4096);
    html.append(kDocumentStart);
    TabSeparatedReader reader(tabSeparated);
    // `first` is cleared after one pass, so at most one row is written with th cells.
    for (bool first = true; !reader.atEnd(); first = false) {
        const std::vector<QStringView> &cells = reader.readCells();
        const bool header = layout.headerRow && first;
        html.append("<tr>");
        for (qsizetype column = 0; column < qsizetype(cells.size()); ++column) {
            // A header cell is written as text even in the quantity column. A quantityColumn of -1
            // matches no column, as the count starts at 0.
            writeCell(html, header, cells[std::size_t(column)],
                      !header && column == layout.quantityColumn);
        }
        html.append("</tr>\n");
    }
    html.append(kDocumentEnd);
    return html.take();
}

namespace {

// Stops inside the Cols attribute; gnumericCells() writes the number and goes on from its closing
// quote.
constexpr char kRegionStart[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<gnm:ClipboardRange xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\" "
                                "xmlns=\"http://www.gnumeric.org/v10.dtd\" Cols=\"";
constexpr char kRegionEnd[] = "</gnm:Cells>\n</gnm:ClipboardRange>\n";

// Gnumeric's value types (GnmValueType).
constexpr int kGnumericFloat = 40;
constexpr int kGnumericString = 60;

// Writes the number in decimal and returns its end. The 20 characters hold any 64-bit value, sign
// included; the caller must have room for them.
char *putNumber(char *out, qsizetype number) {
    return std::to_chars(out, out + 20, static_cast<long long>(number)).ptr;
}

// The text as XML's character data: markup escaped, a carriage return as a reference (XML
// would read it as a line feed), what XML cannot hold replaced.
char *putXmlText(char *out, QStringView text) {
    for (qsizetype at = 0; at < text.size();) {
        const char16_t c = text.utf16()[at];
        switch (c) {
        case u'&':
            out = put(out, "&amp;");
            break;
        case u'<':
            out = put(out, "&lt;");
            break;
        case u'>':
            out = put(out, "&gt;");
            break;
        case u'\r':
            out = put(out, "&#13;");
            break;
        case u'\t':
        case u'\n':
            *out++ = static_cast<char>(c);
            break;
        default:
            if (c >= 0x80) {
                const char32_t point = codePointAt(text, at);
                // U+FFFE and U+FFFF are valid code points that XML 1.0 does not allow in a
                // document, so they are replaced as well.
                out = writeUtf8(point == 0xFFFE || point == 0xFFFF ? 0xFFFD : point, out);
                continue;
            }
            // Tab, line feed and carriage return have their own cases above, so the control
            // characters left here are those XML 1.0 forbids. 0x7f is allowed and is written as it
            // stands.
            if (c < u' ')
                out = writeUtf8(0xFFFD, out);
            else
                *out++ = static_cast<char>(c);
        }
        ++at;
    }
    return out;
}

void writeRegionCell(Utf8Writer &xml, qsizetype row, qsizetype column, QStringView text,
                     bool quantity) {
    // The fixed markup and the type take 51 bytes, which leaves 13 of the 64 for the digits of the
    // row and column together. A number's digits use the room reserved for the text.
    char *out = xml.room(kMostCellMarkup + text.size() * kMostBytesPerCharacter);
    out = put(out, "<gnm:Cell Row=\"");
    out = putNumber(out, row);
    out = put(out, "\" Col=\"");
    out = putNumber(out, column);
    out = put(out, "\" ValueType=\"");
    if (const std::optional<std::int32_t> value = quantity ? toInt32(text) : std::nullopt) {
        out = putNumber(out, kGnumericFloat);
        out = put(out, "\">");
        out = putNumber(out, *value);
    } else {
        out = putNumber(out, kGnumericString);
        out = put(out, "\">");
        out = putXmlText(out, text);
    }
    out = put(out, "</gnm:Cell>\n");
    xml.advance(out);
}

} // namespace

// Rows and columns are numbered from 0, and the region's size is written ahead of its cells. Both
// passes must split the text alike, or the size would not match the cells that follow.
QByteArray gnumericCells(QStringView tabSeparated, HtmlTableLayout layout) {
    if (tabSeparated.isEmpty())
        return {};
    // The region's size comes first, so the text is read twice: for it, then for the cells.
    qsizetype rows = 0;
    qsizetype columns = 0;
    for (TabSeparatedReader counter(tabSeparated, 0); !counter.atEnd(); ++rows) {
        counter.readCells();
        // Rows may differ in length, so the region is as wide as the longest: a row of one cell
        // and a row of three give Cols="3".
        columns = std::max(columns, counter.rowCellCount());
    }
    Utf8Writer xml(tabSeparated.size() * 5 + 4096);
    // The 128 bytes cover what follows the opening: two numbers of up to 20 digits and 47 bytes of
    // attributes and tags.
    char *out = xml.room(std::size(kRegionStart) + 128);
    out = put(out, kRegionStart);
    out = putNumber(out, columns);
    out = put(out, "\" Rows=\"");
    out = putNumber(out, rows);
    out = put(out, "\" BaseCol=\"0\" BaseRow=\"0\">\n<gnm:Cells>\n");
    xml.advance(out);
    // The counting reader has reached its end, so the cells are read by a new one from the start.
    TabSeparatedReader reader(tabSeparated);
    for (qsizetype row = 0; !reader.atEnd(); ++row) {
        const std::vector<QStringView> &cells = reader.readCells();
        const bool header = layout.headerRow && row == 0;
        for (qsizetype column = 0; column < qsizetype(cells.size()); ++column) {
            const QStringView cell = cells[std::size_t(column)];
            // An empty cell can be left out because each cell states its own row and column, so
            // the ones after it keep their places.
            if (!cell.isEmpty())
                writeRegionCell(xml, row, column, cell, !header && column == layout.quantityColumn);
        }
    }
    xml.append(kRegionEnd);
    return xml.take();
}

} // namespace sales
