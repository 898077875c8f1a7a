// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace {

void execMessageBox(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(u"ErrorMessage"_s);
    box.exec();
}

} // namespace

void showErrorMessage(QWidget *parent, const QString &text) {
    execMessageBox(parent, u"Error"_s, text);
}

void showErrorDisplay(QWidget *parent, const QString &message) {
    execMessageBox(parent, QCoreApplication::applicationName(), withClosingPeriod(message));
}

QString withClosingPeriod(const QString &message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}
