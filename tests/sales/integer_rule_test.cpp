// SPDX-License-Identifier: GPL-3.0-or-later
#include "integer_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>

namespace {

// Checks the reading of a text as a 32-bit integer against a table: a row pairs a UTF-16 text with
// the number it must give, or with no value where the text must be refused. One parameterized body
// runs for the rows, and a row's name becomes the last part of its test's name. A separate test
// fixes the wording of the message for a refused text.
struct Case {
    std::u16string_view text;
    std::optional<std::int32_t> expected;
    // Becomes part of a googletest name, so it must be unique in the table and hold only ASCII
    // letters, digits and underscores.
    const char *name;
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class IntegerRule : public testing::TestWithParam<Case> {};

TEST_P(IntegerRule, ConvertsOrRefuses) {
    const Case &c = GetParam();
    // The optionals are compared whole, so a refused text must give no value: a 0 for "abc" fails
    // here, while "0" and "-0" must give a real 0.
    EXPECT_EQ(sales::toInt32(QStringView(c.text)), c.expected);
}

constexpr std::nullopt_t fails = std::nullopt;

// Hex digits are read as a 32-bit pattern: $FFFFFFFF is -1, its negation is 1, and -$80000000
// wraps back to itself. Decimals get no such wrap, so 2147483648 is refused. The lowest value is
// spelled -2147483647 - 1 because 2147483648 does not fit an int literal, and the text ending in
// NUL needs its explicit length of 3 to keep that character.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerRule,
    testing::Values(
        Case{u"12", 12, "plain"}, Case{u"-3", -3, "minus"}, Case{u"+4", 4, "plus"},
        Case{u" 7", 7, "one_leading_blank"}, Case{u"   7", 7, "leading_blanks"},
        Case{u"007", 7, "leading_zeros"}, Case{u"0", 0, "zero"}, Case{u"-0", 0, "minus_zero"},
        Case{u"$10", 16, "dollar_hex"}, Case{u"x10", 16, "x_hex"}, Case{u"0X1f", 31, "0X_hex"},
        Case{u"0x1F", 31, "0x_hex"}, Case{u"X1f", 31, "capital_x_hex"},
        Case{u"-$10", -16, "negative_hex"}, Case{u"+x10", 16, "plus_hex"},
        Case{u" $ff", 255, "blank_then_hex"}, Case{u"2147483647", 2147483647, "int32_max"},
        Case{u"-2147483648", -2147483647 - 1, "int32_min"},
        Case{u"2147483648", fails, "one_past_max"}, Case{u"-2147483649", fails, "one_past_min"},
        Case{u"99999999999999999999", fails, "far_out_of_range"},
        Case{u"00000000002147483647", 2147483647, "max_with_leading_zeros"},
        Case{u"$FFFFFFFF", -1, "eight_f_is_minus_one"},
        Case{u"$7FFFFFFF", 2147483647, "hex_max_positive"},
        Case{u"$80000000", -2147483647 - 1, "hex_sign_bit"},
        Case{u"-$80000000", -2147483647 - 1, "negated_sign_bit_wraps"},
        Case{u"-$FFFFFFFF", 1, "negated_minus_one"}, Case{u"$00000000FF", 255, "hex_leading_zeros"},
        Case{u"$100000000", fails, "nine_significant_hex_digits"},
        Case{u"7 ", fails, "trailing_blank"}, Case{u"1.5", fails, "decimal_point"},
        Case{u"1e3", fails, "exponent"}, Case{u"1,000", fails, "thousands_separator"},
        Case{u"+", fails, "lone_plus"}, Case{u"-", fails, "lone_minus"},
        Case{u"$", fails, "lone_dollar"}, Case{u"0x", fails, "lone_0x"},
        Case{u"x", fails, "lone_x"}, Case{u" ", fails, "single_blank"}, Case{u"", fails, "empty"},
        Case{u"abc", fails, "letters"}, Case{u"12a", fails, "trailing_letter"},
        Case{u"\t7", fails, "leading_tab"}, Case{u"\u00a07", fails, "leading_no_break_space"},
        Case{u"- 7", fails, "blank_after_sign"}, Case{u"--7", fails, "two_signs"},
        Case{u"$-7", fails, "sign_after_prefix"}, Case{u"$g", fails, "not_a_hex_digit"},
        Case{std::u16string_view(u"12\0", 3), fails, "trailing_nul"},
        Case{u"\u0661\u0662", fails, "arabic_indic_digits"},
        Case{u"\uff11\uff12", fails, "fullwidth_digits"}),
    [](const testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

TEST(IntegerRuleMessage, QuotesTheWholeText) {
    EXPECT_EQ(sales::notAnIntegerMessage(u"12a"),
              QStringLiteral("'12a' is not a valid integer value"));
    // A blank stays visible between the quotes, so the text must not be trimmed before it is
    // quoted.
    EXPECT_EQ(sales::notAnIntegerMessage(u" "), QStringLiteral("' ' is not a valid integer value"));
}

} // namespace
