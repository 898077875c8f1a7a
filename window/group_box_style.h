// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The platform's style, but group boxes drawn as on the desktop the window was designed for: an
// etched frame whose top line runs through the middle of the caption, the caption on it in the
// box's own font. The frame keeps above every child placed at or below the caption's height,
// and drawing it needs no picture of a frame.
class GroupBoxStyle final : public QProxyStyle {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GroupBoxStyle)

public:
    // Over a new instance of the application's style.
    GroupBoxStyle();

    // The one instance, owned by the application.
    static GroupBoxStyle *instance();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
};
