// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

#include <memory>

class CopiedCells;
namespace sales {
class SalesList;
}

// The grid that shows the sales list: the header row and the brand column are fixed cells,
// drawn flat in the button face colour with lines between the cells. Fixed cells never take
// the current cell or the selection; the other cells can be selected, singly or as a range,
// but not edited, and copied to the clipboard as a spreadsheet takes them. Column widths and
// row heights are the designed ones, whatever the list does, and the grid scrolls by whole rows.
//
// To assistive technology a cell reads as the list answers for it (an empty one "kosong"), and
// entering the grid lands on its current cell, which a screen reader announces with its
// headers; the grid keeps its current cell while it has no focus, but shows it only while it has.
class SalesGrid final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesGrid)

public:
    static constexpr int kHeaderRowHeight = 24;
    static constexpr int kFixedColumn = 0;

    SalesGrid(sales::SalesList *list, QWidget *parent);

    // Scrolls the rows the list grew by last into view, from the first of them, and does
    // nothing when it has not grown since the last call. The window calls this once for each
    // step the user takes. The grid does not scroll as each row comes: after rows came, Qt's
    // header places the next row it is asked for by a pass over every row, so a million rows
    // written one by one would scroll in minutes.
    void showNewRows();

    // Puts the window's own commands (undo and redo) at the top of the grid's context menu,
    // above copying and selecting cells.
    void addWindowCommands(const QList<QAction *> &commands);

    // The selected cells as the clipboard takes them, in grid order, or null with none
    // selected. With the whole list selected, the header row comes first and the brand column
    // with its cells.
    std::unique_ptr<CopiedCells> selectedCells() const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void copySelection();
    bool wholeListSelected() const;
    int lastRowHoldingAnything() const; // -1 when the list holds nothing
    void applyDesignedSizes();
    void sizeRows(int first, int last);
    void showWholeTopRow();

    QAction *m_copy;
    QAction *m_selectAll;
    bool m_pressOnFixedCell = false; // the mouse button went down on the fixed column
    QPersistentModelIndex m_currentWhileUnfocused;
    int m_firstNewRow = -1; // of the rows the list grew by last; -1 once shown or gone
};
