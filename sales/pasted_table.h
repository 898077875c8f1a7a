// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pasted_entries.h"

#include <QByteArrayView>

#include <cstddef>
#include <optional>

namespace sales {

// The tables that spreadsheets put on the clipboard beside their plain text, read as the sheet
// holds its cells: in plain text a currency "$10" is a text that the integer rule reads as
// sixteen, and "1,234" no number at all, while the table tells each number cell's value. A
// table's rows are read as the paste reads lines (see PastedRowReader), each numbered by its
// place in the table.

// The first table of an HTML document (UTF-8), as LibreOffice Calc copies it: a cell with a
// value (LibreOffice's sdval attribute) is a number cell, every other a text cell, its text
// exactly as the document holds it, blanks included (HTML folds them only to show them), a <br>
// a line break but at the end of the cell, where it makes no line (Calc writes an empty cell
// as "<br>"). The line breaks and tabs of the document's text are its layout, not the cell's:
// at either end of a cell they go with the blanks beside them, within it each is a blank. A cell
// that spans rows (rowspan) stands in each of them, one that spans columns (colspan) in the first,
// the others empty. Read with the HTML5 parser Gumbo, as a browser reads the document. Nothing when
// the document has no table. The parser's tree may take `memoryLimit` bytes at most: past them the
// document is refused as too large, its reading given up where it stands, without an allocation
// failing.
std::optional<PasteReading> readPastedHtml(QByteArrayView html, std::size_t room,
                                           std::size_t memoryLimit);

// How much memory, in bytes, reading an HTML document of `length` bytes takes at most: the
// parser keeps the whole document as a tree.
std::size_t htmlReadingBytes(std::size_t length) noexcept;

// The same, the tree given as much memory as a document of its length can take.
inline std::optional<PasteReading> readPastedHtml(QByteArrayView html, std::size_t room) {
    return readPastedHtml(html, room, htmlReadingBytes(static_cast<std::size_t>(html.size())));
}

// Gnumeric's own flavour (application/x-gnumeric): the XML cell region of its clipboard, where
// each cell has its type: a number (ValueType 40, or 30 for an integer) is a number cell, its
// value the cell's content, or for a formula its result (the Value attribute); every other type
// a text cell. A merged region's text stands in every row it spans and in its first column.
// Nothing when the XML is no cell region.
std::optional<PasteReading> readPastedGnumericCells(QByteArrayView xml, std::size_t room);

} // namespace sales
