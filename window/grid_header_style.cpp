// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_header_style.h"

#include <QPainter>
#include <QStyleOption>

// Paints header sections flat, lined on the right and bottom only, so that neighbours don't double
// a line; labels fall through to QProxyStyle.
void GridHeaderStyle::drawControl(ControlElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const {
    switch (element) {
    case CE_HeaderSection: {
        const QRect cell = option->rect;
        painter->fillRect(cell, option->palette.button());
        // The style hint carries the colour's ARGB bits in an int.
        painter->setPen(
            QColor::fromRgba(static_cast<QRgb>(styleHint(SH_Table_GridLineColor, option, widget))));
        // QRect's right edge lies inside it: a cell 10 wide from x = 0 has its line at 9.
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        return;
    }
    case CE_HeaderEmptyArea:
        painter->fillRect(option->rect, option->palette.base());
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}
