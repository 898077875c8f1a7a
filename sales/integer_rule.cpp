// SPDX-License-Identifier: GPL-3.0-or-later
#include "integer_rule.h"

namespace sales {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int hexDigitValue(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

constexpr bool isHexMarker(char16_t c) noexcept {
    return c == u'$' || c == u'x' || c == u'X';
}

} // namespace

std::optional<std::int32_t> toInt32(QStringView text) noexcept {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hexadecimal = false;
    if (i < n && isHexMarker(text[i].unicode())) {
        hexadecimal = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hexadecimal = true;
        i += 2;
    }
    if (i == n)
        return std::nullopt;

    std::uint32_t magnitude = 0;
    if (hexadecimal) {
        for (; i < n; ++i) {
            const int digit = hexDigitValue(text[i].unicode());
            if (digit < 0 || magnitude > 0x0FFF'FFFFu)
                return std::nullopt;
            magnitude = (magnitude << 4) | static_cast<std::uint32_t>(digit);
        }
    } else {
        const std::uint32_t limit = negative ? 2'147'483'648u : 2'147'483'647u;
        for (; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            const auto digit = static_cast<std::uint32_t>(c - u'0');
            if (magnitude > (limit - digit) / 10)
                return std::nullopt;
            magnitude = magnitude * 10 + digit;
        }
    }
    // Unsigned negation and the conversion to int32 are both modulo 2^32, which is exactly
    // the two's-complement reading the hexadecimal forms ask for ("$FFFFFFFF" is -1).
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

QString notAnIntegerMessage(QStringView text) {
    return u"'"_s + text.toString() + u"' is not a valid integer value"_s;
}

} // namespace sales
