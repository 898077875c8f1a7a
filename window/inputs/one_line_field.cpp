// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_line_field.h"

#include "one_line_field_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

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
    QLineEdit::focusInEvent(event);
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

void OneLineField::keyPressEvent(QKeyEvent *event) {
    if (isCtrlY(event) && !event->matches(QKeySequence::Redo) && !isReadOnly()) {
        redo();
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
    QMenu *menu = createStandardContextMenu();
    // The menu's paste pastes as the paste key does. Its item is known by its text, which is
    // Qt's own (translated as Qt translates it).
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != pasteText)
            continue;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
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
