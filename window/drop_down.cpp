// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down.h"

#include "current_item_focus.h"
#include "drop_down_accessible.h"
#include "drop_down_field.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>

namespace {

// A drop-down's field holds one line: a line break or tab that comes in with a paste becomes a
// blank, a Windows line break (CR LF) one blank.
class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == u'\r' && i + 1 < input.size() && input.at(i + 1) == u'\n') {
                input.remove(i + 1, 1);
                if (position > i + 1)
                    --position;
            }
            if (isLineBreakOrTab(c))
                input[i] = u' ';
        }
        return Acceptable;
    }

private:
    static bool isLineBreakOrTab(QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    }
};

} // namespace

DropDown::DropDown(QWidget *parent)
    : QComboBox(parent) {
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(dropDownAccessibleFactory);
        return true;
    }();
    // The field is built here, with its completer, so that QComboBox makes no default one of
    // its own to be replaced. Qt's inline completer does the completing: the first item that
    // begins with the text, ignoring case, its rest added and selected.
    auto *field = new DropDownField(this);
    auto *completer = new QCompleter(model(), field);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    field->setCompleter(completer);
    field->setValidator(new SingleLineValidator(field));
    setLineEdit(field);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    setCurrentIndex(-1);
    // When editing finishes QComboBox looks the text up and, on a match that differs in case,
    // writes the item's text over what was typed and reports a pick: leaving the field would
    // change it. Here the selected item already follows every edit.
    disconnect(field, &QLineEdit::editingFinished, this, nullptr);
    field->installEventFilter(this);

    connect(this, &QComboBox::activated, this, &DropDown::picked);
    connect(field, &QLineEdit::textEdited, this, &DropDown::edited);
    // Any change of the selection but to the whole text ends the selection the focus made.
    connect(field, &QLineEdit::selectionChanged, this, [this, field] {
        if (field->selectionStart() != 0 || field->selectedText().size() != field->text().size())
            m_textSelectedByFocus = false;
    });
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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter would make QComboBox look the text up and replace it; here it does nothing.
        event->ignore();
        return;
    }
    QLineEdit *field = lineEdit();
    const QString typed = event->text();
    const bool character = !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int editEnd = field->hasSelectedText() ? field->selectionEnd() : field->cursorPosition();
    m_inKeyPress = true;
    m_editedByKey = false;
    if (character && editEnd < field->text().size()) {
        // In the middle of the text a character goes in as typed. Qt's completer would take
        // the whole text for the beginning of an item and write the item's case over it.
        field->insert(typed);
        event->accept();
    } else {
        QComboBox::keyPressEvent(event);
    }
    m_inKeyPress = false;
    // The completer adds its part after the field reports the edit: the item is chosen from
    // the text as the key leaves it.
    if (m_editedByKey) {
        selectItemOfText();
        emit changed();
    }
}

void DropDown::focusInEvent(QFocusEvent *event) {
    m_textSelectedByFocus = true;
    QComboBox::focusInEvent(event);
    // However the focus comes, the text is selected, as a Tab selects it: the first character
    // typed replaces "-Pilih-" and completes.
    lineEdit()->selectAll();
    m_selectAllOnClick = event->reason() == Qt::MouseFocusReason;
}

void DropDown::focusOutEvent(QFocusEvent *event) {
    m_selectAllOnClick = false;
    m_textSelectedByFocus = false;
    QComboBox::focusOutEvent(event);
}

void DropDown::showPopup() {
    // QComboBox builds its list when the list is first asked for: here when it first opens, so
    // that no drop-down builds one at start-up. This filter goes on after QComboBox's own on the
    // list, so that it sees the list's keys first; installing it again keeps it first.
    view()->installEventFilter(this);
    QComboBox::showPopup();
    reportFocusOnCurrentItem(view());
}

void DropDown::hidePopup() {
    QComboBox::hidePopup();
    // A closed list has no current item: assistive technology would report the item it had as
    // focused ever after. QComboBox may still take its pick from the list's current item after
    // hiding the list, so the item goes once the event that closed the list is done; the next
    // opening starts the list at the drop-down's own item again.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!view()->isVisible())
                view()->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        },
        Qt::QueuedConnection);
}

void DropDown::mousePressEvent(QMouseEvent *event) {
    // A click on the arrow opens the list; only a click into the field selects its text.
    m_selectAllOnClick = false;
    QComboBox::mousePressEvent(event);
}

bool DropDown::eventFilter(QObject *watched, QEvent *event) {
    // QComboBox takes the list's item on the shortcut check of Return and Enter, before their key
    // press: both are the drop-down's own here.
    // The field's events are told apart first: asking for the list would build it.
    if (watched != lineEdit() && watched == view() &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (event->type() == QEvent::ShortcutOverride)
                pickCurrentItemOfList();
            key->accept();
            return true;
        }
    }
    // The click that brings the focus into the field leaves the text selected instead of
    // placing the cursor; the next click places it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress && m_selectAllOnClick) {
        m_selectAllOnClick = false;
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void DropDown::pickCurrentItemOfList() {
    const QModelIndex item = view()->currentIndex();
    if (!item.isValid() || !item.flags().testFlag(Qt::ItemIsEnabled))
        return;
    // QComboBox would close the list first and then show the item: the focus would come back to
    // the drop-down with its old text, and a screen reader would announce the drop-down and then
    // the item's text as a change of its own. Here the field shows the item while the list is
    // still open, so the drop-down comes back with it.
    const int index = item.row();
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    if (lineEdit()->text() != itemText(index))
        lineEdit()->setText(itemText(index));
    hidePopup();
    picked(index);
}

void DropDown::picked(int index) {
    m_selectedIndex = index;
    emit changed();
}

void DropDown::edited() {
    if (m_inKeyPress) {
        m_editedByKey = true;
        return;
    }
    selectItemOfText();
    emit changed();
}

void DropDown::selectItemOfText() {
    QLineEdit *field = lineEdit();
    const QString shown = field->text();
    // The item the whole text names, ignoring case; after a completion that is the item
    // completed to.
    m_selectedIndex = shown.isEmpty() ? -1 : findText(shown, Qt::MatchFixedString);
    if (currentIndex() == m_selectedIndex)
        return;
    // QComboBox's own current item follows, so that the arrow keys, the wheel and the open
    // list go on from the item shown; setting it writes the item's text into the field, which
    // gets back its text, cursor and selection.
    const int cursor = field->cursorPosition();
    const int selectionStart = field->selectionStart();
    const int selectionLength = field->selectionLength();
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(m_selectedIndex);
    }
    field->setText(shown);
    if (selectionLength == 0)
        field->setCursorPosition(cursor);
    else if (cursor == selectionStart)
        field->setSelection(selectionStart + selectionLength, -selectionLength);
    else
        field->setSelection(selectionStart, selectionLength);
}
