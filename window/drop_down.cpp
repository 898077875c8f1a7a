// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

DropDown::DropDown(QWidget *parent)
    : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // Completion is done here rather than by QCompleter: its matches do not move the
    // selected index, and its popup would cover the list the user knows.
    setCompleter(nullptr);
    setCurrentIndex(-1);

    connect(this, &QComboBox::activated, this, &DropDown::picked);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DropDown::edited);
}

void DropDown::setSelectedIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    m_selectedIndex = index;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    if (index == -1)
        lineEdit()->clear();
}

QString DropDown::text() const {
    return lineEdit()->text();
}

QString DropDown::chosenText() const {
    return m_selectedIndex >= 0 ? itemText(m_selectedIndex) : text();
}

void DropDown::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !view()->isVisible()) {
        // Enter would make QComboBox look the text up and replace it; here it does nothing.
        event->ignore();
        return;
    }
    const QString typed = event->text();
    m_typing = !typed.isEmpty() && typed.front().isPrint();
    QComboBox::keyPressEvent(event);
    m_typing = false;
}

void DropDown::picked(int index) {
    m_selectedIndex = index;
    emit changed();
}

void DropDown::edited(const QString &text) {
    completeInline(text);
    emit changed();
}

void DropDown::completeInline(const QString &typed) {
    m_selectedIndex = -1;
    if (typed.isEmpty())
        return;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
            m_selectedIndex = i;
            break;
        }
    }
    QLineEdit *edit = lineEdit();
    // Only a character typed at the end completes: after a deletion, a paste or an edit in
    // the middle the text stays as it stands, or the user could never delete the completion.
    if (m_selectedIndex < 0 || !m_typing || edit->cursorPosition() != typed.size())
        return;
    const QString item = itemText(m_selectedIndex);
    {
        // Keep QComboBox's own current item in step, so that the list opens on it.
        const QSignalBlocker blocker(this);
        setCurrentIndex(m_selectedIndex);
    }
    const auto added = static_cast<int>(item.size() - typed.size());
    edit->setText(typed + item.right(added));
    // Cursor after the typed part, the added part selected, so the next key replaces it.
    edit->setSelection(static_cast<int>(edit->text().size()), -added);
}
