// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_cell_delegate.h"

#include "whole_text_tip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

// Decides whether a cell needs a tip with its whole text, and colours the fixed cells. helpEvent()
// fills in the option through initStyleOption(), and isCutShort() measures it against the style's
// text area. FixedCellDelegate changes initStyleOption() alone, so its tips follow the same path.
bool isCutShort(const QStyleOptionViewItem &cell, const QWidget *view) {
    const QStyle *style = view->style();
    // The margin the style leaves on each side of a cell's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    // With a margin of 3, an area 80 wide leaves 74, so a text 75 wide counts as cut short.
    return cell.fontMetrics.horizontalAdvance(cell.text) > text.width() - 2 * margin;
}

} // namespace

bool GridCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index) {
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (isCutShort(cell, view))
        showWholeTextTip(event->globalPos(), cell.text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}

void FixedCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const {
    // The base goes first, as it may set both brushes from the model's roles.
    GridCellDelegate::initStyleOption(option, index);
    option->backgroundBrush = option->palette.button();
    option->palette.setBrush(QPalette::Text, option->palette.buttonText());
}
