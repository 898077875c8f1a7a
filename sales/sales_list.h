// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "columns.h"
#include "month_totals.h"
#include "stored_entries.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace sales {

// The sales list: the cells of the sales grid and the counter of the next data row to write.
//
// Cells are addressed as in the grid, column first and both from 0: grid row 0 holds the
// column headers, grid rows 1 and on hold the entries. As a Qt model it shows the data rows
// only (model row r is grid row r + 1) and gives the header row as its horizontal header. A
// cell reads to assistive technology (Qt::AccessibleTextRole) as it shows, but an empty one
// reads "kosong" (empty); a row reads by its brand, the text a sighted user reads it by.
// Unlike a fixed grid the list grows by a row for each entry past the last data row, so no
// entry is ever written where it cannot be shown or counted; preparing it returns it to its
// designed four empty data rows.
//
// Whatever changes it, the list keeps its shape: the entries stand in the data rows from grid
// row 1 on with no gap, the counter names the row after the last of them, and the list has
// its four designed data rows at least, those past the entries empty.
//
// An entry is kept in a few bytes (see StoredEntries): its month and quantity as numbers, its
// brand and any quantity typed otherwise than plainly as numbers in a table of the texts; the
// texts a cell shows are made as they are asked for. The month totals are kept with the
// entries, so the chart reads them at once. So the list holds only entries whose month is a
// month item and whose quantity is an integer, as the check of a save and of a paste makes them.
struct CheckedEntry;

class SalesList final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesList)

public:
    // The grid is designed with five columns; preparing cuts them to the three an entry has.
    // Until then the two past them are there, empty.
    static constexpr int kDesignedColumns = 5;
    static constexpr int kColumns = sales::kColumns; // brand, month, quantity
    static constexpr std::size_t kDesignedDataRows = 4;
    // A Qt model addresses its rows with int; the list grows no further.
    static constexpr std::size_t kMaxDataRows = std::numeric_limits<int>::max();

    // Whether a list of `entries` entries has room for `more`.
    static constexpr bool hasRoom(std::size_t entries, std::size_t more) noexcept {
        return entries <= kMaxDataRows && more <= kMaxDataRows - entries;
    }

    explicit SalesList(QObject *parent = nullptr);

    // Empties the list, writes the headers and points the counter at grid row 1. The storage
    // of a grown list goes back with its rows.
    void prepare();

    // Writes the entry into grid row Baris() and advances the counter; whether it was written.
    // Before the list is first prepared it has no data row to write to, and a full list no
    // row to grow by: neither writes it. The entry comes checked (see checkEntry()), its month
    // and quantity read; nothing of it is read again here.
    bool writeEntry(const CheckedEntry &entry);

    // Takes back the entry written last: its row is emptied, or removed where the list grew
    // for it, and the counter points at it again. With no entry written, nothing changes.
    void removeLastEntry();

    // Writes the entries after the last one, in order, as one change of the model: the empty
    // designed rows they fill change, the rows past them come in together. Nothing is written
    // before the list is first prepared, or when the entries do not all fit; whether they were.
    // What `entries` held is moved into the list either way.
    bool appendEntries(StoredEntries &&entries);

    // Model rows, first to last.
    struct RowSpan {
        int first = 0;
        int last = 0;
        bool operator==(const RowSpan &) const = default;
    };

    // Entries taken out of the list, each run with the row it stood at, to be put back there.
    class RemovedEntries {
    public:
        RemovedEntries() = default;
        std::size_t count() const noexcept;
        // About how many bytes of entries and texts they hold.
        std::size_t heldBytes() const noexcept;

    private:
        friend class SalesList;
        struct Run {
            std::size_t first; // the data row the run began at
            StoredEntries entries;
        };
        std::vector<Run> runs; // from the top down
    };
    // The rows spanned from the first row to `last`, in order, spans that overlap or adjoin
    // joined: the spans given may come in any order, and reach past those rows.
    static std::vector<RowSpan> joinedSpans(std::vector<RowSpan> spans, int last);
    // The rows spanned that hold entries, joined as above.
    std::vector<RowSpan> entryRunsIn(std::vector<RowSpan> spans) const {
        return joinedSpans(std::move(spans), static_cast<int>(entryCount()) - 1);
    }
    // How many rows, and so how many entries of the list's, those joined spans hold.
    static std::size_t entriesIn(const std::vector<RowSpan> &runs) noexcept;
    // Takes out every entry in the rows spanned (see entryRunsIn()). The entries below move
    // up, the counter back by as many.
    RemovedEntries removeEntries(std::vector<RowSpan> spans);
    // Puts back what removeEntries() took, each entry in its row again, into the list as it
    // was left by that removal.
    void putBack(RemovedEntries &&removed);

    // What a prepared list holds, its entries with their texts and totals, taken out whole and
    // put back whole, so that a reset can be undone without copying an entry.
    class Contents {
    public:
        Contents() = default;
        // About how many bytes of entries and texts it holds.
        std::size_t heldBytes() const noexcept { return entries.heldBytes(); }

    private:
        friend class SalesList;
        StoredEntries entries;
        bool prepared = false;
    };
    // Prepares the list, as prepare() does, and hands over what it held.
    Contents takeContents();
    // Puts back what takeContents() handed over, in place of what the list holds.
    void restoreContents(Contents &&contents);

    // The grid row the next entry goes to: 0 before the list is first prepared.
    std::size_t Baris() const noexcept { return m_prepared ? m_entries.size() + 1 : 0; }
    std::size_t entryCount() const noexcept { return m_entries.size(); }
    // The entries themselves, in order: data row r is entry r.
    const StoredEntries &entries() const noexcept { return m_entries; }
    // The totals of the months over every entry.
    const MonthTotals &monthTotals() const noexcept { return m_entries.totals(); }

    // The texts of data row `row`'s entry as the grid shows them; empty texts where it holds none.
    SalesEntry entryTexts(std::size_t row) const;

    // The text of the cell as the grid shows it: the brand as saved, the month item's text,
    // the quantity as typed; the empty string for a cell never written or emptied, and for
    // every cell outside the three columns.
    QString cell(int column, std::size_t row) const;

    // Grid rows, the header row included.
    std::size_t gridRowCount() const noexcept { return m_modelRows + 1; }
    int gridColumnCount() const noexcept { return m_columnCount; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Model rows first to last now hold entries written or put back: the rows a user would
    // look for after the change.
    void entriesWritten(int first, int last);
    // Model rows first to last hold entries that came in together, pasted or put back where a
    // removal took them from: the rows the user goes on to work with, where a save's entry is
    // only the last row of the list. Told once for each run of rows, after entriesWritten().
    void entriesPutIn(int first, int last);

private:
    // Tells the views that data rows' texts changed, as drawn and as read, and with them the
    // rows' headers.
    void rowsWereChanged(int first, int last);
    // Adds or drops empty rows after the entries, so that there are as many as `entries`
    // entries would leave of the designed rows.
    void keepEmptyRowsFor(std::size_t entries);

    std::array<QString, kColumns> m_header;
    StoredEntries m_entries;
    // The model's rows: the entries, then empty rows up to the designed four.
    std::size_t m_modelRows = kDesignedDataRows;
    int m_columnCount = kDesignedColumns;
    bool m_prepared = false;
};

} // namespace sales
