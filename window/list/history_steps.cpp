// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_steps.h"

#include "announcer.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// A step's text names it to whoever is told of its undoing; the undo and redo commands keep
// their own plain names, so the step's action text, the part after the line break, is empty.
QString stepText(const QString &step) {
    return step + u'\n';
}

} // namespace

SaveEntryCommand::SaveEntryCommand(sales::SalesList *list, sales::KeptEntry entry)
    : m_list(list)
    , m_entry(std::move(entry)) {
    setText(stepText(u"Simpan "_s + Announcer::entriesNamed(m_entry.texts, 1)));
}

void SaveEntryCommand::redo() {
    m_written = m_list->writeEntry(m_entry.checked());
}

void SaveEntryCommand::undo() {
    // The entry written last is this one's only if the list took it; an entry the list had no
    // room for leaves the list as it was, to be left so.
    if (std::exchange(m_written, false))
        m_list->removeLastEntry();
}

ResetListCommand::ResetListCommand(sales::SalesList *list)
    : m_list(list) {
    setText(stepText(u"Reset"_s));
}

void ResetListCommand::redo() {
    m_held = m_list->takeContents();
}

void ResetListCommand::undo() {
    m_list->restoreContents(std::move(m_held));
}

RemoveEntriesCommand::RemoveEntriesCommand(sales::SalesList *list,
                                           std::vector<sales::SalesList::RowSpan> runs, Kind kind)
    : m_list(list)
    , m_runs(std::move(runs)) {
    const QString how = kind == Kind::Cut ? u"Potong "_s : u"Hapus "_s;
    if (!m_runs.empty()) {
        const sales::SalesEntry first =
            list->entryTexts(static_cast<std::size_t>(m_runs.front().first));
        setText(
            stepText(how + Announcer::entriesNamed(first, sales::SalesList::entriesIn(m_runs))));
    }
}

void RemoveEntriesCommand::redo() {
    m_removed = m_list->removeEntries(m_runs);
}

void RemoveEntriesCommand::undo() {
    m_list->putBack(std::move(m_removed));
}

PasteEntriesCommand::PasteEntriesCommand(sales::SalesList *list, sales::StoredEntries entries)
    : m_list(list)
    , m_count(entries.size())
    , m_pasted(std::move(entries)) {
    setText(stepText(u"Tempel %1 entri"_s.arg(m_count)));
}

void PasteEntriesCommand::redo() {
    if (!std::exchange(m_doneOnce, true)) {
        m_firstRow = m_list->entryCount();
        m_written = m_list->appendEntries(std::move(m_pasted));
    } else if (m_written) {
        m_list->putBack(std::move(m_taken));
    }
}

void PasteEntriesCommand::undo() {
    if (!m_written || m_count == 0)
        return;
    const auto first = static_cast<int>(m_firstRow);
    m_taken = m_list->removeEntries({{first, first + static_cast<int>(m_count) - 1}});
}
