// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QClipboard>
#include <QLineEdit>

// A text input of one line, as the window's inputs are.
//
// A pasted text's trailing line break, which a text copied from a list or a table cell ends with,
// is dropped, whether the text comes by the paste key, the context menu or the middle button.
//
// The undo and redo keys undo the field's own typing first, as in any field. Once the field has
// nothing of its own left to undo or redo they are the window's, which undoes its last step: the
// program's own changes to the text (emptying it after a save) are no typing, and the program
// makes them with setText(), which leaves the field nothing to undo. Ctrl+Y redoes as well as
// the desktop's redo key, on every desktop.
//
// Assistive technology is told of the text the focus selects after the focus itself: told only
// before it, as QLineEdit does, a screen reader announces the selection before the field, and
// then again with it.
class OneLineField : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OneLineField)

public:
    explicit OneLineField(QWidget *parent = nullptr);

    // What a paste of the text inserts.
    virtual QString pastable(const QString &text) const;

    // Where the character at the offset is drawn, in the field's coordinates; empty past the
    // text.
    QRect characterRect(int offset) const;

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Pastes the clipboard's text, as pastable() makes it.
    void pasteFrom(QClipboard::Mode mode);
    // Where pastable() changes the clipboard's text, or the X selection's, pastes what it makes
    // of it and returns true; otherwise leaves the paste to Qt.
    bool pasteChanged(QClipboard::Mode mode);
};
