// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_check.h"

#include "integer_rule.h"
#include "month_list.h"

namespace sales {

namespace {

// The brand drop-down's first item is its placeholder "-Pilih-": no brand chosen yet.
constexpr int kBrandPlaceholderIndex = 0;

} // namespace

QString EntryRefusal::message() const {
    return reason == Reason::NotAnInteger ? notAnIntegerMessage(quantity)
                                          : QStringLiteral("Data Harus Diisi Lengkap");
}

EntryCheck checkEntry(const EntryInput &input) {
    using Reason = EntryRefusal::Reason;
    using Input = EntryRefusal::Input;
    if (input.brandIndex == kBrandPlaceholderIndex || input.brandText.trimmed().isEmpty())
        return EntryRefusal{Reason::Incomplete, Input::Brand, {}};
    if (!isMonthIndex(input.monthIndex))
        return EntryRefusal{Reason::Incomplete, Input::Month, {}};
    if (input.quantity.isEmpty())
        return EntryRefusal{Reason::Incomplete, Input::Quantity, {}};
    if (!toInt32(input.quantity))
        return EntryRefusal{Reason::NotAnInteger, Input::Quantity, input.quantity};
    return SalesEntry{input.brandText, kMonthItems[static_cast<std::size_t>(input.monthIndex)],
                      input.quantity};
}

} // namespace sales
