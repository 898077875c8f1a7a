// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the integer rule. Every input is used three ways:
//  - as raw text (UTF-16 code units, and bytes read as Latin-1): it must not crash, a text
//    with any non-ASCII character never converts, a text that converts ends in a digit, and
//    the result agrees with a reference reading of the rule written independently below;
//  - as the recipe of a well-formed text: an int32 written in decimal or one of the five
//    hexadecimal forms, with or without a sign, leading blanks and leading zeros, which must
//    convert back to the same int32;
//  - that text with something after its last digit, which must never convert.
#include "integer_rule.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

[[noreturn]] void fail(const char *property, const QString &text) {
    std::fprintf(stderr, "property broken: %s\ntext: \"%s\" (%lld characters)\n", property,
                 text.toUtf8().constData(), static_cast<long long>(text.size()));
    std::abort();
}

bool isDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c) {
    return isDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The rule read as plainly as possible: split the text into its parts, then let std::stoull
// do the arithmetic on the digits.
std::optional<std::int32_t> reference(const QString &text) {
    std::u16string s = text.toStdU16String();
    for (const char16_t c : s) {
        if (c > 0x7F)
            return std::nullopt;
    }
    std::size_t i = s.find_first_not_of(u' ');
    if (i == std::u16string::npos)
        return std::nullopt;
    bool negative = false;
    if (s[i] == u'+' || s[i] == u'-')
        negative = s[i++] == u'-';
    int base = 10;
    if (s.compare(i, 2, u"0x") == 0 || s.compare(i, 2, u"0X") == 0) {
        base = 16;
        i += 2;
    } else if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        i += 1;
    }
    const std::u16string digits = s.substr(i);
    if (digits.empty())
        return std::nullopt;
    std::string narrow;
    for (const char16_t c : digits) {
        if (base == 10 ? !isDecimalDigit(c) : !isHexDigit(c))
            return std::nullopt;
        narrow += static_cast<char>(c);
    }
    const std::size_t first = narrow.find_first_not_of('0');
    narrow = first == std::string::npos ? "0" : narrow.substr(first);
    if (narrow.size() > (base == 10 ? 10u : 8u))
        return std::nullopt;
    const unsigned long long magnitude = std::stoull(narrow, nullptr, base);
    if (base == 10) {
        if (magnitude > (negative ? 2147483648ull : 2147483647ull))
            return std::nullopt;
        return static_cast<std::int32_t>(negative ? -static_cast<long long>(magnitude)
                                                  : static_cast<long long>(magnitude));
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

void checkRawText(const QString &text) {
    const std::optional<std::int32_t> value = sales::toInt32(text);
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() <= 0x7F;
    if (value && !ascii)
        fail("a text with a non-ASCII character converted", text);
    if (value && !isHexDigit(text.back().unicode()))
        fail("a text that does not end in a digit converted", text);
    if (value != reference(text))
        fail("the rule and its reference reading disagree", text);
}

// Reads the recipe from the front of the input, a byte at a time; missing bytes read as 0.
struct Recipe {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;

    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

QString hexDigits(std::uint32_t bits, bool upper) {
    QString digits = QString::number(bits, 16);
    return upper ? digits.toUpper() : digits;
}

void checkWellFormed(const std::uint8_t *data, std::size_t size) {
    Recipe recipe{data, size};
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k)
        bits = (bits << 8) | recipe.next();
    const auto value = static_cast<std::int32_t>(bits);
    const int form = recipe.next() % 6; // 0 decimal, then "$", "x", "X", "0x", "0X"
    const int sign = recipe.next() % 3; // 0 none, 1 '+', 2 '-'
    const int blanks = recipe.next() % 4;
    const int zeros = recipe.next() % 4;
    const bool upper = recipe.next() % 2;
    const char16_t after = static_cast<char16_t>(recipe.next() | (recipe.next() << 8));

    QString text(blanks, u' ');
    if (form == 0) {
        // A decimal text carries a minus sign exactly when the value is negative.
        const bool minus = value < 0;
        const std::uint32_t magnitude = minus ? 0u - bits : bits;
        if (minus)
            text += u'-';
        else if (sign == 1)
            text += u'+';
        text += QString(zeros, u'0') + QString::number(magnitude);
    } else {
        static const char16_t *const markers[] = {u"$", u"x", u"X", u"0x", u"0X"};
        // With a minus sign the digits are those of the negated value, which negates back.
        text += sign == 2 ? u"-" : sign == 1 ? u"+" : u"";
        text += QString::fromUtf16(markers[form - 1]) + QString(zeros, u'0') +
                hexDigits(sign == 2 ? 0u - bits : bits, upper);
    }
    if (sales::toInt32(text) != value)
        fail("a well-formed text did not convert back to its value", text);

    // Anything after the last digit: a character that is no digit of the form, or a blank.
    const bool digitOfForm = form == 0 ? isDecimalDigit(after) : isHexDigit(after);
    const QString trailed = text + (digitOfForm ? u' ' : QChar(after));
    if (sales::toInt32(trailed))
        fail("a text with something after its last digit converted", trailed);
    checkRawText(trailed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    checkRawText(
        QString::fromLatin1(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    checkRawText(QString::fromUtf16(reinterpret_cast<const char16_t *>(data),
                                    static_cast<qsizetype>(size / 2)));
    checkWellFormed(data, size);
    return 0;
}
