// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_check.h"

#include "brand_list.h"
#include "integer_rule.h"
#include "month_list.h"

namespace sales {

// Any index that names no real item, such as -1 or one past the end of kBrandItems, falls through
// to the brand as given, so the array is read only within its bounds.
QString CheckedEntry::brandText() const {
    if (brandItem > kBrandPlaceholder && brandItem < static_cast<int>(kBrandItems.size()))
        return kBrandItems[static_cast<std::size_t>(brandItem)];
    return brand.toString();
}

SalesEntry CheckedEntry::texts() const {
    return {brandText(), monthText(month), typedQuantity.toString()};
}

KeptEntry::KeptEntry(const CheckedEntry &checked)
    : texts(checked.texts())
    , month(checked.month)
    , quantity(checked.quantity) {}

// The item is -1 because texts.brand already holds the brand's final text, and brandText() then
// returns it unchanged. The views point into this object, so the result must not outlive it or be
// used after its texts change.
CheckedEntry KeptEntry::checked() const noexcept {
    return {texts.brand, -1, month, quantity, texts.quantity};
}

QString EntryRefusal::message() const {
    return reason == Reason::NotAnInteger ? notAnIntegerMessage(quantity)
                                          : QStringLiteral("Data Harus Diisi Lengkap");
}

EntryCheck checkInputs(const EntryInput &input) {
    using Reason = EntryRefusal::Reason;
    using Input = EntryRefusal::Input;
    // No month text is passed, so an index outside 1 to 12 comes back as NoMonth.
    const CheckedFields checked =
        checkEntry({input.brandIndex, input.brandText, input.monthIndex, {}, input.quantity});
    if (const auto *entry = std::get_if<CheckedEntry>(&checked))
        return KeptEntry(*entry);
    switch (std::get<EntryFault>(checked)) {
    case EntryFault::NoBrand:
    case EntryFault::PlaceholderBrand:
        return EntryRefusal{Reason::Incomplete, Input::Brand, {}};
    case EntryFault::NoMonth:
    case EntryFault::NotAMonth:
        return EntryRefusal{Reason::Incomplete, Input::Month, {}};
    case EntryFault::NoQuantity:
        return EntryRefusal{Reason::Incomplete, Input::Quantity, {}};
    // Leaves the switch for the return below, the one refusal that carries the typed quantity for
    // message() to quote.
    case EntryFault::NotAnInteger:
        break;
    }
    return EntryRefusal{Reason::NotAnInteger, Input::Quantity, input.quantity};
}

} // namespace sales
