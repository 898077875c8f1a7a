// SPDX-License-Identifier: GPL-3.0-or-later
#include "current_item_focus.h"

#include <QAbstractItemView>
#include <QAccessible>

void reportFocusOnCurrentItem(QAbstractItemView *view) {
    // Qt sends its own focus event for the view after the view's focus-in handling: this one
    // goes after it, from the event loop. A view deleted by then takes the call with it.
    QMetaObject::invokeMethod(
        view,
        [view] {
            if (!view->hasFocus() || !QAccessible::isActive())
                return;
            const QModelIndex current = view->currentIndex();
            QAccessibleInterface *viewInterface = QAccessible::queryAccessibleInterface(view);
            if (!current.isValid() || !viewInterface || !viewInterface->tableInterface())
                return;
            QAccessibleInterface *item =
                viewInterface->tableInterface()->cellAt(current.row(), current.column());
            if (!item)
                return;
            QAccessibleEvent focus(item, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}
