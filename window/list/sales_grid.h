// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sales_list.h"

#include <QItemSelection>
#include <QPointer>
#include <QTableView>

#include <memory>
#include <vector>

class CopiedCells;
class QMenu;

// The grid that shows the sales list: the header row and the brand column are fixed cells,
// drawn flat in the button face colour with lines between the cells. Fixed cells never take
// the current cell or the selection; the other cells can be selected, singly or as a range,
// but not edited, and copied to the clipboard as a spreadsheet takes them. Column widths and
// row heights are the designed ones, whatever the list does, and the grid scrolls by whole rows.
//
// The grid's commands (cut, copy, paste, remove, select all) work by their keys while it has
// the focus and from its context menu, which the right button, the menu key and Shift+F10
// open. Copying and selecting the grid does itself; what changes the list it asks of the
// window, which keeps the list's history.
//
// To assistive technology a cell reads as the list answers for it (an empty one "kosong"), and
// entering the grid lands on its current cell, which a screen reader announces with its
// headers; the grid keeps its current cell while it has no focus, but shows it only while it has.
class SalesGrid final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesGrid)

public:
    static constexpr int kHeaderRowHeight = 24;
    // The brand column: a fixed column, as the header row is a fixed row.
    static constexpr int kFixedColumn = sales::columnNumber(sales::Column::Brand);

    SalesGrid(sales::SalesList *list, QWidget *parent);

    // Scrolls the rows entries were last written to or put back in into view, as many as fit
    // from the first of them, and does nothing when none were since the last call. The window
    // calls this once for each step the user takes. The grid does not scroll as each row
    // comes: after rows came, Qt's header places the next row it is asked for by a pass over
    // every row, so a million rows written one by one would scroll in minutes.
    void showNewRows();

    // Puts the window's own commands (undo and redo) at the top of the grid's context menu,
    // above the grid's own.
    void addWindowCommands(const QList<QAction *> &commands);

    // The selected cells as the clipboard takes them, in grid order, or null with none
    // selected. With the whole list selected, the header row comes first and the brand column
    // with its cells.
    std::unique_ptr<CopiedCells> selectedCells() const;

    // Selects every cell that takes the selection: the cells beside the fixed column.
    void selectAll() override;

signals:
    // What the user asked of the list, for the window to carry out: the entries in the rows of
    // the selected cells to go (as the list finds them: entryRunsIn()); for a cut, the cells
    // are on the clipboard already.
    void removeRequested(const std::vector<sales::SalesList::RowSpan> &runs);
    void cutRequested(const std::vector<sales::SalesList::RowSpan> &runs);
    // The clipboard's text to be added to the list.
    void pasteRequested();
    // What the grid did by itself: copied the selected cells, `rows` rows of them below any
    // header row; selected every cell.
    void cellsCopied(qsizetype rows);
    void allCellsSelected();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void copySelection();
    void cutSelection();
    void removeSelection();
    // The selection's ranges, each cut to the cells beside the fixed column, which are the ones
    // selected; ranges of the fixed column alone left out.
    QItemSelection selectedCellRanges() const;
    // The entry runs in the rows that hold a selected cell.
    std::vector<sales::SalesList::RowSpan> selectedEntryRuns() const;
    std::vector<sales::SalesList::RowSpan> entryRunsIn(const QItemSelection &cells) const;
    QModelIndex currentOrRemembered() const;
    // Where the entries were removed from, the current cell stays, on the row that came up.
    void stayAfterRemoval(const QModelIndex &current, int firstRow);
    void followSelectionAndList();
    void followClipboard();
    // Opens the context menu at the point, on the screen; opened by a key, it starts on its
    // first item that can act, which a screen reader then says.
    void openContextMenu(QPoint at, bool byKey);
    // Below the current cell, or at the top of the grid when it has none in view.
    QPoint contextMenuPointForKey() const;
    bool wholeListSelected(const QItemSelection &cells) const;
    void applyDesignedSizes();
    void sizeRows(int first, int last);
    void showWholeTopRow();

    QPointer<sales::SalesList> m_list; // gone before the grid when the window closes
    QAction *m_cut;
    QAction *m_copy;
    QAction *m_paste;
    QAction *m_remove;
    QAction *m_selectAll;
    QMenu *m_menu = nullptr;
    bool m_pressOnFixedCell = false; // the mouse button went down on the fixed column
    QPersistentModelIndex m_currentWhileUnfocused;
    // The rows entries were last written to, until they are shown; -1 when there are none.
    int m_firstNewRow = -1;
    int m_lastNewRow = -1;
};
