// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sales_list.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace sales {

// What the three inputs hold when "Simpan" is pressed.
struct EntryInput {
    int brandIndex = -1; // selected item of the brand drop-down, -1 when none
    QString brandText;   // the selected item's text, or what was typed when none is selected
    int monthIndex = -1; // selected item of the month drop-down, -1 when none
    QString quantity;    // the quantity exactly as typed
};

struct EntryRefusal {
    enum class Reason { Incomplete, NotAnInteger };
    enum class Input { Brand, Month, Quantity };
    Reason reason;
    // The input the check stopped at: the one missing, or the quantity that is no integer.
    Input input;
    // The quantity as typed, when it is no integer: the text the refusal quotes. Empty for an
    // incomplete entry.
    QString quantity;

    // "Data Harus Diisi Lengkap", or what the integer rule reports of the quantity.
    QString message() const;

    bool operator==(const EntryRefusal &) const = default;
};

using EntryCheck = std::variant<SalesEntry, EntryRefusal>;

// Decides whether the inputs make an entry of the list. The checks run in order and stop at
// the first that fails: a brand must be chosen or typed (blanks alone are none), a month item must
// be selected, a quantity must be typed, and it must be an integer. An accepted entry holds the
// month item's own text and the quantity exactly as typed.
EntryCheck checkEntry(const EntryInput &input);

// The items of a drop-down, as a typed text is matched with them: the item whose whole name the
// text is, ignoring case, as the drop-down takes a typed text. The names are ASCII and short:
// a text of ASCII characters is folded to upper case once, packed a character to a byte, and
// compared with the names of its length, packed when the table is made; any other text is
// compared through Qt's case folding, as QStringView::compare() with Qt::CaseInsensitive
// does. Folding never changes a text's length.
template <std::size_t N> class ItemNames {
public:
    explicit constexpr ItemNames(const std::array<QLatin1StringView, N> &items)
        : m_items(items) {
        for (std::size_t item = 0; item < N; ++item) {
            for (qsizetype i = 0; i < items[item].size() && i < kLongest; ++i) {
                const auto c = static_cast<unsigned char>(items[item].data()[i]);
                m_names[item][static_cast<std::size_t>(i)] = c;
                m_keys[item] = withCharacter(m_keys[item], i, c);
            }
        }
    }

    // The item's index, -1 when the text names none.
    int find(QStringView text) const noexcept {
        const qsizetype size = text.size();
        if (size > kLongest)
            return findThroughQt(text);
        // A text is most often the item's name as it stands, as the program writes it.
        for (std::size_t item = 0; item < N; ++item) {
            if (m_items[item].size() == size &&
                std::equal(text.utf16(), text.utf16() + size, m_names[item].begin()))
                return static_cast<int>(item);
        }
        Key key{};
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = text.utf16()[i];
            if (c >= 0x80)
                return findThroughQt(text);
            key = withCharacter(key, i, c);
        }
        for (std::size_t item = 0; item < N; ++item) {
            if (m_items[item].size() == size && key == m_keys[item])
                return static_cast<int>(item);
        }
        return -1;
    }

private:
    static constexpr qsizetype kLongest = 16; // longer names are compared through Qt alone

    struct Key {
        std::uint64_t low = 0;  // characters 0 to 7, one to a byte
        std::uint64_t high = 0; // characters 8 to 15
        constexpr bool operator==(const Key &) const = default;
    };

    // The key with the ASCII character at `at`, in upper case.
    static constexpr Key withCharacter(Key key, qsizetype at, char16_t c) noexcept {
        const char16_t upper = c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
        const std::uint64_t bits = std::uint64_t{static_cast<std::uint8_t>(upper)} << (at % 8 * 8);
        (at < 8 ? key.low : key.high) |= bits;
        return key;
    }

    int findThroughQt(QStringView text) const noexcept {
        for (std::size_t item = 0; item < N; ++item) {
            if (m_items[item].size() == text.size() &&
                text.compare(m_items[item], Qt::CaseInsensitive) == 0)
                return static_cast<int>(item);
        }
        return -1;
    }

    std::array<QLatin1StringView, N> m_items;
    std::array<std::array<char16_t, kLongest>, N> m_names{}; // as they stand
    std::array<Key, N> m_keys{};
};

} // namespace sales
