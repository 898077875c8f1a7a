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

// Reads one cell from `at`, which it leaves on the tab or line break after the cell.
QString readCell(QStringView text, qsizetype &at) {
    if (at == text.size() || text[at] != u'"') {
        const qsizetype start = at;
        while (at < text.size() && text[at] != u'\t' && text[at] != u'\n')
            ++at;
        return text.sliced(start, at - start).toString();
    }
    QString cell;
    for (++at; at < text.size(); ++at) {
        if (text[at] == u'"') {
            if (at + 1 == text.size() || text[at + 1] != u'"') {
                ++at; // past the closing quote
                break;
            }
            ++at; // a doubled quote stands for one
        }
        cell += text[at];
    }
    return cell;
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

QList<QStringList> rowsOfTabSeparated(QStringView text) {
    QList<QStringList> rows;
    qsizetype at = 0;
    while (at < text.size()) {
        QStringList row;
        for (;;) {
            row.append(readCell(text, at));
            if (at == text.size() || text[at] == u'\n')
                break;
            ++at; // past the tab
        }
        rows.append(row);
        ++at; // past the line break
    }
    return rows;
}

} // namespace sales
