// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_header_style.h"

#include <QPainter>
#include <QStyleOption>

void GridHeaderStyle::drawControl(ControlElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const {
    switch (element) {
    case CE_HeaderSection: {
        const QRect cell = option->rect;
        painter->fillRect(cell, option->palette.button());
        painter->setPen(
            QColor::fromRgba(static_cast<QRgb>(styleHint(SH_Table_GridLineColor, option, widget))));
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        return;
    }
    case CE_HeaderEmptyArea:
        painter->fillRect(option->rect, option->palette.base());
        return;
    case CE_HeaderLabel:
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            // Cut short as a cell's text is, with an ellipsis rather than mid-letter.
            QStyleOptionHeader label = *header;
            label.text =
                header->fontMetrics.elidedText(header->text, Qt::ElideRight, header->rect.width());
            QProxyStyle::drawControl(element, &label, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

QSize GridHeaderStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                        const QSize &size, const QWidget *widget) const {
    // QHeaderView measures its sections in a bold face of its font, which the header row never
    // draws: its height is fixed, and its texts are drawn in the grid's own face. Measured in
    // that face, the sections need no face of their own, which would be loaded at start-up for
    // this measure alone.
    if (type == CT_HeaderSection && widget) {
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeaderV2 *>(option)) {
            QStyleOptionHeaderV2 drawn(*header);
            drawn.fontMetrics = widget->fontMetrics();
            return QProxyStyle::sizeFromContents(type, &drawn, size, widget);
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}
