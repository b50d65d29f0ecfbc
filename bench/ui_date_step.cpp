// A date step in the running main window: from the key press (Up, one day forward) to the
// finished repaint of the calendar sheet and the day display box, with "Geburtstage" shown
// over a generated almanac of 7,000 persons and 7,000 events. Reports p50 and p99.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "dayview/ui/data_box.h"
#include "dayview/ui/main_window.h"
#include "platform/resources.h"

namespace fs = std::filesystem;
using namespace kalvora;

namespace {

fs::path binaryDir;

// Counts the paint events a widget receives, to show that every step repaints.
class PaintCounter final : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

std::string Date(int day, int month, int year) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
  return buf;
}

// The fixture tables with 7,000 generated persons and 7,000 generated events.
fs::path BuildData() {
  const fs::path root = fs::temp_directory_path() / ("kvbench-" + std::to_string(::getpid()));
  const fs::path source = root / "source";
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/almanac", source,
           fs::copy_options::recursive);
  std::mt19937 random(1994);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const char* places[] = {"Salzburg", "Wien", "Frankfurt am Main", "Weimar", "Ulm", "Berlin"};
  const char* professions[] = {"Komponist", "Dichter", "Physiker", "Maler", "Politiker", "Philosoph"};
  {
    std::ofstream out(source / "personen.tsv");
    out << "name\tgeboren\tgestorben\tgeburtsort\tsterbeort\tnationalitaet1\tnationalitaet2\tberuf1"
           "\tberuf2\tberuf3\tbemerkung\tton\tbilder\ttexte\n";
    for (int i = 0; i < 7000; ++i) {
      const int born = pick(1600, 1960);
      out << "Muster" << i << ", Maximilian Friedrich\t" << Date(pick(1, 28), pick(1, 12), born) << "\t"
          << Date(pick(1, 28), pick(1, 12), born + pick(30, 60)) << "\t" << places[i % 6] << "\t" << places[(i + 1) % 6]
          << "\tdeutscher\t\t" << professions[i % 6] << "\t" << professions[(i + 2) % 6]
          << "\t\tbekannt durch seine Werke über die Zeit und das Leben"
          << "\t\t" << (i % 5 == 0 ? "B01" : "") << "\t\n";
    }
  }
  {
    std::ofstream out(source / "ereignisse.tsv");
    out << "datum\tgruppen\ttext\tton\tbilder\ttexte\n";
    for (int i = 0; i < 7000; ++i)
      out << Date(pick(1, 28), pick(1, 12), pick(1600, 1990)) << "\tPolitik\tIn der Stadt Nummer " << i
          << " geschieht etwas, von dem die Chroniken lange berichten.\t\t\t\n";
  }
  const fs::path data = root / "data";
  const std::string cmd = "\"" + (binaryDir / "kalvora-mkdata").string() + "\" --partial-sayings --out \"" +
                          data.string() + "\" \"" + source.string() + "\" >/dev/null";
  if (std::system(cmd.c_str()) != 0) {
    std::fprintf(stderr, "cannot build the data set: %s\n", cmd.c_str());
    std::exit(1);
  }
  return data;
}

fs::path dataDir;

// A copy of the default data (KALVORA_BENCH_DATA, else build/data from `make data`), so that the
// window's writes do not reach the data a user runs on; empty when there is none.
fs::path DefaultDataCopy() {
  const char* env = std::getenv("KALVORA_BENCH_DATA");
  const fs::path from = env != nullptr && *env != '\0' ? fs::path(env) : binaryDir / "data";
  if (!fs::exists(from / "Kalvora1.DAT") && !fs::exists(from / "Kalvora1.Dat")) return {};
  const fs::path copy = fs::temp_directory_path() / ("kvbench-default-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::copy(from, copy, fs::copy_options::recursive);
  return copy;
}

fs::path defaultDataDir;

void DateStep(benchmark::State& state, const fs::path& dir, int category) {
  MemorySettingsStore settings;
  settings.Values().Rubrik = static_cast<uint8_t>(category);
  settings.Values().ShareHinweis = false;
  DataFiles files(dir.string());
  auto window = std::make_unique<KalvoraMainWindow>(settings, files);
  window->SetUp();
  window->show();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  PaintCounter sheetPaints, boxPaints;
  window->Sheet()->Widget()->installEventFilter(&sheetPaints);
  window->DataBox()->Widget()->installEventFilter(&boxPaints);
  std::vector<double> samples, cpuSamples;
  samples.reserve(4096);
  cpuSamples.reserve(4096);
  size_t lines = 0;
  // The thread's CPU time as well: on a shared machine the wall-clock tail is mostly the time
  // the step waited for a core, the CPU time what the step itself costs.
  auto cpuNow = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  for (auto _ : state) {
    const double cpuStart = cpuNow();
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &press);
    QCoreApplication::processEvents();  // the paintings the step asked for
    const auto end = std::chrono::steady_clock::now();
    cpuSamples.push_back(cpuNow() - cpuStart);
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1e3);
    lines += static_cast<KalvoraDataBox*>(window->DataBox())->Lines().size();
  }
  std::sort(samples.begin(), samples.end());
  std::sort(cpuSamples.begin(), cpuSamples.end());
  auto at = [](const std::vector<double>& sorted, double q) {
    return sorted.empty() ? 0.0 : sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
  };
  state.counters["p50_ms"] = at(samples, 0.50);
  state.counters["p99_ms"] = at(samples, 0.99);
  state.counters["max_ms"] = samples.empty() ? 0.0 : samples.back();
  state.counters["cpu_p99_ms"] = at(cpuSamples, 0.99);
  const double steps = static_cast<double>(std::max<size_t>(1, samples.size()));
  state.counters["box_lines"] = static_cast<double>(lines) / steps;
  state.counters["sheet_paints"] = sheetPaints.paints / steps;
  state.counters["box_paints"] = boxPaints.paints / steps;
  window.reset();
}

void BM_DateStepGeburtstage(benchmark::State& state) { DateStep(state, dataDir, 2); }
BENCHMARK(BM_DateStepGeburtstage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

// The default data with each category shown in turn (1 Persönliche Daten ... 6 Feiertage).
void BM_DateStepDefaultData(benchmark::State& state) {
  if (defaultDataDir.empty()) return state.SkipWithError("no default data: run 'make data'");
  DateStep(state, defaultDataDir, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_DateStepDefaultData)->DenseRange(1, 6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  binaryDir = fs::absolute(fs::path(argv[0])).parent_path().parent_path();
  QApplication app(argc, argv);
  EnsureResources();
  dataDir = BuildData();
  defaultDataDir = DefaultDataCopy();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(dataDir.parent_path());
  return 0;
}
