// Loading and saving the whole settings file: every key of every section, from and to disk.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "settings/profile_document.h"
#include "settings/settings_record.h"

namespace {

std::filesystem::path BenchFile() {
  static const std::filesystem::path file = [] {
    auto dir = std::filesystem::temp_directory_path() / "kalvora-bench-settings";
    std::filesystem::create_directories(dir);
    auto path = dir / "KalvoraW.Ini";
    kalvora::SaveSettings(kalvora::DefaultSettings(), path);
    return path;
  }();
  return file;
}

void BM_LoadSettings(benchmark::State& state) {
  const auto file = BenchFile();
  for (auto _ : state) benchmark::DoNotOptimize(kalvora::LoadSettings(file));
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state) {
  const auto file = BenchFile();
  const kalvora::SettingsRecord settings = kalvora::DefaultSettings();
  for (auto _ : state) benchmark::DoNotOptimize(kalvora::SaveSettings(settings, file));
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
