// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down.h"

#include "current_item_focus.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The drop-down's edit field. A class of its own, so that assistive technology is given the
// field's interface below instead of Qt's line edit interface.
class DropDownField final : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    DropDown *dropDown() const { return static_cast<DropDown *>(parentWidget()); }

    // Where the character at the offset is drawn, in the field's coordinates; empty past the
    // text. The caret's place is the one Qt gives; a character lies as far from it as the text
    // between them is wide.
    QRect characterRect(int offset) const {
        const QString shown = text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics = fontMetrics();
        const QRect caret = cursorRect();
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(cursorPosition()));
        return {x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height()};
    }
};

// What assistive technology sees of a drop-down. Qt's own combo box interface names the box
// by its current text on Linux; a screen reader then announces "-Pilih-" and never says
// which input it is. Here the name is the label's text (the label whose buddy the drop-down
// is, or an accessible name set on it), the value is the selected item's own text (what was
// typed when no item is selected: "SUZUKI" once "s" has completed to "sUZUKI"), and the list
// and the edit field stay its two children, so the items can still be read and the text edited.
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

QAccessibleInterface *dropDownAccessibleFactory(const QString &className, QObject *object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == u"DropDown"_s)
        return new DropDownAccessible(static_cast<DropDown *>(object));
    if (className == u"DropDownField"_s)
        return new DropDownFieldAccessible(static_cast<DropDownField *>(object));
    return nullptr;
}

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
    // After QComboBox's own filter on its list, so that this one sees the list's keys first.
    view()->installEventFilter(this);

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
    if (watched == view() &&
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

#include "drop_down.moc"
