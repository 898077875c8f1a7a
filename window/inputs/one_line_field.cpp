// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_line_field.h"

#include "anchored_menu.h"
#include "one_line_field_accessible.h"
#include "quiet_accessibility.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// Ctrl+Y, which redoes in most programs whatever the desktop's own redo key is; on X11 Qt's is
// Ctrl+Shift+Z alone.
bool isCtrlY(const QKeyEvent *key) {
    return key->key() == Qt::Key_Y &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool isRedoKey(const QKeyEvent *key) {
    return key->matches(QKeySequence::Redo) || isCtrlY(key);
}

// The desktop's key of a command, as a menu shows it.
QString keyText(QKeySequence::StandardKey command) {
    return QKeySequence(command).toString(QKeySequence::NativeText);
}

// The line break a copied line ends with: LF, CR LF, CR or a Unicode line or paragraph separator.
qsizetype trailingLineBreak(const QString &text) {
    if (text.endsWith(u"\r\n"))
        return 2;
    if (text.isEmpty())
        return 0;
    const QChar last = text.back();
    return last == u'\n' || last == u'\r' || last == QChar::LineSeparator ||
                   last == QChar::ParagraphSeparator
               ? 1
               : 0;
}

} // namespace

OneLineField::OneLineField(QWidget *parent)
    : QLineEdit(parent) {
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(oneLineFieldAccessibleFactory);
        return true;
    }();
}

QRect OneLineField::characterRect(int offset) const {
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return {};
    // The caret's place is the one Qt gives; a character lies as far from it as the text
    // between them is wide.
    const QFontMetrics metrics = fontMetrics();
    const QRect caret = cursorRect();
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height()};
}

OneLineField::CursorPlace OneLineField::cursorPlace() const {
    return {cursorPosition(), selectionStart(), selectionLength()};
}

void OneLineField::setTextAt(const QString &text, const CursorPlace &place) {
    setText(text);
    if (place.selectionLength == 0)
        setCursorPosition(place.cursor);
    else if (place.cursor == place.selectionStart)
        setSelection(place.selectionStart + place.selectionLength, -place.selectionLength);
    else
        setSelection(place.selectionStart, place.selectionLength);
}

void OneLineField::forgetTyping() {
    if (!isUndoAvailable() && !isRedoAvailable())
        return;
    // The same text set again changes nothing else.
    const QSignalBlocker blocker(this);
    const QuietAccessibility quiet;
    setTextAt(text(), cursorPlace());
}

void OneLineField::undoTyping() {
    const QString before = text();
    undo();
    tellUndoneOrRedone(before);
}

void OneLineField::redoTyping() {
    const QString before = text();
    redo();
    tellUndoneOrRedone(before);
}

void OneLineField::tellUndoneOrRedone(const QString &before) {
    if (text() != before)
        emit typingUndoneOrRedone(text());
}

QAction *OneLineField::windowCommand(const QKeySequence &key) const {
    for (QAction *command : window()->actions()) {
        if (command->shortcutContext() != Qt::WidgetShortcut && command->shortcuts().contains(key))
            return command;
    }
    return nullptr;
}

QString OneLineField::pastable(const QString &text) const {
    return text.chopped(trailingLineBreak(text));
}

bool OneLineField::event(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Left to the window's shortcuts when the field has nothing of its own to undo or redo.
        if ((key->matches(QKeySequence::Undo) && !isUndoAvailable()) ||
            (isRedoKey(key) && !isRedoAvailable())) {
            event->ignore();
            return true;
        }
        if (isCtrlY(key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void OneLineField::focusInEvent(QFocusEvent *event) {
    {
        // What QLineEdit selects on the way in it tells before the focus; a screen reader would
        // compare it with what it last knew of the field, before the focus came to it.
        const QuietAccessibility quiet;
        QLineEdit::focusInEvent(event);
    }
    // QLineEdit selects its text when the focus comes by the keyboard, and tells of it at once;
    // Qt tells of the focus once the field has taken it. The selection is told again after the
    // focus: a screen reader takes the latest of the same kind, and hears the selection with
    // the field.
    if (hasSelectedText()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QAccessibleTextSelectionEvent selection(this, selectionStart(), selectionEnd());
                selection.setCursorPosition(cursorPosition());
                QAccessible::updateAccessibility(&selection);
            },
            Qt::QueuedConnection);
    }
}

void OneLineField::focusOutEvent(QFocusEvent *event) {
    // The selection QLineEdit drops on the way out is not told. Told, a screen reader says
    // "unselected" before the next control; untold, it finds the field as it last knew it when
    // the focus comes back, and learns what the field then holds with the focus.
    const QuietAccessibility quiet;
    QLineEdit::focusOutEvent(event);
}

void OneLineField::keyPressEvent(QKeyEvent *event) {
    if (!isReadOnly() && event->matches(QKeySequence::Undo)) {
        undoTyping();
        event->accept();
        return;
    }
    if (!isReadOnly() && isRedoKey(event)) {
        redoTyping();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && !isReadOnly() &&
        pasteChanged(QClipboard::Clipboard)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OneLineField::contextMenuEvent(QContextMenuEvent *event) {
    // Qt's items, known by their texts, which are Qt's own (translated as Qt translates them).
    // Qt writes an item's key only where no shortcut of the application has the same key: the
    // window's undo and the list's commands have theirs. Each item here shows its key, and acts
    // as its key would.
    QMenu *standard = createStandardContextMenu();
    const QString clipboardText = QGuiApplication::clipboard()->text();
    QAction *windowUndo = windowCommand(QKeySequence(QKeySequence::Undo));
    QAction *windowRedo = windowCommand(QKeySequence(QKeySequence::Redo));
    auto *menu = new AnchoredMenu(this);
    for (QAction *item : standard->actions()) {
        const QString name = item->text().section(u'\t', 0, 0);
        const auto showKey = [item, &name](QKeySequence::StandardKey command) {
            item->setText(name + u'\t' + keyText(command));
        };
        const auto actAs = [item](auto &&act) {
            disconnect(item, &QAction::triggered, nullptr, nullptr);
            connect(item, &QAction::triggered, item, act);
        };
        if (name == QLineEdit::tr("&Undo")) {
            showKey(QKeySequence::Undo);
            item->setEnabled(isUndoAvailable() || (windowUndo && windowUndo->isEnabled()));
            actAs([this, windowUndo] {
                if (isUndoAvailable())
                    undoTyping();
                else if (windowUndo)
                    windowUndo->trigger();
            });
        } else if (name == QLineEdit::tr("&Redo")) {
            showKey(QKeySequence::Redo);
            item->setEnabled(isRedoAvailable() || (windowRedo && windowRedo->isEnabled()));
            actAs([this, windowRedo] {
                if (isRedoAvailable())
                    redoTyping();
                else if (windowRedo)
                    windowRedo->trigger();
            });
        } else if (name == QLineEdit::tr("Cu&t")) {
            showKey(QKeySequence::Cut);
        } else if (name == QLineEdit::tr("&Copy")) {
            showKey(QKeySequence::Copy);
        } else if (name == QLineEdit::tr("&Paste")) {
            // The paste key pastes what pastable() makes of the text, which may be nothing.
            showKey(QKeySequence::Paste);
            item->setEnabled(!isReadOnly() && !clipboardText.isEmpty() &&
                             (!pastable(clipboardText).isEmpty() || hasSelectedText()));
            actAs([this] { pasteFrom(QClipboard::Clipboard); });
        } else if (name == QLineEdit::tr("Delete")) {
            // The key deletes the selection, or the character after the cursor.
            showKey(QKeySequence::Delete);
            item->setEnabled(!isReadOnly() &&
                             (hasSelectedText() || cursorPosition() < text().size()));
            actAs([this] { del(); });
        } else if (name == QLineEdit::tr("Select All")) {
            showKey(QKeySequence::SelectAll);
        }
        item->setParent(menu);
        menu->addAction(item);
    }
    delete standard;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void OneLineField::mouseReleaseEvent(QMouseEvent *event) {
    // The middle button pastes the X selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly() && pasteChanged(QClipboard::Selection)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void OneLineField::pasteFrom(QClipboard::Mode mode) {
    if (!pasteChanged(mode))
        paste();
}

bool OneLineField::pasteChanged(QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString shown = pastable(text);
    // Qt's own paste where the text goes in as it is: it makes the paste a step of its own to
    // undo. A text made pastable goes in as if typed.
    if (shown == text)
        return false;
    if (mode == QClipboard::Selection)
        deselect();
    if (!shown.isEmpty() || hasSelectedText())
        insert(shown);
    return true;
}
