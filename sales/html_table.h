// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace sales {

// What the cells of copied rows are.
struct HtmlTableLayout {
    bool headerRow = false;        // the first row is the list's header row
    qsizetype quantityColumn = -1; // where the quantities stand in every row, -1 for nowhere
};

// Cells as a spreadsheet takes them from the clipboard's HTML flavour: a table with a row for
// each row. A spreadsheet reads such a table by its own rules, which are not the program's: it
// would take "=1+1" for a formula, "$10" for ten dollars and "0012" for 12. So every cell but an
// empty one says what it is. A quantity that the integer rule reads is a number cell holding
// the number the chart counts ("$10" becomes 16); every other text, a quantity the rule refuses
// included, is a text cell, which no spreadsheet evaluates. LibreOffice reads these marks from
// the cell's sdval and sdnum attributes, Excel from the CSS property mso-number-format.
//
// A text arrives as it stands, every character kept: markup characters are escaped, and a
// blank that HTML would fold into its neighbours or drop (at either end of the text, or beside
// another blank or a control character) is written as a character reference, which
// LibreOffice keeps. Control characters are written as character references too: a tab or
// a line break would otherwise be a mere blank. A text that begins with a blank is put in a
// <pre> element, the one place where LibreOffice keeps the first blank of a cell; it shows
// there in a fixed-width font. An empty cell is an empty table cell, with no mark that would
// make what the user later types into it a text.
QString htmlTable(const QList<QStringList> &rows, HtmlTableLayout layout);

} // namespace sales
