// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "one_line_field.h"

class DropDown;

// A drop-down's edit field. It holds one line: a line break or tab that comes in with a paste
// becomes a blank (a Windows line break, CR LF, one blank), but for the line break a pasted text
// ends with, which is dropped. A class of its own, so that assistive technology is given the
// field's own interface (drop_down_accessible.h) instead of Qt's line edit interface.
class DropDownField final : public OneLineField {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropDownField)

public:
    explicit DropDownField(DropDown *dropDown);

    DropDown *dropDown() const;

    QString pastable(const QString &text) const override;

    // Where the character at the offset is drawn, in the field's coordinates; empty past the
    // text.
    QRect characterRect(int offset) const;
};
