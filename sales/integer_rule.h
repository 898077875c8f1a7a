// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace sales {

// The one integer rule of the program, which the check of an entry applies to a quantity, for a
// save and for every pasted line alike: leading blanks (code 32 only), an optional sign, then
// either a hexadecimal number after "$", "x", "X", "0x" or "0X" (32 bits, two's complement) or a
// decimal number within the signed 32-bit range, and nothing after the last digit. Only ASCII
// digits count.
inline std::optional<std::int32_t> toInt32(QStringView text) noexcept;

// "'<text>' is not a valid integer value": what a text that fails the rule reports. The one
// place the message is made, for the text whole or shortened to be shown.
QString notAnIntegerMessage(QStringView text);

// The rule is defined here, in the header, so that a loop that runs it over many texts (a paste
// of many lines) compiles it in place: called out of line, the returned value and flag are put
// together in memory and read back at once, which the processor cannot forward, and that costs as
// much as reading the digits.

namespace detail {

// The value of each ASCII character as a hexadecimal digit, -1 for every other character.
inline constexpr std::array<std::int8_t, 128> kHexDigits = [] {
    std::array<std::int8_t, 128> digits{};
    for (std::size_t c = 0; c < digits.size(); ++c) {
        if (c >= '0' && c <= '9')
            digits[c] = static_cast<std::int8_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digits[c] = static_cast<std::int8_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digits[c] = static_cast<std::int8_t>(c - 'A' + 10);
        else
            digits[c] = -1;
    }
    return digits;
}();

// Past leading zeros, a 32-bit value has at most this many digits; anything longer is out of
// range or no number at all, so the loops below need no overflow test of their own.
inline constexpr std::ptrdiff_t kMaxDecimalDigits = 10;
inline constexpr std::ptrdiff_t kMaxHexDigits = 8;

inline int hexDigit(char16_t c) noexcept {
    return c < kHexDigits.size() ? kHexDigits[c] : -1;
}

inline const char16_t *skipZeros(const char16_t *p, const char16_t *end) noexcept {
    while (p != end && *p == u'0')
        ++p;
    return p;
}

} // namespace detail

inline std::optional<std::int32_t> toInt32(QStringView text) noexcept {
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p != end && *p == u' ')
        ++p;

    if (p == end)
        return std::nullopt;
    const bool negative = *p == u'-';
    if (negative || *p == u'+')
        ++p;
    if (p == end)
        return std::nullopt;

    bool hexadecimal = false;
    if (*p == u'$' || *p == u'x' || *p == u'X') {
        hexadecimal = true;
        ++p;
    } else if (*p == u'0' && end - p >= 2 && (p[1] == u'x' || p[1] == u'X')) {
        hexadecimal = true;
        p += 2;
    }
    if (p == end)
        return std::nullopt; // a prefix without digits

    p = detail::skipZeros(p, end);
    if (hexadecimal) {
        if (end - p > detail::kMaxHexDigits)
            return std::nullopt;
        std::uint32_t bits = 0;
        for (; p != end; ++p) {
            const int digit = detail::hexDigit(*p);
            if (digit < 0)
                return std::nullopt;
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        // The 32 bits are a two's-complement value ("$FFFFFFFF" is -1), and so is their
        // negation: both the unsigned negation and the conversion are modulo 2^32.
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    if (end - p > detail::kMaxDecimalDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (; p != end; ++p) {
        if (*p < u'0' || *p > u'9')
            return std::nullopt;
        value = value * 10 + (*p - u'0');
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace sales
