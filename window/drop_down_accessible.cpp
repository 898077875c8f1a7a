// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down_accessible.h"

#include "drop_down.h"
#include "drop_down_field.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// What assistive technology sees of a drop-down. Qt's own combo box interface names the box
// by its current text on Linux, by design since Qt 5 (it leaves the label to a relation): a
// screen reader then announces "-Pilih-" and never says which input it is. Here the name is the
// label's text (the label whose buddy the drop-down is, or an accessible name set on it), the
// value is the selected item's own text (what was typed when no item is selected: "SUZUKI" once
// "s" has completed to "sUZUKI"), and the list and the edit field stay its two children, so the
// items can still be read and the text edited.
class DropDownAccessible final : public QAccessibleWidget {
public:
    explicit DropDownAccessible(DropDown *dropDown)
        : QAccessibleWidget(dropDown, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return dropDown()->chosenText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = dropDown()->view()->isVisible();
        state.editable = true;
        return state;
    }

    int childCount() const override { return 2; }

    QAccessibleInterface *child(int index) const override {
        switch (index) {
        case 0:
            return QAccessible::queryAccessibleInterface(dropDown()->view());
        case 1:
            return QAccessible::queryAccessibleInterface(dropDown()->lineEdit());
        default:
            return nullptr;
        }
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        if (!child)
            return -1;
        if (child->object() == dropDown()->view())
            return 0;
        if (child->object() == dropDown()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override {
        return {showMenuAction(), pressAction(), setFocusAction()};
    }

    void doAction(const QString &actionName) override {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (dropDown()->view()->isVisible())
                dropDown()->hidePopup();
            else
                dropDown()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    DropDown *dropDown() const { return static_cast<DropDown *>(widget()); }
};

// What assistive technology sees of the edit field: an editable text that speaks for its
// drop-down. A screen reader that follows an edit into the field still says the drop-down's
// name and description, and reads a completed item as the item ("SUZUKI", not "sUZUKI"). The field
// is the drop-down's focus proxy, so Qt's line edit interface reports it focused whenever the
// drop-down is (QWidget::hasFocus() follows the proxy): two controls would claim the one focus, and
// a screen reader would take the field for focused when only its text changed. The keyboard focus
// is the drop-down's; the field never claims it.
class DropDownFieldAccessible final : public QAccessibleWidget,
                                      public QAccessibleTextInterface,
                                      public QAccessibleEditableTextInterface {
public:
    explicit DropDownFieldAccessible(DropDownField *field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Description:
            if (QAccessibleInterface *owner = QAccessible::queryAccessibleInterface(dropDown()))
                return owner->text(t);
            return {};
        case QAccessible::Value:
            return readText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    void setText(QAccessible::Text t, const QString &text) override {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        state.focusable = false;
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    // The selection, as the user made it: the whole text the focus selected on its way in is
    // not reported (see DropDown::textSelectedByFocus()).
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    int selectionCount() const override {
        return field()->hasSelectedText() && !dropDown()->textSelectedByFocus() ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0)
            return;
        clamp(startOffset, endOffset);
        field()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        clamp(startOffset, endOffset);
        return readText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }

    QRect characterRect(int offset) const override {
        const QRect rect = field()->characterRect(offset);
        return rect.isEmpty() ? QRect() : QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // Edits from assistive technology are made as the user's are, so the drop-down follows
    // them: it selects the item the text names and reports the change.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override {
        clamp(startOffset, endOffset);
        field()->setSelection(startOffset, endOffset - startOffset);
        field()->insert(text);
    }

private:
    DropDownField *field() const { return static_cast<DropDownField *>(widget()); }
    DropDown *dropDown() const { return field()->dropDown(); }

    // The text as assistive technology reads it: once it names an item, the item's own text,
    // the text a save takes. The two differ in case alone (a completion keeps the letters typed
    // as typed: "sUZUKI"), so every offset in the one is the same in the other. While part of
    // it is selected (the part a completion added, or the user's selection) it reads as shown:
    // a screen reader announces a completion only when the text it reads ends as the text
    // inserted.
    QString readText() const {
        const QString shown = field()->text();
        const int item = dropDown()->selectedIndex();
        if (item < 0 || selectionCount() > 0)
            return shown;
        const QString own = dropDown()->itemText(item);
        return own.size() == shown.size() && own.compare(shown, Qt::CaseInsensitive) == 0 ? own
                                                                                          : shown;
    }

    // Offsets from assistive technology lie anywhere; -1 as the end stands for the text's end.
    void clamp(int &startOffset, int &endOffset) const {
        const int count = characterCount();
        if (endOffset < 0 || endOffset > count)
            endOffset = count;
        startOffset = std::clamp(startOffset, 0, endOffset);
    }
};

} // namespace

QAccessibleInterface *dropDownAccessibleFactory(const QString &className, QObject *object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == u"DropDown"_s)
        return new DropDownAccessible(static_cast<DropDown *>(object));
    if (className == u"DropDownField"_s)
        return new DropDownFieldAccessible(static_cast<DropDownField *>(object));
    return nullptr;
}
