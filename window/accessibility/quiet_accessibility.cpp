// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiet_accessibility.h"

// Swaps in an empty handler and keeps the one it replaces for the destructor, so nested instances
// must end in reverse order.
QuietAccessibility::QuietAccessibility()
    : m_previous(QAccessible::installUpdateHandler([](QAccessibleEvent *) {})) {}

QuietAccessibility::~QuietAccessibility() {
    QAccessible::installUpdateHandler(m_previous);
}
