// SPDX-License-Identifier: GPL-3.0-or-later
#include "html_table.h"

#include "integer_rule.h"

namespace sales {

namespace {

// A number cell holds its value in LibreOffice's own notation, read as US English (1033) and
// shown in the standard format, as LibreOffice itself writes a number; its text is the same
// value, which Excel reads.
constexpr QStringView kNumberValue = u" sdval=\"";
constexpr QStringView kNumberFormat = u"\" sdnum=\"1033;\">";
// A text cell has LibreOffice's text format "@", and the class whose style gives Excel the same.
constexpr QStringView kTextMark = u" class=\"text\" sdnum=\"1033;0;@\">";

constexpr QStringView kDocumentStart = u"<!DOCTYPE html>\n"
                                       "<html><head><meta charset=\"utf-8\">\n"
                                       "<style>.text { mso-number-format: \"\\@\"; } "
                                       "td, th { white-space: pre; }</style>\n"
                                       "</head><body><table>\n";
constexpr QStringView kDocumentEnd = u"</table></body></html>\n";

bool isBlankOrControl(QChar c) {
    return c.unicode() <= u' ' || c.unicode() == 0x7f;
}

// A blank survives HTML's white space rules as it stands only between two other characters.
bool blankKeptAsItStands(const QString &text, qsizetype at) {
    return at > 0 && at + 1 < text.size() && !isBlankOrControl(text[at - 1]) &&
           !isBlankOrControl(text[at + 1]);
}

void appendText(QString &html, const QString &text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        switch (c.unicode()) {
        case u'&':
            html.append(u"&amp;");
            break;
        case u'<':
            html.append(u"&lt;");
            break;
        case u'>':
            html.append(u"&gt;");
            break;
        case u'"':
            html.append(u"&quot;");
            break;
        case u' ':
            if (blankKeptAsItStands(text, at))
                html.append(c);
            else
                html.append(u"&#32;");
            break;
        default:
            if (isBlankOrControl(c))
                html.append(u"&#").append(QString::number(c.unicode())).append(u';');
            else
                html.append(c);
        }
    }
}

void appendCell(QString &html, QStringView tag, const QString &text, bool quantity) {
    html.append(u'<').append(tag);
    if (text.isEmpty()) {
        html.append(u"></").append(tag).append(u'>');
        return;
    }
    if (quantity) {
        if (const std::optional<std::int32_t> value = toInt32(text)) {
            const QString number = QString::number(*value);
            html.append(kNumberValue).append(number).append(kNumberFormat).append(number);
            html.append(u"</").append(tag).append(u'>');
            return;
        }
    }
    html.append(kTextMark);
    // LibreOffice drops the first blank of a cell everywhere but in preformatted text.
    const bool preformatted = text.startsWith(u' ');
    if (preformatted)
        html.append(u"<pre>");
    appendText(html, text);
    if (preformatted)
        html.append(u"</pre>");
    html.append(u"</").append(tag).append(u'>');
}

} // namespace

QString htmlTable(const QList<QStringList> &rows, HtmlTableLayout layout) {
    if (rows.isEmpty())
        return {};
    QString html = kDocumentStart.toString();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const bool header = layout.headerRow && row == 0;
        const QStringView tag = header ? u"th" : u"td";
        html.append(u"<tr>");
        for (qsizetype column = 0; column < rows[row].size(); ++column) {
            const bool quantity = !header && column == layout.quantityColumn;
            appendCell(html, tag, rows[row][column], quantity);
        }
        html.append(u"</tr>\n");
    }
    html.append(kDocumentEnd);
    return html;
}

} // namespace sales
