// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// How the sales grid draws a cell: a cell too narrow for its text shows it cut short, and the
// whole text is its tool tip, wrapped to the screen.
class GridCellDelegate : public QStyledItemDelegate {
    Q_DISABLE_COPY_MOVE(GridCellDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

// A cell of the fixed brand column, painted like the header row.
class FixedCellDelegate final : public GridCellDelegate {
    Q_DISABLE_COPY_MOVE(FixedCellDelegate)

public:
    using GridCellDelegate::GridCellDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
