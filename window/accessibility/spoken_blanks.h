// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// A text as a screen reader should speak it where speech would drop its blanks: the run of blanks
// that begins the text, the one that ends it, or all of it, is named in parentheses, the kinds
// counted in the order they come ("(1 spasi)", "7 (2 spasi)", "(tab, baris baru)"); a line
// break written CR LF is one. Blanks between words, which speech gives as a pause, stay. A text
// without such blanks comes back as it is, the empty text too.
QString spokenBlanks(QStringView text);

// Whether spokenBlanks() changes the text.
bool hasUnspokenBlanks(QStringView text);
