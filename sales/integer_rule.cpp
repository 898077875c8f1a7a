// SPDX-License-Identifier: GPL-3.0-or-later
#include "integer_rule.h"

#include <array>
#include <cstddef>
#include <limits>

namespace sales {

using namespace Qt::Literals::StringLiterals;

namespace {

// The value of each ASCII character as a hexadecimal digit, -1 for every other character.
constexpr std::array<std::int8_t, 128> kHexDigits = [] {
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
constexpr std::ptrdiff_t kMaxDecimalDigits = 10;
constexpr std::ptrdiff_t kMaxHexDigits = 8;

int hexDigit(char16_t c) noexcept {
    return c < kHexDigits.size() ? kHexDigits[c] : -1;
}

const char16_t *skipZeros(const char16_t *p, const char16_t *end) noexcept {
    while (p != end && *p == u'0')
        ++p;
    return p;
}

} // namespace

std::optional<std::int32_t> toInt32(QStringView text) noexcept {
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

    p = skipZeros(p, end);
    if (hexadecimal) {
        if (end - p > kMaxHexDigits)
            return std::nullopt;
        std::uint32_t bits = 0;
        for (; p != end; ++p) {
            const int digit = hexDigit(*p);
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

    if (end - p > kMaxDecimalDigits)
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

QString notAnIntegerMessage(QStringView text) {
    return u"'"_s + text.toString() + u"' is not a valid integer value"_s;
}

} // namespace sales
