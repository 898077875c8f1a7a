// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_check.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using sales::EntryInput;
using sales::EntryRefusal;
using sales::SalesEntry;
using Reason = EntryRefusal::Reason;
using Input = EntryRefusal::Input;

// The input is the brand's index and text, the month's index, and the quantity as typed. An index
// of 0 is the placeholder and -1 a text that matches no item.
struct Case {
    const char *name;
    // Brand and month are treated differently at -1: the brand's text is then taken as it is,
    // while a month without an item is refused.
    EntryInput input;
    // Holds either the texts of an accepted entry or the refusal, so that one comparison covers
    // both outcomes.
    std::variant<SalesEntry, EntryRefusal> expected;
};

// Keeps the report of a failure to the name of the case.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

// Reads up to the terminating null and copies the characters, so the result doesn't depend on the
// literal.
QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}

// The three refusals for a missing input carry no quantity, even where one was typed: a
// placeholder brand with the quantity "abc" still gives this one.
const EntryRefusal noBrand{Reason::Incomplete, Input::Brand, {}};
const EntryRefusal noMonth{Reason::Incomplete, Input::Month, {}};
const EntryRefusal noQuantity{Reason::Incomplete, Input::Quantity, {}};

// The refused text is kept exactly as typed, blanks included, because the message quotes it: "7 "
// must not turn into "7".
EntryRefusal notAnInteger(const char16_t *quantity) {
    return {Reason::NotAnInteger, Input::Quantity, s(quantity)};
}

// What a refusal of the table says, byte for byte.
QString messageOf(const EntryRefusal &refusal) {
    // One message serves all three missing inputs; which of them is missing can be read from the
    // refusal's input alone.
    if (refusal.reason == Reason::Incomplete)
        return s(u"Data Harus Diisi Lengkap");
    // The quantity goes in unescaped, so "<b>1</b>" must appear in the message with its angle
    // brackets.
    return u'\'' + refusal.quantity + s(u"' is not a valid integer value");
}

// What the check gives, an accepted entry by the texts the list shows of it.
std::variant<SalesEntry, EntryRefusal> shown(const sales::EntryCheck &checked) {
    // The numbers of a kept entry are left out here, since the table gives texts alone; the test
    // after the table checks them.
    if (const auto *kept = std::get_if<sales::KeptEntry>(&checked))
        return kept->texts;
    // Throws if the check holds neither alternative, which fails the test instead of comparing
    // something made up.
    return std::get<EntryRefusal>(checked);
}

// Has the same name as the result type of the check, which is why the tests write
// sales::EntryCheck in full.
class EntryCheck : public testing::TestWithParam<Case> {};

// The outcome is compared first, then the wording of a refusal.
TEST_P(EntryCheck, AcceptsOnlyCompleteEntries) {
    const Case &c = GetParam();
    const sales::EntryCheck checked = sales::checkInputs(c.input);
    EXPECT_EQ(shown(checked), c.expected);
    const auto *refusal = std::get_if<EntryRefusal>(&checked);
    const auto *expected = std::get_if<EntryRefusal>(&c.expected);
    // Both pointers are set only if a refusal was expected and given. If one side accepted the
    // entry, the comparison above has already failed and there is no message to compare.
    if (refusal && expected) {
        EXPECT_EQ(refusal->message(), messageOf(*expected));
    }
}

// The order of the checks shows in the cases with several faults: brand before month, month before
// the integer rule. Months count from 1, so 3 is MARET, 12 is DESEMBER and 13 is past the list. A
// blank before the digits is accepted and kept, while one after them is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryCheck,
    testing::Values(
        Case{"complete",
             {1, s(u"HONDA"), 3, s(u"12")},
             SalesEntry{s(u"HONDA"), s(u"MARET"), s(u"12")}},
        Case{"placeholder_brand", {0, s(u"-Pilih-"), 3, s(u"5")}, noBrand},
        Case{"placeholder_month", {1, s(u"HONDA"), 0, s(u"5")}, noMonth},
        Case{"empty_quantity", {1, s(u"HONDA"), 3, QString()}, noQuantity},
        Case{"typed_brand_matching_no_item",
             {-1, s(u"KAWASAKI"), 12, s(u"1")},
             SalesEntry{s(u"KAWASAKI"), s(u"DESEMBER"), s(u"1")}},
        Case{"no_brand_typed", {-1, QString(), 1, s(u"1")}, noBrand},
        Case{"brand_of_blanks_only", {-1, s(u"   "), 1, s(u"1")}, noBrand},
        Case{"brand_with_blanks_kept_as_typed",
             {-1, s(u" KTM "), 1, s(u"1")},
             SalesEntry{s(u" KTM "), s(u"JANUARI"), s(u"1")}},
        Case{"month_typed_matching_no_item", {1, s(u"HONDA"), -1, s(u"1")}, noMonth},
        Case{"month_completed_from_typing_stores_the_item",
             {2, s(u"YAMAHA"), 1, s(u"4")},
             SalesEntry{s(u"YAMAHA"), s(u"JANUARI"), s(u"4")}},
        Case{"month_index_past_the_list", {1, s(u"HONDA"), 13, s(u"1")}, noMonth},
        Case{"placeholder_brand_is_checked_first", {0, s(u"-Pilih-"), 0, s(u"abc")}, noBrand},
        Case{"incomplete_before_not_an_integer", {1, s(u"HONDA"), 0, s(u"abc")}, noMonth},
        Case{"letters", {1, s(u"HONDA"), 4, s(u"abc")}, notAnInteger(u"abc")},
        Case{"single_blank", {1, s(u"HONDA"), 4, s(u" ")}, notAnInteger(u" ")},
        Case{"trailing_blank", {1, s(u"HONDA"), 4, s(u"7 ")}, notAnInteger(u"7 ")},
        Case{"markup_stays_text", {1, s(u"HONDA"), 4, s(u"<b>1</b>")}, notAnInteger(u"<b>1</b>")},
        Case{"leading_blank_is_kept",
             {3, s(u"SUZUKI"), 5, s(u" 7")},
             SalesEntry{s(u"SUZUKI"), s(u"MEI"), s(u" 7")}},
        Case{"hexadecimal_is_kept_as_typed",
             {3, s(u"SUZUKI"), 5, s(u"0X1f")},
             SalesEntry{s(u"SUZUKI"), s(u"MEI"), s(u"0X1f")}}),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// The check reads the month and the quantity once, for the list to keep as numbers; the texts
// stay as typed.
TEST(EntryCheck, ReadsTheMonthAndTheQuantityForTheList) {
    // The sign stands before the hexadecimal prefix: 0X1f is 1 * 16 + 15 = 31, so the quantity is
    // -31.
    const sales::EntryCheck checked =
        sales::checkInputs(EntryInput{3, s(u"SUZUKI"), 12, s(u"-0X1f")});
    // Has to stop the test on a refusal, as the std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<sales::KeptEntry>(checked));
    const auto &kept = std::get<sales::KeptEntry>(checked);
    EXPECT_EQ(kept.month, 12);
    EXPECT_EQ(kept.quantity, -31);
    EXPECT_EQ(kept.texts.quantity, s(u"-0X1f"));
    // Turns the kept form back into the form that is written to a list. Texts and numbers must
    // both survive the way back, or an entry written again would differ from the one checked.
    const sales::CheckedEntry again = kept.checked();
    EXPECT_EQ(again.texts(), kept.texts) << "a kept entry is written again as it was checked";
    EXPECT_EQ(again.month, 12);
    EXPECT_EQ(again.quantity, -31);
}

} // namespace
