// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>

class QAction;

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
// The field's own undo and redo change the text without QLineEdit telling assistive technology:
// the field raises typingUndoneOrRedone() for the window to tell it. Once the window has done or
// undone a step of its own, the typing before it is forgotten (forgetTyping()), so that the keys
// undo and redo in the reverse order of what was done.
//
// Its context menu lists Qt's items, each with its key, each enabled exactly when its key would
// act, and doing what the key does: its undo and redo go on to the window's steps as the keys do.
//
// Assistive technology is told of the text the focus selects after the focus itself: told only
// before it, as QLineEdit does, a screen reader announces the selection before the field, and
// then again with it. The selection QLineEdit drops as the focus leaves is not told: a screen
// reader would say "unselected" before it names the next control.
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

    // Where the cursor is, and the selection from it, to be put back once the text is set anew.
    struct CursorPlace {
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    CursorPlace cursorPlace() const;
    // Sets the text (which leaves no typing behind) and puts the cursor and the selection back
    // where they were.
    void setTextAt(const QString &text, const CursorPlace &place);

    // Forgets the field's typing, to undo and to redo; the text, the cursor and the selection
    // stay as they are, and nothing is told.
    void forgetTyping();
    // Undo and redo of the field's own typing, as its keys do them.
    void undoTyping();
    void redoTyping();

signals:
    // The field's own undo or redo changed its text, to `text`: for a screen reader to say, as
    // it says nothing of an undo (Orca takes the change for no news).
    void typingUndoneOrRedone(const QString &text);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // The field's own undo or redo changed the text from `before` to what it is now: raises
    // typingUndoneOrRedone().
    virtual void tellUndoneOrRedone(const QString &before);

private:
    // The window's command that the key runs when the field leaves it to the window.
    QAction *windowCommand(const QKeySequence &key) const;
    // Pastes the clipboard's text, as pastable() makes it.
    void pasteFrom(QClipboard::Mode mode);
    // Where pastable() changes the clipboard's text, or the X selection's, pastes what it makes
    // of it and returns true; otherwise leaves the paste to Qt.
    bool pasteChanged(QClipboard::Mode mode);
};
