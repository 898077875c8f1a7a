// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include "entry_check.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace {

// The widest a quoted text of the user's is shown in a box, so that the box stays on the screen.
constexpr int kWidestQuote = 320;

// A message quotes what the user typed between its first and its last apostrophe. When that
// text is too long for the box, or runs over several lines, its middle gives way to an
// ellipsis; the box then offers the whole message as its details.
QString shortened(const QString &message, const QFontMetrics &metrics) {
    const qsizetype open = message.indexOf(u'\'');
    const qsizetype close = message.lastIndexOf(u'\'');
    if (open < 0 || close <= open)
        return message;
    QString quoted = message.mid(open + 1, close - open - 1);
    const bool oneLine = !quoted.contains(u'\n') && !quoted.contains(u'\r');
    if (oneLine && metrics.horizontalAdvance(quoted) <= kWidestQuote)
        return message;
    quoted.replace(u'\r', u' ').replace(u'\n', u' ');
    return message.left(open + 1) + metrics.elidedText(quoted, Qt::ElideMiddle, kWidestQuote) +
           message.mid(close);
}

void execMessageBox(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox box(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    const QString shown = shortened(text, box.fontMetrics());
    box.setText(shown);
    if (shown != text)
        box.setDetailedText(text);
    box.exec();
}

// The message as the error display shows it: a period is added when the last character
// sorts after the period, so a sentence ends with one and "..." is left alone.
QString withClosingPeriod(const QString &message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace

void showEntryRefusal(QWidget *parent, const sales::EntryRefusal &refusal) {
    using Reason = sales::EntryRefusal::Reason;
    execMessageBox(parent, u"Error"_s,
                   refusal.reason == Reason::NotAnInteger ? withClosingPeriod(refusal.message)
                                                          : refusal.message);
}

void showErrorDisplay(QWidget *parent, const QString &message) {
    execMessageBox(parent, QCoreApplication::applicationName(), withClosingPeriod(message));
}
