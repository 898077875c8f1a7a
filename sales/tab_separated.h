// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace sales {

// Cells as a spreadsheet takes them from the clipboard: a line for each row, a tab between the
// cells of a row. A cell that holds a tab, a line break or a double quote is put in double
// quotes, its own double quotes doubled, so that it comes out of the spreadsheet exactly as it
// went in; every other cell is written as it stands.
QString tabSeparated(const QList<QStringList> &rows);

// The rows again, cell for cell, from a text that tabSeparated() wrote.
QList<QStringList> rowsOfTabSeparated(QStringView text);

} // namespace sales
