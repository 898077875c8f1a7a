// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_blanks.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// What a blank is called; -1 for a line break, 0 for a tab, 1 for every other blank.
int kindOf(QChar c) {
    if (isLineBreak(c))
        return -1;
    return c == u'\t' ? 0 : 1;
}

QString kindName(int kind, int count) {
    if (kind == -1)
        return count == 1 ? u"baris baru"_s : u"%1 baris baru"_s.arg(count);
    if (kind == 0)
        return count == 1 ? u"tab"_s : u"%1 tab"_s.arg(count);
    return u"%1 spasi"_s.arg(count);
}

// The run of blanks in words: "2 spasi, tab".
QString named(QStringView run) {
    QStringList parts;
    for (qsizetype i = 0; i < run.size();) {
        const int kind = kindOf(run[i]);
        int count = 0;
        while (i < run.size() && kindOf(run[i]) == kind) {
            // CR LF is one line break.
            if (run[i] == u'\r' && i + 1 < run.size() && run[i + 1] == u'\n')
                ++i;
            ++i;
            ++count;
        }
        parts.append(kindName(kind, count));
    }
    return u'(' + parts.join(u", "_s) + u')';
}

} // namespace

QString spokenBlanks(QStringView text) {
    QString spoken;
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isSpace()) {
            spoken += text[i++];
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text[i].isSpace())
            ++i;
        const QStringView run = text.sliced(start, i - start);
        // Between words, blanks are heard as a pause.
        if (start > 0 && i < text.size()) {
            spoken += run;
            continue;
        }
        // Named apart from the words beside it.
        if (start > 0)
            spoken += u' ';
        spoken += named(run);
        if (i < text.size())
            spoken += u' ';
    }
    return spoken;
}

bool hasUnspokenBlanks(QStringView text) {
    // Only the blanks that begin or end a text are named.
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}
