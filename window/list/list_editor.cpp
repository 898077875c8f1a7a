// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_editor.h"

#include "announcer.h"
#include "available_memory.h"
#include "clipboard_paste.h"
#include "history_steps.h"
#include "list_commands.h"
#include "message_boxes.h"
#include "pasted_entries.h"
#include "sales_list.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUndoStack>
#include <QWidget>

#include <utility>

using Runs = std::vector<sales::SalesList::RowSpan>;

// The window is the parent and so deletes the editor; the list, history and announcer are only
// pointed to, and must outlive any command signal. Removal, cut and paste go on to the history,
// while the other three signals report what is already done and are only announced.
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

// Removal and cut share this path; the kind goes into the step and picks the announcement.
void ListEditor::remove(const Runs &runs, RemoveEntriesCommand::Kind kind) {
    // Without this, front() below would be called on an empty vector.
    if (runs.empty())
        return;
    // The count and the first entry's texts are read before the step takes the rows out. Runs of
    // rows 2 to 4 and 7 to 7 count as four entries, announced by the one in row 2.
    const std::size_t count = sales::SalesList::entriesIn(runs);
    const sales::SalesEntry first =
        m_list->entryTexts(static_cast<std::size_t>(runs.front().first));
    pushStep(m_history, new RemoveEntriesCommand(m_list, runs, kind));
    m_announcer->announce(kind == RemoveEntriesCommand::Kind::Cut
                              ? Announcer::cut(count, first)
                              : Announcer::removed(count, first));
}

void ListEditor::paste() {
    // The clipboard keeps ownership of this data, which can be null.
    const QMimeData *held = QGuiApplication::clipboard()->mimeData();
    if (!held)
        return;
    // The limit is the room left: with three rows free, it is 3.
    ClipboardPaste read = readClipboard(
        *held, sales::SalesList::kMaxDataRows - m_list->entryCount(), availableMemory());
    if (const auto *refused = std::get_if<sales::RefusedPaste>(&read)) {
        showPasteRefusal(m_window, *refused);
        return;
    }
    if (std::holds_alternative<sales::PasteTooLarge>(read)) {
        showPasteTooLarge(m_window);
        return;
    }
    if (std::holds_alternative<PasteTransferBroken>(read)) {
        showPasteTransferBroken(m_window);
        return;
    }
    // Each other outcome has returned by now; one added to ClipboardPaste needs its own branch
    // above, or std::get throws.
    auto &entries = std::get<sales::StoredEntries>(read);
    // A text of no entries, a header row alone, changes nothing and is no step.
    if (entries.empty())
        return;
    // Counted before the move below, which leaves the vector's size unspecified.
    const std::size_t count = entries.size();
    pushStep(m_history, new PasteEntriesCommand(m_list, std::move(entries)));
    m_announcer->announce(Announcer::pasted(count));
}
