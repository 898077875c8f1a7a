// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_grid.h"

#include "copied_cells.h"
#include "current_item_focus.h"
#include "grid_cell_delegate.h"
#include "grid_header_style.h"
#include "sales_list.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>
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
    , m_copy(new QAction(u"Salin"_s, this))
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

    QHeaderView *header = horizontalHeader();
    auto *headerStyle = new GridHeaderStyle;
    headerStyle->setParent(header); // a widget does not own the style it is given
    header->setStyle(headerStyle);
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

    // The grid's commands: their keys work while the grid has the focus, and its context menu
    // lists them with their keys.
    m_copy->setShortcuts(QKeySequence::Copy);
    m_selectAll->setShortcuts(QKeySequence::SelectAll);
    for (QAction *command : {m_copy, m_selectAll}) {
        command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(command);
    }
    m_copy->setEnabled(false);
    connect(m_copy, &QAction::triggered, this, &SalesGrid::copySelection);
    connect(m_selectAll, &QAction::triggered, this, &QAbstractItemView::selectAll);
    // Copying follows the selection, which a reset of the list also clears, without a word.
    const auto followSelection = [this] { m_copy->setEnabled(selectionModel()->hasSelection()); };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, followSelection);
    connect(list, &QAbstractItemModel::modelReset, this, followSelection);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(list, &QAbstractItemModel::modelReset, this, [this] {
        m_firstNewRow = -1;
        applyDesignedSizes();
    });
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                sizeRows(first, last);
                // The first of them, not the last: rows that come in together are shown from
                // where they begin, and the user reads on down.
                m_firstNewRow = first;
            });
    connect(list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first) {
        if (m_firstNewRow >= first)
            m_firstNewRow = -1;
    });
    applyDesignedSizes();
}

void SalesGrid::showNewRows() {
    const int row = std::exchange(m_firstNewRow, -1);
    if (row < 0)
        return;
    // A row just added is not yet in the scroll range, which the view updates lazily.
    updateGeometries();
    scrollTo(model()->index(row, 0));
}

void SalesGrid::addWindowCommands(const QList<QAction *> &commands) {
    QAction *first = actions().value(0);
    insertActions(first, commands);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    insertAction(first, separator);
}

std::unique_ptr<CopiedCells> SalesGrid::selectedCells() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return nullptr;
    const QAbstractItemModel *list = model();
    const bool wholeList = wholeListSelected();
    QList<QStringList> rows;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = list->columnCount() - 1;
    if (wholeList) {
        // The whole list: its headers, then every row up to the last that holds anything.
        QStringList headers;
        for (int column = left; column <= right; ++column)
            headers.append(list->headerData(column, Qt::Horizontal).toString());
        rows.append(headers);
        bottom = lastRowHoldingAnything();
    } else {
        // A range: the rectangle the selected cells fill.
        top = bottom = selected.front().row();
        left = right = selected.front().column();
        for (const QModelIndex &cell : selected) {
            top = std::min(top, cell.row());
            bottom = std::max(bottom, cell.row());
            left = std::min(left, cell.column());
            right = std::max(right, cell.column());
        }
    }
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            const QModelIndex cell = list->index(row, column);
            const bool copied = wholeList || selectionModel()->isSelected(cell);
            cells.append(copied ? cell.data().toString() : QString());
        }
        rows.append(cells);
    }
    constexpr int kQuantityColumn = 2;
    return std::make_unique<CopiedCells>(
        rows,
        sales::HtmlTableLayout{.headerRow = wholeList, .quantityColumn = kQuantityColumn - left});
}

int SalesGrid::lastRowHoldingAnything() const {
    const QAbstractItemModel *list = model();
    for (int row = list->rowCount() - 1; row >= 0; --row) {
        for (int column = 0; column < list->columnCount(); ++column) {
            if (!list->index(row, column).data().toString().isEmpty())
                return row;
        }
    }
    return -1;
}

void SalesGrid::copySelection() {
    if (selectionModel()->hasSelection())
        QGuiApplication::clipboard()->setMimeData(selectedCells().release());
}

bool SalesGrid::wholeListSelected() const {
    // Every cell that can be selected is: the brand column, a fixed column, never is.
    const QAbstractItemModel *list = model();
    for (int column = kFixedColumn + 1; column < list->columnCount(); ++column) {
        if (!selectionModel()->isColumnSelected(column))
            return false;
    }
    return list->rowCount() > 0 && list->columnCount() > kFixedColumn + 1;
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
    // beside the fixed column.
    if (m_currentWhileUnfocused.isValid())
        selectionModel()->setCurrentIndex(m_currentWhileUnfocused, QItemSelectionModel::NoUpdate);
    m_currentWhileUnfocused = QPersistentModelIndex();
    QTableView::focusInEvent(event);
    reportFocusOnCurrentItem(this);
}

void SalesGrid::focusOutEvent(QFocusEvent *event) {
    QTableView::focusOutEvent(event);
    // Assistive technology takes a grid's current cell for focused, focus or not: without the
    // focus the grid has none, and keeps the cell for when it comes back.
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
