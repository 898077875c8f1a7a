// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QModelIndex;
class QTableView;

// Tells assistive technology the new names of the view's cells from topLeft to bottomRight, as
// far as they are in view. Qt tells it that a range of cells changed, not what they are called
// now, and a screen reader keeps the names it has read: Orca 48 would read a row written where
// an empty row stood as that empty row. Does nothing while no assistive technology listens.
void reportCellNamesChanged(QTableView *view, const QModelIndex &topLeft,
                            const QModelIndex &bottomRight);
