// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sales_list.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <vector>

class AnchoredMenu;
class QAction;
class SalesGrid;

// The commands of the sales list in its grid: cut, copy, paste, remove and select all. Their
// keys work while the grid has the focus, and its context menu lists them with their keys, the
// window's own undo and redo above them, in the order of a text field's menu. Each is enabled
// when it can act, as the selection, the current cell, the list and the clipboard change: the
// commands act on the selected cells, or with none selected on the current cell.
//
// Copying and selecting the grid the commands do themselves; what changes the list they ask
// of whoever keeps the list's history (the list editor), which carries it out.
class ListCommands final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListCommands)

public:
    ListCommands(SalesGrid *grid, sales::SalesList *list);

    // Puts the window's own commands (undo and redo) at the top of the grid's context menu,
    // above the grid's own.
    void addWindowCommands(const QList<QAction *> &commands);

signals:
    // What the user asked of the list: the entries in the rows of the selected cells to go (as
    // the list finds them: entryRunsIn()); for a cut, those entries are on the clipboard already.
    void removeRequested(const std::vector<sales::SalesList::RowSpan> &runs);
    void cutRequested(const std::vector<sales::SalesList::RowSpan> &runs);
    // The clipboard's text to be added to the list.
    void pasteRequested();
    // What the commands did by themselves: copied the selected cells, `rows` rows of them below
    // any header row; selected every cell. And what the user did with Shift in the grid: made
    // the selection `rows` rows, and let go.
    void cellsCopied(qsizetype rows);
    void allCellsSelected();
    void rowsSelected(qsizetype rows);

private:
    void copy();
    void cut();
    void remove();
    // Each command enabled when it can act on the selection and the list.
    void updateActions();
    void followClipboard();
    // Opens the context menu at the point, on the screen; opened by a key, it starts on its
    // first item that can act, which a screen reader then says.
    void openMenu(QPoint at, bool byKey);

    SalesGrid *m_grid;
    QPointer<sales::SalesList> m_list; // gone before the grid when the window closes
    QAction *m_cut;
    QAction *m_copy;
    QAction *m_paste;
    QAction *m_remove;
    QAction *m_selectAll;
    AnchoredMenu *m_menu = nullptr;
};
