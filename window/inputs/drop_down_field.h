// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "one_line_field.h"

class DropDown;

// A drop-down's edit field. It holds one line: a line break or tab that comes in with a paste
// becomes a blank (a Windows line break, CR LF, one blank), but for the line break a pasted text
// ends with, which is dropped. A class of its own, so that assistive technology is given the
// field's own interface (drop_down_accessible.h), which speaks for the drop-down.
class DropDownField final : public OneLineField {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropDownField)

public:
    explicit DropDownField(DropDown *dropDown);

    DropDown *dropDown() const;

    QString pastable(const QString &text) const override;

protected:
    // The focus is the drop-down's, which tells assistive technology of it.
    void focusInEvent(QFocusEvent *event) override { QLineEdit::focusInEvent(event); }
    // An undo that brings back the whole text selected brings back the selection the focus made,
    // the drop-down's own, which is not told as a selection: told, a screen reader would hear
    // it go again when the focus leaves and comes back.
    void tellUndoneOrRedone(const QString &before) override;
};
