// The lexicon searches beside SQLite on the same records: a person search by name over the
// default data and over 7,000 persons, and an event search by keyword. SQLite gets a table
// with the folded name and text already in columns and scans it with instr(); the searches
// walk their index, read each record, unpack and fold its texts.
//
//   make data && build/bench/bench_search_vs_sqlite        (or: make bench)

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "almanac/almanac_files.h"
#include "almanac/almanac_keys.h"
#include "almanac/shipped_text.h"
#include "calendar/search_key.h"
#include "calendar/text_utils.h"
#include "search/searches.h"
#include "search/text_cache.h"
#include "settings/data_directory.h"
#include "store/store.h"

namespace {

using namespace kalvora;
namespace fs = std::filesystem;

constexpr int kManyPersons = 7000;

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark setup failed: %s\n", what);
    std::abort();
  }
}

fs::path DefaultData() {
  const char* env = std::getenv("KALVORA_DIR");
  fs::path dir = env && *env ? fs::path(env) : fs::path(KALVORA_BINARY_DIR) / "data";
  Require(HoldsShippedFiles(dir), "no default data: run `make data` first (or set KALVORA_DIR)");
  return dir;
}

fs::path Scratch(const std::string& name) {
  static const fs::path root = [] {
    std::string tmpl = (fs::temp_directory_path() / "kalvora-searchbench-XXXXXX").string();
    Require(::mkdtemp(tmpl.data()) != nullptr, "scratch directory");
    return fs::path(tmpl);
  }();
  const fs::path dir = root / name;
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(DefaultData())) {
    const std::string n = e.path().filename().string();
    if (n.rfind("Kalvora", 0) == 0 && e.path().extension() != ".IX")
      fs::copy_file(e.path(), dir / n, fs::copy_options::overwrite_existing);
  }
  return dir;
}

StoreSession& Store() {
  static StoreSession store;
  if (!store.StoreInitialised()) Require(store.InitStore().ok(), "store");
  return store;
}

// Every stored record of a file, in the order of one of its indexes.
std::vector<std::string> AllRecords(const AlmanacFiles& files, FileBlock* fb, int index) {
  std::vector<std::string> out;
  int32_t ref = 0;
  std::string key, bytes;
  for (Status s = Store().SeekKey(fb, index, "", ref, key); s.ok(); s = Store().NextKey(fb, index, ref, key)) {
    Require(ReadStoredRecord(Store(), fb, ref, bytes).ok(), "read");
    out.push_back(bytes);
  }
  (void)files;
  return out;
}

// A data set: the almanac files and the same persons and events in an SQLite table.
struct DataSet {
  AlmanacFiles files;
  sqlite3* db = nullptr;
  size_t persons = 0, events = 0;

  explicit DataSet(const fs::path& dir) {
    Require(files.Open(Store(), dir.string()), "almanac files");
    Require(sqlite3_open((dir / "bench.sqlite").c_str(), &db) == SQLITE_OK, "sqlite");
    Exec("CREATE TABLE persons(id INTEGER PRIMARY KEY, born BLOB, name TEXT, description TEXT)");
    Exec("CREATE TABLE events(id INTEGER PRIMARY KEY, date BLOB, text TEXT)");
    Exec("CREATE INDEX events_date ON events(date)");
    Exec("BEGIN");
    sqlite3_stmt* p = Prepare("INSERT INTO persons(born, name, description) VALUES(?, ?, ?)");
    for (const std::string& stored : AllRecords(files, files.persons(), 1)) {
      PersonRecord r;
      Require(UnpackPerson(stored, r), "person");
      const std::string born = r.Born.Bytes();
      const std::string name = SearchKey(DisplayName(ShippedText(r.Name)));
      const std::string description = SearchKey(ShippedText(r.Description));
      sqlite3_bind_blob(p, 1, born.data(), static_cast<int>(born.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(p, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(p, 3, description.data(), static_cast<int>(description.size()), SQLITE_TRANSIENT);
      Require(sqlite3_step(p) == SQLITE_DONE, "insert person");
      sqlite3_reset(p);
      ++persons;
    }
    sqlite3_finalize(p);
    sqlite3_stmt* e = Prepare("INSERT INTO events(date, text) VALUES(?, ?)");
    for (const std::string& stored : AllRecords(files, files.events(), 2)) {
      EventRecord r;
      Require(UnpackEvent(stored, r), "event");
      const std::string date = r.Date.Bytes();
      const std::string text = SearchKey(ShippedText(r.Text));
      sqlite3_bind_blob(e, 1, date.data(), static_cast<int>(date.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(e, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      Require(sqlite3_step(e) == SQLITE_DONE, "insert event");
      sqlite3_reset(e);
      ++events;
    }
    sqlite3_finalize(e);
    Exec("COMMIT");
  }
  ~DataSet() { sqlite3_close(db); }

  void Exec(const char* sql) { Require(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    Require(sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK, sql);
    return s;
  }
};

// The default data as `make data` built it.
DataSet& Default() {
  static DataSet* set = new DataSet(Scratch("default"));
  return *set;
}

// 7,000 persons: the default ones repeated, in a person file of their own.
DataSet& Many() {
  static DataSet* set = [] {
    const fs::path dir = Scratch("many");
    std::vector<std::string> persons;
    {
      AlmanacFiles source;
      Require(source.Open(Store(), Scratch("source").string()), "source files");
      persons = AllRecords(source, source.persons(), 1);
    }
    const AlmanacFileLayout& layout = PersonFileLayout();
    const std::string name = (dir / layout.base_name).string();
    fs::remove(name + ".DAT");
    Require(Store().CreateFileBlock(name, 32, layout.index_count, layout.Descriptors()).ok(), "create persons");
    FileBlock* fb = nullptr;
    Require(Store().OpenFileBlock(name, fb).ok(), "open persons");
    for (int i = 0; i < kManyPersons; ++i) {
      const std::string& bytes = persons[static_cast<size_t>(i) % persons.size()];
      int32_t ref = 0;
      Require(
          Store().AddVarRecord(fb, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), ref).ok(),
          "add person");
      for (int index = 1; index <= layout.index_count; ++index) {
        const std::string key = PersonKey(bytes, index);
        if (!key.empty()) Require(Store().AddKey(fb, index, key, ref).ok(), "add key");
      }
    }
    Require(Store().CloseFileBlock(fb).ok(), "close persons");
    return new DataSet(dir);
  }();
  return *set;
}

struct NoWindows final : SearchObserver {
  int64_t hits = 0;
  int ShowHit(const std::string&, const SearchHit& hit) override {
    benchmark::DoNotOptimize(hit.texts.body.data());
    ++hits;
    return 1;
  }
};

const std::string kName = "mann";
const std::string kKeyword = "krieg";

// `again`: the dialog's second search, with the texts its first one kept.
void PersonSearch(benchmark::State& state, DataSet& set, bool again) {
  PersonCriteria c;
  c.name = kName;
  SearchTextCache cache;
  NoWindows first;
  if (again) RunPersonSearch(set.files, c, first, &cache);
  NoWindows o;
  for (auto _ : state) RunPersonSearch(set.files, c, o, again ? &cache : nullptr);
  state.counters["records"] = static_cast<double>(set.persons);
  state.counters["hits"] = static_cast<double>(o.hits) / static_cast<double>(state.iterations());
}

// The hits' rows are read out as the result dialog would need them.
void PersonScan(benchmark::State& state, DataSet& set) {
  sqlite3_stmt* s =
      set.Prepare("SELECT id, name, description FROM persons WHERE instr(name, ?1) OR instr(description, ?1)");
  const std::string key = SearchKey(kName);
  int64_t hits = 0;
  for (auto _ : state) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    while (sqlite3_step(s) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
      benchmark::DoNotOptimize(sqlite3_column_text(s, 2));
      ++hits;
    }
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  state.counters["records"] = static_cast<double>(set.persons);
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_PersonSearch_Default(benchmark::State& state) { PersonSearch(state, Default(), false); }
void BM_PersonSearchAgain_Default(benchmark::State& state) { PersonSearch(state, Default(), true); }
void BM_PersonScan_Default_SQLite(benchmark::State& state) { PersonScan(state, Default()); }
void BM_PersonSearch_7000(benchmark::State& state) { PersonSearch(state, Many(), false); }
void BM_PersonSearchAgain_7000(benchmark::State& state) { PersonSearch(state, Many(), true); }
void BM_PersonScan_7000_SQLite(benchmark::State& state) { PersonScan(state, Many()); }

void EventSearch(benchmark::State& state, bool again) {
  EventCriteria c{kKeyword, "", false, 0, 0};
  NormaliseEventYears(c);
  SearchTextCache cache;
  NoWindows first;
  if (again) RunEventSearch(Default().files, c, first, &cache);
  NoWindows o;
  for (auto _ : state) RunEventSearch(Default().files, c, o, again ? &cache : nullptr);
  state.counters["records"] = static_cast<double>(Default().events);
  state.counters["hits"] = static_cast<double>(o.hits) / static_cast<double>(state.iterations());
}

void BM_EventSearch_Default(benchmark::State& state) { EventSearch(state, false); }
void BM_EventSearchAgain_Default(benchmark::State& state) { EventSearch(state, true); }

void BM_EventScan_Default_SQLite(benchmark::State& state) {
  DataSet& set = Default();
  sqlite3_stmt* s = set.Prepare("SELECT id, text FROM events WHERE date BETWEEN ?1 AND ?2 AND instr(text, ?3)");
  const std::string from = EventStartKey(0), to = EventEndKey(9999), key = SearchKey(kKeyword);
  int64_t hits = 0;
  for (auto _ : state) {
    sqlite3_bind_blob(s, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
    sqlite3_bind_blob(s, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 3, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    while (sqlite3_step(s) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
      ++hits;
    }
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  state.counters["records"] = static_cast<double>(set.events);
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_PersonSearch_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonSearchAgain_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonScan_Default_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonSearch_7000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonSearchAgain_7000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonScan_7000_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventSearch_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventSearchAgain_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventScan_Default_SQLite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
