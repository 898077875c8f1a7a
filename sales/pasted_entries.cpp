// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasted_entries.h"

#include "brand_list.h"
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

constexpr qsizetype kFields = 3; // brand, month, quantity

constexpr std::array<QLatin1StringView, kFields> kHeaderRow = {
    QLatin1StringView("Merk Kendaraan"), QLatin1StringView("Bulan"), QLatin1StringView("Jumlah")};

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
    for (std::size_t i = 0; i < kHeaderRow.size(); ++i) {
        if (fields[i].compare(kHeaderRow[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool isEmptyLine(const Fields &fields) {
    return fields.size() == 1 && fields.front().isEmpty();
}

// Whether the text is empty or white space alone, as QString::trimmed() finds it.
bool isBlank(QStringView text) noexcept {
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Reads pasted lines into entries, the brands each named once in the entries' table.
class LineReader {
public:
    LineReader() { m_itemNumbers.fill(kUnnamed); }

    // The line as the inputs would hold it after the user typed its fields, put through the
    // check of a save (see checkEntry), and appended to the entries if it passes.
    std::optional<PasteRefusal> append(const Fields &fields, qsizetype line);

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

std::optional<PasteRefusal> LineReader::append(const Fields &fields, qsizetype line) {
    using Reason = PasteRefusal::Reason;
    const QStringView brand = fields[0];
    const QStringView month = fields[1];
    const QStringView quantity = fields[2];
    // A brand item is taken as the item; "-Pilih-" is none.
    const int brandItem = kBrandNames.find(brand);
    if (isBlank(brand))
        return PasteRefusal{Reason::NoBrand, line};
    if (brandItem == kBrandPlaceholder)
        return PasteRefusal{Reason::NotABrand, line, brand.toString()};
    const int monthItem = kMonthNames.find(month);
    if (!isMonthIndex(monthItem)) {
        if (month.isEmpty())
            return PasteRefusal{Reason::NoMonth, line};
        return PasteRefusal{Reason::NotAMonth, line, month.toString()};
    }
    if (quantity.isEmpty())
        return PasteRefusal{Reason::NoQuantity, line};
    const std::optional<std::int32_t> value = toInt32(quantity);
    if (!value)
        return PasteRefusal{Reason::NotAnInteger, line, quantity.toString()};
    entries.appendInterned(brandNumber(brand, brandItem), monthItem, *value, quantity);
    return std::nullopt;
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
        if (lines.entries.size() == room) {
            // Checked first, as a save is, then found to have no room.
            if (std::optional<PasteRefusal> refusal = LineReader().append(fields, line))
                return std::move(*refusal);
            return PasteRefusal{Reason::ListFull, line};
        }
        if (std::optional<PasteRefusal> refusal = lines.append(fields, line))
            return std::move(*refusal);
    }
    return std::move(lines.entries);
}

} // namespace sales
