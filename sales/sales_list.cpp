// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_list.h"

#include "entry_check.h"
#include "month_list.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace sales {

using namespace Qt::Literals::StringLiterals;

namespace {

// Every role data() and headerData() answer: what the grid draws and what a screen reader reads.
bool isTextRole(int role) {
    return role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
}

} // namespace

SalesList::SalesList(QObject *parent)
    : QAbstractTableModel(parent) {}

void SalesList::prepare() {
    beginResetModel();
    m_prepared = true;
    m_columnCount = kColumns;
    // A fresh store with a table of its own; the texts of entries taken out before stay with
    // those entries.
    m_entries = StoredEntries();
    m_modelRows = kDesignedDataRows;
    for (std::size_t column = 0; column < m_header.size(); ++column)
        m_header[column] = kColumnHeaders[column];
    endResetModel();
}

bool SalesList::writeEntry(const CheckedEntry &entry) {
    const std::size_t dataRow = m_entries.size();
    // A month that is no month's number has no total to count in.
    if (!m_prepared || !hasRoom(dataRow, 1) || !isMonthIndex(entry.month))
        return false;
    const QString brand = entry.brandText();
    const int row = static_cast<int>(dataRow);
    if (dataRow < m_modelRows) {
        m_entries.append(brand, entry.month, entry.quantity, entry.typedQuantity);
        rowsWereChanged(row, row);
    } else {
        beginInsertRows({}, row, row);
        m_entries.append(brand, entry.month, entry.quantity, entry.typedQuantity);
        ++m_modelRows;
        endInsertRows();
    }
    emit entriesWritten(row, row);
    return true;
}

bool SalesList::appendEntries(StoredEntries &&entries) {
    StoredEntries coming = std::move(entries);
    const std::size_t had = entryCount();
    if (!m_prepared || !hasRoom(had, coming.size()))
        return false;
    if (coming.empty())
        return true;
    const std::size_t count = coming.size();
    // The empty designed rows first, then the rows the list grows by.
    const std::size_t filled = std::min(count, m_modelRows - had);
    if (filled > 0) {
        m_entries.putIn(had, coming.takeOut(0, filled));
        rowsWereChanged(static_cast<int>(had), static_cast<int>(had + filled - 1));
    }
    if (filled < count) {
        beginInsertRows({}, static_cast<int>(m_modelRows), static_cast<int>(had + count - 1));
        m_entries.putIn(m_entries.size(), std::move(coming));
        m_modelRows = had + count;
        endInsertRows();
    }
    emit entriesWritten(static_cast<int>(had), static_cast<int>(had + count - 1));
    emit entriesPutIn(static_cast<int>(had), static_cast<int>(had + count - 1));
    return true;
}

std::size_t SalesList::RemovedEntries::count() const noexcept {
    std::size_t n = 0;
    for (const Run &run : runs)
        n += run.entries.size();
    return n;
}

std::size_t SalesList::RemovedEntries::heldBytes() const noexcept {
    std::size_t bytes = 0;
    for (const Run &run : runs)
        bytes += run.entries.heldBytes();
    return bytes;
}

std::vector<SalesList::RowSpan> SalesList::joinedSpans(std::vector<RowSpan> spans, int last) {
    std::vector<RowSpan> runs;
    std::sort(spans.begin(), spans.end(),
              [](const RowSpan &a, const RowSpan &b) { return a.first < b.first; });
    for (RowSpan span : spans) {
        span.first = std::max(span.first, 0);
        span.last = std::min(span.last, last);
        if (span.first > span.last)
            continue;
        if (!runs.empty() && span.first <= runs.back().last + 1)
            runs.back().last = std::max(runs.back().last, span.last);
        else
            runs.push_back(span);
    }
    return runs;
}

std::size_t SalesList::entriesIn(const std::vector<RowSpan> &runs) noexcept {
    std::size_t count = 0;
    for (const RowSpan &run : runs)
        count += static_cast<std::size_t>(run.last - run.first + 1);
    return count;
}

SalesList::RemovedEntries SalesList::removeEntries(std::vector<RowSpan> spans) {
    RemovedEntries removed;
    const std::vector<RowSpan> runs = entryRunsIn(std::move(spans));
    if (runs.empty())
        return removed;
    removed.runs.resize(runs.size());
    // From the bottom up, so that the rows of the runs above stay where they were.
    for (std::size_t i = runs.size(); i-- > 0;) {
        const RowSpan run = runs[i];
        const auto count = static_cast<std::size_t>(run.last - run.first + 1);
        RemovedEntries::Run &taken = removed.runs[i];
        taken.first = static_cast<std::size_t>(run.first);
        beginRemoveRows({}, run.first, run.last);
        taken.entries = m_entries.takeOut(taken.first, count);
        m_modelRows -= count;
        endRemoveRows();
    }
    keepEmptyRowsFor(entryCount());
    return removed;
}

void SalesList::putBack(RemovedEntries &&removed) {
    const std::size_t count = removed.count();
    if (!m_prepared || count == 0 || !hasRoom(entryCount(), count))
        return;
    // The empty rows the entries will stand in go first, then each run comes back in its
    // place, from the top down: the rows above a run are back by then.
    keepEmptyRowsFor(entryCount() + count);
    std::vector<RowSpan> putIn;
    for (RemovedEntries::Run &run : removed.runs) {
        const auto at = static_cast<int>(run.first);
        const auto size = static_cast<int>(run.entries.size());
        beginInsertRows({}, at, at + size - 1);
        m_entries.putIn(run.first, std::move(run.entries));
        m_modelRows += static_cast<std::size_t>(size);
        endInsertRows();
        putIn.push_back({at, at + size - 1});
    }
    removed.runs.clear();
    emit entriesWritten(putIn.front().first, putIn.back().last);
    for (const RowSpan &run : putIn)
        emit entriesPutIn(run.first, run.last);
}

void SalesList::keepEmptyRowsFor(std::size_t entries) {
    const std::size_t has = entryCount();
    const std::size_t wanted = entries >= kDesignedDataRows ? 0 : kDesignedDataRows - entries;
    const std::size_t empty = m_modelRows - has;
    if (empty < wanted) {
        const auto first = static_cast<int>(m_modelRows);
        beginInsertRows({}, first, first + static_cast<int>(wanted - empty) - 1);
        m_modelRows = has + wanted;
        endInsertRows();
    } else if (empty > wanted) {
        const auto first = static_cast<int>(has + wanted);
        beginRemoveRows({}, first, static_cast<int>(m_modelRows) - 1);
        m_modelRows = has + wanted;
        endRemoveRows();
    }
}

void SalesList::removeLastEntry() {
    if (m_entries.empty())
        return;
    const std::size_t dataRow = m_entries.size() - 1;
    const int row = static_cast<int>(dataRow);
    if (m_modelRows > kDesignedDataRows && dataRow == m_modelRows - 1) {
        beginRemoveRows({}, row, row);
        m_entries.removeLast();
        --m_modelRows;
        endRemoveRows();
    } else {
        m_entries.removeLast();
        rowsWereChanged(row, row);
    }
}

SalesList::Contents SalesList::takeContents() {
    Contents taken;
    taken.entries = std::move(m_entries);
    taken.prepared = m_prepared;
    prepare();
    return taken;
}

void SalesList::restoreContents(Contents &&contents) {
    beginResetModel();
    m_entries = std::move(contents.entries);
    m_prepared = contents.prepared;
    m_modelRows = std::max(m_entries.size(), kDesignedDataRows);
    endResetModel();
}

SalesEntry SalesList::entryTexts(std::size_t row) const {
    return row < m_entries.size() ? m_entries.textsOf(row) : SalesEntry{};
}

QString SalesList::cell(int column, std::size_t row) const {
    if (column < 0 || column >= kColumns)
        return {};
    if (row == 0)
        return m_header[static_cast<std::size_t>(column)];
    const std::size_t entry = row - 1;
    if (entry >= m_entries.size())
        return {};
    switch (static_cast<Column>(column)) {
    case Column::Brand:
        return m_entries.brand(entry);
    case Column::Month:
        return m_entries.month(entry);
    case Column::Quantity:
        break;
    }
    return m_entries.quantity(entry);
}

void SalesList::rowsWereChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, kColumns - 1),
                     {Qt::DisplayRole, Qt::AccessibleTextRole});
    emit headerDataChanged(Qt::Vertical, first, last);
}

int SalesList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_modelRows);
}

int SalesList::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant SalesList::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !isTextRole(role))
        return {};
    const QString text = cell(index.column(), static_cast<std::size_t>(index.row()) + 1);
    // A screen reader says nothing for a cell with no text, so the user could not tell an empty
    // cell from a missed one: it reads "kosong" (empty) instead, and still shows nothing.
    if (role == Qt::AccessibleTextRole && text.isEmpty())
        return u"kosong"_s;
    return text;
}

QVariant SalesList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!isTextRole(role))
        return {};
    if (orientation == Qt::Vertical) {
        // The grid shows no row numbers: a sighted user tells a row by its brand, in the fixed
        // column, and a screen reader announces a row by its header. An empty row, whose
        // number nobody sees either, reads as its brand cell does.
        if (section < 0 || section >= rowCount())
            return {};
        return data(index(section, columnNumber(Column::Brand)), role);
    }
    if (section < 0 || section >= m_columnCount)
        return {};
    return cell(section, 0);
}

Qt::ItemFlags SalesList::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only the program writes the list: cells can be selected, never edited. The brand
    // column is a fixed column, like the header row, and takes no selection.
    const Qt::ItemFlags fixed = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return index.column() == columnNumber(Column::Brand) ? fixed : fixed | Qt::ItemIsSelectable;
}

} // namespace sales
