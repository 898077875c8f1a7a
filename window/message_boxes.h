// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace sales {
struct EntryRefusal;
}

// The program's two message boxes. Both are modal, show their text as plain text (never as
// markup, whatever the user typed) and have a single OK button. A text of the user's that is
// too long to show is elided in the middle, and the whole message offered as the details.

// The standard error dialog for an entry that "Simpan" refuses: captioned "Error", with the
// error icon. An incomplete entry's message is shown exactly as it is; a quantity that is no
// integer is reported as the error display reports it, with its closing period.
void showEntryRefusal(QWidget *parent, const sales::EntryRefusal &refusal);

// What an error that stops a command looks like: captioned with the application's name,
// with the error icon, the message ending in a period.
void showErrorDisplay(QWidget *parent, const QString &message);
