// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasted_entries.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <variant>
#include <vector>

namespace {

using sales::PasteRefusal;
using sales::SalesEntry;
using Reason = PasteRefusal::Reason;
using Entries = std::vector<SalesEntry>;
// What a paste reads, its entries as the texts they show.
using PasteReading = std::variant<Entries, PasteRefusal>;

// Hides the namesake in sales behind a form that is easy to compare: a refusal is passed on as it
// is, while stored entries are turned back into their three texts row by row. The expected values
// in the table can then be written as plain texts, however the entries are stored.
PasteReading readPastedEntries(QStringView text, std::size_t room) {
    sales::PasteReading read = sales::readPastedEntries(text, room);
    // get_if gives null when the reading holds entries, so the std::get below cannot throw once
    // this branch has been passed.
    if (auto *refusal = std::get_if<PasteRefusal>(&read))
        return std::move(*refusal);
    const auto &stored = std::get<sales::StoredEntries>(read);
    Entries entries;
    for (std::size_t row = 0; row < stored.size(); ++row)
        entries.push_back(stored.textsOf(row));
    return entries;
}

QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

SalesEntry entry(const char16_t *brand, const char16_t *month, const char16_t *quantity) {
    return {s(brand), s(month), s(quantity)};
}

// One clipboard text and what it must be read as: the entries, possibly none, or the refusal with
// its message. An empty Entries is a successful reading and differs from a refusal.
struct Case {
    const char *name;
    QString text;
    PasteReading read;
    // Stays null for a reading that succeeds; a row that expects a refusal has to set it, or the
    // test stops before comparing texts.
    const char16_t *message = nullptr; // of a refusal
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class PastedEntries : public testing::TestWithParam<Case> {};

TEST_P(PastedEntries, AreReadAsACopyAndASpreadsheetWriteThem) {
    const Case &c = GetParam();
    // A room of 1000 is far more than the rows of the table need, so the limit of the list never
    // decides a result here.
    const PasteReading read = readPastedEntries(c.text, 1000);
    // Compares the variants, so entries where a refusal was expected fail too, as does a refusal
    // with the wrong line or field.
    EXPECT_EQ(read, c.read);
    if (const auto *refusal = std::get_if<PasteRefusal>(&read)) {
        // ASSERT leaves the test at once, which keeps s() from being called with a null pointer
        // below.
        ASSERT_TRUE(c.message);
        EXPECT_EQ(refusal->message(), s(c.message));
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
             PasteRefusal{Reason::NotAMonth, 2, s(u"Bulan")},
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
             PasteRefusal{Reason::NotAMonth, 2, s(u"MARETT")},
             u"Baris 2: Bulan \"MARETT\" bukan nama bulan."},
        Case{"month_with_a_blank", s(u"HONDA\tMARET \t12\n"),
             PasteRefusal{Reason::NotAMonth, 1, s(u"MARET ")},
             u"Baris 1: Bulan \"MARET \" bukan nama bulan."},
        Case{"placeholder_month", s(u"HONDA\t-Pilih-\t12\n"),
             PasteRefusal{Reason::NotAMonth, 1, s(u"-Pilih-")},
             u"Baris 1: Bulan \"-Pilih-\" bukan nama bulan."},
        Case{"no_month", s(u"HONDA\t\t12\n"), PasteRefusal{Reason::NoMonth, 1},
             u"Baris 1: Bulan kosong."},
        Case{"bad_quantity", s(u"HONDA\tMEI\t1\nHONDA\tMEI\t2\nHONDA\tMEI\t12a\n"),
             PasteRefusal{Reason::NotAnInteger, 3, s(u"12a")},
             u"Baris 3: '12a' is not a valid integer value."},
        Case{"no_quantity", s(u"HONDA\tMEI\t\n"), PasteRefusal{Reason::NoQuantity, 1},
             u"Baris 1: Jumlah kosong."},
        Case{"blank_brand", s(u"  \tMEI\t1\n"), PasteRefusal{Reason::NoBrand, 1},
             u"Baris 1: Merk Kendaraan kosong."},
        Case{"placeholder_brand", s(u"-pilih-\tMEI\t1\n"),
             PasteRefusal{Reason::NotABrand, 1, s(u"-pilih-")},
             u"Baris 1: Merk Kendaraan \"-pilih-\" bukan nama merk."},
        Case{"brand_checked_before_month_and_quantity", s(u"\tMEII\tx\n"),
             PasteRefusal{Reason::NoBrand, 1}, u"Baris 1: Merk Kendaraan kosong."},
        Case{"line_with_two_fields", s(u"HONDA\tMEI\t1\nMARET\t12\n"),
             PasteRefusal{Reason::FieldCount, 2, {}, 2},
             u"Baris 2: ada 2 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."},
        Case{"line_with_one_field", s(u"HONDA\n"), PasteRefusal{Reason::FieldCount, 1, {}, 1},
             u"Baris 1: ada 1 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."},
        Case{"line_with_four_fields", s(u"HONDA\tMEI\t1\tLUNAS\t\n"),
             PasteRefusal{Reason::FieldCount, 1, {}, 4},
             u"Baris 1: ada 4 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."},
        Case{"empty_line_between_entries", s(u"HONDA\tMEI\t1\n\nHONDA\tMEI\t2\n"),
             PasteRefusal{Reason::EmptyLine, 2}, u"Baris 2 kosong."},
        Case{"lines_counted_as_shown_with_a_quoted_line_break",
             s(u"\"HON\r\nDA\"\tMEI\t1\r\nHONDA\tMEII\t2\r\n"),
             PasteRefusal{Reason::NotAMonth, 3, s(u"MEII")},
             u"Baris 3: Bulan \"MEII\" bukan nama bulan."},
        Case{"lines_counted_from_the_header", s(u"Merk Kendaraan\tBulan\tJumlah\nHONDA\tMEI\tx\n"),
             PasteRefusal{Reason::NotAnInteger, 2, s(u"x")},
             u"Baris 2: 'x' is not a valid integer value."},
        Case{"unclosed_quote", s(u"HONDA\tMEI\t1\n\"HONDA\tMEI\t2\nHONDA\tMEI\t3\n"),
             PasteRefusal{Reason::UnclosedQuote, 2}, u"Baris 2: tanda kutip tidak ditutup."}),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// The list's limit is the room it has left, which a test can make small.
TEST(PastedEntries, AsManyAsTheListHasRoomForAndNotOneMore) {
    // Exactly as many entries as there is room for must still fit; the limit is inclusive.
    const QString three = s(u"HONDA\tMEI\t1\nHONDA\tMEI\t2\nHONDA\tMEI\t3\n");
    const PasteReading fits = readPastedEntries(three, 3);
    ASSERT_TRUE(std::holds_alternative<Entries>(fits));
    EXPECT_EQ(std::get<Entries>(fits).size(), 3u);

    const PasteReading tooMany =
        readPastedEntries(s(u"Merk Kendaraan\tBulan\tJumlah\n") + three, 2);
    ASSERT_TRUE(std::holds_alternative<PasteRefusal>(tooMany));
    const auto &refusal = std::get<PasteRefusal>(tooMany);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(refusal, (PasteRefusal{Reason::ListFull, 4}));
    // The message names the fixed limit of the list, not the room of 2 given to this call.
    EXPECT_EQ(refusal.message(),
              s(u"Baris 4: Daftar Penjualan penuh, paling banyak 2.147.483.647 entri."));
    // An empty text needs no room, so even a full list reads it as zero entries and does not
    // refuse it.
    EXPECT_TRUE(std::holds_alternative<Entries>(readPastedEntries(QString(), 0)));
}

TEST(PastedEntries, AMessageQuotesTheFieldAsItIsGivenToShow) {
    // The refusal keeps the full field, while messageQuoting puts the caller's text in its place,
    // so a caller can shorten a long field for display without changing the line or the rest of
    // the sentence.
    const PasteRefusal refusal{Reason::NotAnInteger, 7, s(u"123456789x")};
    EXPECT_EQ(refusal.messageQuoting(u"12\u2026x"),
              s(u"Baris 7: '12\u2026x' is not a valid integer value."));
    // A month is quoted with double quotes inside an Indonesian sentence, the quantity above with
    // single quotes in the integer rule's wording; the replacement has to work in both.
    const PasteRefusal month{Reason::NotAMonth, 2, s(u"MARETTTTT")};
    EXPECT_EQ(month.messageQuoting(u"MA\u2026T"),
              s(u"Baris 2: Bulan \"MA\u2026T\" bukan nama bulan."));
}

} // namespace
