// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace sales {

class SalesList;
struct CopiedBlock;

// The copied cells of the list as a spreadsheet takes them from the clipboard, straight from the
// list, in one pass over its entries into a text of the size reserved for it: a line for each
// row, a tab between the cells of a row, the header row (of the block's columns) first when
// the copy has one. A cell that holds a tab, a line break or a double quote is put in double
// quotes, its own double quotes doubled, so that it comes out of the spreadsheet exactly as it
// went in; every other cell is written as it stands. A cell of the block that is not copied is
// written empty.
QString tabSeparatedCells(const SalesList &list, const CopiedBlock &copied);

// Reads rows of cells, one at a time, from tab-separated text as tabSeparatedCells() writes it and
// as spreadsheets and editors put it on the clipboard: a line ends with LF, CR LF or CR, and a
// cell that begins with a double quote runs to the next double quote that is not doubled, tabs
// and line breaks within it included; what follows that quote up to the end of the cell is
// kept as it stands. A text that ends with a line break has no empty row after it.
class TabSeparatedReader {
public:
    explicit TabSeparatedReader(QStringView text) noexcept
        : m_text(text) {}

    bool atEnd() const noexcept { return m_at == m_text.size(); }
    // The next row's cells; an empty line is a row of one empty cell. At the end, no cell.
    QStringList readRow();
    // The same, each cell a view: into the text, or for a quoted cell into the reader's own copy
    // of it, which lasts until the next row is read. Nothing is copied for a cell that is not
    // quoted, so a long text is read without a string made for each cell.
    const std::vector<QStringView> &readCells();
    // The line of the text the row read last begins on, counted from 1 as an editor counts
    // them: a quoted cell that holds line breaks makes its row span several.
    qsizetype rowLine() const noexcept { return m_rowLine; }
    // Whether the row read last ended inside a quoted cell that was never closed: the rest of
    // the text went into that cell.
    bool rowHasUnclosedQuote() const noexcept { return m_unclosedQuote; }

private:
    // A cell that is not quoted runs to the next tab or line break.
    QStringView readPlainCell() noexcept {
        const char16_t *const text = m_text.utf16();
        const qsizetype end = m_text.size();
        const qsizetype start = m_at;
        qsizetype at = start;
        // Most characters come after the tab and the line breaks in the code table: one
        // comparison tells that they end no cell.
        while (at != end &&
               (text[at] > u'\r' || (text[at] != u'\t' && text[at] != u'\n' && text[at] != u'\r')))
            ++at;
        m_at = at;
        return QStringView(text + start, at - start);
    }
    QStringView readQuotedCell();
    // Past the line break at the reading position, if one stands there; whether one did.
    bool skipLineBreak() noexcept;

    QStringView m_text;
    qsizetype m_at = 0;
    qsizetype m_line = 1;
    qsizetype m_rowLine = 0;
    bool m_unclosedQuote = false;
    std::vector<QStringView> m_cells;
    std::vector<QString> m_quotedCells; // the row's quoted cells, unquoted
};

// Every row of the text, cell for cell, as TabSeparatedReader reads them: from a text that
// tabSeparatedCells() wrote, the cells it was given.
QList<QStringList> rowsOfTabSeparated(QStringView text);

} // namespace sales
