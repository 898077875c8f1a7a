// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class OneLineField;

// What assistive technology sees of a one-line text field: an editable text named by its label,
// read and edited as the field is. It stands in for Qt's own line edit interface, which tells a
// screen reader that the text has no attributes in runs of no characters: Orca then reads a
// field one character short ("ab" for "abc") when the focus comes to it.
class OneLineFieldAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit OneLineFieldAccessible(OneLineField *field);

    void *interface_cast(QAccessible::InterfaceType type) override;

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    // The whole text is one run, with no attributes.
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Edits from assistive technology are made as the user's are.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

protected:
    OneLineField *field() const;

    // The text as assistive technology reads it, of as many characters as the field holds.
    virtual QString readText() const;
    // Whether the field's selection is told as one.
    virtual bool tellsSelection() const;

    // Offsets from assistive technology lie anywhere; -1 as the end stands for the text's end.
    void clamp(int &startOffset, int &endOffset) const;
};

// The factory that QAccessible::installFactory() takes, answering for OneLineField alone.
QAccessibleInterface *oneLineFieldAccessibleFactory(const QString &className, QObject *object);
