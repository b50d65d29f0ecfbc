// The holidays of a day over the default data (KALVORA_BENCH_DATA, else build/data), before and
// after the movable rules were kept in memory: "every candidate" reads and unpacks every rule that
// may fall on any day (some 600 records) and tests each; "rules kept" tests the kept rule bytes
// and reads only the records that fall on the day. Both give the same entries in the same order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "almanac/holiday_rules.h"
#include "app/data_files.h"

namespace {

const kalvora::AlmanacFiles* Files() {
  static std::unique_ptr<kalvora::DataFiles> files = [] {
    const char* dir = std::getenv("KALVORA_BENCH_DATA");
    auto f = std::make_unique<kalvora::DataFiles>(dir != nullptr && *dir != '\0' ? dir : KALVORA_BINARY_DIR "/data");
    f->OpenAll();
    return f;
  }();
  return files->AlmanacIfOpen();
}

// The days of 2023 in turn, so that every kind of rule gets its days.
kalvora::DateKey DayOf(int64_t i) {
  return kalvora::DateKeyOf(kalvora::DayNumberOfYmd(2023, 1, 1) + static_cast<kalvora::DayNumber>(i % 365));
}

void Holidays_every_candidate(benchmark::State& state) {
  const kalvora::AlmanacFiles* files = Files();
  if (files == nullptr) return state.SkipWithError("no data: run 'make data' or set KALVORA_BENCH_DATA");
  int64_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    const kalvora::DateKey date = DayOf(i++);
    auto candidates = files->HolidayCandidates(date.month, date.day);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.record.RuleType > b.record.RuleType; });
    for (const auto& c : candidates) found += kalvora::HolidayFallsOn(c.record, date, false) ? 1 : 0;
  }
  state.counters["holidays/day"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(Holidays_every_candidate)->Unit(benchmark::kMicrosecond);

void Holidays_rules_kept(benchmark::State& state) {
  const kalvora::AlmanacFiles* files = Files();
  if (files == nullptr) return state.SkipWithError("no data: run 'make data' or set KALVORA_BENCH_DATA");
  int64_t i = 0;
  size_t found = 0;
  for (auto _ : state) found += kalvora::HolidaysOfDay(*files, DayOf(i++), false).size();
  state.counters["holidays/day"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(Holidays_rules_kept)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
