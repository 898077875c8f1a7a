// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>

#include <algorithm>
#include <cstring>

namespace sales {

// Bytes written one piece after another into an array that grows as they come, the way a
// flavour of a copy is written: each piece into room made for it, no piece copied twice. The
// array grows by doubling (into memory the system maps anew, so most growth copies nothing).
class Utf8Writer {
public:
    explicit Utf8Writer(qsizetype expected) { m_bytes.resize(std::max<qsizetype>(expected, 64)); }

    // Room for `count` more bytes at the end, to be written and then passed by advance().
    char *room(qsizetype count) {
        if (m_size + count > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_size + count));
        return m_bytes.data() + m_size;
    }
    void advance(char *end) noexcept { m_size = end - m_bytes.data(); }

    void append(const char *bytes, qsizetype count) {
        std::memcpy(room(count), bytes, static_cast<std::size_t>(count));
        m_size += count;
    }
    template <std::size_t N> void append(const char (&literal)[N]) { append(literal, N - 1); }

    // The bytes written, the array cut to them.
    QByteArray take() {
        m_bytes.resize(m_size);
        m_bytes.squeeze();
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    qsizetype m_size = 0;
};

// The character at `at` of the text, a surrogate pair taken together; a surrogate alone is
// U+FFFD, the replacement character. `at` goes past it.
inline char32_t codePointAt(QStringView text, qsizetype &at) noexcept {
    const char16_t c = text.utf16()[at++];
    if (c < 0xD800 || c > 0xDFFF)
        return c;
    if (c <= 0xDBFF && at < text.size()) {
        const char16_t low = text.utf16()[at];
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++at;
            return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return 0xFFFD;
}

// The character in UTF-8 at `out`; past it.
inline char *writeUtf8(char32_t c, char *out) noexcept {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The most bytes a character of a text takes when written: a character reference of six.
inline constexpr qsizetype kMostBytesPerCharacter = 6;

} // namespace sales
