// stress_store_stress: real kills and real concurrency against the program's data files.
//
//   build/stress/stress_store_stress [--kills N] [--rounds N]
//
// It takes the program and the shipped data of its own build tree (build/kalvoraw, build/data);
// the rounds also come from STRESS_ROUNDS (default 500), the kills default to 1,000.
//
// Kills: a fresh copy of the shipped files, the first start (`kalvoraw --tag`, which builds
// every index) killed with SIGKILL at a random moment, then a normal start, then a full check
// of every block. Concurrent rounds: a fresh copy, 2 to 8 day pages started at the same moment,
// then the same full check. A day page that ends with 0 must have printed the whole page (the
// page of an undisturbed run); one that ends with 1 must have named its fault on the error
// stream. Prints the figures and ends with 1 when any block was broken, any record lost or any
// category empty without a word.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "almanac/almanac_file_layout.h"
#include "almanac/user_files.h"
#include "store/store.h"

namespace fs = std::filesystem;
using namespace kalvora;

namespace {

constexpr const char* kDay = "04.07.2000";

struct Run {
  int code = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the day page in `dir`; its output goes to files in `dir`/../runs.
pid_t Start(const std::string& program, const fs::path& dir, const fs::path& out, const fs::path& err) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("KALVORA_DIR", dir.c_str(), 1);
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(120);
    ::execl(program.c_str(), program.c_str(), "--tag", kDay, static_cast<char*>(nullptr));
    ::_exit(121);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

Run RunOnce(const std::string& program, const fs::path& dir, const fs::path& scratch, int n) {
  const fs::path out = scratch / ("out" + std::to_string(n));
  const fs::path err = scratch / ("err" + std::to_string(n));
  Run r;
  r.code = Wait(Start(program, dir, out, err));
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

void FreshCopy(const fs::path& shipped, const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(shipped)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("Kalvora", 0) != 0) continue;
    const std::string ext = e.path().extension().string();
    if (ext == ".IX" || ext == ".LCK" || ext == ".SAV" || ext == ".MSG") continue;
    fs::copy_file(e.path(), dir / name);
  }
}

// What a whole block holds: its live records and the key count of every index.
struct Shape {
  bool whole = false;
  int32_t records = 0;
  std::vector<int32_t> keys;
  bool operator==(const Shape&) const = default;
};

Shape Inspect(StoreSession& store, const fs::path& dir, const AlmanacFileLayout& layout) {
  Shape s;
  FileBlock* fb = nullptr;
  if (!store.OpenFileBlock((dir / layout.base_name).string(), fb, OpenMode::Shared).ok()) return s;
  s.whole = store.CheckFileBlock(fb).ok();
  uint8_t head[32];
  for (int32_t n = 1; store.GetRecord(fb, n, head).ok(); ++n) {
    if (head[0] == 0 && head[1] == 0 && head[2] == 0 && head[3] == 0) ++s.records;
  }
  for (int j = 1; j <= layout.index_count; ++j) {
    int32_t k = -1;
    if (!store.UsedKeys(fb, j, k).ok()) s.whole = false;
    s.keys.push_back(k);
  }
  (void)store.CloseFileBlock(fb);
  return s;
}

std::vector<const AlmanacFileLayout*> Layouts() {
  return {&PersonFileLayout(), &EventFileLayout(),         &NameFileLayout(),       &HolidayFileLayout(),
          &EntryFileLayout(),  &SelectionCodeFileLayout(), &PrintPersonFileLayout()};
}

std::vector<Shape> CheckAll(const fs::path& dir) {
  StoreSession store;
  if (!store.InitStore().ok()) return {};
  std::vector<Shape> shapes;
  for (const AlmanacFileLayout* layout : Layouts()) shapes.push_back(Inspect(store, dir, *layout));
  return shapes;
}

// A fault named on the error stream: a line of the data files' report.
bool NamesItsFault(const std::string& err) {
  return err.find("kalvoraw: Kalvora") != std::string::npos || err.find("kalvoraw: KW_") != std::string::npos;
}
// A report that is only about a repair (the indexes were built anew after the kill).
bool OnlyRepairs(const std::string& err) {
  std::istringstream lines(err);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Die Indizes der ", 0) == 0) continue;
    if (line.find("ihre Indizes wurden neu aufgebaut") != std::string::npos) continue;
    return false;
  }
  return true;
}

struct Figures {
  int runs = 0;
  int brokenBlocks = 0;
  int lostRecords = 0;
  int silentEmpty = 0;
  int repairedStarts = 0;
  int toldFaults = 0;
  int wholePages = 0;
  std::map<std::string, int> told;
};

}  // namespace

int main(int argc, char** argv) {
  int kills = 1000;
  int rounds = 500;
  if (const char* r = std::getenv("STRESS_ROUNDS"); r != nullptr && *r != '\0') rounds = std::atoi(r);
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--kills") {
      kills = std::atoi(argv[i + 1]);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else {
      std::cerr << "Aufruf: stress_store_stress [--kills N] [--rounds N]\n";
      return 2;
    }
  }
  std::error_code ec;
  const fs::path build = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
  const std::string program = (build / "kalvoraw").string();
  const fs::path shipped = build / "data";
  if (!fs::exists(program) || !fs::exists(shipped / "Kalvora1.DAT")) {
    std::cerr << "stress_store_stress: " << program << " or the shipped data in " << shipped
              << " is missing (make data)\n";
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() / ("kalvora-stress-" + std::to_string(::getpid()));
  const fs::path dir = scratch / "data";
  fs::create_directories(scratch);

  // The reference: an undisturbed first start and its page.
  FreshCopy(shipped, dir);
  const auto started = std::chrono::steady_clock::now();
  const Run reference = RunOnce(program, dir, scratch, 0);
  const auto firstStart = std::chrono::steady_clock::now() - started;
  const std::vector<Shape> whole = CheckAll(dir);
  if (reference.code != 0 || whole.empty()) {
    std::cerr << "kalvora-stress: the undisturbed first start failed (" << reference.code << "): " << reference.err;
    return 1;
  }
  const long spanUs = std::chrono::duration_cast<std::chrono::microseconds>(firstStart).count();
  std::mt19937 random(20261225);

  const auto judge = [&](Figures& f, const std::vector<Shape>& found) {
    for (size_t i = 0; i < whole.size(); ++i) {
      if (i >= found.size() || !found[i].whole) {
        ++f.brokenBlocks;
      } else if (found[i].records < whole[i].records) {
        f.lostRecords += whole[i].records - found[i].records;
      } else if (found[i] != whole[i]) {
        ++f.brokenBlocks;  // as many records, other keys: an index that does not match
      }
    }
  };

  Figures killed;
  for (int i = 0; i < kills; ++i) {
    FreshCopy(shipped, dir);
    const pid_t pid = Start(program, dir, scratch / "kout", scratch / "kerr");
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, 2 * spanUs)(random)));
    ::kill(pid, SIGKILL);
    Wait(pid);
    const Run next = RunOnce(program, dir, scratch, 1);
    ++killed.runs;
    if (next.code == 0 && next.out == reference.out) {
      ++killed.wholePages;
    } else if (next.code == 1 && OnlyRepairs(next.err) && next.out == reference.out) {
      ++killed.repairedStarts;
    } else if (next.code == 1 && NamesItsFault(next.err)) {
      ++killed.toldFaults;
      ++killed.told[next.err.substr(0, next.err.find('\n'))];
    } else {
      ++killed.silentEmpty;
      std::cerr << "kill " << i << ": exit " << next.code << ", page differs, said: " << next.err << "\n";
    }
    judge(killed, CheckAll(dir));
  }

  Figures together;
  for (int i = 0; i < rounds; ++i) {
    FreshCopy(shipped, dir);
    const int count = 2 + i % 7;
    std::vector<pid_t> pids;
    for (int p = 0; p < count; ++p) {
      pids.push_back(
          Start(program, dir, scratch / ("out" + std::to_string(p + 10)), scratch / ("err" + std::to_string(p + 10))));
    }
    for (int p = 0; p < count; ++p) {
      Run r;
      r.code = Wait(pids[static_cast<size_t>(p)]);
      r.out = ReadAll(scratch / ("out" + std::to_string(p + 10)));
      r.err = ReadAll(scratch / ("err" + std::to_string(p + 10)));
      ++together.runs;
      if (r.code == 0 && r.out == reference.out) {
        ++together.wholePages;
      } else if (r.code == 1 && NamesItsFault(r.err)) {
        ++together.toldFaults;
        ++together.told[r.err.substr(r.err.find("kalvoraw: "), 60)];
      } else {
        ++together.silentEmpty;
        std::cerr << "round " << i << ", process " << p << ": exit " << r.code << ", said: " << r.err << "\n";
      }
    }
    judge(together, CheckAll(dir));
  }

  const auto report = [](const char* what, const Figures& f) {
    std::cout << what << ": " << f.runs << " runs; whole pages " << f.wholePages << ", repaired and told "
              << f.repairedStarts << ", other faults told " << f.toldFaults << "; broken blocks " << f.brokenBlocks
              << ", lost records " << f.lostRecords << ", silent empty categories " << f.silentEmpty << "\n";
    for (const auto& [line, n] : f.told) std::cout << "  " << n << " x " << line << "\n";
  };
  std::cout << "first start: " << spanUs / 1000 << " ms (kills fall into 0 to " << 2 * spanUs / 1000 << " ms)\n";
  report("SIGKILL during the first start, then a normal start", killed);
  report("2 to 8 day pages started together on fresh data", together);
  fs::remove_all(scratch);
  const bool bad = killed.brokenBlocks + killed.lostRecords + killed.silentEmpty + together.brokenBlocks +
                       together.lostRecords + together.silentEmpty >
                   0;
  return bad ? 1 : 0;
}
