// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history_steps.h"
#include "sales_list.h"

#include <QObject>

#include <vector>

class Announcer;
class QUndoStack;
class QWidget;
class ListCommands;

// Carries out what the user asks of the sales list by its commands: a removal, a cut or a paste
// becomes a step of the list's history, which can be undone, and each of them, like a copy, the
// selection of every cell or of rows with Shift, is told to a screen reader as it is done, a
// removal and a cut by the first entry they took. A paste that cannot be added whole adds
// nothing and is refused in a message box over the window.
class ListEditor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListEditor)

public:
    ListEditor(sales::SalesList *list, ListCommands *commands, QUndoStack *history,
               Announcer *announcer, QWidget *window);

private:
    // Takes the entries of the runs out as a step of the history, and tells which went.
    void remove(const std::vector<sales::SalesList::RowSpan> &runs,
                RemoveEntriesCommand::Kind kind);
    void paste();

    sales::SalesList *m_list;
    QUndoStack *m_history;
    Announcer *m_announcer;
    QWidget *m_window;
};
