// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace {

// What assistive technology sees of a drop-down. Qt's own combo box interface names the box
// by its current text on Linux; a screen reader then announces "-Pilih-" and never says
// which input it is. Here the name is the label's text (the label whose buddy the drop-down
// is, or an accessible name set on it), the current text is the value, and the list and the
// edit field stay its two children, so the items can still be read and the text edited.
class DropDownAccessible final : public QAccessibleWidget {
public:
    explicit DropDownAccessible(DropDown *dropDown)
        : QAccessibleWidget(dropDown, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return dropDown()->text();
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

QAccessibleInterface *dropDownAccessibleFactory(const QString &className, QObject *object) {
    if (className == u"DropDown"_s && object && object->isWidgetType())
        return new DropDownAccessible(static_cast<DropDown *>(object));
    return nullptr;
}

} // namespace

DropDown::DropDown(QWidget *parent)
    : QComboBox(parent) {
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(dropDownAccessibleFactory);
        return true;
    }();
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
