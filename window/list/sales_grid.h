// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sales_list.h"

#include <QItemSelection>
#include <QPointer>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

class CopiedCells;
namespace sales {
struct CellBlock;
}

// The grid that shows the sales list: the header row and the brand column are fixed cells,
// drawn flat in the button face colour with lines between the cells. Fixed cells never take
// the current cell or the selection; the other cells can be selected, singly or as a range,
// but not edited, and copied to the clipboard as a spreadsheet takes them. Column widths and
// row heights are the designed ones, whatever the list does, and the grid scrolls by whole rows.
//
// As in a spreadsheet, the brand column is the rows' header: a click on a brand selects the
// row's cells beside it, and Shift with a click or with Up and Down goes on selecting whole rows
// from there. The commands act on the selected cells, or where none is selected on the current
// cell. The entries a paste or an undone removal put in are selected once the step is done, the
// current cell on the first of them.
//
// Its context menu is asked for by the right button, the menu key and Shift+F10; the list's
// commands (ListCommands) show it and carry out what it offers, on the cells the grid says
// are selected.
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
    // from the first of them, and does nothing when none were since the last call; entries
    // pasted or put back are selected as well. The window calls this once for each step the
    // user takes. The grid does not scroll as each row comes: after rows came, Qt's header
    // places the next row it is asked for by a pass over every row, so a million rows written
    // one by one would scroll in minutes.
    void showNewRows();

    // The commands act on the selected cells, or where none is selected on the cell the keys
    // are on (cursorCell()): these are "the selected cells" below.
    //
    // The selected cells as the clipboard takes them, in grid order, or null with none
    // selected. A row selected beside its brand comes whole, brand first; with every entry
    // selected, the header row comes first.
    std::unique_ptr<CopiedCells> selectedCells() const;
    // The entries of the runs, whole and brand first, as the clipboard takes them: what a cut
    // of them copies. Every entry comes with the header row first, as the whole list's copy.
    std::unique_ptr<CopiedCells>
    entriesOf(const std::vector<sales::SalesList::RowSpan> &runs) const;
    // Whether any cell is selected.
    bool hasSelectedCells() const;
    // The entry runs in the rows that hold a selected cell.
    std::vector<sales::SalesList::RowSpan> selectedEntryRuns() const;

    // Selects every cell of the entries beside the fixed column; the empty rows after them are
    // no entries and stay unselected.
    void selectAll() override;

    // The cell the keys are on: the current cell, or while the grid has no focus (a command of
    // its menu runs while the menu has it) the one it keeps for when the focus comes back.
    QModelIndex cursorCell() const;
    // After entries were removed from `firstRow` on, the cursor stays where they were, on the
    // row that came up, in the column of `cursorBefore`, that cell alone selected.
    void stayAfterRemoval(const QModelIndex &cursorBefore, int firstRow);

signals:
    // The context menu was asked for, to come at the point on the screen; by a key, at the
    // cell the keys are on.
    void menuRequested(QPoint at, bool byKey);
    // Left was pressed against the fixed column, which takes no cursor: the row's brand, as a
    // screen reader reads it ("kosong" for none), for it to say what is to the left.
    void fixedColumnReached(const QString &brand);
    // The user made the selection larger or smaller, with Shift and a key or a click, and has
    // let go: the Shift key, or the mouse button. It spans `rows` rows.
    void selectionSettled(qsizetype rows);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    // The selection's ranges, each cut to the cells beside the fixed column, which are the ones
    // selected; ranges of the fixed column alone left out.
    QItemSelection selectedCellRanges() const;
    // The ranges the commands act on: the selected cells, or the current one.
    QItemSelection actedOnRanges() const;
    std::unique_ptr<CopiedCells> copiedCells(const std::vector<sales::CellBlock> &blocks) const;
    // Selects the cells beside the fixed column of the rows from `anchor` to `row`, and makes
    // the cell of `row` in `column` the current one; further rows are selected from `anchor`.
    void selectRows(int anchor, int row, int column);
    // Where a key the grid moves by takes the current cell, when it is one.
    std::optional<QModelIndex> cellMovedTo(const QKeyEvent *event);
    // The cursor on `cell`, the only cell selected, or the entries of the rows selected.
    void placeCursor(const QModelIndex &cell, const QItemSelection &selected);
    // Tells that the selection settled, if a Shift key or click changed it since last told.
    void tellSettledSelection();
    // After Qt's own handling of a key or a click: any move of the selection or the cursor goes
    // back to cells, and a selection changed with Shift is to be told once it settles.
    void noteQtsMove(const QItemSelection &before, const QModelIndex &current, bool shift);
    // Below the current cell, or at the top of the grid when it has none in view.
    QPoint contextMenuPointForKey() const;
    void applyDesignedSizes();
    void sizeRows(int first, int last);
    void showWholeTopRow();

    QPointer<sales::SalesList> m_list; // gone before the grid when the window closes
    bool m_pressOnFixedCell = false;   // the mouse button went down on the fixed column
    // The row whole rows are selected from, since a brand was clicked; -1 while cells are.
    int m_rowAnchor = -1;
    bool m_selectionToTell = false; // a Shift key or click changed it, not yet told
    QPersistentModelIndex m_currentWhileUnfocused;
    // The rows entries were last written to, until they are shown; -1 when there are none.
    int m_firstNewRow = -1;
    int m_lastNewRow = -1;
    // The entries pasted or put back, to be selected once their step is done.
    QItemSelection m_putIn;
};
