// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

namespace sales {
class SalesList;
}

// The grid that shows the sales list: the header row and the brand column are fixed cells,
// drawn in the button face colour; the other cells can be selected, singly or as a range,
// but not edited. Column widths and row heights are the designed ones, whatever the list does.
class SalesGrid final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesGrid)

public:
    static constexpr int kHeaderRowHeight = 24;

    SalesGrid(sales::SalesList *list, QWidget *parent);

    // Scrolls so that the grid row (1 for the first data row) is in view.
    void showGridRow(std::size_t row);

private:
    void applyDesignedSizes();
    void sizeRows(int first, int last);
};
