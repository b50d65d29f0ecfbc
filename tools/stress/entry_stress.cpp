// The user's files under sudden death: a child process stores, changes and deletes diary
// entries, codes and persons through the same road as the entry dialogs (UserRecordAccess),
// writing each operation to a log before it starts and again when it returned; the parent kills
// it with SIGKILL at a random moment, opens the files as a start of the program does, and checks
// that every operation logged as done is in the files, nothing else changed (the one operation
// cut off may have happened or not), and every index agrees with its data file.
//
//   stress_entry_stress [--kills N] [--seed S] [--dir DIRECTORY] [--max-delay-ms M]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "entry/list_keys.h"
#include "entry/record_transfer.h"
#include "entry/user_record_access.h"
#include "store/store.h"
#include "store/store_check.h"

namespace kalvora {
namespace {

// --- The log -------------------------------------------------------------------------------
// "B <op>\t<record>" before an operation starts, "D" when it returned done, "F <code>" when it
// returned a failure. <op>: SE store entry, XE delete entry, SC/XC codes, SP/XP persons; the
// record in the export's tab form (a delete: the number, or the code).

struct Operation {
  std::string op;
  std::string record;
};

struct Model {
  std::map<int32_t, PersonalEntry> entries;
  std::map<std::string, SelectionCodeRecord> codes;  // by folded code
  std::map<int32_t, PrintPerson> persons;
};

bool Apply(Model& m, const Operation& o) {
  if (o.op == "XE") return m.entries.erase(std::stoi(o.record)), true;
  if (o.op == "XP") return m.persons.erase(std::stoi(o.record)), true;
  if (o.op == "XC") return m.codes.erase(SelectionCodeKey(o.record)), true;
  ImportSet set;
  ImportFault fault;
  const RecordFile kind = o.op == "SE" ? RecordFile::Diary : o.op == "SC" ? RecordFile::Codes : RecordFile::Persons;
  if (!ParseImport(kind, o.record, set, fault)) return false;
  for (auto& e : set.entries) m.entries[e.Number] = e;
  for (auto& r : set.codes) m.codes[SelectionCodeKey(r.Code)] = r;
  for (auto& p : set.persons) m.persons[p.Number] = p;
  return true;
}

void Log(int fd, const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) _exit(3);
    done += static_cast<size_t>(n);
  }
}

// --- The child -------------------------------------------------------------------------------

std::string RandomText(std::mt19937& rng, size_t most, bool lines = false) {
  static const std::string letters = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ\xE4\xF6\xFC\xDF";
  std::string s(std::uniform_int_distribution<size_t>(1, most)(rng), ' ');
  for (char& c : s) c = letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(rng)];
  if (lines && s.size() > 10 && rng() % 3 == 0) s.replace(s.size() / 2, 2, "\r\n");
  return s;
}

std::string RandomCode(std::mt19937& rng) {
  std::string code(1 + rng() % 2, 'A');
  for (char& c : code) c = static_cast<char>((rng() % 2 ? 'A' : 'a') + static_cast<int>(rng() % 6));
  return code;
}

DateKey RandomDate(std::mt19937& rng) {
  return DateKey::FromYmd(1900 + static_cast<int>(rng() % 150), 1 + static_cast<int>(rng() % 12),
                          1 + static_cast<int>(rng() % 28));
}

[[noreturn]] void RunChild(const std::string& dir, const std::string& logFile, uint32_t seed) {
  const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (log < 0) _exit(2);
  StoreSession store;
  UserFiles files;
  if (!store.InitStore().ok() || !files.Open(store, dir)) _exit(4);
  UserRecordAccess records(&files);
  std::mt19937 rng(seed);
  std::vector<std::string> keys;
  std::vector<int32_t> entries, persons;
  std::vector<std::string> codes;
  (void)records.EntryKeys(keys);
  for (const auto& k : keys) entries.push_back(ListKeyNumber(k));
  (void)records.PersonKeys(keys);
  for (const auto& k : keys) persons.push_back(ListKeyNumber(k));
  std::vector<SelectionCodeRecord> all;
  (void)records.AllCodes(all);
  for (const auto& r : all) codes.push_back(r.Code);
  const auto pick = [&rng](auto& v) { return std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng); };
  for (;;) {
    const auto what = rng() % 9;
    Operation o;
    RecordOutcome outcome;
    const auto start = [&](std::string op, std::string record) {
      o = {std::move(op), std::move(record)};
      Log(log, "B " + o.op + "\t" + o.record);
    };
    if (what < 4) {  // diary entries: most of the traffic, as in use
      const bool remove = !entries.empty() && (entries.size() > 150 ? rng() % 2 : rng() % 4 == 0);
      if (remove) {
        const size_t i = pick(entries);
        start("XE", std::to_string(entries[i]));
        outcome = records.DeleteEntry(entries[i]);
        if (outcome.ok || outcome.missing) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        PersonalEntry e;
        const bool change = !entries.empty() && rng() % 2;
        if (change) {
          e.Number = entries[pick(entries)];
        } else if (!records.NextEntryNumber(e.Number).ok) {
          continue;
        }
        e.Date = RandomDate(rng);
        e.Name = RandomText(rng, 30);
        e.Text = RandomText(rng, 255, true);
        if (!codes.empty() && rng() % 2) e.Codes[rng() % 8] = codes[pick(codes)];
        start("SE", DiaryLine(e));
        outcome = records.StoreEntry(e, !change);
        if (outcome.ok && !change) entries.push_back(e.Number);
      }
    } else if (what < 6) {
      const bool remove = !codes.empty() && rng() % 3 == 0;
      if (remove) {
        const size_t i = pick(codes);
        start("XC", codes[i]);
        outcome = records.DeleteCode(codes[i]);
        if (outcome.ok || outcome.missing) codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        const SelectionCodeRecord r{RandomCode(rng), RandomText(rng, 30)};
        start("SC", CodeLine(r));
        outcome = records.StoreCode(r);
        if (outcome.ok && outcome.added) codes.push_back(r.Code);
      }
    } else {
      const bool remove = !persons.empty() && (persons.size() > 80 ? rng() % 2 : rng() % 4 == 0);
      if (remove) {
        const size_t i = pick(persons);
        start("XP", std::to_string(persons[i]));
        outcome = records.DeletePerson(persons[i]);
        if (outcome.ok || outcome.missing) persons.erase(persons.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        PrintPerson p;
        const bool change = !persons.empty() && rng() % 2;
        if (change) {
          p.Number = persons[pick(persons)];
        } else if (!records.NextPersonNumber(p.Number).ok) {
          continue;
        }
        p.FirstNames = RandomText(rng, 12);
        p.Surname = RandomText(rng, 25);
        p.Male = rng() % 2;
        p.BirthDate = RandomDate(rng);
        start("SP", PersonLine(p));
        outcome = records.StorePerson(p, !change);
        if (outcome.ok && !change) persons.push_back(p.Number);
      }
    }
    Log(log, outcome.ok || outcome.missing ? "D" : "F " + std::to_string(outcome.code));
  }
}

// --- The parent --------------------------------------------------------------------------

struct Figures {
  int kills = 0;
  long done = 0;
  long failed = 0;     // operations that returned a failure without a kill
  int cutApplied = 0;  // the cut-off operation had happened
  int cutMissing = 0;  // ... or had not
  int rebuilt = 0;     // opens that had to rebuild a file
  int unopenable = 0;  // opens that failed
  int lost = 0;        // checks where something logged as done was missing or changed
  int damaged = 0;     // checks where an index did not agree with its data file
};

class CountingObserver final : public RebuildObserver {
 public:
  void Begin(const std::string&) override { ++rebuilds; }
  int rebuilds = 0;
};

template <typename K, typename V, typename Eq>
bool SameMaps(const std::map<K, V>& a, const std::map<K, V>& b, Eq eq) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || !eq(i->second, j->second)) return false;
  return true;
}

bool SameEntry(const PersonalEntry& a, const PersonalEntry& b) {
  return a.Number == b.Number && a.Date == b.Date && a.Name == b.Name && a.Text == b.Text && a.Codes == b.Codes;
}
bool SameCode(const SelectionCodeRecord& a, const SelectionCodeRecord& b) {
  return a.Code == b.Code && a.Text == b.Text;
}
bool SamePerson(const PrintPerson& a, const PrintPerson& b) {
  return a.Number == b.Number && a.FirstNames == b.FirstNames && a.Surname == b.Surname && a.Male == b.Male &&
         a.BirthDate == b.BirthDate && a.BirthPlace == b.BirthPlace;
}

bool SameModel(const Model& a, const Model& b) {
  return SameMaps(a.entries, b.entries, SameEntry) && SameMaps(a.codes, b.codes, SameCode) &&
         SameMaps(a.persons, b.persons, SamePerson);
}

// Every index of the block walks as a sound tree, holds one key per record that has one, and
// each key leads to a record that gives exactly that key.
std::string CheckIndexes(StoreSession& store, FileBlock* fb, const AlmanacFileLayout& layout) {
  if (!store::CheckFileBlock(fb).ok()) return "the block check fails";
  int32_t live = 0;
  if (!store::CountLiveRecords(fb, live).ok()) return "the live records cannot be counted";
  for (int index = 1; index <= layout.index_count; ++index) {
    if (const store::IndexShape shape = store::InspectIndex(fb, index); !shape.problem.empty())
      return "index " + std::to_string(index) + ": " + shape.problem;
    int32_t ref = 0, keys = 0;
    std::string key, bytes;
    Status s = store.ClearKey(fb, index);
    for (s = s.ok() ? store.NextKey(fb, index, ref, key) : s; s.ok(); s = store.NextKey(fb, index, ref, key)) {
      ++keys;
      if (!ReadStoredRecord(store, fb, ref, bytes).ok()) return "index " + std::to_string(index) + " leads nowhere";
      if (layout.key_builder(bytes, index) != key)
        return "index " + std::to_string(index) + " holds a key its record lacks";
    }
    if (!s.Is(store_code::kEndOfIndex)) return "index " + std::to_string(index) + " breaks off";
    if (index == 1 && keys != live)
      return "index 1 has " + std::to_string(keys) + " keys for " + std::to_string(live) + " records";
    if (keys > live) return "index " + std::to_string(index) + " has more keys than records";
  }
  return {};
}

// Which records differ, for the report of a loss.
std::string Difference(const Model& files, const Model& log) {
  std::string out;
  const auto note = [&out](const std::string& what) { out += " " + what; };
  for (const auto& [n, e] : files.entries)
    if (!log.entries.count(n) || !SameEntry(e, log.entries.at(n))) note("entry " + std::to_string(n) + " in the files");
  for (const auto& [n, e] : log.entries)
    if (!files.entries.count(n)) note("entry " + std::to_string(n) + " missing");
  for (const auto& [k, r] : files.codes)
    if (!log.codes.count(k) || !SameCode(r, log.codes.at(k))) note("code " + r.Code + " in the files");
  for (const auto& [k, r] : log.codes)
    if (!files.codes.count(k)) note("code " + r.Code + " missing");
  for (const auto& [n, p] : files.persons)
    if (!log.persons.count(n) || !SamePerson(p, log.persons.at(n)))
      note("person " + std::to_string(n) + " in the files");
  for (const auto& [n, p] : log.persons)
    if (!files.persons.count(n)) note("person " + std::to_string(n) + " missing");
  return out.empty() ? out : ":" + out;
}

void ReadLog(const std::string& file, std::vector<Operation>& done, std::optional<Operation>& cut, long& failed) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<Operation> open;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) break;  // the line the kill cut off was never written
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.rfind("B ", 0) == 0) {
      const size_t tab = line.find('\t');
      open = Operation{line.substr(2, tab - 2), line.substr(tab + 1)};
    } else if (line == "D" && open) {
      done.push_back(*open);
      open.reset();
    } else if (line.rfind("F ", 0) == 0) {
      ++failed;  // told as a failure, so taken as not done; the check shows if part of it stayed
      open.reset();
    }
  }
  if (open) cut = open;
}

int RunParent(const std::filesystem::path& dir, int kills, uint32_t seed, int maxDelayMs) {
  std::filesystem::create_directories(dir);
  const std::string logFile = (dir / "stress.log").string();
  std::mt19937 rng(seed);
  Model model;
  Figures f;
  const auto started = std::chrono::steady_clock::now();
  for (int round = 0; round < kills; ++round) {
    std::filesystem::remove(logFile);
    const uint32_t childSeed = static_cast<uint32_t>(rng());
    const pid_t child = fork();
    if (child < 0) return std::perror("fork"), 2;
    if (child == 0) RunChild(dir.string(), logFile, childSeed);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayMs * 1000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::cerr << "round " << round << ": the child ended by itself (" << status << ")\n";
      return 2;
    }
    ++f.kills;

    std::vector<Operation> done;
    std::optional<Operation> cut;
    ReadLog(logFile, done, cut, f.failed);
    for (const Operation& o : done) {
      if (!Apply(model, o)) {
        std::cerr << "round " << round << ": the log line cannot be read back: " << o.op << " " << o.record << "\n";
        return 2;
      }
      ++f.done;
    }

    // Opened as at a start: a file that was not closed properly is rebuilt from its data.
    StoreSession store;
    if (!store.InitStore().ok()) return 2;
    CountingObserver observer;
    UserFiles files;
    if (!files.Open(store, dir.string(), &observer)) {
      ++f.unopenable;
      ++f.lost;
      std::cerr << "round " << round << ": the files do not open\n";
      continue;
    }
    if (observer.rebuilds > 0) ++f.rebuilt;
    UserRecordAccess records(&files);
    Model seen;
    std::vector<PersonalEntry> entries;
    std::vector<SelectionCodeRecord> codes;
    std::vector<PrintPerson> persons;
    const bool read = records.AllEntries(entries).ok && records.AllCodes(codes).ok && records.AllPersons(persons).ok;
    for (auto& e : entries) seen.entries[e.Number] = e;
    for (auto& r : codes) seen.codes[SelectionCodeKey(r.Code)] = r;
    for (auto& p : persons) seen.persons[p.Number] = p;

    std::string problem;
    for (const auto& [fb, layout] : {std::pair{files.entries(), &EntryFileLayout()},
                                     {files.codes(), &SelectionCodeFileLayout()},
                                     {files.print_persons(), &PrintPersonFileLayout()}}) {
      const std::string p = CheckIndexes(store, fb, *layout);
      if (!p.empty() && problem.empty()) problem = std::string(layout->base_name) + ": " + p;
    }
    if (!read && problem.empty()) problem = "a record cannot be read";
    if (!problem.empty()) {
      ++f.damaged;
      std::cerr << "round " << round << ": " << problem << "\n";
    }

    Model withCut = model;
    const bool cutCounts = cut && Apply(withCut, *cut);
    if (SameModel(seen, model)) {
      if (cut) ++f.cutMissing;
    } else if (cutCounts && SameModel(seen, withCut)) {
      model = withCut;
      ++f.cutApplied;
    } else {
      ++f.lost;
      std::cerr << "round " << round << ": the files hold " << seen.entries.size() << "/" << seen.codes.size() << "/"
                << seen.persons.size() << " records, the log says " << model.entries.size() << "/" << model.codes.size()
                << "/" << model.persons.size() << Difference(seen, withCut)
                << (cut ? " (cut off: " + cut->op + " " + cut->record.substr(0, 20) + ")" : std::string()) << "\n";
      model = seen;  // go on from what is there, so that one fault is counted once
    }
    files.Close();
    (void)store.ExitStore();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "entry stress: %d kills, %ld operations done, %d cut off after they happened, %d before, %d opens with a "
      "rebuild, %ld failures reported\n"
      "  lost: %d, damaged: %d, files that did not open: %d (%.1f s; now %zu entries, %zu codes, %zu persons)\n",
      f.kills, f.done, f.cutApplied, f.cutMissing, f.rebuilt, f.failed, f.lost, f.damaged, f.unopenable, seconds,
      model.entries.size(), model.codes.size(), model.persons.size());
  return f.lost == 0 && f.damaged == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kalvora

int main(int argc, char** argv) {
  int kills = 1000, maxDelayMs = 80;
  uint32_t seed = 17;
  std::filesystem::path dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--kills") kills = std::atoi(argv[i + 1]);
    if (option == "--seed") seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    if (option == "--dir") dir = argv[i + 1];
    if (option == "--max-delay-ms") maxDelayMs = std::atoi(argv[i + 1]);
  }
  const bool ownDir = dir.empty();
  if (ownDir) dir = std::filesystem::temp_directory_path() / ("kalvora-stress-entry-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const int code = kalvora::RunParent(dir, kills, seed, maxDelayMs);
  if (ownDir && code == 0) std::filesystem::remove_all(dir);
  return code;
}
