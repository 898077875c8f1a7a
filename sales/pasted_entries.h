// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sales_list.h"
#include "stored_entries.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <variant>

namespace sales {

// Why a pasted text gives the list no entry: the first line that cannot be one, with what is
// wrong with it. A line's entry is refused for the faults of the check of an entry
// (EntryFault), each with a reason of the same name here; the others are the paste's own.
struct PasteRefusal {
    enum class Reason {
        UnclosedQuote, // a quoted field is never closed and takes the rest of the text
        EmptyLine,     // an empty line with more lines after it
        FieldCount,    // not the three fields of an entry
        NoBrand,       // a brand of blanks alone, or none
        NotABrand,     // the brand drop-down's placeholder "-Pilih-"
        NoMonth,
        NotAMonth, // no month item's name
        NoQuantity,
        NotAnInteger, // a quantity the integer rule refuses
        ListFull,     // the line would take the list past its last row
    };
    Reason reason;
    // The line of the pasted text, from 1 as an editor shows them; a line break within a quoted
    // field counts.
    qsizetype line = 0;
    // The field the message quotes: the brand, month or quantity refused. Empty otherwise.
    QString field = {};
    // How many fields the line has, for a line of too few or too many.
    qsizetype fieldCount = 0;

    // The refusal in words, in Indonesian, the integer rule's message in its own: "Baris 3:
    // Bulan \"MARETT\" bukan nama bulan." Each ends with a period.
    QString message() const { return messageQuoting(field); }
    // The same, with `shown` quoted in place of the field: the field shortened to fit a box.
    QString messageQuoting(QStringView shown) const;

    bool operator==(const PasteRefusal &) const = default;
};

using PasteReading = std::variant<StoredEntries, PasteRefusal>;

// The entries a pasted text makes, in order, or the first of its lines that makes none. The
// text is read as the list's copy writes it and as spreadsheets put rows on the clipboard (see
// TabSeparatedReader): a line for each entry with its brand, month and quantity between tabs,
// any empty fields after the third ignored. A first line that is the list's header row is
// skipped, and empty lines at the end of the text make no entry.
//
// Every line passes the check of an entry that a save passes (see checkEntry()): a brand that
// is not blank, which is stored as the brand item it names, ignoring case, and otherwise as
// written; a month that names a month item, ignoring case, stored as the item; and a quantity
// the integer rule takes, stored as written. `room` is how many more entries the list can take: a
// line past them is refused. The text is read in one pass, its entries stored as they come,
// compactly, ready to be appended to the list.
PasteReading readPastedEntries(QStringView text, std::size_t room);

} // namespace sales
