// SPDX-License-Identifier: GPL-3.0-or-later
#include "sales_grid.h"

#include "current_item_focus.h"
#include "sales_list.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QIdentityProxyModel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<int, sales::SalesList::kDesignedColumns> kColumnWidths = {64, 102, 66, 64, 64};
// Heights of grid rows 1 to 4; rows the list grows by get the default height.
constexpr std::array<int, sales::SalesList::kDesignedDataRows> kDataRowHeights = {24, 24, 23, 24};
constexpr int kDefaultRowHeight = 24;

// The list as the grid shows it. A screen reader says nothing for a cell with no text, so the
// user cannot tell an empty cell from a missed one: it reads "kosong" (empty) instead.
class SpokenCells final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override {
        QVariant value = QIdentityProxyModel::data(index, role);
        if (role == Qt::AccessibleTextRole && value.toString().isEmpty())
            return QStringLiteral("kosong");
        return value;
    }
};

// A cell too narrow for its text shows it cut short; the whole text is its tool tip.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (isCutShort(cell, view))
            QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    static bool isCutShort(const QStyleOptionViewItem &cell, const QWidget *view) {
        const QStyle *style = view->style();
        // The margin the style leaves on each side of a cell's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
        return cell.fontMetrics.horizontalAdvance(cell.text) > text.width() - 2 * margin;
    }
};

// Paints the fixed brand column like the header row.
class FixedCellDelegate final : public GridCellDelegate {
public:
    using GridCellDelegate::GridCellDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        GridCellDelegate::initStyleOption(option, index);
        option->backgroundBrush = option->palette.button();
        option->palette.setBrush(QPalette::Text, option->palette.buttonText());
    }
};

// Draws the header row as fixed cells, like the brand column: flat in the button face colour
// with the grid's lines between the cells, and no header at all right of the last column,
// where the grid's empty background shows.
class GridHeaderStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        switch (element) {
        case CE_HeaderSection: {
            const QRect cell = option->rect;
            painter->fillRect(cell, option->palette.button());
            painter->setPen(QColor::fromRgba(
                static_cast<QRgb>(styleHint(SH_Table_GridLineColor, option, widget))));
            painter->drawLine(cell.topRight(), cell.bottomRight());
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
            return;
        }
        case CE_HeaderEmptyArea:
            painter->fillRect(option->rect, option->palette.base());
            return;
        default:
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }
};

} // namespace

SalesGrid::SalesGrid(sales::SalesList *list, QWidget *parent)
    : QTableView(parent) {
    auto *shown = new SpokenCells(this);
    shown->setSourceModel(list);
    setModel(shown);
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

    connect(list, &QAbstractItemModel::modelReset, this, &SalesGrid::applyDesignedSizes);
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { sizeRows(first, last); });
    applyDesignedSizes();
}

void SalesGrid::showGridRow(std::size_t row) {
    if (row == 0 || row > static_cast<std::size_t>(model()->rowCount()))
        return;
    // A row just added is not yet in the scroll range, which the view updates lazily.
    updateGeometries();
    scrollTo(model()->index(static_cast<int>(row - 1), 0));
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
