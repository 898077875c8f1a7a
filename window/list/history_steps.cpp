// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_steps.h"

#include "announcer.h"

#include <QUndoStack>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// A step's text names it to whoever is told of its undoing; the undo and redo commands keep
// their own plain names, so the step's action text, the part after the line break, is empty.
QString stepText(const QString &step) {
    return step + u'\n';
}

} // namespace

void ListStep::handOverTo(ListStep &step) const {
    step.setText(text() + u'\n' + actionText());
    step.m_pushedDone = true;
}

void pushStep(QUndoStack *history, ListStep *step, std::size_t bound) {
    history->push(step);
    // Every step is done now, the newest on top; it stays, and as many below it as the bound
    // leaves room for.
    const int count = history->count();
    std::size_t held = 0;
    int kept = 0;
    while (kept < count) {
        const auto *next = static_cast<const ListStep *>(history->command(count - 1 - kept));
        if (kept > 0 && held + next->heldBytes() > bound)
            break;
        held += next->heldBytes();
        ++kept;
    }
    if (kept == count)
        return;
    std::vector<std::unique_ptr<ListStep>> steps;
    for (int i = count - kept; i < count; ++i)
        steps.push_back(
            static_cast<ListStep *>(const_cast<QUndoCommand *>(history->command(i)))->takeOver());
    // The steps dropped give back what they held as they go.
    history->clear();
    for (std::unique_ptr<ListStep> &taken : steps)
        history->push(taken.release());
}

SaveEntryCommand::SaveEntryCommand(sales::SalesList *list, sales::KeptEntry entry)
    : m_list(list)
    , m_entry(std::move(entry)) {
    setText(stepText(u"Simpan "_s + Announcer::entriesNamed(m_entry.texts, 1)));
}

void SaveEntryCommand::redo() {
    if (pushedDone())
        return;
    m_written = m_list->writeEntry(m_entry.checked());
}

void SaveEntryCommand::undo() {
    // The entry written last is this one's only if the list took it; an entry the list had no
    // room for leaves the list as it was, to be left so.
    if (std::exchange(m_written, false))
        m_list->removeLastEntry();
}

std::size_t SaveEntryCommand::heldBytes() const noexcept {
    const sales::SalesEntry &texts = m_entry.texts;
    return sizeof(*this) + static_cast<std::size_t>(texts.brand.size() + texts.month.size() +
                                                    texts.quantity.size()) *
                               sizeof(char16_t);
}

std::unique_ptr<ListStep> SaveEntryCommand::takeOver() {
    auto step = std::make_unique<SaveEntryCommand>(m_list, std::move(m_entry));
    step->m_written = m_written;
    handOverTo(*step);
    return step;
}

ResetListCommand::ResetListCommand(sales::SalesList *list)
    : m_list(list) {
    setText(stepText(u"Reset"_s));
}

void ResetListCommand::redo() {
    if (pushedDone())
        return;
    m_held = m_list->takeContents();
}

void ResetListCommand::undo() {
    m_list->restoreContents(std::move(m_held));
}

std::unique_ptr<ListStep> ResetListCommand::takeOver() {
    auto step = std::make_unique<ResetListCommand>(m_list);
    step->m_held = std::move(m_held);
    handOverTo(*step);
    return step;
}

RemoveEntriesCommand::RemoveEntriesCommand(sales::SalesList *list,
                                           std::vector<sales::SalesList::RowSpan> runs, Kind kind)
    : RemoveEntriesCommand(list, std::move(runs)) {
    const QString how = kind == Kind::Cut ? u"Potong "_s : u"Hapus "_s;
    if (!m_runs.empty()) {
        const sales::SalesEntry first =
            list->entryTexts(static_cast<std::size_t>(m_runs.front().first));
        setText(
            stepText(how + Announcer::entriesNamed(first, sales::SalesList::entriesIn(m_runs))));
    }
}

RemoveEntriesCommand::RemoveEntriesCommand(sales::SalesList *list,
                                           std::vector<sales::SalesList::RowSpan> runs)
    : m_list(list)
    , m_runs(std::move(runs)) {}

void RemoveEntriesCommand::redo() {
    if (pushedDone())
        return;
    m_removed = m_list->removeEntries(m_runs);
}

void RemoveEntriesCommand::undo() {
    m_list->putBack(std::move(m_removed));
}

std::unique_ptr<ListStep> RemoveEntriesCommand::takeOver() {
    auto step =
        std::unique_ptr<RemoveEntriesCommand>(new RemoveEntriesCommand(m_list, std::move(m_runs)));
    step->m_removed = std::move(m_removed);
    handOverTo(*step);
    return step;
}

PasteEntriesCommand::PasteEntriesCommand(sales::SalesList *list, sales::StoredEntries entries)
    : m_list(list)
    , m_count(entries.size())
    , m_pasted(std::move(entries)) {
    setText(stepText(u"Tempel %1 entri"_s.arg(m_count)));
}

void PasteEntriesCommand::redo() {
    if (pushedDone())
        return;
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

std::size_t PasteEntriesCommand::heldBytes() const noexcept {
    return m_pasted.heldBytes() + m_taken.heldBytes();
}

std::unique_ptr<ListStep> PasteEntriesCommand::takeOver() {
    auto step = std::make_unique<PasteEntriesCommand>(m_list, std::move(m_pasted));
    step->m_count = m_count;
    step->m_taken = std::move(m_taken);
    step->m_firstRow = m_firstRow;
    step->m_doneOnce = m_doneOnce;
    step->m_written = m_written;
    handOverTo(*step);
    return step;
}
