// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sales_list.h"
#include "stored_entries.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

namespace sales {

// Why a pasted line gives the list no entry, with what is wrong with it. A line's entry is
// refused for the faults of the check of an entry (EntryFault), each with a reason of the same
// name here; the others are the paste's own.
struct PasteRefusal {
    enum class Reason {
        FieldCount,       // not the three fields of an entry
        ControlCharacter, // a field holds a control character other than a tab or line break
        NoBrand,          // a brand of blanks alone, or none
        NotABrand,        // the brand drop-down's placeholder "-Pilih-"
        NoMonth,
        NotAMonth, // no month item's name
        NoQuantity,
        NotAnInteger, // a quantity the integer rule refuses, or a number cell that is no int32
        ListFull,     // the line would take the list past its last row
    };
    // A field longer than this is quoted by its beginning and its end, an ellipsis between.
    static constexpr qsizetype kLongestQuoted = 1000;

    Reason reason;
    // The line of the pasted text, from 1 as an editor shows them (a line break within a quoted
    // field counts), or the row of a pasted table.
    qsizetype line = 0;
    // The field the message quotes: the brand, month or quantity refused, shortened to
    // kLongestQuoted characters at most. Empty otherwise.
    QString field = {};
    // How many fields the line has, for a line of too few or too many.
    qsizetype fieldCount = 0;
    // For a control character: the field that holds it (as a column), and the first one.
    int column = -1;
    char16_t character = 0;

    // The refusal in words, in Indonesian, the integer rule's message in its own: "Baris 3:
    // Bulan \"MARETT\" bukan nama bulan." Each ends with a period.
    QString message() const { return messageQuoting(field); }
    // The same, with `shown` quoted in place of the field: the field shortened to fit a box.
    QString messageQuoting(QStringView shown) const;

    bool operator==(const PasteRefusal &) const = default;
};

// The field as a refusal quotes it: as it stands, or its first and last kLongestQuoted / 2
// characters with an ellipsis between.
QString quotedField(QStringView field);

// Why a paste adds nothing: its lines that make no entry, the first of them named.
struct RefusedPaste {
    // How many refused lines are named, each with its reason, in one message box.
    static constexpr std::size_t kNamedLines = 10;

    std::vector<PasteRefusal> named; // the first refused lines, in order
    qsizetype count = 0;             // every refused line, the named ones included

    bool operator==(const RefusedPaste &) const = default;
};

// A paste that the memory cannot hold, refused before it was read.
struct PasteTooLarge {
    bool operator==(const PasteTooLarge &) const = default;
};

using PasteReading = std::variant<StoredEntries, RefusedPaste, PasteTooLarge>;

// The entries a pasted text makes, in order, or the lines of it that make none. The text is
// read as the list's copy writes it and as spreadsheets put rows on the clipboard (see
// TabSeparatedReader): a line for each entry with its brand, month and quantity between tabs,
// any empty fields after the third ignored. A first line that is the list's header row is
// skipped, and so is every line whose fields are all empty.
//
// Every line passes the check of an entry that a save passes (see checkEntry()): a brand that
// is not blank, which is stored as the brand item it names, ignoring case, and otherwise as
// written; a month that names a month item, ignoring case, stored as the item; and a quantity
// the integer rule takes, stored as written. No field may hold a control character other than a
// tab or a line break (a brand "\0HONDA" would look like HONDA and be another). `room` is how
// many more entries the list can take: a line past them is refused. The text is read in one
// pass, its entries stored as they come, compactly, ready to be appended to the list; once a
// line is refused, the entries read are let go and the rest is only checked.
PasteReading readPastedEntries(QStringView text, std::size_t room);

// How much memory, in bytes, reading the text and adding its entries to the list may take at
// most, told from the text alone, before anything is allocated: an entry for each line, each
// with texts of its own, and the grid's row for it.
std::size_t pasteReadingBytes(QStringView text) noexcept;

// A cell of a pasted table (see pasted_table.h): its text as the sheet shows it, and the value
// of a number cell.
struct PastedCell {
    QStringView text;
    bool isNumber = false;
    double value = 0;
};

// The entries of a table's rows, read as readPastedEntries() reads lines, each row numbered
// by its place in the table from 1. A brand and a month are the cells' texts; a quantity is a
// number cell's value, which must be a whole number in the 32-bit range and is stored as its
// plain decimal form (a currency "$10" is 10), or a text cell's text through the integer rule
// as typed (a text "$10" counts 16, as typed into Jumlah).
class PastedRowReader {
public:
    explicit PastedRowReader(std::size_t room);
    ~PastedRowReader();
    PastedRowReader(const PastedRowReader &) = delete;
    PastedRowReader &operator=(const PastedRowReader &) = delete;

    // The row's first cells (three are looked at), `cellCount` cells in all, the last that is
    // not empty `cellsWritten`.
    void read(qsizetype row, const std::vector<PastedCell> &cells, qsizetype cellCount,
              qsizetype cellsWritten);
    // What the rows made.
    PasteReading take();

private:
    class Lines;
    std::unique_ptr<Lines> m_lines;
};

} // namespace sales
