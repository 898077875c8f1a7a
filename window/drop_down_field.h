// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class DropDown;

// A drop-down's edit field. A class of its own, so that assistive technology is given the
// field's own interface (drop_down_accessible.h) instead of Qt's line edit interface.
class DropDownField final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropDownField)

public:
    explicit DropDownField(DropDown *dropDown);

    DropDown *dropDown() const;

    // Where the character at the offset is drawn, in the field's coordinates; empty past the
    // text.
    QRect characterRect(int offset) const;
};
