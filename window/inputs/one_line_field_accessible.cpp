// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_line_field_accessible.h"

#include "one_line_field.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// Answers assistive technology from the live field, keeping no text, cursor or selection of its
// own. interface_cast() hands out the two text interfaces, and the calls that come through them go
// on to the OneLineField. Ranges pass through clamp() first, and edits meet in replaceText(). A
// subclass can change what is read (readText()) and whether the selection is told
// (tellsSelection()), but lengths still come from the field's own text.
OneLineFieldAccessible::OneLineFieldAccessible(OneLineField *field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

void *OneLineFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The caller gets a void pointer and takes it for the interface it asked for, so the cast must
    // pick that base: each base lies at its own address within the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString OneLineFieldAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return readText();
    return QAccessibleWidget::text(t);
}

void OneLineFieldAccessible::setText(QAccessible::Text t, const QString &text) {
    // Goes in as an edit over the whole text, not by the field's setText(), which would leave
    // nothing to undo.
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State OneLineFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field()->isReadOnly();
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    return state;
}

void OneLineFieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = 0;
    // There is at most one selection, at index 0. With none, or one that is not told, both offsets
    // stay 0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int OneLineFieldAccessible::selectionCount() const {
    return field()->hasSelectedText() && tellsSelection() ? 1 : 0;
}

void OneLineFieldAccessible::addSelection(int startOffset, int endOffset) {
    // The field holds a single selection, so adding one replaces the one before.
    setSelection(0, startOffset, endOffset);
}

void OneLineFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        field()->deselect();
}

void OneLineFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    // With the start no greater than the end, the length below is never negative, which QLineEdit
    // would take as a selection made backwards.
    clamp(startOffset, endOffset);
    field()->setSelection(startOffset, endOffset - startOffset);
}

int OneLineFieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

void OneLineFieldAccessible::setCursorPosition(int position) {
    field()->setCursorPosition(position);
}

QString OneLineFieldAccessible::text(int startOffset, int endOffset) const {
    clamp(startOffset, endOffset);
    return readText().mid(startOffset, endOffset - startOffset);
}

int OneLineFieldAccessible::characterCount() const {
    return static_cast<int>(field()->text().size());
}

QRect OneLineFieldAccessible::characterRect(int offset) const {
    const QRect rect = field()->characterRect(offset);
    // An empty rectangle is returned as a null one, not moved to a place on the screen.
    return rect.isEmpty() ? QRect() : QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
}

int OneLineFieldAccessible::offsetAtPoint(const QPoint &point) const {
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void OneLineFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The field scrolls with its cursor, so the cursor itself is moved: it ends at startIndex, and
    // a selection is dropped.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString OneLineFieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const {
    const int count = characterCount();
    // In "abc", offset 1 gives the run 0 to 3, while offset 3, the cursor's place after the last
    // character, gives the empty run 3 to 3.
    if (offset >= 0 && offset < count) {
        *startOffset = 0;
        *endOffset = count;
    } else {
        *startOffset = *endOffset = std::clamp(offset, 0, count);
    }
    return {};
}

void OneLineFieldAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void OneLineFieldAccessible::insertText(int offset, const QString &text) {
    replaceText(offset, offset, text);
}

void OneLineFieldAccessible::replaceText(int startOffset, int endOffset, const QString &text) {
    clamp(startOffset, endOffset);
    // insert() replaces what is selected, so the range is selected first; an empty range only
    // places the cursor. The result passes the field's validator, as typed text does.
    field()->setSelection(startOffset, endOffset - startOffset);
    field()->insert(text);
}

OneLineField *OneLineFieldAccessible::field() const {
    return static_cast<OneLineField *>(widget());
}

QString OneLineFieldAccessible::readText() const {
    return field()->text();
}

bool OneLineFieldAccessible::tellsSelection() const {
    return true;
}

void OneLineFieldAccessible::clamp(int &startOffset, int &endOffset) const {
    const int count = characterCount();
    // The end is settled first, as it bounds the start, and std::clamp needs a lower bound no
    // greater than the upper. In "hello", -3 and -1 become 0 and 5, and 4 and 2 become 2 and 2.
    if (endOffset < 0 || endOffset > count)
        endOffset = count;
    startOffset = std::clamp(startOffset, 0, endOffset);
}

QAccessibleInterface *oneLineFieldAccessibleFactory(const QString &className, QObject *object) {
    // Qt asks with the object's class name, then with those of its base classes, so a subclass
    // without an interface of its own gets this one. Null leaves the answer to others.
    if (object && object->isWidgetType() && className == u"OneLineField"_s)
        return new OneLineFieldAccessible(static_cast<OneLineField *>(object));
    return nullptr;
}
