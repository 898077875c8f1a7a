// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_names.h"

#include <QAccessible>
#include <QTableView>

#include <algorithm>

// Clips the changed rows to those in view and sends one NameChanged event for each cell left that
// has an accessible interface; columns are not clipped.
void reportCellNamesChanged(QTableView *view, const QModelIndex &topLeft,
                            const QModelIndex &bottomRight) {
    if (!QAccessible::isActive() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    const int firstInView = view->rowAt(0);
    if (!cells || firstInView < 0)
        return;
    // A screen reader has read no more than the rows in view, where the current cell is.
    int lastInView = view->rowAt(view->viewport()->height() - 1);
    // rowAt() gives -1 where the rows end above the viewport's bottom edge, so the model's last
    // row is taken.
    if (lastInView < 0)
        lastInView = view->model()->rowCount() - 1;
    // Rows 0 to 500 changed with 40 to 59 in view gives 40 to 59; a change wholly out of view
    // leaves first above last, and nothing is sent.
    const int first = std::max(topLeft.row(), firstInView);
    const int last = std::min(bottomRight.row(), lastInView);
    for (int row = first; row <= last; ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            if (QAccessibleInterface *cell = cells->cellAt(row, column)) {
                QAccessibleEvent named(cell, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&named);
            }
        }
    }
}
