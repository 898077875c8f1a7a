// SPDX-License-Identifier: GPL-3.0-or-later
// The month totals of a long list against a plain loop that makes the same month comparisons
// and the same conversions over the very same cells, held in a bare vector.
#include "integer_rule.h"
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

struct Cells {
    QString month;
    QString quantity;
};

struct Lists {
    std::unique_ptr<sales::SalesList> list = std::make_unique<sales::SalesList>();
    std::vector<Cells> cells; // shares every text with the list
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
        lists.list->writeEntry(
            {u"HONDA"_s, sales::kMonthItems[month(random)], QString::number(quantity(random))});
    }
    const std::size_t rows = lists.list->gridRowCount();
    for (std::size_t row = 1; row < rows; ++row)
        lists.cells.push_back({lists.list->cell(1, row), lists.list->cell(2, row)});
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

void BM_PlainLoop(benchmark::State &state) {
    const Lists &lists = listOf(state.range(0));
    for (auto _ : state) {
        std::array<std::int64_t, sales::kMonthCount> totals{};
        for (const Cells &row : lists.cells) {
            const int month = sales::monthNumber(row.month);
            if (month == 0)
                continue;
            const std::optional<std::int32_t> value = sales::toInt32(row.quantity);
            if (!value)
                break;
            totals[static_cast<std::size_t>(month - 1)] += *value;
        }
        benchmark::DoNotOptimize(totals.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_MonthTotals)->RangeMultiplier(10)->Range(1'000, 1'000'000);
BENCHMARK(BM_PlainLoop)->RangeMultiplier(10)->Range(1'000, 1'000'000);
