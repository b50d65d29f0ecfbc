// The record store beside SQLite (in-process, on disk) on the almanac's
// workload: 7,000 variable records of 60 to 200 bytes with 4 indexes of 4-byte
// keys with duplicates; the entries of one calendar day; the rebuild.
//
//   build/bench/bench_store_vs_sqlite            (or: make bench)

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "store/rebuild.h"
#include "store/store.h"

namespace {

using namespace kalvora;

constexpr int kRecords = 7000;
constexpr int kDays = 366;

struct Row {
  std::string keys[4];         // day (month, day), year, category, group: 4 bytes each
  std::vector<uint8_t> bytes;  // in-use mark, the 4 keys, then text
};

std::string Key4(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string DayKey(int day) { return Key4(static_cast<uint32_t>(((day / 31 + 1) << 8) | (day % 31 + 1))); }

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    std::mt19937 rng(1583);
    std::vector<Row> out(kRecords);
    for (Row& r : out) {
      r.keys[0] = DayKey(static_cast<int>(rng() % kDays));
      r.keys[1] = Key4(static_cast<uint32_t>(1583 + rng() % 700));
      r.keys[2] = Key4(static_cast<uint32_t>(rng() % 12));
      r.keys[3] = Key4(static_cast<uint32_t>(rng() % 400));
      const size_t length = 60 + rng() % 141;
      r.bytes.assign(4, 0);
      for (const auto& k : r.keys) r.bytes.insert(r.bytes.end(), k.begin(), k.end());
      while (r.bytes.size() < length) r.bytes.push_back(static_cast<uint8_t>('a' + rng() % 26));
    }
    return out;
  }();
  return rows;
}

const std::string& Dir() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvora-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    return tmpl;
  }();
  return dir;
}

KeyDescriptors FourKeys() {
  KeyDescriptors k{};
  for (int i = 0; i < 4; ++i) k[static_cast<size_t>(i)] = {4, true};
  return k;
}

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark setup failed: %s\n", what);
    std::abort();
  }
}

void Require(Status s, const char* what) {
  if (!s.ok()) {
    std::fprintf(stderr, "benchmark setup failed: %s (store code %u)\n", what, s.code());
    std::abort();
  }
}

StoreSession& StartStore() {
  static StoreSession store;
  if (!store.StoreInitialised()) Require(store.InitStore(), "start");
  return store;
}

void BuildStore(const std::string& name) {
  StoreSession& store = StartStore();
  Require(store.CreateFileBlock(name, 32, 4, FourKeys()), "create");
  FileBlock* fb = nullptr;
  Require(store.OpenFileBlock(name, fb), "open");
  for (const Row& r : Rows()) {
    int32_t rec = 0;
    Require(store.AddVarRecord(fb, r.bytes, rec), "fill");
    for (int i = 0; i < 4; ++i) Require(store.AddKey(fb, i + 1, r.keys[i], rec), "fill");
  }
  Require(store.FlushFileBlock(fb), "flush");  // durable, as SQLite's commit is
  Require(store.CloseFileBlock(fb), "close");
}

void Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", err);
    std::abort();
  }
}

void BuildSqlite(const std::string& path) {
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  Require(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "sqlite open");
  Exec(db,
       "CREATE TABLE entry(id INTEGER PRIMARY KEY, k1 BLOB, k2 BLOB, k3 BLOB, k4 BLOB, data BLOB);"
       "CREATE INDEX i1 ON entry(k1); CREATE INDEX i2 ON entry(k2);"
       "CREATE INDEX i3 ON entry(k3); CREATE INDEX i4 ON entry(k4);");
  Exec(db, "BEGIN");
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO entry(k1, k2, k3, k4, data) VALUES (?, ?, ?, ?, ?)", -1, &ins, nullptr);
  for (const Row& r : Rows()) {
    for (int i = 0; i < 4; ++i) sqlite3_bind_blob(ins, i + 1, r.keys[i].data(), 4, SQLITE_STATIC);
    sqlite3_bind_blob(ins, 5, r.bytes.data(), static_cast<int>(r.bytes.size()), SQLITE_STATIC);
    Require(sqlite3_step(ins) == SQLITE_DONE, "insert");
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

// (a) Building the file: records and four indexes.
void store_BuildFileBlock(benchmark::State& state) {
  StartStore();
  for (auto _ : state) BuildStore(Dir() + "/build");
}
BENCHMARK(store_BuildFileBlock)->Unit(benchmark::kMillisecond);

void sqlite_BuildTable(benchmark::State& state) {
  for (auto _ : state) BuildSqlite(Dir() + "/build.db");
}
BENCHMARK(sqlite_BuildTable)->Unit(benchmark::kMillisecond);

// (b) The entries of one calendar day, read in full.
void store_EntriesOfADay(benchmark::State& state) {
  StoreSession& store = StartStore();
  const std::string name = Dir() + "/day";
  BuildStore(name);
  FileBlock* fb = nullptr;
  Require(store.OpenFileBlock(name, fb), "open");
  std::vector<uint8_t> buf(kMaxVarRecordLength);
  int day = 0;
  size_t found = 0;
  for (auto _ : state) {
    const std::string key = DayKey(day);
    day = (day + 37) % kDays;
    int32_t ref = 0;
    std::string k;
    for (Status s = store.SeekKey(fb, 1, key, ref, k); s.ok() && k == key; s = store.NextKey(fb, 1, ref, k)) {
      size_t n = 0;
      Require(store.GetVarRecord(fb, ref, buf, n), "read");
      found += n > 0;
    }
  }
  state.counters["records/day"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  Require(store.CloseFileBlock(fb), "close");
}
BENCHMARK(store_EntriesOfADay)->Unit(benchmark::kMicrosecond);

// state.range(0): SQLite's page cache in pages, 0 for its default (2 MB). With
// 8 pages it works within about the memory of the store's 8 page buffers.
void sqlite_EntriesOfADay(benchmark::State& state) {
  const std::string path = Dir() + "/day.db";
  BuildSqlite(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  if (state.range(0) > 0) Exec(db, ("PRAGMA cache_size = " + std::to_string(state.range(0))).c_str());
  sqlite3_stmt* sel = nullptr;
  sqlite3_prepare_v2(db, "SELECT data FROM entry WHERE k1 = ? ORDER BY k1, id", -1, &sel, nullptr);
  int day = 0;
  size_t found = 0;
  for (auto _ : state) {
    const std::string key = DayKey(day);
    day = (day + 37) % kDays;
    sqlite3_bind_blob(sel, 1, key.data(), 4, SQLITE_STATIC);
    while (sqlite3_step(sel) == SQLITE_ROW) {
      found += sqlite3_column_bytes(sel, 0) > 0;
      benchmark::DoNotOptimize(sqlite3_column_blob(sel, 0));
    }
    sqlite3_reset(sel);
  }
  state.counters["records/day"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  sqlite3_finalize(sel);
  sqlite3_close(db);
}
BENCHMARK(sqlite_EntriesOfADay)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// (c) Rebuilding the file block from its data file; SQLite's counterpart
// rewrites its database with VACUUM (table and indexes anew).
void store_RebuildFileBlock(benchmark::State& state) {
  StoreSession& store = StartStore();
  const std::string name = Dir() + "/rebuild";
  BuildStore(name);
  const std::string master = Dir() + "/rebuild-master.DAT";
  std::filesystem::copy_file(name + ".DAT", master, std::filesystem::copy_options::overwrite_existing);
  RebuildParams p;
  p.name = name;
  p.indexCount = 4;
  p.keys = FourKeys();
  p.keyBuilder = [](std::span<const uint8_t> rec, int index) {
    const size_t from = 4 + 4 * static_cast<size_t>(index - 1);
    return std::string(rec.begin() + static_cast<long>(from), rec.begin() + static_cast<long>(from + 4));
  };
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(name + ".IX");
    std::filesystem::copy_file(master, name + ".DAT", std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    Require(store.RebuildFileBlock(p), "rebuild");
  }
}
BENCHMARK(store_RebuildFileBlock)->Unit(benchmark::kMillisecond);

void sqlite_Vacuum(benchmark::State& state) {
  const std::string path = Dir() + "/rebuild.db";
  BuildSqlite(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  for (auto _ : state) Exec(db, "VACUUM");
  sqlite3_close(db);
}
BENCHMARK(sqlite_Vacuum)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Require(StartStore().ExitStore(), "end");
  std::filesystem::remove_all(Dir());
  return 0;
}
