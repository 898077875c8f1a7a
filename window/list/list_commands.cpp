// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_commands.h"

#include "anchored_menu.h"
#include "clipboard_paste.h"
#include "copied_cells.h"
#include "sales_grid.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QWindow>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

ListCommands::ListCommands(SalesGrid *grid, sales::SalesList *list)
    : QObject(grid)
    , m_grid(grid)
    , m_list(list)
    , m_cut(new QAction(u"Potong"_s, grid))
    , m_copy(new QAction(u"Salin"_s, grid))
    , m_paste(new QAction(u"Tempel"_s, grid))
    , m_remove(new QAction(u"Hapus"_s, grid))
    , m_selectAll(new QAction(u"Pilih Semua"_s, grid)) {
    // Their keys work while the grid has the focus; the menu lists them in the order of a text
    // field's menu.
    m_cut->setShortcuts(QKeySequence::Cut);
    m_copy->setShortcuts(QKeySequence::Copy);
    m_paste->setShortcuts(QKeySequence::Paste);
    m_remove->setShortcuts(QKeySequence::Delete);
    m_selectAll->setShortcuts(QKeySequence::SelectAll);
    auto *beforeSelectAll = new QAction(grid);
    beforeSelectAll->setSeparator(true);
    for (QAction *command : {m_cut, m_copy, m_paste, m_remove, beforeSelectAll, m_selectAll}) {
        command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grid->addAction(command);
    }
    connect(m_cut, &QAction::triggered, this, &ListCommands::cut);
    connect(m_copy, &QAction::triggered, this, &ListCommands::copy);
    connect(m_paste, &QAction::triggered, this, &ListCommands::pasteRequested);
    connect(m_remove, &QAction::triggered, this, &ListCommands::remove);
    connect(m_selectAll, &QAction::triggered, this, [this] {
        m_grid->selectAll();
        emit allCellsSelected();
    });
    connect(grid, &SalesGrid::menuRequested, this, &ListCommands::openMenu);
    connect(grid, &SalesGrid::selectionSettled, this, &ListCommands::rowsSelected);

    // Each command can act or not as the selection, the current cell and the list change, a
    // reset of the list clearing the selection without a word.
    updateActions();
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListCommands::updateActions);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ListCommands::updateActions);
    connect(list, &QAbstractItemModel::modelReset, this, &ListCommands::updateActions);
    connect(list, &QAbstractItemModel::rowsInserted, this, &ListCommands::updateActions);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &ListCommands::updateActions);
    connect(list, &QAbstractItemModel::dataChanged, this, &ListCommands::updateActions);
    // Pasting follows the clipboard, which is read for it only when the menu opens or when it
    // changes: reading it can wait on another program. Until then the key is left to try.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ListCommands::followClipboard);
}

void ListCommands::addWindowCommands(const QList<QAction *> &commands) {
    QAction *first = m_grid->actions().value(0);
    m_grid->insertActions(first, commands);
    auto *separator = new QAction(m_grid);
    separator->setSeparator(true);
    m_grid->insertAction(first, separator);
}

void ListCommands::copy() {
    std::unique_ptr<CopiedCells> cells = m_grid->selectedCells();
    if (!cells)
        return;
    const qsizetype rows = cells->rowCount();
    QGuiApplication::clipboard()->setMimeData(cells.release());
    emit cellsCopied(rows);
}

void ListCommands::cut() {
    const std::vector<sales::SalesList::RowSpan> runs = m_grid->selectedEntryRuns();
    if (runs.empty())
        return;
    // The entries it removes are copied, whole, brand first, whatever cells of them were
    // selected: pasted back, they are the same entries again.
    QGuiApplication::clipboard()->setMimeData(m_grid->entriesOf(runs).release());
    const QModelIndex cursor = m_grid->cursorCell();
    emit cutRequested(runs);
    m_grid->stayAfterRemoval(cursor, runs.front().first);
}

void ListCommands::remove() {
    const std::vector<sales::SalesList::RowSpan> runs = m_grid->selectedEntryRuns();
    if (runs.empty())
        return;
    const QModelIndex cursor = m_grid->cursorCell();
    emit removeRequested(runs);
    m_grid->stayAfterRemoval(cursor, runs.front().first);
}

void ListCommands::updateActions() {
    const bool selected = m_grid->hasSelectedCells();
    m_copy->setEnabled(selected);
    const bool entrySelected = selected && !m_grid->selectedEntryRuns().empty();
    m_cut->setEnabled(entrySelected);
    m_remove->setEnabled(entrySelected);
    m_selectAll->setEnabled(m_list && m_list->entryCount() > 0);
}

void ListCommands::followClipboard() {
    const QMimeData *held = QGuiApplication::clipboard()->mimeData();
    m_paste->setEnabled(held && holdsPastableFlavour(*held));
}

void ListCommands::openMenu(QPoint at, bool byKey) {
    followClipboard();
    // One menu for the grid's life, made when first asked for: to a screen reader each new
    // menu would be another window, and it loses track of the focus after the first.
    if (!m_menu) {
        m_menu = new AnchoredMenu(m_grid);
        m_menu->setObjectName(u"StringGridPenjualanMenu"_s);
    }
    m_menu->clear();
    const QList<QAction *> items = m_grid->actions();
    m_menu->addActions(items);
    QMetaObject::Connection startOnFirst;
    if (byKey) {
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
