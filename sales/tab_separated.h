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
// cell ends at a tab or a line end. A cell that begins with a double quote is quoted only when
// its closing quote (the next one that is not doubled) ends the cell, a tab, a line end or the
// end of the text right after it: then it runs to that quote, tabs and line breaks within it
// included, its doubled quotes standing for one. Any other cell is taken as written, quotes
// and all: spreadsheets quote only the cells that need it, so `"Avanza" 7` is a brand of nine
// characters and a quote that is never closed is a character of its cell. A text that ends
// with a line break has no empty row after it.
//
// However many cells a row has, the reader keeps only the first few (as many as it was asked
// to keep) and counts the others, so that a line of a hundred million tabs costs no memory.
class TabSeparatedReader {
public:
    static constexpr qsizetype kEveryCell = -1;

    // Keeps `keptCells` cells of each row, every cell with kEveryCell.
    explicit TabSeparatedReader(QStringView text, qsizetype keptCells = kEveryCell) noexcept
        : m_text(text)
        , m_keptCells(keptCells) {}

    bool atEnd() const noexcept { return m_at == m_text.size(); }
    // The next row's cells; an empty line is a row of one empty cell. At the end, no cell.
    QStringList readRow();
    // The same, the cells kept each a view: into the text, or for a quoted cell holding a
    // doubled quote into the reader's own copy of it, which lasts until the next row is read.
    // Nothing is copied for any other cell, so a long text is read without a string made for
    // each cell.
    const std::vector<QStringView> &readCells();
    // How many cells the row read last has, those not kept included.
    qsizetype rowCellCount() const noexcept { return m_cellCount; }
    // How many of them there are up to the last that is not empty: 0 for a row of empty cells.
    qsizetype rowCellsWritten() const noexcept { return m_cellsWritten; }
    // The line of the text the row read last begins on, counted from 1 as an editor counts
    // them: a quoted cell that holds line breaks makes its row span several.
    qsizetype rowLine() const noexcept { return m_rowLine; }

private:
    // A cell that is not quoted runs to the next tab or line break; from `start`, where it ends.
    qsizetype plainCellEnd(qsizetype start) const noexcept {
        const char16_t *const text = m_text.utf16();
        const qsizetype end = m_text.size();
        qsizetype at = start;
        // Most characters come after the tab and the line breaks in the code table: one
        // comparison tells that they end no cell.
        while (at != end &&
               (text[at] > u'\r' || (text[at] != u'\t' && text[at] != u'\n' && text[at] != u'\r')))
            ++at;
        return at;
    }
    // The cell at the reading position, the position moved past it; `keep` whether its text is
    // wanted.
    QStringView readCell(bool keep);
    // Past the line break at the reading position, if one stands there; whether one did.
    bool skipLineBreak() noexcept;

    QStringView m_text;
    qsizetype m_keptCells;
    qsizetype m_at = 0;
    qsizetype m_line = 1;
    qsizetype m_rowLine = 0;
    qsizetype m_cellCount = 0;
    qsizetype m_cellsWritten = 0;
    std::vector<QStringView> m_cells;
    std::vector<QString> m_unquotedCells; // the row's quoted cells that held doubled quotes
};

// Every row of the text, cell for cell, as TabSeparatedReader reads them: from a text that
// tabSeparatedCells() wrote, the cells it was given.
QList<QStringList> rowsOfTabSeparated(QStringView text);

} // namespace sales
