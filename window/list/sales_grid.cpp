// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_grid.h"

#include "cell_names.h"
#include "copied_cells.h"
#include "current_item_focus.h"
#include "grid_cell_delegate.h"
#include "grid_header.h"
#include "sales_list.h"
#include "tab_separated.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array<int, sales::SalesList::kDesignedColumns> kColumnWidths = {64, 102, 66, 64, 64};
// Heights of grid rows 1 to 4; rows the list grows by get the default height.
constexpr std::array<int, sales::SalesList::kDesignedDataRows> kDataRowHeights = {24, 24, 23, 24};
constexpr int kDefaultRowHeight = 24;

} // namespace

SalesGrid::SalesGrid(sales::SalesList *list, QWidget *parent)
    : QTableView(parent)
    , m_list(list)
    , m_cut(new QAction(u"Potong"_s, this))
    , m_copy(new QAction(u"Salin"_s, this))
    , m_paste(new QAction(u"Tempel"_s, this))
    , m_remove(new QAction(u"Hapus"_s, this))
    , m_selectAll(new QAction(u"Pilih Semua"_s, this)) {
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

    // The grid's commands: their keys work while the grid has the focus, and its context menu
    // lists them with their keys, in the order of a text field's menu.
    m_cut->setShortcuts(QKeySequence::Cut);
    m_copy->setShortcuts(QKeySequence::Copy);
    m_paste->setShortcuts(QKeySequence::Paste);
    m_remove->setShortcuts(QKeySequence::Delete);
    m_selectAll->setShortcuts(QKeySequence::SelectAll);
    auto *beforeSelectAll = new QAction(this);
    beforeSelectAll->setSeparator(true);
    for (QAction *command : {m_cut, m_copy, m_paste, m_remove, beforeSelectAll, m_selectAll}) {
        command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(command);
    }
    connect(m_cut, &QAction::triggered, this, &SalesGrid::cutSelection);
    connect(m_copy, &QAction::triggered, this, &SalesGrid::copySelection);
    connect(m_paste, &QAction::triggered, this, &SalesGrid::pasteRequested);
    connect(m_remove, &QAction::triggered, this, &SalesGrid::removeSelection);
    connect(m_selectAll, &QAction::triggered, this, [this] {
        selectAll();
        emit allCellsSelected();
    });
    // Each command can act or not as the selection and the list change, a reset of the list
    // clearing the selection without a word.
    followSelectionAndList();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SalesGrid::followSelectionAndList);
    connect(list, &QAbstractItemModel::modelReset, this, &SalesGrid::followSelectionAndList);
    connect(list, &QAbstractItemModel::rowsInserted, this, &SalesGrid::followSelectionAndList);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &SalesGrid::followSelectionAndList);
    connect(list, &QAbstractItemModel::dataChanged, this, &SalesGrid::followSelectionAndList);
    // Pasting follows the clipboard, which is read for it only when the menu opens or when it
    // changes: reading it can wait on another program. Until then the key is left to try.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &SalesGrid::followClipboard);

    connect(list, &QAbstractItemModel::modelReset, this, [this] {
        m_firstNewRow = m_lastNewRow = -1;
        applyDesignedSizes();
    });
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { sizeRows(first, last); });
    connect(list, &sales::SalesList::entriesWritten, this, [this](int first, int last) {
        m_firstNewRow = first;
        m_lastNewRow = last;
    });
    connect(list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first) {
        if (m_lastNewRow >= first)
            m_firstNewRow = m_lastNewRow = -1;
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
}

void SalesGrid::addWindowCommands(const QList<QAction *> &commands) {
    QAction *first = actions().value(0);
    insertActions(first, commands);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    insertAction(first, separator);
}

std::unique_ptr<CopiedCells> SalesGrid::selectedCells() const {
    if (!m_list)
        return nullptr;
    // The ranges of the selection, never a list of its cells: Ctrl+A selects every cell of a
    // long list in one range.
    const QItemSelection selection = selectedCellRanges();
    if (selection.isEmpty())
        return nullptr;
    const bool wholeList = wholeListSelected(selection);
    sales::CellBlock block;
    std::function<bool(int, int)> copied;
    if (wholeList) {
        // The whole list: its headers, then every row that holds an entry, brands included.
        block = {0, static_cast<int>(m_list->entryCount()) - 1, 0, m_list->columnCount() - 1};
    } else {
        // A range: the rectangle the selected cells fill, the cells in it not selected left
        // empty.
        block = {selection.front().top(), selection.front().bottom(), selection.front().left(),
                 selection.front().right()};
        for (const QItemSelectionRange &range : selection) {
            block.top = std::min(block.top, range.top());
            block.bottom = std::max(block.bottom, range.bottom());
            block.left = std::min(block.left, range.left());
            block.right = std::max(block.right, range.right());
        }
        if (selection.size() > 1)
            copied = [&selection](int row, int column) {
                return std::any_of(selection.begin(), selection.end(),
                                   [&](const QItemSelectionRange &range) {
                                       return range.contains(row, column, QModelIndex());
                                   });
            };
    }
    return std::make_unique<CopiedCells>(
        sales::tabSeparatedCells(*m_list, block, wholeList, copied),
        static_cast<qsizetype>(block.bottom - block.top + 1),
        sales::HtmlTableLayout{.headerRow = wholeList,
                               .quantityColumn =
                                   sales::columnNumber(sales::Column::Quantity) - block.left});
}

void SalesGrid::selectAll() {
    // One range beside the fixed column. A range over it as well, as QTableView selects all,
    // would have Qt's selection model look at each of its cells, every row of a long list, for
    // one that can be selected, each time the header is drawn.
    const QAbstractItemModel *list = model();
    if (!list || list->rowCount() == 0 || list->columnCount() <= kFixedColumn + 1)
        return;
    selectionModel()->select(
        QItemSelection(list->index(0, kFixedColumn + 1),
                       list->index(list->rowCount() - 1, list->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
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

void SalesGrid::copySelection() {
    std::unique_ptr<CopiedCells> cells = selectedCells();
    if (!cells)
        return;
    const qsizetype rows = cells->rowCount();
    QGuiApplication::clipboard()->setMimeData(cells.release());
    emit cellsCopied(rows);
}

void SalesGrid::cutSelection() {
    std::vector<sales::SalesList::RowSpan> runs = selectedEntryRuns();
    if (runs.empty())
        return;
    // Copied exactly as a copy would copy the cells, then removed.
    QGuiApplication::clipboard()->setMimeData(selectedCells().release());
    const QModelIndex current = currentOrRemembered();
    const int firstRow = runs.front().first;
    emit cutRequested(runs);
    stayAfterRemoval(current, firstRow);
}

void SalesGrid::removeSelection() {
    std::vector<sales::SalesList::RowSpan> runs = selectedEntryRuns();
    if (runs.empty())
        return;
    const QModelIndex current = currentOrRemembered();
    const int firstRow = runs.front().first;
    emit removeRequested(runs);
    stayAfterRemoval(current, firstRow);
}

QModelIndex SalesGrid::currentOrRemembered() const {
    // A command from the context menu runs while the menu has the focus.
    return currentIndex().isValid() ? currentIndex() : QModelIndex(m_currentWhileUnfocused);
}

std::vector<sales::SalesList::RowSpan> SalesGrid::selectedEntryRuns() const {
    return entryRunsIn(selectedCellRanges());
}

std::vector<sales::SalesList::RowSpan> SalesGrid::entryRunsIn(const QItemSelection &cells) const {
    if (!m_list)
        return {};
    std::vector<sales::SalesList::RowSpan> rows;
    for (const QItemSelectionRange &range : cells)
        rows.push_back({range.top(), range.bottom()});
    return m_list->entryRunsIn(std::move(rows));
}

void SalesGrid::stayAfterRemoval(const QModelIndex &current, int firstRow) {
    // As a spreadsheet does when rows are deleted: the cursor stays where they were, on the
    // row that came up, selected, so that the next key goes on from there.
    const int column = current.isValid() ? current.column() : kFixedColumn + 1;
    const QModelIndex stay = model()->index(std::min(firstRow, model()->rowCount() - 1), column);
    if (!stay.isValid())
        return;
    const QItemSelectionModel::SelectionFlags select = QItemSelectionModel::ClearAndSelect;
    if (hasFocus())
        selectionModel()->setCurrentIndex(stay, select);
    else {
        selectionModel()->select(stay, select);
        m_currentWhileUnfocused = stay;
    }
}

void SalesGrid::followSelectionAndList() {
    // From the ranges: QItemSelectionModel::hasSelection() would look at every cell of the
    // fixed column in a range over it, all of a long list after Ctrl+A, for one it can select.
    const QItemSelection cells = selectedCellRanges();
    const bool selected = !cells.isEmpty();
    m_copy->setEnabled(selected);
    const bool entrySelected = selected && !entryRunsIn(cells).empty();
    m_cut->setEnabled(entrySelected);
    m_remove->setEnabled(entrySelected);
}

void SalesGrid::followClipboard() {
    const QMimeData *held = QGuiApplication::clipboard()->mimeData();
    m_paste->setEnabled(held && held->hasText());
}

void SalesGrid::contextMenuEvent(QContextMenuEvent *event) {
    // The menu key reports where the pointer is, which may be anywhere: the menu comes at the
    // cell the keys are on.
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    openContextMenu(byKey ? contextMenuPointForKey() : event->globalPos(), byKey);
    event->accept();
}

void SalesGrid::keyPressEvent(QKeyEvent *event) {
    // The other key that opens a context menu, which Qt leaves to each widget.
    if (event->keyCombination() == QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)) {
        openContextMenu(contextMenuPointForKey(), true);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QPoint SalesGrid::contextMenuPointForKey() const {
    const QRect cell = visualRect(currentIndex()) & viewport()->rect();
    const QPoint at = cell.isEmpty() ? viewport()->rect().topLeft() : cell.bottomLeft();
    return viewport()->mapToGlobal(at);
}

void SalesGrid::openContextMenu(QPoint at, bool byKey) {
    followClipboard();
    // One menu for the grid's life, made when first asked for: to a screen reader each new
    // menu would be another window, and it loses track of the focus after the first.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(u"StringGridPenjualanMenu"_s);
    }
    m_menu->clear();
    m_menu->addActions(actions());
    QMetaObject::Connection startOnFirst;
    if (byKey) {
        const QList<QAction *> items = actions();
        const auto first = std::find_if(items.begin(), items.end(), [](const QAction *item) {
            return !item->isSeparator() && item->isEnabled() && item->isVisible();
        });
        // The first item is made active once the menu's window has the focus. A screen reader
        // hears of the window's activation then, and would take it for the last word after
        // an item made active before.
        if (first != items.end()) {
            startOnFirst =
                connect(qApp, &QGuiApplication::focusWindowChanged, m_menu,
                        [menu = m_menu, item = *first](QWindow *window) {
                            if (window && window == menu->windowHandle() && !menu->activeAction())
                                menu->setActiveAction(item);
                        });
        }
    }
    m_menu->exec(at);
    disconnect(startOnFirst);
}

bool SalesGrid::wholeListSelected(const QItemSelection &cells) const {
    // Every cell that can be selected is: each column beside the fixed one from the first row
    // to the last, in one range or several.
    const QAbstractItemModel *list = model();
    const int rows = list->rowCount();
    if (rows == 0 || list->columnCount() <= kFixedColumn + 1)
        return false;
    for (int column = kFixedColumn + 1; column < list->columnCount(); ++column) {
        std::vector<std::pair<int, int>> spans;
        for (const QItemSelectionRange &range : cells) {
            if (range.left() <= column && column <= range.right())
                spans.emplace_back(range.top(), range.bottom());
        }
        std::sort(spans.begin(), spans.end());
        int covered = 0; // the rows from the first down that the spans cover
        for (const auto &[top, bottom] : spans) {
            if (top > covered)
                break;
            covered = std::max(covered, bottom + 1);
        }
        if (covered < rows)
            return false;
    }
    return true;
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
    // Assistive technology takes a grid's current cell for focused, focus or not: without the
    // focus the grid has none, and keeps the cell for when it comes back. The focus can leave
    // twice before it comes back, as when a key in the context menu gives the menu the focus:
    // the cell kept is the one the grid had.
    if (currentIndex().isValid())
        m_currentWhileUnfocused = currentIndex();
    selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
}

void SalesGrid::mousePressEvent(QMouseEvent *event) {
    // A click on a fixed cell moves neither the current cell nor the selection; the grid
    // takes the focus, as from any click.
    const QModelIndex pressed = indexAt(event->position().toPoint());
    m_pressOnFixedCell = pressed.isValid() && pressed.column() == kFixedColumn;
    if (m_pressOnFixedCell) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void SalesGrid::mouseMoveEvent(QMouseEvent *event) {
    if (m_pressOnFixedCell) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void SalesGrid::mouseReleaseEvent(QMouseEvent *event) {
    if (std::exchange(m_pressOnFixedCell, false)) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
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
