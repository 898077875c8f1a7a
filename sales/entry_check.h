// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "brand_list.h"
#include "integer_rule.h"
#include "month_list.h"
#include "stored_entries.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

namespace sales {

// An entry as the user gives it, by the inputs or by a pasted line: its three texts, with the
// items the brand and the month name, as the drop-downs or the paste found them.
struct EntryFields {
    int brandItem = -1; // the brand item the brand names, -1 when none
    QStringView brand;  // the brand as given: the item's text, or what was typed
    int monthItem = -1; // the month item the month names, -1 when none
    QStringView month;  // the month as given, quoted when it names no month
    QStringView quantity;
};

// An entry the check took, ready for the list: the month by its number and the quantity by its
// value, read once here. Its texts are views into the fields checked, or into the item names.
struct CheckedEntry {
    QStringView brand;  // as given, for a brand that is no item
    int brandItem = -1; // the brand item, whose own text the entry takes; -1 for none
    int month = 1;      // 1 ("JANUARI") to 12 ("DESEMBER")
    std::int32_t quantity = 0;
    QStringView typedQuantity; // as typed: "12", "$10", " 7"

    // The brand as the list keeps it: the item's own text, or the brand as given.
    QString brandText() const;
    // The entry's three texts as the list shows them.
    SalesEntry texts() const;
};

// Why the fields make no entry: the first rule they break, in the order the rules are checked.
enum class EntryFault {
    NoBrand,          // none given, or blanks alone
    PlaceholderBrand, // the brand drop-down's placeholder "-Pilih-"
    NoMonth,          // none given
    NotAMonth,        // a text that names no month item, the placeholder included
    NoQuantity,
    NotAnInteger, // a quantity the integer rule refuses
};

using CheckedFields = std::variant<CheckedEntry, EntryFault>;

// The one rule of an entry, for a save and for each pasted line alike. In this order, stopping
// at the first that fails: a brand that is not the placeholder item and not blank, a month that
// names a month item, a quantity given and one the integer rule takes. Defined below, in the
// header, for the reason the integer rule is: a paste runs it over every line.
inline CheckedFields checkEntry(const EntryFields &fields) noexcept;

// An entry the check took, with texts of its own: what a save keeps, to write the entry again
// after it was undone. Its texts are those the list shows.
struct KeptEntry {
    KeptEntry() = default;
    explicit KeptEntry(const CheckedEntry &checked);

    // The entry, its views into this one's texts.
    CheckedEntry checked() const noexcept;

    SalesEntry texts;
    int month = 1;
    std::int32_t quantity = 0;

    bool operator==(const KeptEntry &) const = default;
};

// What the three inputs hold when "Simpan" is pressed.
struct EntryInput {
    int brandIndex = -1; // selected item of the brand drop-down, -1 when none
    QString brandText;   // the selected item's text, or what was typed when none is selected
    int monthIndex = -1; // selected item of the month drop-down, -1 when none
    QString quantity;    // the quantity exactly as typed
};

// Why "Simpan" refuses the inputs, as its message box tells it.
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

using EntryCheck = std::variant<KeptEntry, EntryRefusal>;

// The inputs put through the rule of an entry (see checkEntry(EntryFields)): every fault but a
// quantity that is no integer leaves the entry incomplete. The drop-downs have found the items
// already; a month that names none was never a month item.
EntryCheck checkInputs(const EntryInput &input);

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

namespace detail {

// Whether the text is empty or white space alone, as QString::trimmed() finds it.
inline bool isBlank(QStringView text) noexcept {
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace detail

inline CheckedFields checkEntry(const EntryFields &fields) noexcept {
    if (fields.brandItem == kBrandPlaceholder)
        return EntryFault::PlaceholderBrand;
    if (detail::isBlank(fields.brand))
        return EntryFault::NoBrand;
    if (!isMonthIndex(fields.monthItem))
        return fields.month.isEmpty() ? EntryFault::NoMonth : EntryFault::NotAMonth;
    if (fields.quantity.isEmpty())
        return EntryFault::NoQuantity;
    const std::optional<std::int32_t> quantity = toInt32(fields.quantity);
    if (!quantity)
        return EntryFault::NotAnInteger;
    return CheckedEntry{fields.brand, fields.brandItem, fields.monthItem, *quantity,
                        fields.quantity};
}

} // namespace sales
