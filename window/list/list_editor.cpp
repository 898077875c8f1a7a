// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_editor.h"

#include "announcer.h"
#include "list_commands.h"
#include "message_boxes.h"
#include "pasted_entries.h"
#include "sales_list.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUndoStack>

#include <utility>

using Runs = std::vector<sales::SalesList::RowSpan>;

ListEditor::ListEditor(sales::SalesList *list, ListCommands *commands, QUndoStack *history,
                       Announcer *announcer, QWidget *window)
    : QObject(window)
    , m_list(list)
    , m_history(history)
    , m_announcer(announcer)
    , m_window(window) {
    connect(commands, &ListCommands::removeRequested, this,
            [this](const Runs &runs) { remove(runs, RemoveEntriesCommand::Kind::Remove); });
    connect(commands, &ListCommands::cutRequested, this,
            [this](const Runs &runs) { remove(runs, RemoveEntriesCommand::Kind::Cut); });
    connect(commands, &ListCommands::pasteRequested, this, &ListEditor::paste);
    connect(commands, &ListCommands::cellsCopied, this,
            [this](qsizetype rows) { m_announcer->announce(Announcer::copied(rows)); });
    connect(commands, &ListCommands::allCellsSelected, this,
            [this] { m_announcer->announce(Announcer::allSelected()); });
    connect(commands, &ListCommands::rowsSelected, this,
            [this](qsizetype rows) { m_announcer->announce(Announcer::rowsSelected(rows)); });
}

void ListEditor::remove(const Runs &runs, RemoveEntriesCommand::Kind kind) {
    if (runs.empty())
        return;
    const std::size_t count = sales::SalesList::entriesIn(runs);
    const sales::SalesEntry first =
        m_list->entryTexts(static_cast<std::size_t>(runs.front().first));
    m_history->push(new RemoveEntriesCommand(m_list, runs, kind));
    m_announcer->announce(kind == RemoveEntriesCommand::Kind::Cut
                              ? Announcer::cut(count, first)
                              : Announcer::removed(count, first));
}

void ListEditor::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    sales::PasteReading read =
        sales::readPastedEntries(text, sales::SalesList::kMaxDataRows - m_list->entryCount());
    if (const auto *refused = std::get_if<sales::RefusedPaste>(&read)) {
        showPasteRefusal(m_window, *refused);
        return;
    }
    auto &entries = std::get<sales::StoredEntries>(read);
    // A text of no entries, a header row alone, changes nothing and is no step.
    if (entries.empty())
        return;
    const std::size_t count = entries.size();
    m_history->push(new PasteEntriesCommand(m_list, std::move(entries)));
    m_announcer->announce(Announcer::pasted(count));
}
