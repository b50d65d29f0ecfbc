#include "almanac/almanac_files.h"

#include <filesystem>
#include <memory>

#include "almanac/index_walk.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

constexpr int32_t kRecordLength = 32;

void Tell(Status* status, Status s) {
  if (status) *status = s;
}

// A record that cannot be read or does not unpack is a failure with its reason.
template <typename Record, typename Unpack>
Status ReadOne(StoreSession* store, FileBlock* fb, int32_t reference, Record& out, Unpack unpack) {
  std::string bytes;
  if (!store || !fb) return store::Fail(store_code::kInvalidFileBlock);
  STORE_RETURN_IF_ERROR(ReadStoredRecord(*store, fb, reference, bytes));
  return unpack(bytes, out) ? Status::Ok() : store::Fail(store_code::kDamagedVarRecord);
}

template <typename Record, typename Unpack>
bool ReadOneTold(StoreSession* store, FileBlock* fb, int32_t reference, Record& out, Unpack unpack, Status* status) {
  const Status s = ReadOne(store, fb, reference, out, unpack);
  Tell(status, s);
  return s.ok();
}

// Read, change, pack and write back under the same number; the packed length stays the same
// because only flag bytes change.
template <typename Record, typename Unpack, typename Pack, typename Change>
bool Rewrite(StoreSession* store, FileBlock* fb, int32_t reference, Unpack unpack, Pack pack, Change change) {
  Record r;
  if (!ReadOne(store, fb, reference, r, unpack).ok()) return false;
  change(r);
  std::string bytes = pack(r);
  if (!store
           ->PutVarRecord(fb, reference,
                          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
           .ok()) {
    return false;
  }
  return store->FlushFileBlock(fb).ok();
}

std::string Key(std::initializer_list<int> bytes) {
  std::string k;
  for (int b : bytes) k.push_back(static_cast<char>(b));
  return k;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The day-order keys begin with the month and the day: the walk of a day ends at the first key
// of another day without reading its record, which may be damaged and is none of this day's.
auto OfTheDay(int month, int day) {
  return [month, day](const std::string& k) {
    return k.size() >= 2 && static_cast<uint8_t>(k[0]) == month && static_cast<uint8_t>(k[1]) == day;
  };
}

}  // namespace

Status ReadStoredBytes(StoreSession& store, FileBlock* fb, int32_t reference, std::string_view& bytes) {
  // One buffer of the largest record length, cleared once, not for every read: most records are
  // a hundred bytes, and zeroing 64 KB for each was most of a day's holiday reading.
  thread_local std::vector<uint8_t> buffer(kMaxVarRecordLength);
  size_t n = 0;
  const Status s = store.GetVarRecord(fb, reference, std::span<uint8_t>(buffer.data(), buffer.size()), n);
  if (!s.ok()) {
    bytes = {};
    return s;
  }
  bytes = std::string_view(reinterpret_cast<const char*>(buffer.data()), std::min(n, buffer.size()));
  return Status::Ok();
}

Status ReadStoredRecord(StoreSession& store, FileBlock* fb, int32_t reference, std::string& bytes) {
  std::string_view read;
  const Status s = ReadStoredBytes(store, fb, reference, read);
  bytes.assign(read);
  return s;
}

namespace {

// Failures that another rebuild cannot mend: the file is in use or may not be read, the
// process is out of files, or the device fails.
bool RebuildMayMend(Status s) {
  return !s.Is(store_code::kAccessDenied) && !s.Is(store_code::kTooManyOpenFiles) &&
         !s.Is(store_code::kDeviceNotReady) && !s.Is(store_code::kNoMemoryOpening) && !s.Is(store_code::kPathNotFound);
}

// Every entry of every index against the key its record gives, and as many entries as records
// with a key: what no look at the trees alone can find (a key changed in place, still in order,
// that hides its record from its day). Read in full, so only for the user's small files.
Status VerifyKeys(StoreSession& store, FileBlock* fb, const AlmanacFileLayout& layout) {
  std::string bytes;
  std::vector<int32_t> withKey(static_cast<size_t>(layout.index_count), 0);
  uint8_t head[kRecordLength];
  for (int32_t n = 1; store.GetRecord(fb, n, head).ok(); ++n) {
    if (head[0] != 0 || head[1] != 0 || head[2] != 0 || head[3] != 0) continue;
    // A record that cannot be read is for the rebuild to drop and report.
    if (!ReadStoredRecord(store, fb, n, bytes).ok()) return store::Fail(store_code::kMustRebuild);
    for (int j = 1; j <= layout.index_count; ++j) {
      if (!layout.key_builder(bytes, j).empty()) ++withKey[static_cast<size_t>(j - 1)];
    }
  }
  for (int j = 1; j <= layout.index_count; ++j) {
    const size_t k = layout.Descriptors()[static_cast<size_t>(j - 1)].keyLength;
    int32_t ref = 0;
    std::string key;
    int32_t entries = 0;
    STORE_RETURN_IF_ERROR(store.ClearKey(fb, j));
    Status s = store.NextKey(fb, j, ref, key);
    for (; s.ok(); s = store.NextKey(fb, j, ref, key)) {
      if (!ReadStoredRecord(store, fb, ref, bytes).ok() || layout.key_builder(bytes, j).substr(0, k) != key) {
        return store::Fail(store_code::kMustRebuild);
      }
      ++entries;
    }
    if (!s.Is(store_code::kEndOfIndex)) return store::Fail(store_code::kMustRebuild);
    if (entries != withKey[static_cast<size_t>(j - 1)]) return store::Fail(store_code::kMustRebuild);
  }
  return Status::Ok();
}

// Opens and checks; a block that opens but fails the checks is closed again.
Status OpenChecked(StoreSession& store, const std::string& name, OpenMode mode, const AlmanacFileLayout& layout,
                   bool verifyKeys, FileBlock*& fb) {
  FileBlock* opened = nullptr;
  STORE_RETURN_IF_ERROR(store.OpenFileBlock(name, opened, mode));
  Status s = store.CheckFileBlock(opened);
  if (s.ok() && verifyKeys) s = VerifyKeys(store, opened, layout);
  if (!s.ok()) {
    (void)store.CloseFileBlock(opened);  // nothing was changed; the failure is the check's
    return s;
  }
  fb = opened;
  return Status::Ok();
}

}  // namespace

FileBlock* OpenOrRebuild(StoreSession& store, const std::string& dir, const AlmanacFileLayout& layout,
                         RebuildObserver* observer, OpenMode mode, FileOpening* opening, bool verifyKeys) {
  FileOpening local;
  FileOpening& o = opening ? *opening : local;
  o = FileOpening{};
  const std::string name = JoinPath(dir, layout.base_name);
  std::error_code ec;
  o.indexExisted = layout.index_count > 0 && std::filesystem::exists(name + ".IX", ec);
  FileBlock* fb = nullptr;
  o.status = OpenChecked(store, name, mode, layout, verifyKeys, fb);
  if (o.status.ok() || !RebuildMayMend(o.status)) return fb;

  RebuildParams p;
  p.name = name;
  p.oldRecordLength = kRecordLength;
  p.newRecordLength = kRecordLength;
  p.indexCount = layout.index_count;
  p.keys = layout.Descriptors();
  p.onlyWhenBroken = true;
  if (verifyKeys) p.wholeCheck = [&store, &layout](FileBlock* probe) { return VerifyKeys(store, probe, layout); };
  p.dropped = &o.dropped;
  // The rebuild asks for every index's key of a record in turn: the record is unpacked once
  // for all of them, and asked again only when other bytes come.
  struct LastRecord {
    std::string bytes;
    std::vector<std::string> keys;
  };
  auto last = std::make_shared<LastRecord>();
  auto allKeys = layout.all_keys;
  auto builder = layout.key_builder;
  p.keyBuilder = [allKeys, builder, last](std::span<const uint8_t> record, int index) {
    const std::string_view stored(reinterpret_cast<const char*>(record.data()), record.size());
    if (allKeys == nullptr) return builder(stored, index);
    if (last->keys.empty() || stored != last->bytes) {
      last->bytes.assign(stored);
      last->keys = allKeys(stored);
    }
    return index >= 1 && static_cast<size_t>(index) <= last->keys.size() ? last->keys[static_cast<size_t>(index - 1)]
                                                                         : std::string();
  };
  // The dialog shows only a rebuild that really runs: another process may have done it meanwhile.
  p.started = [observer, &o, &layout] {
    o.rebuilt = true;
    if (observer) observer->Begin(layout.display_name);
  };
  if (observer) {
    p.progress = [observer](RebuildPhase phase, int32_t count, bool final) { observer->Progress(phase, count, final); };
    p.processMessages = [observer] { observer->ProcessMessages(); };
  }
  const Status rebuilt = store.RebuildFileBlock(p);
  if (observer && o.rebuilt) observer->End();
  o.status = OpenChecked(store, name, mode, layout, verifyKeys, fb);
  // A rebuild that could not run tells more than the open after it (no write access, disk full).
  if (!o.status.ok() && !rebuilt.ok() && !rebuilt.Is(store_code::kRebuildNoSaveFile)) o.status = rebuilt;
  return o.status.ok() ? fb : nullptr;
}

bool AlmanacFiles::Open(StoreSession& store, const std::string& dir, RebuildObserver* observer) {
  Close();
  store_ = &store;
  openings_ = {};
  // The name index folds unpacked names, so the table must be known before any rebuild; a
  // rebuild with the wrong one would spoil the index as well.
  unpackTableDamaged_ = !LoadUnpackTable(dir);
  if (unpackTableDamaged_) return false;
  // The program only reads the shipped files: any number of windows and day pages may.
  persons_ = OpenOrRebuild(store, dir, PersonFileLayout(), observer, OpenMode::Shared, &openings_[0]);
  bool ok = persons_ != nullptr;
  ok = tables_.OpenTables(dir) && ok;
  events_ = OpenOrRebuild(store, dir, EventFileLayout(), observer, OpenMode::Shared, &openings_[1]);
  names_ = OpenOrRebuild(store, dir, NameFileLayout(), observer, OpenMode::Shared, &openings_[2]);
  holidays_ = OpenOrRebuild(store, dir, HolidayFileLayout(), observer, OpenMode::Shared, &openings_[3]);
  ok = ok && events_ && names_ && holidays_;
  ok = tables_.OpenSayings(dir) && ok;
  return ok;
}

void AlmanacFiles::Close() {
  for (FileBlock** fb : {&persons_, &events_, &names_, &holidays_}) {
    // A file that does not close stays marked and is rebuilt at the next start.
    if (*fb && store_) (void)store_->CloseFileBlock(*fb);
    *fb = nullptr;
  }
  tables_.Close();
  store_ = nullptr;
  movableRules_.clear();
  movableRulesRead_ = false;
  movableRulesStatus_ = Status::Ok();
}

std::vector<StoredEntry<PersonRecord>> AlmanacFiles::PersonsOfDay(int month, int day, bool death_days,
                                                                  Status* status) const {
  const std::string from = Key({month, day, 0, 0});
  return WalkIndex<PersonRecord>(
      store_, persons_, death_days ? 2 : 1, from, UnpackPerson, OfTheDay(month, day),
      [&](const PersonRecord& p) {
        const DateKey& d = death_days ? p.Died : p.Born;
        return d.month == month && d.day == day;
      },
      status);
}

std::vector<StoredEntry<EventRecord>> AlmanacFiles::EventsOfDay(int month, int day, Status* status) const {
  return WalkIndex<EventRecord>(
      store_, events_, 1, Key({month, day, 0, 0}), UnpackEvent, OfTheDay(month, day),
      [&](const EventRecord& e) { return e.Date.month == month && e.Date.day == day; }, status);
}

std::vector<StoredEntry<NameRecord>> AlmanacFiles::NamePatronsOfDay(int month, int day, Status* status) const {
  const std::string key = Key({month, day});
  return WalkIndex<NameRecord>(
      store_, names_, 1, key, UnpackName, [&](const std::string& found) { return found == key; },
      [](const NameRecord&) { return true; }, status);
}

std::vector<StoredEntry<EventRecord>> AlmanacFiles::EventsOfMonth(int year, int month, Status* status) const {
  const std::string from = DateKey::FromYmd(year, month, 0).Bytes();
  const std::string to = DateKey::FromYmd(year, month, 31).Bytes();
  return WalkIndex<EventRecord>(
      store_, events_, 2, from, UnpackEvent, [&](const std::string& k) { return k <= to; },
      [](const EventRecord&) { return true; }, status);
}

std::vector<StoredEntry<NameRecord>> AlmanacFiles::AllNameDays(Status* status) const {
  return WalkIndex<NameRecord>(
      store_, names_, 1, std::string(), UnpackName, [](const std::string&) { return true; },
      [](const NameRecord&) { return true; }, status);
}

std::vector<StoredEntry<HolidayRecord>> AlmanacFiles::HolidayCandidates(int month, int day, Status* status) const {
  auto all = [](const HolidayRecord&) { return true; };
  // Every part of the day is read; the first failure is the one told.
  Status first;
  Status part;
  const auto keep = [&first, &part] {
    if (first.ok()) first = part;
  };
  const std::string fixed = Key({1, month, day});
  auto out = WalkIndex<HolidayRecord>(
      store_, holidays_, 1, fixed, UnpackHoliday, [&](const std::string& k) { return k == fixed; }, all, &part);
  keep();
  const std::string nth = Key({2, month});
  auto more = WalkIndex<HolidayRecord>(
      store_, holidays_, 1, nth, UnpackHoliday, [&](const std::string& k) { return StartsWith(k, nth); }, all, &part);
  keep();
  out.insert(out.end(), more.begin(), more.end());
  for (int type = 3; type <= 5; ++type) {
    const std::string t = Key({type});
    more = WalkIndex<HolidayRecord>(
        store_, holidays_, 1, t, UnpackHoliday, [&](const std::string& k) { return StartsWith(k, t); }, all, &part);
    keep();
    out.insert(out.end(), more.begin(), more.end());
  }
  Tell(status, first);
  return out;
}

std::vector<StoredEntry<HolidayRecord>> AlmanacFiles::FixedDateHolidays(int month, int day, Status* status) const {
  const std::string fixed = Key({1, month, day});
  return WalkIndex<HolidayRecord>(
      store_, holidays_, 1, fixed, UnpackHoliday, [&](const std::string& k) { return k == fixed; },
      [](const HolidayRecord&) { return true; }, status);
}

const std::vector<AlmanacFiles::MovableHolidayRule>& AlmanacFiles::MovableHolidayRules(Status* status) const {
  if (!movableRulesRead_ && store_ && holidays_) {
    movableRulesRead_ = true;
    auto all = [](const HolidayRecord&) { return true; };
    for (int type = 2; type <= 5; ++type) {
      const std::string t = Key({type});
      Status part;
      auto rules = WalkIndex<HolidayRecord>(
          store_, holidays_, 1, t, UnpackHoliday, [&](const std::string& k) { return StartsWith(k, t); }, all, &part);
      if (movableRulesStatus_.ok()) movableRulesStatus_ = part;
      for (auto& r : rules) {
        const std::string& rule = r.record.Rule;
        // The sign, then the days: "-" before Easter, anything else after it.
        const int days = rule.size() > 1 ? static_cast<uint8_t>(rule[1]) : 0;
        const int distance = !rule.empty() && rule[0] == '-' ? -days : days;
        movableRules_.push_back({r.reference, r.record.RuleType, std::move(r.record.Rule), distance});
      }
    }
  }
  Tell(status, movableRulesStatus_);
  return movableRules_;
}

bool AlmanacFiles::ReadPerson(int32_t ref, PersonRecord& out, Status* status) const {
  return ReadOneTold(store_, persons_, ref, out, UnpackPerson, status);
}
bool AlmanacFiles::ReadEvent(int32_t ref, EventRecord& out, Status* status) const {
  return ReadOneTold(store_, events_, ref, out, UnpackEvent, status);
}
bool AlmanacFiles::ReadName(int32_t ref, NameRecord& out, Status* status) const {
  return ReadOneTold(store_, names_, ref, out, UnpackName, status);
}
bool AlmanacFiles::ReadHoliday(int32_t ref, HolidayRecord& out, Status* status) const {
  return ReadOneTold(store_, holidays_, ref, out, UnpackHoliday, status);
}

bool AlmanacFiles::SetPersonNoPrint(int32_t ref, bool death_list, bool excluded) {
  return Rewrite<PersonRecord>(store_, persons_, ref, UnpackPerson, PackPerson,
                               [&](PersonRecord& p) { (death_list ? p.NoPrintDeath : p.NoPrintBirth) = excluded; });
}

bool AlmanacFiles::SetEventNoPrint(int32_t ref, bool excluded) {
  return Rewrite<EventRecord>(store_, events_, ref, UnpackEvent, PackEvent,
                              [&](EventRecord& e) { e.NoPrint = excluded; });
}

bool AlmanacFiles::SetNameNoPrint(int32_t ref, bool excluded) {
  return Rewrite<NameRecord>(store_, names_, ref, UnpackName, PackName, [&](NameRecord& n) { n.NoPrint = excluded; });
}

bool AlmanacFiles::SetHolidayNoPrint(int32_t ref, bool excluded) {
  return Rewrite<HolidayRecord>(store_, holidays_, ref, UnpackHoliday, PackHoliday,
                                [&](HolidayRecord& h) { h.NoPrint = excluded; });
}

DataStockCounts AlmanacFiles::Counts() const {
  DataStockCounts c;
  if (!store_) return c;
  if (persons_) {
    // Every person is a variable record whose first section starts with four zero bytes;
    // free records and continuation sections never do. The walk ends at the end of the file.
    uint8_t section[kRecordLength];
    for (int32_t n = 1; store_->GetRecord(persons_, n, section).ok(); ++n) {
      if (section[0] == 0 && section[1] == 0 && section[2] == 0 && section[3] == 0) ++c.persons;
    }
  }
  // A count that cannot be had stays 0.
  if (events_) (void)store_->UsedKeys(events_, 2, c.events);
  if (names_) {
    (void)store_->UsedKeys(names_, 1, c.name_patrons);
    (void)store_->UsedKeys(names_, 2, c.name_forms);
  }
  if (holidays_) (void)store_->UsedKeys(holidays_, 1, c.holidays);
  c.sayings = static_cast<int32_t>(tables_.SayingCount());
  return c;
}

}  // namespace kalvora
