// Start-up as a user meets it, each side by side with the tool a user would pick instead, in the
// same run: one day page and a year of day pages against Debian's `calendar` with its German files,
// and the window from the process start to its first paint, warm (indexes built) and on fresh data
// (the first start builds every index). Runs over the default data: KALVORA_BENCH_DATA, else
// build/data (`make data`).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = KALVORA_BINARY_DIR;

fs::path DataDir() {
  const char* dir = std::getenv("KALVORA_BENCH_DATA");
  return dir != nullptr && *dir != '\0' ? fs::path(dir) : kBuild / "data";
}

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs a program with its output to `out` (or /dev/null) and the extra environment; gives the exit code.
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& out = "/dev/null") {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveData(benchmark::State& state) {
  if (fs::exists(DataDir() / "Kalvora1.DAT") || fs::exists(DataDir() / "Kalvora1.Dat")) return true;
  state.SkipWithError("no default data: run 'make data' or set KALVORA_BENCH_DATA");
  return false;
}

// A copy of the data directory with or without its built indexes and with the splash switched off.
fs::path DataCopy(const std::string& name, bool withIndexes) {
  const fs::path dir = fs::temp_directory_path() / ("kalvora-bench-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(DataDir())) {
    const std::string file = e.path().filename().string();
    const bool shipped =
        file.rfind("Kalvora", 0) == 0 && file.find(".IX") == std::string::npos && file.find(".ix") == std::string::npos;
    if (shipped || (withIndexes && file.rfind("Kalvora", 0) == 0)) fs::copy(e.path(), dir / file);
  }
  FILE* ini = std::fopen((dir / "KalvoraW.Ini").c_str(), "wb");
  std::fputs("[FENSTER]\r\nStartfenster=Nein\r\nMehrfach=Ja\r\n", ini);
  std::fclose(ini);
  return dir;
}

void RunTimed(benchmark::State& state, const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  for (auto _ : state) {
    const long long start = NowNs();
    if (RunProgram(argv, env) != 0) state.SkipWithError("the program failed");
    state.SetIterationTime(static_cast<double>(NowNs() - start) / 1e9);
  }
}

void DayPage_kalvoraw(benchmark::State& state) {
  if (!HaveData(state)) return;
  RunTimed(state, {(kBuild / "kalvoraw").string(), "--tag", "24.12.2023"}, {"KALVORA_DIR=" + DataDir().string()});
}
void DayPage_calendar(benchmark::State& state) {
  RunTimed(state, {"calendar", "-A", "0", "-t", "20231224", "-f", "/usr/share/calendar/de_DE/calendar.all"}, {});
}
void Year_kalvoraw(benchmark::State& state) {
  if (!HaveData(state)) return;
  RunTimed(state,
           {(kBuild / "kalvoraw").string(), "--von", "01.01.2023", "--bis", "31.12.2023", "--json", "--rubrik", "alle"},
           {"KALVORA_DIR=" + DataDir().string()});
}
void Year_calendar(benchmark::State& state) {
  RunTimed(state, {"calendar", "-A", "365", "-t", "20230101", "-f", "/usr/share/calendar/de_DE/calendar.all"}, {});
}

// From the process start to the main window's first paint, offscreen.
void Window(benchmark::State& state, bool fresh) {
  if (!HaveData(state)) return;
  const fs::path child = kBuild / "bench" / "kalvora-bench-window";
  const fs::path out = fs::temp_directory_path() / "kalvora-bench-paint.txt";
  const fs::path warm = fresh ? fs::path() : DataCopy("warm", true);
  const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
  // The default data comes without indexes: one untimed start builds them, or the first
  // warm start of each repetition would be a first start.
  if (!fresh && RunProgram({child.string()}, {"KALVORA_DIR=" + warm.string(), env[0]}) != 0) {
    state.SkipWithError("the window did not start");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dir = fresh ? DataCopy("fresh", false) : warm;
    state.ResumeTiming();
    const long long start = NowNs();
    if (RunProgram({child.string()}, {"KALVORA_DIR=" + dir.string(), env[0]}, out.string()) != 0) {
      state.SkipWithError("the window did not start");
      break;
    }
    FILE* f = std::fopen(out.c_str(), "r");
    long long painted = 0;
    if (f == nullptr || std::fscanf(f, "%lld", &painted) != 1) {
      state.SkipWithError("no first paint");
      if (f) std::fclose(f);
      break;
    }
    std::fclose(f);
    state.SetIterationTime(static_cast<double>(painted - start) / 1e9);
  }
}
void Window_warm(benchmark::State& state) { Window(state, false); }
void Window_first_start(benchmark::State& state) { Window(state, true); }

}  // namespace

BENCHMARK(DayPage_kalvoraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(DayPage_calendar)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(Year_kalvoraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(Year_calendar)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(Window_warm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(Window_first_start)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

BENCHMARK_MAIN();
