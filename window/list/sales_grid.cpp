// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_grid.h"

#include "cell_names.h"
#include "copied_block.h"
#include "copied_cells.h"
#include "current_item_focus.h"
#include "grid_cell_delegate.h"
#include "grid_header.h"
#include "sales_list.h"
#include "tab_separated.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

constexpr std::array<int, sales::SalesList::kDesignedColumns> kColumnWidths = {64, 102, 66, 64, 64};
// Heights of grid rows 1 to 4; rows the list grows by get the default height.
constexpr std::array<int, sales::SalesList::kDesignedDataRows> kDataRowHeights = {24, 24, 23, 24};
constexpr int kDefaultRowHeight = 24;

} // namespace

SalesGrid::SalesGrid(sales::SalesList *list, QWidget *parent)
    : QTableView(parent)
    , m_list(list) {
    setItemDelegate(new GridCellDelegate(this));
    setItemDelegateForColumn(kFixedColumn, new FixedCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab leaves the grid for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *header = new GridHeader(this);
    setHorizontalHeader(header);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(0);
    header->setFixedHeight(kHeaderRowHeight);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(kDefaultRowHeight);
    // The list comes once the headers are as designed, so that they measure it in their own
    // style from the first.
    setModel(list);
    // The header shows no selection, and is given none to look at: with the grid's, Qt's header
    // asks whether each column it draws is selected, which Qt works out by a pass over every
    // row, all of a long list after Ctrl+A, each time the header is drawn.
    header->setSelectionModel(new QItemSelectionModel(list, header));

    connect(list, &QAbstractItemModel::modelReset, this, [this] {
        m_firstNewRow = m_lastNewRow = -1;
        m_putIn.clear();
        m_rowAnchor = -1;
        applyDesignedSizes();
    });
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { sizeRows(first, last); });
    connect(list, &sales::SalesList::entriesWritten, this, [this](int first, int last) {
        m_firstNewRow = first;
        m_lastNewRow = last;
    });
    connect(list, &sales::SalesList::entriesPutIn, this, [this](int first, int last) {
        m_putIn.append(QItemSelectionRange(model()->index(first, kFixedColumn + 1),
                                           model()->index(last, model()->columnCount() - 1)));
    });
    connect(list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first) {
        if (m_lastNewRow >= first)
            m_firstNewRow = m_lastNewRow = -1;
        m_putIn.clear();
        m_rowAnchor = -1;
    });
    // An entry written into an empty designed row, or taken out of one, renames its cells.
    connect(list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                reportCellNamesChanged(this, topLeft, bottomRight);
            });
    applyDesignedSizes();
}

void SalesGrid::showNewRows() {
    const int first = std::exchange(m_firstNewRow, -1);
    const int last = std::exchange(m_lastNewRow, -1);
    const QItemSelection putIn = std::exchange(m_putIn, {});
    // The window's history is told of its last step as it goes, after the list.
    if (first < 0 || !model() || last >= model()->rowCount())
        return;
    // A row just added is not yet in the scroll range, which the view updates lazily.
    updateGeometries();
    // The last of them, then the first: rows that come in together are shown from where they
    // begin, as many as fit, and the user reads on down.
    if (last > first)
        scrollTo(model()->index(last, 0));
    scrollTo(model()->index(first, 0));
    // Pasted or put back, the entries are what the user goes on with: Delete takes them out
    // again, Shift and Down selects more rows from the first.
    if (!putIn.isEmpty()) {
        const QModelIndex cursor = cursorCell();
        const int column = cursor.isValid() ? cursor.column() : kFixedColumn + 1;
        placeCursor(model()->index(putIn.front().top(), column), putIn);
        m_rowAnchor = putIn.front().top();
    }
}

namespace {

std::unique_ptr<CopiedCells> onClipboard(QString text, qsizetype rows, bool headerRow,
                                         int firstColumn) {
    return std::make_unique<CopiedCells>(
        std::move(text), rows,
        sales::HtmlTableLayout{.headerRow = headerRow,
                               .quantityColumn =
                                   sales::columnNumber(sales::Column::Quantity) - firstColumn});
}

} // namespace

std::unique_ptr<CopiedCells>
SalesGrid::copiedCells(const std::vector<sales::CellBlock> &blocks) const {
    if (!m_list)
        return nullptr;
    const std::optional<sales::CopiedBlock> copied = sales::copiedBlock(
        blocks, m_list->columnCount(), static_cast<int>(m_list->entryCount()), kFixedColumn);
    if (!copied)
        return nullptr;
    return onClipboard(sales::tabSeparatedCells(*m_list, *copied), copied->rowCount(),
                       copied->headerRow, copied->block.left);
}

std::unique_ptr<CopiedCells> SalesGrid::selectedCells() const {
    // The ranges of the selection, never a list of its cells: Ctrl+A selects every cell of a
    // long list in one range.
    std::vector<sales::CellBlock> selected;
    for (const QItemSelectionRange &range : actedOnRanges())
        selected.push_back({range.top(), range.bottom(), range.left(), range.right()});
    return copiedCells(selected);
}

std::unique_ptr<CopiedCells>
SalesGrid::entriesOf(const std::vector<sales::SalesList::RowSpan> &runs) const {
    if (!m_list || runs.empty())
        return nullptr;
    // Each run whole, one after another, with no empty line for the rows between them.
    QString text;
    qsizetype rows = 0;
    bool headerRow = false;
    for (const sales::SalesList::RowSpan &run : runs) {
        const sales::CellBlock whole{run.first, run.last, kFixedColumn + 1,
                                     m_list->columnCount() - 1};
        const std::optional<sales::CopiedBlock> copied =
            sales::copiedBlock({&whole, 1}, m_list->columnCount(),
                               static_cast<int>(m_list->entryCount()), kFixedColumn);
        if (!copied)
            continue;
        text += sales::tabSeparatedCells(*m_list, *copied);
        rows += copied->rowCount();
        headerRow = headerRow || copied->headerRow;
    }
    return onClipboard(std::move(text), rows, headerRow, 0);
}

bool SalesGrid::hasSelectedCells() const {
    // From the ranges: QItemSelectionModel::hasSelection() would look at every cell of the
    // fixed column in a range over it, all of a long list after Ctrl+A, for one it can select.
    return !actedOnRanges().isEmpty();
}

void SalesGrid::selectAll() {
    // One range beside the fixed column. A range over it as well, as QTableView selects all,
    // would have Qt's selection model look at each of its cells, every row of a long list, for
    // one that can be selected, each time the header is drawn.
    const QAbstractItemModel *list = model();
    const int entries = m_list ? static_cast<int>(m_list->entryCount()) : 0;
    m_rowAnchor = -1;
    if (!list || entries == 0 || list->columnCount() <= kFixedColumn + 1) {
        clearSelection();
        return;
    }
    selectionModel()->select(QItemSelection(list->index(0, kFixedColumn + 1),
                                            list->index(entries - 1, list->columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

QItemSelection SalesGrid::actedOnRanges() const {
    QItemSelection cells = selectedCellRanges();
    if (cells.isEmpty()) {
        const QModelIndex cursor = cursorCell();
        if (cursor.isValid() && (cursor.flags() & Qt::ItemIsSelectable))
            cells.append(QItemSelectionRange(cursor));
    }
    return cells;
}

QItemSelection SalesGrid::selectedCellRanges() const {
    // The fixed column takes no selection: a range over it selects the cells beside it alone.
    QItemSelection cells;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (!range.isValid() || range.right() <= kFixedColumn)
            continue;
        if (range.left() > kFixedColumn) {
            cells.append(range);
            continue;
        }
        const QAbstractItemModel *list = range.model();
        cells.append(QItemSelectionRange(list->index(range.top(), kFixedColumn + 1),
                                         list->index(range.bottom(), range.right())));
    }
    return cells;
}

QModelIndex SalesGrid::cursorCell() const {
    return currentIndex().isValid() ? currentIndex() : QModelIndex(m_currentWhileUnfocused);
}

std::vector<sales::SalesList::RowSpan> SalesGrid::selectedEntryRuns() const {
    if (!m_list)
        return {};
    std::vector<sales::SalesList::RowSpan> rows;
    for (const QItemSelectionRange &range : actedOnRanges())
        rows.push_back({range.top(), range.bottom()});
    return m_list->entryRunsIn(std::move(rows));
}

void SalesGrid::stayAfterRemoval(const QModelIndex &cursorBefore, int firstRow) {
    // As a spreadsheet does when rows are deleted: the cursor stays where they were, on the
    // row that came up, selected, so that the next key goes on from there.
    const int column = cursorBefore.isValid() ? cursorBefore.column() : kFixedColumn + 1;
    const QModelIndex stay = model()->index(std::min(firstRow, model()->rowCount() - 1), column);
    if (stay.isValid())
        placeCursor(stay, QItemSelection(stay, stay));
}

void SalesGrid::placeCursor(const QModelIndex &cell, const QItemSelection &selected) {
    m_rowAnchor = -1;
    if (hasFocus())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    else
        m_currentWhileUnfocused = cell;
    selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
}

void SalesGrid::selectRows(int anchor, int row, int column) {
    const QAbstractItemModel *list = model();
    const int first = kFixedColumn + 1;
    const int last = list->columnCount() - 1;
    if (last < first || row < 0 || row >= list->rowCount())
        return;
    m_rowAnchor = anchor;
    selectionModel()->setCurrentIndex(list->index(row, std::clamp(column, first, last)),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(list->index(std::min(anchor, row), first),
                                            list->index(std::max(anchor, row), last)),
                             QItemSelectionModel::ClearAndSelect);
}

void SalesGrid::tellSettledSelection() {
    if (!std::exchange(m_selectionToTell, false))
        return;
    // The rows the selection spans, each counted once however many ranges hold it.
    std::vector<sales::SalesList::RowSpan> spans;
    for (const QItemSelectionRange &range : selectedCellRanges())
        spans.push_back({range.top(), range.bottom()});
    const std::size_t rows = sales::SalesList::entriesIn(
        sales::SalesList::joinedSpans(std::move(spans), model()->rowCount() - 1));
    emit selectionSettled(static_cast<qsizetype>(rows));
}

void SalesGrid::contextMenuEvent(QContextMenuEvent *event) {
    // The menu key reports where the pointer is, which may be anywhere: the menu comes at the
    // cell the keys are on.
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    emit menuRequested(byKey ? contextMenuPointForKey() : event->globalPos(), byKey);
    event->accept();
}

void SalesGrid::keyPressEvent(QKeyEvent *event) {
    // The other key that opens a context menu, which Qt leaves to each widget.
    if (event->keyCombination() == QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)) {
        emit menuRequested(contextMenuPointForKey(), true);
        event->accept();
        return;
    }
    // The list's own copy has the key whenever it can copy; QAbstractItemView's, which would
    // put the current cell's bare text on the clipboard, never runs: with nothing to copy the
    // clipboard stays as it was.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const QItemSelection before = selectionModel()->selection();
    if (m_rowAnchor >= 0 && shift) {
        // Whole rows are selected from the brand clicked: Shift goes on by rows.
        if (const std::optional<QModelIndex> moved = cellMovedTo(event)) {
            if (moved->isValid())
                selectRows(m_rowAnchor, moved->row(), moved->column());
            m_selectionToTell = m_selectionToTell || selectionModel()->selection() != before;
            event->accept();
            return;
        }
    }
    const QModelIndex current = currentIndex();
    if (event->key() == Qt::Key_Left && current.isValid() && current.column() == kFixedColumn + 1 &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        emit fixedColumnReached(
            current.siblingAtColumn(kFixedColumn).data(Qt::AccessibleTextRole).toString());
    }
    QTableView::keyPressEvent(event);
    const bool changed = selectionModel()->selection() != before;
    if (changed || currentIndex() != current)
        m_rowAnchor = -1;
    m_selectionToTell = m_selectionToTell || (shift && changed);
}

void SalesGrid::keyReleaseEvent(QKeyEvent *event) {
    QTableView::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Shift)
        tellSettledSelection();
}

std::optional<QModelIndex> SalesGrid::cellMovedTo(const QKeyEvent *event) {
    // The keys QAbstractItemView moves the current cell by.
    CursorAction action{};
    switch (event->key()) {
    case Qt::Key_Up:
        action = MoveUp;
        break;
    case Qt::Key_Down:
        action = MoveDown;
        break;
    case Qt::Key_Left:
        action = MoveLeft;
        break;
    case Qt::Key_Right:
        action = MoveRight;
        break;
    case Qt::Key_Home:
        action = MoveHome;
        break;
    case Qt::Key_End:
        action = MoveEnd;
        break;
    case Qt::Key_PageUp:
        action = MovePageUp;
        break;
    case Qt::Key_PageDown:
        action = MovePageDown;
        break;
    default:
        return std::nullopt;
    }
    return moveCursor(action, event->modifiers());
}

QPoint SalesGrid::contextMenuPointForKey() const {
    const QRect cell = visualRect(currentIndex()) & viewport()->rect();
    const QPoint at = cell.isEmpty() ? viewport()->rect().topLeft() : cell.bottomLeft();
    return viewport()->mapToGlobal(at);
}

QModelIndex SalesGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The fixed column takes no cursor: moving into it stays in the first column beside it,
    // and coming into the grid lands there too.
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (next.isValid() && next.column() == kFixedColumn && model()->columnCount() > 1)
        return next.siblingAtColumn(kFixedColumn + 1);
    return next;
}

void SalesGrid::focusInEvent(QFocusEvent *event) {
    // Back to the cell the grid was left on; the first time, QTableView takes the first cell
    // beside the fixed column. Come by Tab, the keys go on from that cell, which is scrolled
    // into view. Come any other way, the list stays where the user scrolled it: a click is
    // placed by what is under the pointer once the focus is in, and the window or a menu
    // coming back finds the list as it left it.
    if (m_currentWhileUnfocused.isValid()) {
        const bool byTab =
            event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        const bool scrolls = hasAutoScroll();
        setAutoScroll(scrolls && byTab);
        selectionModel()->setCurrentIndex(m_currentWhileUnfocused, QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
    m_currentWhileUnfocused = QPersistentModelIndex();
    QTableView::focusInEvent(event);
    reportFocusOnCurrentItem(this);
}

void SalesGrid::focusOutEvent(QFocusEvent *event) {
    QTableView::focusOutEvent(event);
    // A selection left with the focus is not told: the user is on to something else.
    m_selectionToTell = false;
    // Assistive technology takes a grid's current cell for focused, focus or not: without the
    // focus the grid has none, and keeps the cell for when it comes back. The focus can leave
    // twice before it comes back, as when a key in the context menu gives the menu the focus:
    // the cell kept is the one the grid had.
    if (currentIndex().isValid())
        m_currentWhileUnfocused = currentIndex();
    selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
}

void SalesGrid::mousePressEvent(QMouseEvent *event) {
    // A click on a brand, the row's header, selects the row's cells beside it, the current cell
    // the first of them; with Shift, the rows from the one whole rows are selected from, or from
    // the current cell's, to this one, the current cell going along its column. Once whole rows
    // are selected, Shift and a click on any cell goes on selecting rows. The grid takes the
    // focus, as from any click; the fixed cell itself takes neither the cursor nor the selection.
    const QModelIndex pressed = indexAt(event->position().toPoint());
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool left = event->button() == Qt::LeftButton;
    const QItemSelection before = selectionModel()->selection();
    m_pressOnFixedCell = pressed.isValid() && pressed.column() == kFixedColumn;
    if (pressed.isValid() && left && (m_pressOnFixedCell || (shift && m_rowAnchor >= 0))) {
        m_pressOnFixedCell = true; // a drag from here goes on by rows
        const QModelIndex cursor = currentIndex();
        if (!shift) {
            selectRows(pressed.row(), pressed.row(), kFixedColumn + 1);
        } else {
            const int anchor = m_rowAnchor >= 0   ? m_rowAnchor
                               : cursor.isValid() ? cursor.row()
                                                  : pressed.row();
            const int column = pressed.column() != kFixedColumn ? pressed.column()
                               : cursor.isValid()               ? cursor.column()
                                                                : kFixedColumn + 1;
            selectRows(anchor, pressed.row(), column);
        }
        m_selectionToTell = m_selectionToTell || (shift && selectionModel()->selection() != before);
        event->accept();
        return;
    }
    if (m_pressOnFixedCell) {
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    QTableView::mousePressEvent(event);
    const bool changed = selectionModel()->selection() != before;
    if (changed || currentIndex() != current)
        m_rowAnchor = -1;
    m_selectionToTell = m_selectionToTell || (shift && changed);
}

void SalesGrid::mouseMoveEvent(QMouseEvent *event) {
    if (m_pressOnFixedCell) {
        // A drag from a brand selects the rows it goes over.
        const int row = rowAt(event->position().toPoint().y());
        if (m_rowAnchor >= 0 && row >= 0 && event->buttons().testFlag(Qt::LeftButton))
            selectRows(m_rowAnchor, row, currentIndex().column());
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void SalesGrid::mouseReleaseEvent(QMouseEvent *event) {
    if (std::exchange(m_pressOnFixedCell, false))
        event->accept();
    else
        QTableView::mouseReleaseEvent(event);
    tellSettledSelection();
}

void SalesGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0)
        showWholeTopRow();
}

void SalesGrid::updateGeometries() {
    QTableView::updateGeometries();
    showWholeTopRow();
}

void SalesGrid::showWholeTopRow() {
    // At the end of its range QTableView lines the last row up with the bottom edge, which
    // leaves part of a row under the header. The grid shows whole rows from the top, as it
    // does everywhere else in the range; the last row still fits in below them.
    const QScrollBar *bar = verticalScrollBar();
    if (bar->maximum() == 0 || bar->value() != bar->maximum())
        return;
    const int top = verticalHeader()->sectionPosition(bar->value());
    if (verticalHeader()->offset() == top)
        return;
    verticalHeader()->setOffset(top);
    viewport()->update();
}

void SalesGrid::applyDesignedSizes() {
    const int columns = std::min(model()->columnCount(), static_cast<int>(kColumnWidths.size()));
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, kColumnWidths[static_cast<std::size_t>(c)]);
    sizeRows(0, model()->rowCount() - 1);
}

void SalesGrid::sizeRows(int first, int last) {
    // Only the designed rows differ from the default height; grown rows keep it.
    for (int r = first; r <= last && r < static_cast<int>(kDataRowHeights.size()); ++r)
        setRowHeight(r, kDataRowHeights[static_cast<std::size_t>(r)]);
}
