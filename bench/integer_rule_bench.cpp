// SPDX-License-Identifier: GPL-3.0-or-later
// The integer rule against std::from_chars on the same texts. from_chars knows nothing of
// blanks, "+" or the hexadecimal markers, so for the hexadecimal forms it is handed the
// digits alone: what it measures is the bare cost of the digits.
#include "integer_rule.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTexts = 4096;

// All texts of a table laid end to end, once in 8-bit and once in 16-bit characters, so that
// both sides read their characters from one contiguous buffer in the same order.
struct Texts {
    std::string narrow;
    std::u16string wide;
    struct Span {
        std::size_t at, size, digitsAt; // digitsAt: where the digits begin, past any marker
    };
    std::vector<Span> spans;

    void add(const std::string &text, std::size_t digitsAt) {
        spans.push_back({narrow.size(), text.size(), digitsAt});
        narrow += text;
        wide += QString::fromStdString(text).toStdU16String();
    }
};

// Values of every length from 1 to 10 digits, both signs, fixed seed.
std::vector<std::int32_t> values() {
    std::mt19937 random(20130101);
    std::uniform_int_distribution<int> digits(1, 10);
    std::vector<std::int32_t> result;
    result.reserve(kTexts);
    for (std::size_t i = 0; i < kTexts; ++i) {
        const int d = digits(random);
        std::int64_t high = 1;
        for (int k = 0; k < d; ++k)
            high *= 10;
        high = std::min<std::int64_t>(high - 1, INT32_MAX);
        std::uniform_int_distribution<std::int64_t> magnitude(high / 10, high);
        const std::int64_t m = magnitude(random);
        result.push_back(static_cast<std::int32_t>(random() % 2 ? -m : m));
    }
    return result;
}

Texts decimalTexts() {
    Texts t;
    for (const std::int32_t v : values()) {
        t.add(std::to_string(v), v < 0 ? 1 : 0);
    }
    return t;
}

// Each hexadecimal marker in turn, on the 32-bit pattern of the value.
Texts hexadecimalTexts() {
    static const char *const markers[] = {"$", "x", "X", "0x", "0X"};
    Texts t;
    std::size_t i = 0;
    for (const std::int32_t v : values()) {
        const std::string marker = markers[i++ % 5];
        char digits[16];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(v), 16).ptr;
        t.add(marker + std::string(digits, end), marker.size());
    }
    return t;
}

const Texts &decimal() {
    static const Texts t = decimalTexts();
    return t;
}

const Texts &hexadecimal() {
    static const Texts t = hexadecimalTexts();
    return t;
}

QStringView wideText(const Texts &texts, const Texts::Span &span) {
    return QStringView(texts.wide)
        .mid(static_cast<qsizetype>(span.at), static_cast<qsizetype>(span.size));
}

void convertWithRule(benchmark::State &state, const Texts &texts) {
    for (const Texts::Span &span : texts.spans) {
        if (!sales::toInt32(wideText(texts, span))) {
            state.SkipWithError("a text of the table is refused");
            return;
        }
    }
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (const Texts::Span &span : texts.spans)
            sum ^= sales::toInt32(wideText(texts, span)).value_or(0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTexts));
}

template <typename Value>
void convertWithFromChars(benchmark::State &state, const Texts &texts, int base) {
    for (auto _ : state) {
        Value sum = 0;
        for (const Texts::Span &span : texts.spans) {
            const char *text = texts.narrow.data() + span.at;
            Value value = 0;
            std::from_chars(text + (base == 16 ? span.digitsAt : 0), text + span.size, value, base);
            sum ^= value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTexts));
}

void BM_RuleDecimal(benchmark::State &state) {
    convertWithRule(state, decimal());
}
void BM_FromCharsDecimal(benchmark::State &state) {
    convertWithFromChars<std::int32_t>(state, decimal(), 10);
}
void BM_RuleHexadecimal(benchmark::State &state) {
    convertWithRule(state, hexadecimal());
}
void BM_FromCharsHexadecimal(benchmark::State &state) {
    convertWithFromChars<std::uint32_t>(state, hexadecimal(), 16);
}

} // namespace

BENCHMARK(BM_RuleDecimal);
BENCHMARK(BM_FromCharsDecimal);
BENCHMARK(BM_RuleHexadecimal);
BENCHMARK(BM_FromCharsHexadecimal);
