// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;

// Tells assistive technology that the focus is on the view's current item, once the view has
// taken the focus. Qt announces an item as focused only when the current item changes while the
// view has the focus; a view that is entered, or a list that opens, on an item it already had
// is announced by itself, and a screen reader says which item the arrow keys go on from only
// after the first of them. Does nothing when the view has no focus or no current item by then.
void reportFocusOnCurrentItem(QAbstractItemView *view);
