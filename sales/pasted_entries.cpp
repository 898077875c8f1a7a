// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasted_entries.h"

#include "brand_list.h"
#include "columns.h"
#include "entry_check.h"
#include "integer_rule.h"
#include "month_list.h"
#include "tab_separated.h"

#include <QLocale>

#include <array>
#include <optional>
#include <utility>

namespace sales {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kFields = kColumns; // brand, month, quantity

using Fields = std::vector<QStringView>;

constexpr ItemNames kBrandNames(kBrandItems);
constexpr ItemNames kMonthNames(kMonthItems);

// The fields up to the last that is not empty, at least one.
qsizetype fieldsWritten(const Fields &fields) {
    auto count = static_cast<qsizetype>(fields.size());
    while (count > 1 && fields[static_cast<std::size_t>(count - 1)].isEmpty())
        --count;
    return count;
}

bool isHeaderRow(const Fields &fields) {
    if (fieldsWritten(fields) != kFields)
        return false;
    for (std::size_t i = 0; i < kColumnHeaders.size(); ++i) {
        if (fields[i].compare(kColumnHeaders[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool isEmptyLine(const Fields &fields) {
    return fields.size() == 1 && fields.front().isEmpty();
}

// Reads pasted lines into entries, the brands each named once in the entries' table.
class LineReader {
public:
    LineReader() { m_itemNumbers.fill(kUnnamed); }

    // Appends a line's entry, its brand named once in the entries' table.
    void append(const CheckedEntry &entry);

    StoredEntries entries;

private:
    static constexpr std::uint32_t kUnnamed = 0xFFFF'FFFF;

    std::uint32_t brandNumber(QStringView brand, int item);

    // The numbers of the brand items in the table, once named.
    std::array<std::uint32_t, kBrandItems.size()> m_itemNumbers;
    // The last brand typed otherwise, which the next line often names too.
    QString m_lastTyped;
    std::uint32_t m_lastTypedNumber = 0;
};

std::uint32_t LineReader::brandNumber(QStringView brand, int item) {
    if (item >= 0) {
        std::uint32_t &number = m_itemNumbers[static_cast<std::size_t>(item)];
        if (number == kUnnamed)
            number = entries.brandNumber(QString(kBrandItems[static_cast<std::size_t>(item)]));
        return number;
    }
    if (m_lastTyped.isNull() || brand != m_lastTyped) {
        m_lastTypedNumber = entries.brandNumber(brand);
        m_lastTyped = entries.texts().text(m_lastTypedNumber);
    }
    return m_lastTypedNumber;
}

// The fields of a pasted line as the check of an entry takes them: the items the brand and the
// month name, ignoring case, found as the drop-downs find them in a typed text.
EntryFields entryFields(const Fields &fields) {
    const QStringView brand = fields[columnNumber(Column::Brand)];
    const QStringView month = fields[columnNumber(Column::Month)];
    return {kBrandNames.find(brand), brand, kMonthNames.find(month), month,
            fields[columnNumber(Column::Quantity)]};
}

// Why the line is refused, for a fault of its entry: the field the message quotes with it.
PasteRefusal refusalOf(EntryFault fault, const EntryFields &fields, qsizetype line) {
    using Reason = PasteRefusal::Reason;
    switch (fault) {
    case EntryFault::NoBrand:
        return {Reason::NoBrand, line};
    case EntryFault::PlaceholderBrand:
        return {Reason::NotABrand, line, fields.brand.toString()};
    case EntryFault::NoMonth:
        return {Reason::NoMonth, line};
    case EntryFault::NotAMonth:
        return {Reason::NotAMonth, line, fields.month.toString()};
    case EntryFault::NoQuantity:
        return {Reason::NoQuantity, line};
    case EntryFault::NotAnInteger:
        break;
    }
    return {Reason::NotAnInteger, line, fields.quantity.toString()};
}

void LineReader::append(const CheckedEntry &entry) {
    entries.appendInterned(brandNumber(entry.brand, entry.brandItem), entry.month, entry.quantity,
                           entry.typedQuantity);
}

} // namespace

QString PasteRefusal::messageQuoting(QStringView shown) const {
    const QString at = u"Baris %1"_s.arg(line);
    const QString quoted = u'"' + shown.toString() + u'"';
    switch (reason) {
    case Reason::UnclosedQuote:
        return at + u": tanda kutip tidak ditutup."_s;
    case Reason::EmptyLine:
        return at + u" kosong."_s;
    case Reason::FieldCount:
        return at +
               u": ada %1 kolom, seharusnya 3 (Merk Kendaraan, Bulan, Jumlah)."_s.arg(fieldCount);
    case Reason::NoBrand:
        return at + u": Merk Kendaraan kosong."_s;
    case Reason::NotABrand:
        return at + u": Merk Kendaraan "_s + quoted + u" bukan nama merk."_s;
    case Reason::NoMonth:
        return at + u": Bulan kosong."_s;
    case Reason::NotAMonth:
        return at + u": Bulan "_s + quoted + u" bukan nama bulan."_s;
    case Reason::NoQuantity:
        return at + u": Jumlah kosong."_s;
    case Reason::NotAnInteger:
        return at + u": "_s + notAnIntegerMessage(shown) + u'.';
    case Reason::ListFull:
        return at + u": Daftar Penjualan penuh, paling banyak %1 entri."_s.arg(
                        QLocale(QLocale::Indonesian, QLocale::Indonesia)
                            .toString(static_cast<qulonglong>(SalesList::kMaxDataRows)));
    }
    return at;
}

PasteReading readPastedEntries(QStringView text, std::size_t room) {
    using Reason = PasteRefusal::Reason;
    LineReader lines;
    TabSeparatedReader reader(text);
    // An empty line ends the entries only if no other line follows it: until one does, the
    // first of them.
    qsizetype emptyLineAt = 0;
    bool first = true;
    while (!reader.atEnd()) {
        const Fields &fields = reader.readCells();
        const qsizetype line = reader.rowLine();
        if (reader.rowHasUnclosedQuote())
            return PasteRefusal{Reason::UnclosedQuote, line};
        if (std::exchange(first, false) && isHeaderRow(fields))
            continue;
        if (isEmptyLine(fields)) {
            if (emptyLineAt == 0)
                emptyLineAt = line;
            continue;
        }
        if (emptyLineAt != 0)
            return PasteRefusal{Reason::EmptyLine, emptyLineAt};
        const auto fieldCount = static_cast<qsizetype>(fields.size());
        const qsizetype count = fieldsWritten(fields);
        if (fieldCount < kFields || count > kFields)
            return PasteRefusal{
                Reason::FieldCount, line, {}, fieldCount < kFields ? fieldCount : count};
        const EntryFields entry = entryFields(fields);
        const CheckedFields checked = checkEntry(entry);
        if (const auto *fault = std::get_if<EntryFault>(&checked))
            return refusalOf(*fault, entry, line);
        // Checked first, as a save is, then found to have no room.
        if (lines.entries.size() == room)
            return PasteRefusal{Reason::ListFull, line};
        lines.append(std::get<CheckedEntry>(checked));
    }
    return std::move(lines.entries);
}

} // namespace sales
