// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>

namespace sales {

// What the cells of copied rows are.
struct HtmlTableLayout {
    bool headerRow = false;        // the first row is the list's header row
    qsizetype quantityColumn = -1; // where the quantities stand in every row, -1 for nowhere
};

// Cells as a spreadsheet takes them from the clipboard's HTML flavour: a UTF-8 document with a
// table of a row for each row of `tabSeparated`, the cells as a copy writes them (see
// TabSeparatedReader). A spreadsheet reads such a table by its own rules, which are not the
// program's: it would take "=1+1" for a formula, "$10" for ten dollars and "0012" for 12. So
// every cell but an empty one says what it is. A quantity that the integer rule reads is a
// number cell holding the number the chart counts ("$10" becomes 16); every other text, a
// quantity the rule refuses included, is a text cell, which no spreadsheet evaluates.
// LibreOffice reads these marks from the cell's sdval and sdnum attributes, Excel from the CSS
// property mso-number-format.
//
// A text arrives as it stands, every character kept: markup characters are escaped, and a
// blank that HTML would fold into its neighbours or drop (at either end of the text, or beside
// another blank or a control character) is written as a no-break space, which LibreOffice
// takes for a blank and keeps, in the cell's own font. Control characters are written as
// character references: a tab or a line break would otherwise be a mere blank. An empty cell
// is an empty table cell, with no mark that would make what the user later types into it a
// text.
//
// The document is written in one pass over the text, the cells read where they stand, and
// kept by nothing here: a copy writes it anew for each receiver that asks.
QByteArray htmlTable(QStringView tabSeparated, HtmlTableLayout layout);

// The same cells in Gnumeric's own clipboard flavour (application/x-gnumeric, its XML cell
// region), which Gnumeric takes before any other: every brand, month and header a string, every
// quantity the integer rule reads the number the chart counts, every other quantity a string.
// Gnumeric reads the HTML flavour as if each cell were typed, and would make formulas, numbers,
// dates and booleans of texts; in its own flavour each cell has its type. A character that XML
// cannot hold (a control character but a tab or a line break, a surrogate alone) becomes
// U+FFFD, the replacement character.
QByteArray gnumericCells(QStringView tabSeparated, HtmlTableLayout layout);

} // namespace sales
