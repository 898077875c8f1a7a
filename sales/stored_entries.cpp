// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_entries.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>

namespace sales {

std::uint32_t TextTable::intern(const QString &text) {
    const auto found = m_numbers.constFind(text);
    return found != m_numbers.constEnd() ? *found : add(text);
}

std::uint32_t TextTable::intern(QStringView text) {
    // Looked up as a string that borrows the characters, so that a text the table holds is not
    // copied to be found.
    const QString borrowed = QString::fromRawData(text.data(), text.size());
    const auto found = m_numbers.constFind(borrowed);
    return found != m_numbers.constEnd() ? *found : add(text.toString());
}

std::uint32_t TextTable::add(QString text) {
    // Numbered from 0 up: a table would fill the memory with its texts long before it held
    // the 2^32 - 1 texts a number can name.
    const auto number = static_cast<std::uint32_t>(m_texts.size());
    // A string's header and its hash node, some 64 bytes, beside the characters.
    constexpr std::size_t kBytesPerText = 64;
    m_bytes += kBytesPerText + static_cast<std::size_t>(text.size()) * sizeof(char16_t);
    m_numbers.insert(text, number);
    m_texts.push_back(std::move(text));
    return number;
}

std::size_t StoredEntries::heldBytes() const noexcept {
    const std::size_t own = m_texts.use_count() == 1 ? m_texts->heldBytes() : 0;
    return m_rows.size() * sizeof(StoredEntry) + own;
}

const QString &monthText(int month) noexcept {
    static const std::array<QString, kMonthItems.size()> texts = [] {
        std::array<QString, kMonthItems.size()> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = QString(kMonthItems[i]);
        return made;
    }();
    return texts[static_cast<std::size_t>(isMonthIndex(month) ? month : 0)];
}

qsizetype writeDecimal(std::int32_t value, char16_t *digits) noexcept {
    std::array<char, 12> ascii{};
    const auto written = std::to_chars(ascii.data(), ascii.data() + ascii.size(), value).ptr;
    const auto length = static_cast<qsizetype>(written - ascii.data());
    std::copy(ascii.data(), written, digits);
    return length;
}

qsizetype decimalLength(std::int32_t value) noexcept {
    qsizetype length = value < 0 ? 2 : 1;
    // In 64 bits, so that the magnitude of the least value fits.
    std::uint64_t magnitude = value < 0
                                  ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                  : static_cast<std::uint64_t>(value);
    while (magnitude >= 10) {
        magnitude /= 10;
        ++length;
    }
    return length;
}

namespace {

// Whether a quantity the integer rule read is the plain decimal form of its value: an optional
// minus and digits, no leading zero, as QString::number() writes the value. "0" is; "-0",
// "007", "+4", " 7", "$10" are not.
bool isPlainForm(QStringView typed) noexcept {
    const char16_t *p = typed.utf16();
    const char16_t *const end = p + typed.size();
    const bool negative = p != end && *p == u'-';
    if (negative)
        ++p;
    if (p == end)
        return false;
    if (*p == u'0')
        return !negative && end - p == 1;
    for (; p != end; ++p) {
        if (*p < u'0' || *p > u'9')
            return false;
    }
    return true;
}

} // namespace

StoredEntries::StoredEntries()
    : m_texts(std::make_shared<TextTable>()) {}

void StoredEntries::append(QStringView brand, int month, std::int32_t quantity,
                           QStringView typedQuantity) {
    appendEntry(m_texts->intern(brand), month, quantity, typedQuantity);
}

void StoredEntries::appendInterned(std::uint32_t brand, int month, std::int32_t quantity,
                                   QStringView typedQuantity) {
    appendEntry(brand, month, quantity, typedQuantity);
}

template <typename Text>
void StoredEntries::appendEntry(std::uint32_t brand, int month, std::int32_t quantity,
                                const Text &typed) {
    StoredEntry entry;
    entry.brand = brand;
    entry.quantity = quantity;
    entry.month = static_cast<std::uint8_t>(month);
    if (!isPlainForm(typed))
        entry.quantityText = m_texts->intern(typed);
    m_rows.push_back(entry);
    m_totals.add(month, quantity);
}

QString StoredEntries::quantity(std::size_t row) const {
    const StoredEntry &entry = m_rows[row];
    if (entry.quantityText != StoredEntry::kPlainQuantity)
        return m_texts->text(entry.quantityText);
    return QString::number(entry.quantity);
}

void StoredEntries::removeLast() {
    if (m_rows.empty())
        return;
    m_totals.subtract(m_rows.back().month, m_rows.back().quantity);
    m_rows.pop_back();
}

StoredEntries StoredEntries::takeOut(std::size_t first, std::size_t count) {
    StoredEntries taken;
    taken.m_texts = m_texts;
    const auto begin = m_rows.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    taken.m_rows.assign(begin, end);
    for (const StoredEntry &entry : taken.m_rows)
        taken.m_totals.add(entry.month, entry.quantity);
    m_rows.erase(begin, end);
    m_totals.subtract(taken.m_totals);
    return taken;
}

struct StoredEntries::Renaming {
    // The number each text of the other table has in this one, once asked for.
    std::vector<std::uint32_t> numbers;

    explicit Renaming(std::size_t texts)
        : numbers(texts, StoredEntry::kPlainQuantity) {}
};

StoredEntry StoredEntries::renamed(const StoredEntry &entry, const TextTable &from,
                                   Renaming &renaming) {
    const auto rename = [&](std::uint32_t number) {
        std::uint32_t &ours = renaming.numbers[number];
        if (ours == StoredEntry::kPlainQuantity)
            ours = m_texts->intern(from.text(number));
        return ours;
    };
    StoredEntry ours = entry;
    ours.brand = rename(entry.brand);
    if (entry.quantityText != StoredEntry::kPlainQuantity)
        ours.quantityText = rename(entry.quantityText);
    return ours;
}

void StoredEntries::putIn(std::size_t at, StoredEntries &&entries) {
    if (entries.empty())
        return;
    const bool ourTable = entries.m_texts == m_texts;
    Renaming renaming(ourTable ? 0 : entries.m_texts->size());
    const TextTable &from = *entries.m_texts;
    m_totals.add(entries.m_totals);
    if (at >= m_rows.size()) {
        // Block by block, each block freed once it is copied, so that the memory of entries
        // read elsewhere (a long paste) becomes the memory they are kept in.
        while (!entries.m_rows.empty()) {
            const StoredEntry &entry = entries.m_rows.front();
            m_rows.push_back(ourTable ? entry : renamed(entry, from, renaming));
            entries.m_rows.pop_front();
        }
    } else if (ourTable) {
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), entries.m_rows.begin(),
                      entries.m_rows.end());
    } else {
        std::vector<StoredEntry> rows;
        rows.reserve(entries.size());
        std::transform(entries.m_rows.begin(), entries.m_rows.end(), std::back_inserter(rows),
                       [&](const StoredEntry &entry) { return renamed(entry, from, renaming); });
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), rows.begin(), rows.end());
    }
    entries.m_rows = {};
    entries.m_totals = {};
}

} // namespace sales
