// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down.h"

#include "current_item_focus.h"
#include "drop_down_accessible.h"
#include "drop_down_field.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

// A completer with no items that a field holds only while it is given to its drop-down, one
// for the application.
QCompleter *noCompleter() {
    static QPointer<QCompleter> completer;
    if (!completer)
        completer = new QCompleter(QCoreApplication::instance());
    return completer;
}

} // namespace

DropDown::DropDown(QWidget *parent)
    : QComboBox(parent) {
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(dropDownAccessibleFactory);
        return true;
    }();
    auto *field = new DropDownField(this);
    // The drop-down completes by itself (complete()). Qt's inline completer, which QComboBox
    // gives a field that has none, writes the completed text with setText(), which empties the
    // field's undo: the typing could never be undone. So the field comes with a completer that
    // has no items, and goes without one: QComboBox builds none, which would cost each
    // drop-down a completion model over its items at start. (QComboBox::setLineEdit() as of
    // Qt 6.4, checked against 6.4.2.)
    field->setCompleter(noCompleter());
    setLineEdit(field);
    field->setCompleter(nullptr);

    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    setCurrentIndex(-1);
    // When editing finishes QComboBox looks the text up and, on a match that differs in case,
    // writes the item's text over what was typed and reports a pick: leaving the field would
    // change it. Here the selected item already follows every edit. (QComboBox's own connection
    // to the field, checked against Qt 6.4.2.)
    disconnect(field, &QLineEdit::editingFinished, this, nullptr);
    field->installEventFilter(this);

    connect(this, &QComboBox::activated, this, &DropDown::picked);
    connect(field, &QLineEdit::textEdited, this, &DropDown::edited);
    // Any other change of the selection ends the one the drop-down made.
    connect(field, &QLineEdit::selectionChanged, this, [this, field] {
        if (field->selectionStart() != m_ownSelection.first ||
            field->selectionLength() != m_ownSelection.second)
            m_ownSelection = {-1, 0};
    });
}

void DropDown::setSelectedIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    m_selectedIndex = index;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    keepClosedListOnSelectedItem();
    // Always written anew: QComboBox writes the item only when its own current item changes, and
    // that lags behind the typed text (syncCurrentItem()). setText() also leaves the field no
    // typing to undo: the program's setting is none.
    lineEdit()->setText(index >= 0 ? itemText(index) : QString());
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
    // A key of the drop-down's own: the list, if it was open, has closed without a pick.
    m_listJustClosed = false;
    QLineEdit *field = lineEdit();
    const QString typed = event->text();
    const bool character = !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    m_inKeyPress = true;
    m_editedByKey = false;
    const int itemBefore = m_selectedIndex;
    if (character) {
        // The placeholder is no text to add to: wherever the cursor is, what is typed replaces it.
        if (showsPlaceholder())
            field->selectAll();
        // Only at the end of the text is a character the beginning of an item; typed in the
        // middle it goes in as typed.
        const int editEnd =
            field->hasSelectedText() ? field->selectionEnd() : field->cursorPosition();
        const bool atTheEnd = editEnd == field->text().size();
        field->insert(typed);
        if (atTheEnd)
            complete();
        event->accept();
    } else {
        // QComboBox's arrow keys go on from its own current item. Alt with an arrow opens the
        // list, which starts at the drop-down's item by itself (showPopup()): the text stays as
        // it stands, in the case it was typed.
        const bool step = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
        if (step && !(event->modifiers() & Qt::AltModifier))
            syncCurrentItem();
        QComboBox::keyPressEvent(event);
    }
    m_inKeyPress = false;
    // The item is chosen from the text as the key leaves it, completed or not.
    if (m_editedByKey) {
        selectItemOfText();
        if (character && m_selectedIndex >= 0 && m_selectedIndex != itemBefore)
            emit typedToItem(itemText(m_selectedIndex));
        m_typedOnTheSameItem = character && m_selectedIndex >= 0 && m_selectedIndex == itemBefore;
        emit changed();
        m_typedOnTheSameItem = false;
    }
}

void DropDown::wheelEvent(QWheelEvent *event) {
    m_listJustClosed = false;
    syncCurrentItem();
    QComboBox::wheelEvent(event);
}

bool DropDown::showsPlaceholder() const {
    // As the program or a pick has set it, not as the user has typed it ("-" completed to
    // "-Pilih-"): the field has then no typing of its own to undo.
    return count() > 0 && !lineEdit()->isUndoAvailable() &&
           text().compare(itemText(0), Qt::CaseInsensitive) == 0;
}

void DropDown::complete() {
    QLineEdit *field = lineEdit();
    const QString shown = field->text();
    if (shown.isEmpty())
        return;
    for (int index = 0; index < count(); ++index) {
        const QString item = itemText(index);
        if (!item.startsWith(shown, Qt::CaseInsensitive))
            continue;
        // The rest goes in as if typed, so that it is undone with the character that completed.
        const QString rest = item.mid(shown.size());
        if (!rest.isEmpty()) {
            field->insert(rest);
            const int end = static_cast<int>(field->text().size());
            const int start = end - static_cast<int>(rest.size());
            m_ownSelection = {start, end - start};
            field->setSelection(end, start - end);
        }
        return;
    }
}

void DropDown::focusInEvent(QFocusEvent *event) {
    QComboBox::focusInEvent(event);
    // However the focus comes, the text is selected, as a Tab selects it: the first character
    // typed replaces "-Pilih-" and completes.
    m_ownSelection = {0, static_cast<int>(lineEdit()->text().size())};
    lineEdit()->selectAll();
    m_selectAllOnClick = event->reason() == Qt::MouseFocusReason;
}

void DropDown::takeWholeSelectionAsOwn() {
    const QLineEdit *field = lineEdit();
    const int length = static_cast<int>(field->text().size());
    if (length > 0 && field->selectionStart() == 0 && field->selectionLength() == length)
        m_ownSelection = {0, length};
}

void DropDown::focusOutEvent(QFocusEvent *event) {
    m_selectAllOnClick = false;
    m_ownSelection = {-1, 0};
    QComboBox::focusOutEvent(event);
}

void DropDown::showPopup() {
    // QComboBox builds its list when the list is first asked for: here when it first opens, so
    // that no drop-down builds one at start-up. This filter goes on after QComboBox's own on the
    // list, so that it sees the list's keys first; installing it again keeps it first. (Qt's
    // event filters run newest first; QComboBox's filter on its list checked against Qt 6.4.2
    // and 6.8.2.)
    list()->installEventFilter(this);
    QComboBox::showPopup();
    // The list starts at the item shown, or at its top when the text names none, whatever
    // QComboBox's own current item.
    QAbstractItemView *shown = list();
    const QModelIndex item =
        model()->index(std::max(m_selectedIndex, 0), modelColumn(), rootModelIndex());
    shown->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    shown->scrollTo(item, QAbstractItemView::PositionAtCenter);
    reportFocusOnCurrentItem(shown);
}

void DropDown::hidePopup() {
    m_listJustClosed = list()->isVisible();
    QComboBox::hidePopup();
    const auto closingIsDone = [this] { m_listJustClosed = false; };
    QMetaObject::invokeMethod(this, closingIsDone, Qt::QueuedConnection);
}

QAbstractItemView *DropDown::list() const {
    QAbstractItemView *built = view();
    if (built != m_watchedList) {
        // A closed list has no current item: assistive technology would report it as focused.
        // QComboBox sets the list's current item whenever it sets its own, open or closed.
        m_watchedList = built;
        connect(built->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &DropDown::keepClosedListOnSelectedItem);
        keepClosedListOnSelectedItem();
    }
    return built;
}

void DropDown::keepClosedListOnSelectedItem() const {
    if (!m_watchedList || m_watchedList->isVisible())
        return;
    QItemSelectionModel *selection = m_watchedList->selectionModel();
    if (selection->currentIndex().isValid())
        selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    const QModelIndex item = model()->index(m_selectedIndex, modelColumn(), rootModelIndex());
    if (!item.isValid()) {
        if (selection->hasSelection())
            selection->clearSelection();
    } else if (!selection->isSelected(item) || selection->selectedIndexes().size() != 1) {
        selection->select(item, QItemSelectionModel::ClearAndSelect);
    }
}

void DropDown::mousePressEvent(QMouseEvent *event) {
    // A click on the arrow opens the list; only a click into the field selects its text.
    m_selectAllOnClick = false;
    QComboBox::mousePressEvent(event);
}

bool DropDown::eventFilter(QObject *watched, QEvent *event) {
    // QComboBox takes the list's item on the shortcut check of Return and Enter, before their key
    // press: both are the drop-down's own here. (QComboBox's filter on its list, checked against
    // Qt 6.4.2.)
    // The field's events are told apart first: asking for the list would build it.
    if (watched != lineEdit() && watched == list() && event->type() == QEvent::Hide) {
        // However the list closed (hidePopup(), or Escape, which on Qt 6.8 closes the popup
        // without it), it keeps no current item. QComboBox may still take its pick from that
        // item after hiding the list, so the item goes once the event that closed the list is
        // done; the next opening starts the list at the drop-down's own item again. (QComboBox's
        // pick from its list, checked against Qt 6.4.2 and 6.8.2.)
        QMetaObject::invokeMethod(
            this, [this] { keepClosedListOnSelectedItem(); }, Qt::QueuedConnection);
    }
    if (watched != lineEdit() && watched == list() &&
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
    const QModelIndex item = list()->currentIndex();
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
    const bool stepped = index != m_selectedIndex && !m_listJustClosed;
    m_selectedIndex = index;
    keepClosedListOnSelectedItem();
    m_pickedFromTheList = std::exchange(m_listJustClosed, false);
    if (stepped && index >= 0)
        emit steppedToItem(itemText(index));
    emit changed();
    m_pickedFromTheList = false;
}

void DropDown::edited() {
    if (m_inKeyPress) {
        m_editedByKey = true;
        return;
    }
    selectItemOfText();
    emit changed();
}

OneLineField *DropDown::field() const {
    return static_cast<OneLineField *>(lineEdit());
}

void DropDown::selectItemOfText() {
    m_selectedIndex = itemNamedBy(lineEdit()->text());
    keepClosedListOnSelectedItem();
}

void DropDown::syncCurrentItem() {
    if (currentIndex() == m_selectedIndex)
        return;
    // Setting QComboBox's current item writes the item's text into the field (and leaves it
    // nothing to undo), so it is done only here, where QComboBox goes on from it: the text
    // gets back its case, cursor and selection.
    OneLineField *edit = field();
    const QString shown = edit->text();
    const OneLineField::CursorPlace place = edit->cursorPlace();
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(m_selectedIndex);
    }
    if (edit->text() != shown)
        edit->setTextAt(shown, place);
}
