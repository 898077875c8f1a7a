// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down_field.h"

#include "drop_down.h"

#include <QFontMetrics>

DropDownField::DropDownField(DropDown *dropDown)
    : QLineEdit(dropDown) {}

DropDown *DropDownField::dropDown() const {
    return static_cast<DropDown *>(parentWidget());
}

QRect DropDownField::characterRect(int offset) const {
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
