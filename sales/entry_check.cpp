// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_check.h"

#include "brand_list.h"
#include "integer_rule.h"
#include "month_list.h"

namespace sales {

QString EntryRefusal::message() const {
    return reason == Reason::NotAnInteger ? notAnIntegerMessage(quantity)
                                          : QStringLiteral("Data Harus Diisi Lengkap");
}

EntryCheck checkEntry(const EntryInput &input) {
    using Reason = EntryRefusal::Reason;
    using Input = EntryRefusal::Input;
    // The placeholder's own text is not blank, so its index is tested too; a typed brand has index
    // -1 and passes on its text.
    if (input.brandIndex == kBrandPlaceholder || input.brandText.trimmed().isEmpty())
        return EntryRefusal{Reason::Incomplete, Input::Brand, {}};
    if (!isMonthIndex(input.monthIndex))
        return EntryRefusal{Reason::Incomplete, Input::Month, {}};
    // Not trimmed, unlike the brand: blanks alone pass here and are refused below as NotAnInteger.
    if (input.quantity.isEmpty())
        return EntryRefusal{Reason::Incomplete, Input::Quantity, {}};
    if (!toInt32(input.quantity))
        return EntryRefusal{Reason::NotAnInteger, Input::Quantity, input.quantity};
    // The month check must come first, since the cast would turn -1 into a huge index.
    return SalesEntry{input.brandText, kMonthItems[static_cast<std::size_t>(input.monthIndex)],
                      input.quantity};
}

} // namespace sales
