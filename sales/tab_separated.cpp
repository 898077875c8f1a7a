// SPDX-License-Identifier: GPL-3.0-or-later
#include "tab_separated.h"

#include "columns.h"
#include "copied_block.h"
#include "sales_list.h"
#include "stored_entries.h"

#include <algorithm>

namespace sales {

namespace {

// Both writtenLength() and writeCell() decide by this, so a cell is measured and written alike.
// The tab and line breaks here are the ones endsCell() stops at; leaving one out would let a
// written cell be read back as two.
bool needsQuotes(QStringView cell) {
    for (const QChar c : cell) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'"')
            return true;
    }
    return false;
}

bool endsCell(QChar c) noexcept {
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// The length of the cell as writeCell() writes it.
qsizetype writtenLength(QStringView cell) {
    if (!needsQuotes(cell))
        return cell.size();
    // Two enclosing quotes and one more for each quote inside: `a"b` takes 3 + 2 + 1 = 6
    // characters.
    return cell.size() + 2 + cell.count(u'"');
}

// The cell as a copy writes it, into text that has room for it; past the end of it.
char16_t *writeCell(char16_t *out, QStringView cell) {
    if (!needsQuotes(cell))
        return std::copy(cell.utf16(), cell.utf16() + cell.size(), out);
    *out++ = u'"';
    for (const QChar c : cell) {
        if (c == u'"')
            *out++ = u'"';
        *out++ = c.unicode();
    }
    *out++ = u'"';
    return out;
}

// The cells of a list's entries as they are written: the texts of the list's table are looked
// at once each, however many entries name them.
class EntryCells {
public:
    // -1 marks a text not measured yet. There is one slot per text now in the table, so no text
    // may be interned while this object is in use.
    explicit EntryCells(const StoredEntries &entries)
        : m_entries(entries)
        , m_lengths(entries.texts().size(), -1) {}

    bool holds(int row, int column) const noexcept {
        return row >= 0 && static_cast<std::size_t>(row) < m_entries.size() && column >= 0 &&
               column < kColumns;
    }

    // Must give exactly what write() puts out for the same cell. The month's size is taken without
    // quotes, which holds only while no month name needs them.
    qsizetype length(int row, int column) {
        const StoredEntry &entry = m_entries[static_cast<std::size_t>(row)];
        switch (static_cast<Column>(column)) {
        case Column::Brand:
            return textLength(entry.brand);
        case Column::Month:
            return monthText(entry.month).size();
        case Column::Quantity:
            break;
        }
        return entry.quantityText == StoredEntry::kPlainQuantity ? decimalLength(entry.quantity)
                                                                 : textLength(entry.quantityText);
    }

    char16_t *write(char16_t *out, int row, int column) const {
        const StoredEntry &entry = m_entries[static_cast<std::size_t>(row)];
        switch (static_cast<Column>(column)) {
        case Column::Brand:
            return writeCell(out, m_entries.texts().text(entry.brand));
        case Column::Month:
            return writeCell(out, monthText(entry.month));
        case Column::Quantity:
            break;
        }
        // Digits and a sign never need quotes, so the number goes straight into the text.
        if (entry.quantityText == StoredEntry::kPlainQuantity)
            return out + writeDecimal(entry.quantity, out);
        return writeCell(out, m_entries.texts().text(entry.quantityText));
    }

private:
    qsizetype textLength(std::uint32_t number) {
        // Brands and typed quantities share one table, so one cache indexed by number serves both.
        qsizetype &length = m_lengths[number];
        if (length < 0)
            length = writtenLength(m_entries.texts().text(number));
        return length;
    }

    const StoredEntries &m_entries;
    std::vector<qsizetype> m_lengths;
};

} // namespace

// Works by measuring every cell, then writing them in the same order under the same conditions. A
// change to one half must be made in the other, or the writing leaves gaps or runs past the text.
QString tabSeparatedCells(const SalesList &list, const CopiedBlock &copied) {
    EntryCells cells(list.entries());
    const CellBlock &block = copied.block;
    // holds() is asked first because length() and write() index the entries unchecked.
    const auto isCopied = [&](int row, int column) {
        return cells.holds(row, column) && copied.copies(row, column);
    };
    const qsizetype columns = std::max(block.right - block.left + 1, 0);
    // The writing loop ends a cell in each row from top to bottom, so this has to count exactly
    // those rows.
    const qsizetype rows = copied.rowCount();
    if (columns == 0)
        return {};
    // Between the cells of a row a tab, after each row a line break.
    qsizetype length = (rows + (copied.headerRow ? 1 : 0)) * columns;
    if (copied.headerRow) {
        for (int column = block.left; column <= block.right; ++column)
            length += writtenLength(list.cell(column, 0));
    }
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column) {
            if (isCopied(row, column))
                length += cells.length(row, column);
        }
    }
    QString text(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    // The last row gets its line break too: 2 rows of 3 columns have 4 tabs and 2 breaks, the 6
    // separators reserved by rows * columns.
    const auto endCell = [&](int column) { *out++ = column == block.right ? u'\n' : u'\t'; };
    if (copied.headerRow) {
        for (int column = block.left; column <= block.right; ++column) {
            out = writeCell(out, list.cell(column, 0));
            endCell(column);
        }
    }
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column) {
            // A cell left out still gets its separator, which keeps the cells after it in their
            // columns.
            if (isCopied(row, column))
                out = cells.write(out, row, column);
            endCell(column);
        }
    }
    Q_ASSERT(out == reinterpret_cast<char16_t *>(text.data()) + text.size());
    return text;
}

// CR LF is passed as one break, so the line number rises by one for it, not two.
bool TabSeparatedReader::skipLineBreak() noexcept {
    if (atEnd())
        return false;
    if (m_text[m_at] == u'\r') {
        ++m_at;
        if (!atEnd() && m_text[m_at] == u'\n')
            ++m_at;
    } else if (m_text[m_at] == u'\n') {
        ++m_at;
    } else {
        return false;
    }
    ++m_line;
    return true;
}

// Leaves the position on the tab or line break that ends the cell, or at the end of the text;
// readCells() passes it.
QStringView TabSeparatedReader::readCell(bool keep) {
    const char16_t *const text = m_text.utf16();
    const qsizetype end = m_text.size();
    const qsizetype start = m_at;
    if (start != end && text[start] == u'"') {
        // The closing quote is the first one that is not doubled; the cell is quoted only if it
        // ends there.
        bool doubled = false;
        qsizetype at = start + 1;
        for (;;) {
            while (at != end && text[at] != u'"')
                ++at;
            // In `"a""b"` the quote at 2 is followed by another, so the search resumes at 4 and
            // stops at the closing quote at 5.
            if (at != end && at + 1 != end && text[at + 1] == u'"') {
                doubled = true;
                at += 2;
                continue;
            }
            break;
        }
        // If this fails, m_at has not moved yet, and the cell is read again from its opening quote
        // as a plain one.
        if (at != end && (at + 1 == end || endsCell(text[at + 1]))) {
            const QStringView inside(text + start + 1, at - start - 1);
            m_at = at + 1;
            // Each line break within the cell ends a line of the text, as an editor shows it.
            for (qsizetype i = 0; i < inside.size(); ++i) {
                // In CR LF only the LF counts; a CR counts when no LF follows it within the cell.
                if (inside[i] == u'\n' ||
                    (inside[i] == u'\r' && (i + 1 == inside.size() || inside[i + 1] != u'\n')))
                    ++m_line;
            }
            // A cell not kept may go back with its quotes still doubled: the caller only looks at
            // whether it is empty.
            if (!doubled || !keep)
                return inside;
            QString cell;
            cell.reserve(inside.size());
            for (qsizetype i = 0; i < inside.size(); ++i) {
                cell.append(inside[i]);
                if (inside[i] == u'"')
                    ++i; // a doubled quote stands for one
            }
            // The string's characters stay where they are as the vector of strings grows.
            m_unquotedCells.push_back(std::move(cell));
            return m_unquotedCells.back();
        }
    }
    m_at = plainCellEnd(start);
    return QStringView(text + start, m_at - start);
}

const std::vector<QStringView> &TabSeparatedReader::readCells() {
    m_cells.clear();
    m_unquotedCells.clear();
    m_cellCount = 0;
    m_cellsWritten = 0;
    if (atEnd())
        return m_cells;
    // Taken before the cells are read, since a quoted cell can move m_line on.
    m_rowLine = m_line;
    const char16_t *const text = m_text.utf16();
    for (;;) {
        // With 2 cells kept, a row of `a`, `b` and two empty cells leaves 2 in m_cells, a count of
        // 4 and 2 written.
        const bool keep = m_keptCells == kEveryCell || m_cellCount < m_keptCells;
        const QStringView cell = readCell(keep);
        ++m_cellCount;
        if (!cell.isEmpty())
            m_cellsWritten = m_cellCount;
        if (keep)
            m_cells.push_back(cell);
        // A tab always promises another cell, so a row ending in a tab has an empty last one, even
        // at the end of the text.
        if (m_at == m_text.size() || text[m_at] != u'\t')
            break;
        ++m_at; // past the tab
    }
    // Passing the break here is what brings the position to the end after a final line break, so
    // that no empty row follows.
    skipLineBreak();
    return m_cells;
}

QStringList TabSeparatedReader::readRow() {
    QStringList row;
    for (const QStringView cell : readCells())
        row.append(cell.toString());
    return row;
}

// Each readRow() passes at least one character, so the loop ends. A blank line between two rows
// comes out as a row of one empty cell; an empty text gives no rows.
QList<QStringList> rowsOfTabSeparated(QStringView text) {
    QList<QStringList> rows;
    TabSeparatedReader reader(text);
    while (!reader.atEnd())
        rows.append(reader.readRow());
    return rows;
}

} // namespace sales
