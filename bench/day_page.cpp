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

kalvora::DataFiles* Files() {
  static std::unique_ptr<kalvora::DataFiles> files = [] {
    const char* dir = std::getenv("KALVORA_BENCH_DATA");
    if (dir == nullptr || *dir == '\0') return std::unique_ptr<kalvora::DataFiles>();
    auto f = std::make_unique<kalvora::DataFiles>(dir);
    f->OpenAll();
    return f;
  }();
  return files.get();
}

const kalvora::TextTables* Tables() { return Files() ? Files()->Tables() : nullptr; }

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

// The categories of every day of 2023 as `--rubrik` shows them: argument 1..6 one category, 0 all six,
// each read and wrapped; 7 all six together with their JSON, as `--rubrik alle` writes them.
void BM_YearOfCategories(benchmark::State& state) {
  kalvora::DataFiles* files = Files();
  if (files == nullptr) return state.SkipWithError("set KALVORA_BENCH_DATA to a data directory");
  const int category = static_cast<int>(state.range(0));
  const kalvora::DaySources sources{files->AlmanacIfOpen(), files->UserFilesIfOpen()};
  const kalvora::SettingsRecord settings = kalvora::DefaultSettings();
  kalvora::DirectoryMediaLookup media(files->Directory());
  const kalvora::DayNumber first = kalvora::DayNumberOf(kalvora::DateKey::FromYmd(2023, 1, 1));
  const kalvora::DayNumber last = kalvora::DayNumberOf(kalvora::DateKey::FromYmd(2023, 12, 31));
  size_t lines = 0;
  for (auto _ : state) {
    for (kalvora::DayNumber n = first; n <= last; ++n) {
      const auto pages = kalvora::BuildCategoryPages(sources, settings, kalvora::DateKeyOf(n), 80,
                                                     category <= kalvora::kCategoryCount ? category : 0, media);
      for (const auto& page : pages) lines += page.lines.size();
      if (category > kalvora::kCategoryCount) benchmark::DoNotOptimize(kalvora::CategoryPagesJson(pages));
    }
  }
  state.counters["lines_per_day"] =
      static_cast<double>(lines) / static_cast<double>(state.iterations()) / static_cast<double>(last - first + 1);
}
BENCHMARK(BM_YearOfCategories)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
