// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

// While it lives, nothing that happens is told to assistive technology: for what Qt does on the
// way to something else, which a screen reader would announce as news (a field's selection
// dropped as the focus leaves it, its text set anew to the same text). Keep it to a few calls.
class QuietAccessibility final {
    Q_DISABLE_COPY_MOVE(QuietAccessibility)

public:
    QuietAccessibility();
    ~QuietAccessibility();

private:
    QAccessible::UpdateHandler m_previous;
};
