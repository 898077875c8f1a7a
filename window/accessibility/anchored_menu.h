// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

// A context menu that assistive technology finds inside the widget it belongs to (its parent),
// where Qt puts every popup menu at the top of the application, beside the window. A screen
// reader then takes the menu for part of the window: closed, with or without a command, it says
// only where the focus is back in the widget, not the window and the widget anew.
class AnchoredMenu final : public QMenu {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnchoredMenu)

public:
    explicit AnchoredMenu(QWidget *owner);
};
