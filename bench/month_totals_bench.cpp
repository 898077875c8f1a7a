// SPDX-License-Identifier: GPL-3.0-or-later
// The month totals of a long list against the physical floor: a scan over a bare vector of
// (month number, int32) pairs that holds the same entries already read, which no scan of
// texts can beat.
#include "month_list.h"
#include "month_totals.h"
#include "sales_list.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Lists {
    std::unique_ptr<sales::SalesList> list = std::make_unique<sales::SalesList>();
    std::vector<std::pair<int, std::int32_t>> read; // the same entries, month and quantity
};

// A list of n entries as saves leave it: every text its own string, months at random.
const Lists &listOf(std::int64_t n) {
    static std::map<std::int64_t, Lists> made;
    auto [it, inserted] = made.try_emplace(n);
    Lists &lists = it->second;
    if (!inserted)
        return lists;
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_int_distribution<int> month(1, sales::kMonthCount);
    std::uniform_int_distribution<int> quantity(1, 999);
    lists.list->prepare();
    for (std::int64_t i = 0; i < n; ++i) {
        const int m = month(random);
        const int q = quantity(random);
        lists.list->writeEntry({u"HONDA"_s, sales::kMonthItems[m], QString::number(q)});
        lists.read.emplace_back(m, q);
    }
    return lists;
}

void BM_MonthTotals(benchmark::State &state) {
    const Lists &lists = listOf(state.range(0));
    for (auto _ : state) {
        const sales::MonthTotals totals = sales::monthTotals(*lists.list);
        benchmark::DoNotOptimize(totals.byMonth.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Floor(benchmark::State &state) {
    const Lists &lists = listOf(state.range(0));
    for (auto _ : state) {
        std::array<std::int64_t, sales::kMonthCount> totals{};
        for (const auto &[month, quantity] : lists.read)
            totals[static_cast<std::size_t>(month - 1)] += quantity;
        benchmark::DoNotOptimize(totals.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_MonthTotals)->RangeMultiplier(10)->Range(1'000, 1'000'000);
BENCHMARK(BM_Floor)->RangeMultiplier(10)->Range(1'000, 1'000'000);
