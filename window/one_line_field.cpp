// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_line_field.h"

#include <QAction>
#include <QContextMenuEvent>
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
    : QLineEdit(parent) {}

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
