// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasted_entries.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <variant>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using sales::PasteRefusal;
using sales::RefusedPaste;
using sales::SalesEntry;
using Reason = PasteRefusal::Reason;
using Entries = std::vector<SalesEntry>;
// What a paste reads, its entries as the texts they show.
using PasteReading = std::variant<Entries, RefusedPaste>;

// Turns the stored entries into plain texts, so the cases can be compared with ==. It shares its
// name with the function under test, which is called with its namespace to avoid calling this one
// again.
PasteReading readPastedEntries(QStringView text, std::size_t room) {
    sales::PasteReading read = sales::readPastedEntries(text, room);
    // A refusal passes through unchanged; it can be moved out because the reading is a local
    // object.
    if (auto *refused = std::get_if<RefusedPaste>(&read))
        return std::move(*refused);
    // Not being a refusal, the reading must be the stored entries; std::get would throw otherwise.
    const auto &stored = std::get<sales::StoredEntries>(read);
    Entries entries;
    for (std::size_t row = 0; row < stored.size(); ++row)
        entries.push_back(stored.textsOf(row));
    return entries;
}

// Reads to the first null character, so the case with a null inside its text uses the _s literal
// instead, which keeps its full length.
QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

// Gives the texts as the list would show them after the paste, which can differ from the pasted
// ones: "maret" is expected as MARET.
SalesEntry entry(const char16_t *brand, const char16_t *month, const char16_t *quantity) {
    return {s(brand), s(month), s(quantity)};
}

// A paste refused for one line alone.
RefusedPaste refusing(PasteRefusal refusal) {
    // The count is 1 and the one refusal is named, so count and names agree here; they part when
    // more lines are refused than are named.
    return {{std::move(refusal)}, 1};
}

// A case is the pasted text, what it should be read as and, for a refusal, the sentence shown.
struct Case {
    const char *name;
    QString text;
    PasteReading read;
    // Must be set in each case that expects a refusal and stays null in the others.
    const char16_t *message = nullptr; // of the first line refused
};

} // namespace

namespace sales {
// Stands in the namespace of the type it prints, because GoogleTest looks there; the unnamed
// namespace is closed and opened again around it for that reason.
void PrintTo(const PasteRefusal &refusal, std::ostream *os) {
    *os << refusal.message().toStdString();
}
// Prints the count beside the messages, as the count can be larger than the number of lines named.
void PrintTo(const RefusedPaste &refused, std::ostream *os) {
    *os << refused.count << " refused:";
    for (const PasteRefusal &refusal : refused.named)
        *os << " " << refusal.message().toStdString();
}
} // namespace sales

namespace {

// Prints the name alone, since the texts hold tabs, line breaks and control characters.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

// Carries no state of its own; the case is its parameter.
class PastedEntries : public testing::TestWithParam<Case> {};

// The reading is compared as a whole, which for a refusal includes line numbers, quoted fields and
// the count. The message is checked after that.
TEST_P(PastedEntries, AreReadAsACopyAndASpreadsheetWriteThem) {
    const Case &c = GetParam();
    // The room is far larger than the number of lines in a case, so no case here can fail because
    // the list is full.
    const PasteReading read = readPastedEntries(c.text, 1000);
    EXPECT_EQ(read, c.read);
    if (const auto *refused = std::get_if<RefusedPaste>(&read)) {
        // Also catches a case that expected entries but was refused: it has no message, and the
        // test must stop before a null pointer is turned into a string.
        ASSERT_TRUE(c.message);
        // Guards the call of front() below, which is undefined for an empty vector.
        ASSERT_FALSE(refused->named.empty());
        EXPECT_EQ(refused->named.front().message(), s(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PastedEntries,
    testing::Values(
        Case{"two_lines", s(u"HONDA\tMARET\t12\nYAMAHA\tAPRIL\t-3\n"),
             Entries{entry(u"HONDA", u"MARET", u"12"), entry(u"YAMAHA", u"APRIL", u"-3")}},
        Case{"no_line_break_at_the_end", s(u"HONDA\tMARET\t12"),
             Entries{entry(u"HONDA", u"MARET", u"12")}},
        Case{"cr_lf", s(u"HONDA\tMARET\t12\r\nSUZUKI\tMEI\t1\r\n"),
             Entries{entry(u"HONDA", u"MARET", u"12"), entry(u"SUZUKI", u"MEI", u"1")}},
        Case{"cr", s(u"HONDA\tMARET\t12\rSUZUKI\tMEI\t1\r"),
             Entries{entry(u"HONDA", u"MARET", u"12"), entry(u"SUZUKI", u"MEI", u"1")}},
        Case{"quoted_field_with_a_tab", s(u"\"KTM\tDUKE\"\tJUNI\t2\n"),
             Entries{entry(u"KTM\tDUKE", u"JUNI", u"2")}},
        Case{"quoted_field_with_quotes_and_a_line_break",
             s(u"\"say \"\"hi\"\"\nthere\"\tJUNI\t2\n"),
             Entries{entry(u"say \"hi\"\nthere", u"JUNI", u"2")}},
        Case{"header_line_skipped", s(u"Merk Kendaraan\tBulan\tJumlah\nHONDA\tMARET\t12\n"),
             Entries{entry(u"HONDA", u"MARET", u"12")}},
        Case{"header_line_in_another_case_skipped",
             s(u"MERK KENDARAAN\tbulan\tJumlah\t\nHONDA\tMARET\t12\n"),
             Entries{entry(u"HONDA", u"MARET", u"12")}},
        Case{"header_only", s(u"Merk Kendaraan\tBulan\tJumlah\n"), Entries{}},
        Case{"header_below_the_first_line_is_a_line",
             s(u"HONDA\tMARET\t12\nMerk Kendaraan\tBulan\tJumlah\n"),
             refusing(PasteRefusal{Reason::NotAMonth, 2, s(u"Bulan")}),
             u"Baris 2: Bulan \"Bulan\" bukan nama bulan."},
        Case{"trailing_empty_fields_ignored", s(u"HONDA\tMARET\t12\t\t\t\nYAMAHA\tMEI\t1\t\n"),
             Entries{entry(u"HONDA", u"MARET", u"12"), entry(u"YAMAHA", u"MEI", u"1")}},
        Case{"month_in_lower_case_stored_as_the_item", s(u"HONDA\tmaret\t12\nHONDA\tjaNUARI\t1\n"),
             Entries{entry(u"HONDA", u"MARET", u"12"), entry(u"HONDA", u"JANUARI", u"1")}},
        Case{"brand_item_in_any_case_stored_as_the_item", s(u"honda\tMEI\t1\nYamaha\tMEI\t2\n"),
             Entries{entry(u"HONDA", u"MEI", u"1"), entry(u"YAMAHA", u"MEI", u"2")}},
        Case{"other_brands_kept_as_written", s(u"kawasaki\tMEI\t1\n HONDA \tMEI\t2\n"),
             Entries{entry(u"kawasaki", u"MEI", u"1"), entry(u" HONDA ", u"MEI", u"2")}},
        Case{"quantities_kept_as_written",
             s(u"HONDA\tMEI\t$1F\nHONDA\tMEI\t0x10\nHONDA\tMEI\t 007\n"),
             Entries{entry(u"HONDA", u"MEI", u"$1F"), entry(u"HONDA", u"MEI", u"0x10"),
                     entry(u"HONDA", u"MEI", u" 007")}},
        Case{"empty_lines_at_the_end_make_no_entry", s(u"HONDA\tMEI\t1\n\n\r\n"),
             Entries{entry(u"HONDA", u"MEI", u"1")}},
        Case{"empty_clipboard", QString(), Entries{}},
        Case{"only_line_breaks", s(u"\n\n"), Entries{}},
        Case{"bad_month", s(u"HONDA\tMARET\t1\nHONDA\tMARETT\t12\n"),
             refusing(PasteRefusal{Reason::NotAMonth, 2, s(u"MARETT")}),
             u"Baris 2: Bulan \"MARETT\" bukan nama bulan."},
        Case{"month_with_a_blank", s(u"HONDA\tMARET \t12\n"),
             refusing(PasteRefusal{Reason::NotAMonth, 1, s(u"MARET ")}),
             u"Baris 1: Bulan \"MARET \" bukan nama bulan."},
        Case{"placeholder_month", s(u"HONDA\t-Pilih-\t12\n"),
             refusing(PasteRefusal{Reason::NotAMonth, 1, s(u"-Pilih-")}),
             u"Baris 1: Bulan \"-Pilih-\" bukan nama bulan."},
        Case{"no_month", s(u"HONDA\t\t12\n"), refusing(PasteRefusal{Reason::NoMonth, 1}),
             u"Baris 1: Bulan kosong."},
        Case{"bad_quantity", s(u"HONDA\tMEI\t1\nHONDA\tMEI\t2\nHONDA\tMEI\t12a\n"),
             refusing(PasteRefusal{Reason::NotAnInteger, 3, s(u"12a")}),
             u"Baris 3: '12a' is not a valid integer value."},
        Case{"no_quantity", s(u"HONDA\tMEI\t\n"), refusing(PasteRefusal{Reason::NoQuantity, 1}),
             u"Baris 1: Jumlah kosong."},
        Case{"blank_brand", s(u"  \tMEI\t1\n"), refusing(PasteRefusal{Reason::NoBrand, 1}),
             u"Baris 1: Merk Kendaraan kosong."},
        Case{"placeholder_brand", s(u"-pilih-\tMEI\t1\n"),
             refusing(PasteRefusal{Reason::NotABrand, 1, s(u"-pilih-")}),
             u"Baris 1: Merk Kendaraan \"-pilih-\" bukan nama merk."},
        Case{"brand_checked_before_month_and_quantity", s(u"\tMEII\tx\n"),
             refusing(PasteRefusal{Reason::NoBrand, 1}), u"Baris 1: Merk Kendaraan kosong."},
        Case{"line_with_two_fields", s(u"HONDA\tMEI\t1\nMARET\t12\n"),
             refusing(PasteRefusal{Reason::FieldCount, 2, {}, 2}),
             u"Baris 2: ada 2 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."},
        Case{"line_with_one_field", s(u"HONDA\n"),
             refusing(PasteRefusal{Reason::FieldCount, 1, {}, 1}),
             u"Baris 1: ada 1 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."},
        Case{"line_with_four_fields", s(u"HONDA\tMEI\t1\tLUNAS\t\n"),
             refusing(PasteRefusal{Reason::FieldCount, 1, {}, 4}),
             u"Baris 1: ada 4 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."},
        Case{"lines_of_empty_fields_between_entries_skipped",
             s(u"HONDA\tMEI\t1\n\n\t\t\r\n\"\"\t\nHONDA\tMEI\t2\n"),
             Entries{entry(u"HONDA", u"MEI", u"1"), entry(u"HONDA", u"MEI", u"2")}},
        Case{"header_after_empty_lines_skipped",
             s(u"\n\t\t\nMerk Kendaraan\tBulan\tJumlah\nHONDA\tMEI\t1\n"),
             Entries{entry(u"HONDA", u"MEI", u"1")}},
        Case{"lines_counted_as_shown_with_a_quoted_line_break",
             s(u"\"HON\r\nDA\"\tMEI\t1\r\nHONDA\tMEII\t2\r\n"),
             refusing(PasteRefusal{Reason::NotAMonth, 3, s(u"MEII")}),
             u"Baris 3: Bulan \"MEII\" bukan nama bulan."},
        Case{"lines_counted_from_the_header", s(u"Merk Kendaraan\tBulan\tJumlah\nHONDA\tMEI\tx\n"),
             refusing(PasteRefusal{Reason::NotAnInteger, 2, s(u"x")}),
             u"Baris 2: 'x' is not a valid integer value."},
        // Spreadsheets never quote their plain text: a quote that does not end its field is a
        // character of it, and so is one never closed.
        Case{"quotes_that_end_no_field_kept_as_written",
             s(u"\"Avanza\" 7\tMEI\t7\n\"a\"b\tMEI\t1\n\"HONDA\tMEI\t2\n"),
             Entries{entry(u"\"Avanza\" 7", u"MEI", u"7"), entry(u"\"a\"b", u"MEI", u"1"),
                     entry(u"\"HONDA", u"MEI", u"2")}},
        Case{"nul_in_a_brand", u"HONDA\tMEI\t1\n\u0000HONDA\tMEI\t2\n"_s,
             refusing(PasteRefusal{Reason::ControlCharacter, 2, {}, 0, 0, 0}),
             u"Baris 2: Merk Kendaraan memuat karakter kendali U+0000."},
        Case{"escape_in_a_quoted_month", s(u"HONDA\t\"MEI\u001b\"\t1\n"),
             refusing(PasteRefusal{Reason::ControlCharacter, 1, {}, 0, 1, 0x1b}),
             u"Baris 1: Bulan memuat karakter kendali U+001B."},
        Case{"control_character_before_the_rule_of_an_entry", s(u"-Pilih-\tMEII\t\u00071\n"),
             refusing(PasteRefusal{Reason::ControlCharacter, 1, {}, 0, 2, 7}),
             u"Baris 1: Jumlah memuat karakter kendali U+0007."},
        Case{"line_breaks_and_tabs_in_a_quoted_brand_allowed", s(u"\"A\tB\r\nC\"\tMEI\t1\n"),
             Entries{entry(u"A\tB\r\nC", u"MEI", u"1")}}),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// The list's limit is the room it has left, which a test can make small. The first line past
// it is refused once; the lines after it are still checked.
TEST(PastedEntries, AsManyAsTheListHasRoomForAndNotOneMore) {
    // Three valid lines without a header are read twice, once with just enough room and once,
    // below, with too little.
    const QString three = s(u"HONDA\tMEI\t1\nHONDA\tMEI\t2\nHONDA\tMEI\t3\n");
    // A room equal to the number of entries is enough; the limit is passed by the entry after it.
    const PasteReading fits = readPastedEntries(three, 3);
    ASSERT_TRUE(std::holds_alternative<Entries>(fits));
    EXPECT_EQ(std::get<Entries>(fits).size(), 3u);

    const PasteReading tooMany = readPastedEntries(
        s(u"Merk Kendaraan\tBulan\tJumlah\n") + three + s(u"HONDA\tMEI\t4\nHONDA\tMEII\t5\n"), 2);
    ASSERT_TRUE(std::holds_alternative<RefusedPaste>(tooMany));
    const auto &refused = std::get<RefusedPaste>(tooMany);
    // The count is 2 and not 3, because the lines without room share one refusal.
    EXPECT_EQ(refused, (RefusedPaste{{PasteRefusal{Reason::ListFull, 4},
                                      PasteRefusal{Reason::NotAMonth, 6, s(u"MEII")}},
                                     2}));
    // The message names the limit of the list itself, not the room of two that was passed in.
    EXPECT_EQ(refused.named.front().message(),
              s(u"Baris 4: Daftar Penjualan penuh, paling banyak 2.147.483.647 entri."));
    // An empty text needs no room, so even a full list reads it as no entries and doesn't refuse
    // it.
    EXPECT_TRUE(std::holds_alternative<Entries>(readPastedEntries(QString(), 0)));
}

// A sheet of 17 lines, 12 of them bad: one paste names the first ten, in order, each with its
// reason, and counts them all.
TEST(PastedEntries, EveryBadLineIsFoundAndTheFirstTenAreNamed) {
    QString text = s(u"Merk Kendaraan\tBulan\tJumlah\n");
    std::vector<PasteRefusal> bad;
    for (qsizetype line = 2; line <= 17; ++line) {
        if (line % 4 == 1) {
            text += u"HONDA\tMEI\t%1\n"_s.arg(line);
        } else if (line % 3 == 0) {
            text += u"HONDA\tMEI\t%1,0\n"_s.arg(line);
            bad.push_back({Reason::NotAnInteger, line, u"%1,0"_s.arg(line)});
        } else if (line % 3 == 1) {
            // The month is misspelt by one letter and is quoted as it stands, not corrected to
            // MEI.
            text += s(u"HONDA\tMEII\t1\n");
            bad.push_back({Reason::NotAMonth, line, s(u"MEII")});
        } else {
            // The line has three fields with the first one empty, so it fails for its brand and
            // not for its number of fields.
            text += s(u"\tMEI\t1\n");
            bad.push_back({Reason::NoBrand, line});
        }
    }
    // The room of 1000 keeps a full list out of the result.
    const PasteReading read = readPastedEntries(text, 1000);
    ASSERT_TRUE(std::holds_alternative<RefusedPaste>(read));
    const auto &refused = std::get<RefusedPaste>(read);
    // Counts the lines beyond those named too: 2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15 and 16.
    EXPECT_EQ(refused.count, 12);
    bad.resize(RefusedPaste::kNamedLines);
    EXPECT_EQ(refused.named, bad);
}

// However long a refused field, its refusal holds its two ends, and a line of a million tabs
// is counted without a field kept for each.
TEST(PastedEntries, ALongFieldIsQuotedByItsEnds) {
    // The field has 10,000,002 characters: a 1, ten million 2s and an x. Its first and last
    // characters differ from the middle, so both ends can be recognised in the shortened text.
    const QString quantity = u"1"_s + QString(10'000'000, u'2') + u"x"_s;
    const PasteReading read = readPastedEntries(u"HONDA\tMEI\t"_s + quantity, 10);
    const auto &refused = std::get<RefusedPaste>(read);
    // Must hold before front() is used in the next line.
    ASSERT_EQ(refused.named.size(), 1u);
    const QString &field = refused.named.front().field;
    // The extra character is the ellipsis that takes the place of the middle; the characters kept
    // from the field number kLongestQuoted.
    EXPECT_EQ(field.size(), PasteRefusal::kLongestQuoted + 1);
    EXPECT_TRUE(field.startsWith(u"1222"_s));
    EXPECT_TRUE(field.endsWith(u"222x"_s));
    // Half of the kept characters stand before the ellipsis, so its index is half of the limit.
    EXPECT_EQ(field[PasteRefusal::kLongestQuoted / 2], u'\u2026');

    // The x at the end keeps the empty fields from being ignored as trailing ones. There are 2 +
    // 1,000,000 tabs, and one more field than tabs: 1,000,003.
    const QString tabs = u"HONDA\tMEI\t1"_s + QString(1'000'000, u'\t') + u"x\n"_s;
    EXPECT_EQ(std::get<RefusedPaste>(readPastedEntries(tabs, 10)),
              refusing(PasteRefusal{Reason::FieldCount, 1, {}, 1'000'003}));
    // A line of nothing but tabs is an empty line however long it is, so it is skipped and the
    // entry on the line after it is read.
    const QString emptyFields = QString(1'000'000, u'\t') + u"\nHONDA\tMEI\t1\n"_s;
    EXPECT_EQ(std::get<Entries>(readPastedEntries(emptyFields, 10)).size(), 1u);
}

// The text handed in replaces the stored field, and the rest of the sentence stays as it is. A
// caller can thus shorten a quotation to the space it has without changing the refusal.
TEST(PastedEntries, AMessageQuotesTheFieldAsItIsGivenToShow) {
    const PasteRefusal refusal{Reason::NotAnInteger, 7, s(u"123456789x")};
    // The digits left out of the given text must not appear, although the refusal still holds all
    // of them.
    EXPECT_EQ(refusal.messageQuoting(u"12\u2026x"),
              s(u"Baris 7: '12\u2026x' is not a valid integer value."));
    // A month is put in double quotes and a quantity in single ones, so both kinds of sentence are
    // tried.
    const PasteRefusal month{Reason::NotAMonth, 2, s(u"MARETTTTT")};
    EXPECT_EQ(month.messageQuoting(u"MA\u2026T"),
              s(u"Baris 2: Bulan \"MA\u2026T\" bukan nama bulan."));
}

} // namespace
