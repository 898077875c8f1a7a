// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include "entry_check.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace {

void execMessageBox(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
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
