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

bool endsCell(QChar c) noexcept {
    return c == u'\t' || c == u'\n' || c == u'\r';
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

bool TabSeparatedReader::skipLineBreak() noexcept {
    if (atEnd())
        return false;
    if (m_text[m_at] == u'\r') {
        ++m_at;
        if (!atEnd() && m_text[m_at] == u'\n')
            ++m_at;
    } else if (m_text[m_at] == u'\n') {
        ++m_at;
    } else {
        return false;
    }
    ++m_line;
    return true;
}

QString TabSeparatedReader::readCell() {
    const qsizetype start = m_at;
    if (atEnd() || m_text[m_at] != u'"') {
        while (!atEnd() && !endsCell(m_text[m_at]))
            ++m_at;
        return m_text.sliced(start, m_at - start).toString();
    }
    QString cell;
    ++m_at; // past the opening quote
    bool closed = false;
    while (!atEnd()) {
        const QChar c = m_text[m_at];
        if (c == u'"') {
            ++m_at;
            if (atEnd() || m_text[m_at] != u'"') {
                closed = true;
                break;
            }
            // A doubled quote stands for one.
        } else if (c == u'\n' || c == u'\r') {
            // A line break within the cell, kept as it was written; it still ends a line of the
            // text, as an editor shows it.
            cell += c;
            if (c == u'\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\n') {
                cell += u'\n';
                ++m_at;
            }
            ++m_at;
            ++m_line;
            continue;
        }
        cell += c;
        ++m_at;
    }
    if (!closed) {
        m_unclosedQuote = true;
        return cell;
    }
    // Anything between the closing quote and the end of the cell belongs to the cell.
    const qsizetype rest = m_at;
    while (!atEnd() && !endsCell(m_text[m_at]))
        ++m_at;
    cell += m_text.sliced(rest, m_at - rest);
    return cell;
}

QStringList TabSeparatedReader::readRow() {
    m_unclosedQuote = false;
    if (atEnd())
        return {};
    m_rowLine = m_line;
    QStringList row;
    for (;;) {
        row.append(readCell());
        if (atEnd() || m_text[m_at] != u'\t')
            break;
        ++m_at; // past the tab
    }
    skipLineBreak();
    return row;
}

QList<QStringList> rowsOfTabSeparated(QStringView text) {
    QList<QStringList> rows;
    TabSeparatedReader reader(text);
    while (!reader.atEnd())
        rows.append(reader.readRow());
    return rows;
}

} // namespace sales
