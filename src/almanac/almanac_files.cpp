#include "almanac/almanac_files.h"

namespace kalvora {
namespace {

constexpr int32_t kRecordLength = 32;

std::string Join(const std::string& dir, const char* name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Walks index `index` from the first key >= `from` while `same(found key)` holds and the
// record unpacks and `belongs` to the day.
template <typename Record, typename Unpack, typename Same, typename Belongs>
std::vector<StoredEntry<Record>> Walk(FileBlock* fb, int index, const std::string& from, Unpack unpack, Same same,
                                      Belongs belongs) {
  std::vector<StoredEntry<Record>> out;
  if (!fb) {
    store::Fail(store_code::kInvalidFileBlock);  // a file that stayed closed
    return out;
  }
  int32_t ref = 0;
  std::string key;
  std::string bytes;
  SeekKey(fb, index, from, ref, key);
  while (StoreOk && same(key)) {
    StoredEntry<Record> e;
    e.reference = ref;
    if (!ReadStoredRecord(fb, ref, bytes) || !unpack(bytes, e.record) || !belongs(e.record)) break;
    out.push_back(std::move(e));
    NextKey(fb, index, ref, key);
  }
  return out;
}

// A record that cannot be read or does not unpack fails through StoreOk as well.
template <typename Record, typename Unpack>
bool ReadOne(FileBlock* fb, int32_t reference, Record& out, Unpack unpack) {
  std::string bytes;
  if (!fb) return store::Fail(store_code::kInvalidFileBlock);
  return ReadStoredRecord(fb, reference, bytes) && (unpack(bytes, out) || store::Fail(store_code::kDamagedVarRecord));
}

// Read, change, pack and write back under the same number; the packed length stays the same
// because only flag bytes change.
template <typename Record, typename Unpack, typename Pack, typename Change>
bool Rewrite(FileBlock* fb, int32_t reference, Unpack unpack, Pack pack, Change change) {
  Record r;
  if (!ReadOne(fb, reference, r, unpack)) return false;
  change(r);
  std::string bytes = pack(r);
  PutVarRecord(fb, reference, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!StoreOk) return false;
  FlushFileBlock(fb);
  return StoreOk;
}

std::string Key(std::initializer_list<int> bytes) {
  std::string k;
  for (int b : bytes) k.push_back(static_cast<char>(b));
  return k;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

bool ReadStoredRecord(FileBlock* fb, int32_t reference, std::string& bytes) {
  bytes.assign(kMaxVarRecordLength, '\0');
  size_t n = GetVarRecord(fb, reference, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  if (!StoreOk) {
    bytes.clear();
    return false;
  }
  bytes.resize(n);
  return true;
}

FileBlock* OpenOrRebuild(const std::string& dir, const AlmanacFileLayout& layout, RebuildObserver* observer) {
  const std::string name = Join(dir, layout.base_name);
  FileBlock* fb = nullptr;
  OpenFileBlock(name, fb);
  if (StoreOk) return fb;

  RebuildParams p;
  p.name = name;
  p.oldRecordLength = kRecordLength;
  p.newRecordLength = kRecordLength;
  p.indexCount = layout.index_count;
  p.keys = layout.Descriptors();
  auto builder = layout.key_builder;
  p.keyBuilder = [builder](std::span<const uint8_t> record, int index) {
    return builder(std::string_view(reinterpret_cast<const char*>(record.data()), record.size()), index);
  };
  if (observer) {
    p.progress = [observer](RebuildPhase phase, int32_t count, bool final) { observer->Progress(phase, count, final); };
    p.processMessages = [observer] { observer->ProcessMessages(); };
    observer->Begin(layout.display_name);
  }
  RebuildFileBlock(p);
  if (observer) observer->End();
  fb = nullptr;
  OpenFileBlock(name, fb);
  return StoreOk ? fb : nullptr;
}

bool AlmanacFiles::Open(const std::string& dir, RebuildObserver* observer) {
  Close();
  // The name index folds unpacked names, so the table must be known before any rebuild.
  LoadUnpackTable(dir);
  persons_ = OpenOrRebuild(dir, PersonFileLayout(), observer);
  bool ok = persons_ != nullptr;
  ok = tables_.OpenTables(dir) && ok;
  events_ = OpenOrRebuild(dir, EventFileLayout(), observer);
  names_ = OpenOrRebuild(dir, NameFileLayout(), observer);
  holidays_ = OpenOrRebuild(dir, HolidayFileLayout(), observer);
  ok = ok && events_ && names_ && holidays_;
  ok = tables_.OpenSayings(dir) && ok;
  return ok;
}

void AlmanacFiles::Close() {
  for (FileBlock** fb : {&persons_, &events_, &names_, &holidays_}) {
    if (*fb) CloseFileBlock(*fb);
    *fb = nullptr;
  }
  tables_.Close();
}

std::vector<StoredEntry<PersonRecord>> AlmanacFiles::PersonsOfDay(int month, int day, bool death_days) const {
  const std::string from = Key({month, day, 0, 0});
  return Walk<PersonRecord>(
      persons_, death_days ? 2 : 1, from, UnpackPerson, [](const std::string&) { return true; },
      [&](const PersonRecord& p) {
        const DateKey& d = death_days ? p.Died : p.Born;
        return d.month == month && d.day == day;
      });
}

std::vector<StoredEntry<EventRecord>> AlmanacFiles::EventsOfDay(int month, int day) const {
  return Walk<EventRecord>(
      events_, 1, Key({month, day, 0, 0}), UnpackEvent, [](const std::string&) { return true; },
      [&](const EventRecord& e) { return e.Date.month == month && e.Date.day == day; });
}

std::vector<StoredEntry<NameRecord>> AlmanacFiles::NamePatronsOfDay(int month, int day) const {
  const std::string key = Key({month, day});
  return Walk<NameRecord>(
      names_, 1, key, UnpackName, [&](const std::string& found) { return found == key; },
      [](const NameRecord&) { return true; });
}

std::vector<StoredEntry<HolidayRecord>> AlmanacFiles::HolidayCandidates(int month, int day) const {
  auto all = [](const HolidayRecord&) { return true; };
  const std::string fixed = Key({1, month, day});
  auto out = Walk<HolidayRecord>(
      holidays_, 1, fixed, UnpackHoliday, [&](const std::string& k) { return k == fixed; }, all);
  const std::string nth = Key({2, month});
  auto more = Walk<HolidayRecord>(
      holidays_, 1, nth, UnpackHoliday, [&](const std::string& k) { return StartsWith(k, nth); }, all);
  out.insert(out.end(), more.begin(), more.end());
  for (int type = 3; type <= 5; ++type) {
    const std::string t = Key({type});
    more = Walk<HolidayRecord>(
        holidays_, 1, t, UnpackHoliday, [&](const std::string& k) { return StartsWith(k, t); }, all);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

bool AlmanacFiles::ReadPerson(int32_t ref, PersonRecord& out) const {
  return ReadOne(persons_, ref, out, UnpackPerson);
}
bool AlmanacFiles::ReadEvent(int32_t ref, EventRecord& out) const { return ReadOne(events_, ref, out, UnpackEvent); }
bool AlmanacFiles::ReadName(int32_t ref, NameRecord& out) const { return ReadOne(names_, ref, out, UnpackName); }
bool AlmanacFiles::ReadHoliday(int32_t ref, HolidayRecord& out) const {
  return ReadOne(holidays_, ref, out, UnpackHoliday);
}

bool AlmanacFiles::SetPersonNoPrint(int32_t ref, bool death_list, bool excluded) {
  return Rewrite<PersonRecord>(persons_, ref, UnpackPerson, PackPerson,
                               [&](PersonRecord& p) { (death_list ? p.NoPrintDeath : p.NoPrintBirth) = excluded; });
}

bool AlmanacFiles::SetEventNoPrint(int32_t ref, bool excluded) {
  return Rewrite<EventRecord>(events_, ref, UnpackEvent, PackEvent, [&](EventRecord& e) { e.NoPrint = excluded; });
}

bool AlmanacFiles::SetNameNoPrint(int32_t ref, bool excluded) {
  return Rewrite<NameRecord>(names_, ref, UnpackName, PackName, [&](NameRecord& n) { n.NoPrint = excluded; });
}

bool AlmanacFiles::SetHolidayNoPrint(int32_t ref, bool excluded) {
  return Rewrite<HolidayRecord>(holidays_, ref, UnpackHoliday, PackHoliday,
                                [&](HolidayRecord& h) { h.NoPrint = excluded; });
}

DataStockCounts AlmanacFiles::Counts() const {
  DataStockCounts c;
  if (persons_) {
    // Every person is a variable record whose first section starts with four zero bytes;
    // free records and continuation sections never do.
    uint8_t section[kRecordLength];
    for (int32_t n = 1;; ++n) {
      GetRecord(persons_, n, section);
      if (!StoreOk) break;
      if (section[0] == 0 && section[1] == 0 && section[2] == 0 && section[3] == 0) ++c.persons;
    }
  }
  if (events_) c.events = UsedKeys(events_, 2);
  if (names_) {
    c.name_patrons = UsedKeys(names_, 1);
    c.name_forms = UsedKeys(names_, 2);
  }
  if (holidays_) c.holidays = UsedKeys(holidays_, 1);
  c.sayings = static_cast<int32_t>(tables_.SayingCount());
  return c;
}

}  // namespace kalvora
