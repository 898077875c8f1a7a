// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down_accessible.h"

#include "drop_down.h"
#include "drop_down_field.h"
#include "one_line_field_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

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
        state.expanded = dropDown()->list()->isVisible();
        state.editable = true;
        return state;
    }

    int childCount() const override { return 2; }

    QAccessibleInterface *child(int index) const override {
        switch (index) {
        case 0:
            return QAccessible::queryAccessibleInterface(dropDown()->list());
        case 1:
            return QAccessible::queryAccessibleInterface(dropDown()->lineEdit());
        default:
            return nullptr;
        }
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        if (!child)
            return -1;
        if (child->object() == dropDown()->list())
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
            if (dropDown()->list()->isVisible())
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
class DropDownFieldAccessible final : public OneLineFieldAccessible {
public:
    explicit DropDownFieldAccessible(DropDownField *field)
        : OneLineFieldAccessible(field) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Description) {
            if (QAccessibleInterface *owner = QAccessible::queryAccessibleInterface(dropDown()))
                return owner->text(t);
            return {};
        }
        return OneLineFieldAccessible::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = OneLineFieldAccessible::state();
        state.focused = false;
        state.focusable = false;
        return state;
    }

protected:
    // The text, once it names an item, as the item's own text, the text a save takes. The two
    // differ in case alone (a completion keeps the letters typed as typed: "sUZUKI"), so every
    // offset in the one is the same in the other.
    QString readText() const override {
        const QString shown = field()->text();
        const int item = dropDown()->selectedIndex();
        if (item < 0)
            return shown;
        const QString own = dropDown()->itemText(item);
        return own.size() == shown.size() && own.compare(shown, Qt::CaseInsensitive) == 0 ? own
                                                                                          : shown;
    }

    // The selection as the user made it: what the drop-down selected itself, the whole text on
    // the focus's way in or the part a completion added, is not told (see
    // DropDown::selectionIsOwn()). Told, a screen reader would announce it as selected, and as
    // unselected once it goes, though it only lets the next letter typed replace it.
    bool tellsSelection() const override { return !dropDown()->selectionIsOwn(); }

private:
    DropDown *dropDown() const { return static_cast<DropDownField *>(field())->dropDown(); }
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
