// SPDX-License-Identifier: GPL-3.0-or-later
#include "integer_rule.h"

#include <array>
#include <cstddef>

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
    // Written without branches: a sign that comes at random would defeat the branch predictor.
    const bool negative = *p == u'-';
    p += negative || *p == u'+';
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
        return std::nullopt;

    std::uint32_t magnitude = 0;
    if (hexadecimal) {
        p = skipZeros(p, end);
        if (end - p > kMaxHexDigits)
            return std::nullopt;
        unsigned bad = 0;
        for (; p != end; ++p) {
            const char16_t c = *p;
            const int digit = c < kHexDigits.size() ? kHexDigits[c] : -1;
            bad |= static_cast<unsigned>(digit) >> 31;
            magnitude = (magnitude << 4) | (static_cast<std::uint32_t>(digit) & 0xFu);
        }
        if (bad)
            return std::nullopt;
    } else {
        p = skipZeros(p, end);
        if (end - p > kMaxDecimalDigits)
            return std::nullopt;
        std::uint64_t value = 0;
        bool bad = false;
        for (; p != end; ++p) {
            const auto digit = static_cast<std::uint32_t>(*p) - u'0';
            bad |= digit > 9;
            value = value * 10 + digit;
        }
        if (bad || value > 2'147'483'647u + static_cast<std::uint64_t>(negative))
            return std::nullopt;
        magnitude = static_cast<std::uint32_t>(value);
    }
    // Unsigned negation and the conversion to int32 are both modulo 2^32, which is exactly
    // the two's-complement reading the hexadecimal forms ask for ("$FFFFFFFF" is -1). The
    // negation is (m ^ ~0) + 1, or m itself when the mask is 0.
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(negative);
    return static_cast<std::int32_t>((magnitude ^ mask) - mask);
}

QString notAnIntegerMessage(QStringView text) {
    return u"'"_s + text.toString() + u"' is not a valid integer value"_s;
}

} // namespace sales
