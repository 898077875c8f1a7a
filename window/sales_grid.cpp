// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_grid.h"

#include "sales_list.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include <array>

namespace {

constexpr std::array<int, sales::SalesList::kDesignedColumns> kColumnWidths = {64, 102, 66, 64, 64};
// Heights of grid rows 1 to 4; rows the list grows by get the default height.
constexpr std::array<int, sales::SalesList::kDesignedDataRows> kDataRowHeights = {24, 24, 23, 24};
constexpr int kDefaultRowHeight = 24;

// Paints the fixed brand column like the header row.
class FixedCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = option->palette.button();
        option->palette.setBrush(QPalette::Text, option->palette.buttonText());
    }
};

} // namespace

SalesGrid::SalesGrid(sales::SalesList *list, QWidget *parent)
    : QTableView(parent) {
    setModel(list);
    setItemDelegateForColumn(0, new FixedCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab leaves the grid for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(0);
    header->setFixedHeight(kHeaderRowHeight);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(kDefaultRowHeight);

    connect(list, &QAbstractItemModel::modelReset, this, &SalesGrid::applyDesignedSizes);
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { sizeRows(first, last); });
    applyDesignedSizes();
}

void SalesGrid::showGridRow(std::size_t row) {
    if (row == 0 || row > static_cast<std::size_t>(model()->rowCount()))
        return;
    // A row just added is not yet in the scroll range, which the view updates lazily.
    updateGeometries();
    scrollTo(model()->index(static_cast<int>(row - 1), 0));
}

void SalesGrid::applyDesignedSizes() {
    for (int c = 0; c < model()->columnCount(); ++c)
        setColumnWidth(c, kColumnWidths.at(static_cast<std::size_t>(c)));
    sizeRows(0, model()->rowCount() - 1);
}

void SalesGrid::sizeRows(int first, int last) {
    // Only the designed rows differ from the default height; grown rows keep it.
    for (int r = first; r <= last && r < static_cast<int>(kDataRowHeights.size()); ++r)
        setRowHeight(r, kDataRowHeights[static_cast<std::size_t>(r)]);
}
