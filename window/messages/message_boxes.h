// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

class QWidget;

namespace sales {
struct EntryRefusal;
struct RefusedPaste;
} // namespace sales

// The program's message boxes. All are modal and show their text as plain text (never as markup,
// whatever the user typed); the error boxes have a single OK button. A text of the user's, such as
// a quantity that is no integer, is quoted in the message; where it is too long to show, it is
// elided in the middle, and the whole message offered as the details.

// The standard error dialog for an entry that "Simpan" refuses: captioned "Error", with the
// error icon. An incomplete entry's message is shown exactly as it is; a quantity that is no
// integer is reported as the error display reports it, with its closing period.
void showEntryRefusal(QWidget *parent, const sales::EntryRefusal &refusal);

// The standard error dialog for a paste that adds nothing to the list, captioned "Error", with
// the error icon: each line refused that is named, a line each with what is wrong with it, how
// many more there are, and that no entry was pasted.
void showPasteRefusal(QWidget *parent, const sales::RefusedPaste &refused);

// The standard error dialog for a paste the memory cannot hold: "Teks terlalu besar untuk
// ditempel.", and that no entry was pasted.
void showPasteTooLarge(QWidget *parent);

// The standard error dialog for a paste whose transfer from another program broke off: what
// came is not read, and no entry was pasted.
void showPasteTransferBroken(QWidget *parent);

// The question before the window closes while the list holds `entries` entries, which closing
// loses, as nothing is written anywhere: "Daftar berisi 12 entri. Tutup dan buang semuanya?",
// with the buttons Tutup (close) and Batal (cancel), Batal the default and Escape's, so that no
// key pressed in haste loses them. Whether the user chose Tutup.
bool askToDiscardEntries(QWidget *parent, std::size_t entries);
