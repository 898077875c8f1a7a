// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The program's two message boxes. Both are modal, show their text as plain text (never as
// markup, whatever the user typed) and have a single OK button.

// The standard error dialog: captioned "Error", with the error icon.
void showErrorMessage(QWidget *parent, const QString &text);

// What an error that stops a command looks like: captioned with the application's name,
// with the error icon, the message ending in a period.
void showErrorDisplay(QWidget *parent, const QString &message);

// The message as the error display shows it: a period is added when the last character
// sorts after the period, so a sentence ends with one and "..." is left alone.
QString withClosingPeriod(const QString &message);
