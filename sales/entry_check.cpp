// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_check.h"

#include "integer_rule.h"
#include "month_list.h"

namespace sales {

EntryCheck checkEntry(const EntryInput &input) {
    using Reason = EntryRefusal::Reason;
    if (input.brandIndex == kPlaceholderIndex || input.brandText.isEmpty())
        return EntryRefusal{Reason::Incomplete, kIncompleteMessage};
    if (!isMonthIndex(input.monthIndex))
        return EntryRefusal{Reason::Incomplete, kIncompleteMessage};
    if (input.quantity.isEmpty())
        return EntryRefusal{Reason::Incomplete, kIncompleteMessage};
    if (!toInt32(input.quantity))
        return EntryRefusal{Reason::NotAnInteger, notAnIntegerMessage(input.quantity)};
    return SalesEntry{input.brandText, kMonthItems[static_cast<std::size_t>(input.monthIndex)],
                      input.quantity};
}

} // namespace sales
