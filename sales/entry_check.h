// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sales_list.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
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

namespace detail {

// Whether the texts are equal ignoring case, as QStringView::compare() with Qt::CaseInsensitive
// finds them, the name being ASCII: a text of ASCII letters is folded here, any other through
// Qt's case folding.
inline bool sameNameIgnoringCase(QStringView text, QLatin1StringView name) noexcept {
    if (text.size() != name.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.utf16()[i];
        if (c >= 0x80)
            return text.compare(name, Qt::CaseInsensitive) == 0;
        const auto lower = [](char16_t letter) {
            return letter >= u'A' && letter <= u'Z' ? char16_t(letter + (u'a' - u'A')) : letter;
        };
        if (lower(c) != lower(static_cast<char16_t>(name[i].unicode())))
            return false;
    }
    return true;
}

} // namespace detail

// The item whose whole name the text is, ignoring case, as a drop-down takes a typed text; -1
// when it names none.
template <std::size_t N>
int itemNamed(const std::array<QLatin1StringView, N> &items, QStringView text) noexcept {
    for (std::size_t i = 0; i < N; ++i) {
        if (detail::sameNameIgnoringCase(text, items[i]))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace sales
