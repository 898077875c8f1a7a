// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_list.h"

#include <algorithm>

namespace sales {

using namespace Qt::Literals::StringLiterals;

SalesList::SalesList(QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(kDesignedDataRows) {}

void SalesList::prepare() {
    beginResetModel();
    m_Baris = 1;
    m_columnCount = kColumns;
    // A fresh vector rather than clear(), which would keep the storage of the longest list.
    m_rows = std::vector<Row>(kDesignedDataRows);
    m_header = {u"Merk Kendaraan"_s, u"Bulan"_s, u"Jumlah"_s, QString(), QString()};
    endResetModel();
}

void SalesList::writeEntry(const SalesEntry &entry) {
    const std::size_t row = m_Baris;
    setCell(0, row, entry.brand);
    setCell(1, row, entry.month);
    setCell(2, row, entry.quantity);
    ++m_Baris;
}

const QString &SalesList::emptyCell() noexcept {
    static const QString empty;
    return empty;
}

void SalesList::setCell(int column, std::size_t row, const QString &text) {
    if (column < 0 || column >= m_columnCount || row > kMaxDataRows)
        return;
    const auto c = static_cast<std::size_t>(column);
    if (row == 0) {
        m_header[c] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    growTo(row + 1);
    m_rows[row - 1][c] = text;
    const QModelIndex changed = index(static_cast<int>(row - 1), column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void SalesList::growTo(std::size_t gridRows) {
    if (gridRows <= gridRowCount())
        return;
    const std::size_t dataRows = std::min(gridRows - 1, kMaxDataRows);
    beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(dataRows - 1));
    m_rows.resize(dataRows);
    endInsertRows();
}

int SalesList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SalesList::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant SalesList::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return cell(index.column(), static_cast<std::size_t>(index.row()) + 1);
}

QVariant SalesList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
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
    return m_header[static_cast<std::size_t>(section)];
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
