// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_list.h"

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
        rowWasChanged(row);
    } else {
        beginInsertRows({}, row, row);
        m_rows.push_back(std::move(cells));
        ++m_Baris;
        endInsertRows();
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
        rowWasChanged(row);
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

void SalesList::rowWasChanged(int row) {
    emit dataChanged(index(row, 0), index(row, kColumns - 1),
                     {Qt::DisplayRole, Qt::AccessibleTextRole});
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
        // The grid shows no row numbers, but a screen reader announces a row by its header:
        // the data rows are numbered from 1, as in the grid.
        if (section < 0 || section >= rowCount())
            return {};
        return QString::number(section + 1);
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
