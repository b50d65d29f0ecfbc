// The day page of the command line: one day's texts, and the whole calendar range written as
// JSON lines. Set KALVORA_BENCH_DATA to a data directory to include the sayings.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <streambuf>

#include "app/data_files.h"
#include "app/day_page_command.h"

namespace {

// Counts what would be written and throws it away.
class NullBuffer final : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int overflow(int c) override { return c; }
};

const kalvora::TextTables* Tables() {
  static std::unique_ptr<kalvora::DataFiles> files = [] {
    const char* dir = std::getenv("KALVORA_BENCH_DATA");
    if (dir == nullptr || *dir == '\0') return std::unique_ptr<kalvora::DataFiles>();
    auto f = std::make_unique<kalvora::DataFiles>(dir);
    f->OpenAll();
    return f;
  }();
  return files ? files->Tables() : nullptr;
}

void BM_BuildDayPage(benchmark::State& state) {
  const kalvora::DayPageOptions options;
  const kalvora::DateKey date = kalvora::DateKey::FromYmd(2023, 12, 24);
  for (auto _ : state) benchmark::DoNotOptimize(kalvora::BuildDayPage(date, options, Tables()));
}
BENCHMARK(BM_BuildDayPage)->Unit(benchmark::kMicrosecond);

void BM_WholeRangeAsJson(benchmark::State& state) {
  const kalvora::DayPageOptions options;
  NullBuffer sink;
  std::ostream out(&sink);
  const kalvora::DayNumber first = kalvora::DayNumberOf(kalvora::EarliestDate);
  const kalvora::DayNumber last = kalvora::DayNumberOf(kalvora::LatestDate);
  for (auto _ : state) {
    for (kalvora::DayNumber n = first; n <= last; ++n)
      kalvora::WriteDayPageJson(out, kalvora::BuildDayPage(kalvora::DateKeyOf(n), options, Tables()));
  }
  state.SetItemsProcessed(state.iterations() * (last - first + 1));
}
BENCHMARK(BM_WholeRangeAsJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
