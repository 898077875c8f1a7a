// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_down_field.h"

#include "drop_down.h"

#include <QValidator>

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text as one line: each line break or tab a blank, a CR LF one blank. `position`, an offset
// into the text, keeps its place.
void makeOneLine(QString &text, int &position) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            text.remove(i + 1, 1);
            if (position > i + 1)
                --position;
        }
        if (isLineBreak(text.at(i)) || text.at(i) == u'\t')
            text[i] = u' ';
    }
}

// Whatever comes into the field, by a paste that Qt makes itself (a drop, an edit from assistive
// technology) as by typing, is made one line. A line break right before the cursor ends the text
// just put in, and is dropped, as the line break a paste ends with: the field holds none of its
// own, which are all blanks.
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override {
        if (position > 0 && position <= input.size() && isLineBreak(input.at(position - 1))) {
            const int length =
                input.at(position - 1) == u'\n' && position > 1 && input.at(position - 2) == u'\r'
                    ? 2
                    : 1;
            input.remove(position - length, length);
            position -= length;
        }
        makeOneLine(input, position);
        return Acceptable;
    }
};

} // namespace

DropDownField::DropDownField(DropDown *dropDown)
    : OneLineField(dropDown) {
    setValidator(new OneLineValidator(this));
}

DropDown *DropDownField::dropDown() const {
    return static_cast<DropDown *>(parentWidget());
}

// Made one line before it goes in, so that the validator finds nothing to change: a text it
// changes is set anew, and the field would have no undo left.
QString DropDownField::pastable(const QString &text) const {
    QString line = OneLineField::pastable(text);
    int end = static_cast<int>(line.size());
    makeOneLine(line, end);
    return line;
}

void DropDownField::tellUndoneOrRedone(const QString &before) {
    dropDown()->takeWholeSelectionAsOwn();
    OneLineField::tellUndoneOrRedone(before);
}
