// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_list.h"

#include <algorithm>
#include <iterator>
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
    : QAbstractTableModel(parent)
    , m_rows(kDesignedDataRows) {}

void SalesList::prepare() {
    beginResetModel();
    m_Baris = 1;
    m_columnCount = kColumns;
    // A fresh vector rather than clear(), which would keep the storage of the longest list.
    m_rows = std::vector<Row>(kDesignedDataRows);
    m_header = {u"Merk Kendaraan"_s, u"Bulan"_s, u"Jumlah"_s};
    endResetModel();
}

void SalesList::writeEntry(const SalesEntry &entry) {
    if (m_Baris == 0 || m_Baris > kMaxDataRows)
        return;
    // The counter starts at grid row 1 with four data rows and each entry advances it by one,
    // so it names an existing data row or the first one past the last.
    const std::size_t dataRow = m_Baris - 1;
    const int row = static_cast<int>(dataRow);
    Row cells{entry.brand, entry.month, entry.quantity};
    if (dataRow < m_rows.size()) {
        m_rows[dataRow] = std::move(cells);
        ++m_Baris;
        rowsWereChanged(row, row);
    } else {
        beginInsertRows({}, row, row);
        m_rows.push_back(std::move(cells));
        ++m_Baris;
        endInsertRows();
    }
    emit entriesWritten(row, row);
}

bool SalesList::appendEntries(const std::vector<SalesEntry> &entries) {
    const std::size_t had = entryCount();
    if (m_Baris == 0 || !hasRoom(had, entries.size()))
        return false;
    if (entries.empty())
        return true;
    const auto rowOf = [](const SalesEntry &entry) {
        return Row{entry.brand, entry.month, entry.quantity};
    };
    // The empty designed rows first, then the rows the list grows by.
    const std::size_t filled = std::min(entries.size(), m_rows.size() - had);
    for (std::size_t i = 0; i < filled; ++i)
        m_rows[had + i] = rowOf(entries[i]);
    if (filled > 0) {
        m_Baris += filled;
        rowsWereChanged(static_cast<int>(had), static_cast<int>(had + filled - 1));
    }
    if (filled < entries.size()) {
        const int first = static_cast<int>(m_rows.size());
        beginInsertRows({}, first, static_cast<int>(had + entries.size() - 1));
        m_rows.reserve(had + entries.size());
        std::transform(entries.begin() + static_cast<std::ptrdiff_t>(filled), entries.end(),
                       std::back_inserter(m_rows), rowOf);
        m_Baris += entries.size() - filled;
        endInsertRows();
    }
    emit entriesWritten(static_cast<int>(had), static_cast<int>(had + entries.size() - 1));
    return true;
}

std::size_t SalesList::RemovedEntries::count() const noexcept {
    std::size_t n = 0;
    for (const Run &run : runs)
        n += run.rows.size();
    return n;
}

std::vector<SalesList::RowSpan> SalesList::entryRunsIn(std::vector<RowSpan> spans) const {
    const auto entries = static_cast<int>(entryCount());
    std::vector<RowSpan> runs;
    std::sort(spans.begin(), spans.end(),
              [](const RowSpan &a, const RowSpan &b) { return a.first < b.first; });
    for (RowSpan span : spans) {
        span.first = std::max(span.first, 0);
        span.last = std::min(span.last, entries - 1);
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
        const auto begin = m_rows.begin() + run.first;
        const auto end = m_rows.begin() + run.last + 1;
        RemovedEntries::Run &taken = removed.runs[i];
        taken.first = static_cast<std::size_t>(run.first);
        beginRemoveRows({}, run.first, run.last);
        taken.rows.assign(std::make_move_iterator(begin), std::make_move_iterator(end));
        m_rows.erase(begin, end);
        m_Baris -= taken.rows.size();
        endRemoveRows();
    }
    keepEmptyRowsFor(entryCount());
    return removed;
}

void SalesList::putBack(RemovedEntries &&removed) {
    const std::size_t count = removed.count();
    if (m_Baris == 0 || count == 0 || !hasRoom(entryCount(), count))
        return;
    // The empty rows the entries will stand in go first, then each run comes back in its
    // place, from the top down: the rows above a run are back by then.
    keepEmptyRowsFor(entryCount() + count);
    const auto first = static_cast<int>(removed.runs.front().first);
    auto last = first;
    for (RemovedEntries::Run &run : removed.runs) {
        const auto at = static_cast<std::ptrdiff_t>(run.first);
        const auto size = static_cast<std::ptrdiff_t>(run.rows.size());
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + size - 1));
        m_rows.insert(m_rows.begin() + at, std::make_move_iterator(run.rows.begin()),
                      std::make_move_iterator(run.rows.end()));
        m_Baris += run.rows.size();
        endInsertRows();
        last = static_cast<int>(at + size - 1);
    }
    removed.runs.clear();
    emit entriesWritten(first, last);
}

void SalesList::keepEmptyRowsFor(std::size_t entries) {
    const std::size_t has = entryCount();
    const std::size_t wanted = entries >= kDesignedDataRows ? 0 : kDesignedDataRows - entries;
    const std::size_t empty = m_rows.size() - has;
    if (empty < wanted) {
        const auto first = static_cast<int>(m_rows.size());
        beginInsertRows({}, first, first + static_cast<int>(wanted - empty) - 1);
        m_rows.resize(has + wanted);
        endInsertRows();
    } else if (empty > wanted) {
        const auto first = static_cast<int>(has + wanted);
        beginRemoveRows({}, first, static_cast<int>(m_rows.size()) - 1);
        m_rows.resize(has + wanted);
        endRemoveRows();
    }
}

void SalesList::removeLastEntry() {
    if (m_Baris <= 1)
        return;
    const std::size_t dataRow = m_Baris - 2;
    const int row = static_cast<int>(dataRow);
    if (m_rows.size() > kDesignedDataRows && dataRow == m_rows.size() - 1) {
        beginRemoveRows({}, row, row);
        m_rows.pop_back();
        --m_Baris;
        endRemoveRows();
    } else {
        m_rows[dataRow] = Row{};
        --m_Baris;
        rowsWereChanged(row, row);
    }
}

SalesList::Contents SalesList::takeContents() {
    Contents taken;
    taken.rows = std::move(m_rows);
    taken.baris = m_Baris;
    prepare();
    return taken;
}

void SalesList::restoreContents(Contents &&contents) {
    beginResetModel();
    m_rows = std::move(contents.rows);
    m_Baris = contents.baris;
    endResetModel();
}

void SalesList::rowsWereChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, kColumns - 1),
                     {Qt::DisplayRole, Qt::AccessibleTextRole});
    emit headerDataChanged(Qt::Vertical, first, last);
}

const QString &SalesList::emptyCell() noexcept {
    static const QString empty;
    return empty;
}

int SalesList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SalesList::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant SalesList::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !isTextRole(role))
        return {};
    const QString &text = cell(index.column(), static_cast<std::size_t>(index.row()) + 1);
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
        return data(index(section, 0), role);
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
    return index.column() == 0 ? fixed : fixed | Qt::ItemIsSelectable;
}

} // namespace sales
