// SPDX-License-Identifier: GPL-3.0-or-later
#include "tab_separated.h"

namespace sales {

namespace {

bool needsQuotes(const QString &cell) {
    for (const QChar c : cell) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'"')
            return true;
    }
    return false;
}

void appendCell(QString &text, const QString &cell) {
    if (!needsQuotes(cell)) {
        text += cell;
        return;
    }
    text += u'"';
    for (const QChar c : cell) {
        if (c == u'"')
            text += u'"';
        text += c;
    }
    text += u'"';
}

} // namespace

QString tabSeparated(const QList<QStringList> &rows) {
    QString text;
    for (const QStringList &row : rows) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (column > 0)
                text += u'\t';
            appendCell(text, row[column]);
        }
        text += u'\n';
    }
    return text;
}

} // namespace sales
