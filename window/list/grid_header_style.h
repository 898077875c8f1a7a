// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// Draws the sales grid's header row as fixed cells, like the brand column: flat in the button
// face colour with the grid's lines between the cells, and no header at all right of the last
// column, where the grid's empty background shows.
class GridHeaderStyle final : public QProxyStyle {
    Q_DISABLE_COPY_MOVE(GridHeaderStyle)

public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
};
