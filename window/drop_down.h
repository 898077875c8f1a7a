// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// An editable drop-down whose selected index follows what the user types.
//
// Typing selects the first item that begins with the typed text, ignoring case, and completes
// the text inline with the rest of that item, the added part selected ("ja" shows "jaNUARI"
// with "JANUARI" selected); when no item begins with it, no item is selected (-1). The lists
// are fixed: nothing typed is ever added to them. changed() is raised for every pick from the
// list and every edit of the text, never when the program sets the selected index.
class DropDown final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropDown)

public:
    explicit DropDown(QWidget *parent = nullptr);

    // The selected item, -1 when none.
    int selectedIndex() const noexcept { return m_selectedIndex; }
    // Selects an item (or none, with -1) and shows its text, without raising changed().
    void setSelectedIndex(int index);

    // The text shown in the edit field.
    QString text() const;
    // What an entry takes from the drop-down: the selected item's own text, or the typed text
    // when no item is selected.
    QString chosenText() const;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void picked(int index);
    void edited(const QString &text);
    void completeInline(const QString &typed);

    int m_selectedIndex = -1;
    bool m_typing = false; // the edit under way comes from a typed character
};
