#include "almanac/user_files.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "almanac/index_walk.h"
#include "calendar/text_utils.h"
#include "store/rebuild.h"

namespace kalvora {
namespace {

constexpr int32_t kRecordLength = 32;

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

FileBlock* OpenUserFile(StoreSession& store, const std::string& dir, const AlmanacFileLayout& layout,
                        RebuildObserver* observer, FileOpening& opening) {
  opening = FileOpening{};
  const std::string name = JoinPath(dir, layout.base_name);
  // Only a data file that is surely absent is created; one that cannot even be looked at may
  // still hold the user's records and is left to the open and the rebuild.
  std::error_code ec;
  // Opened shared like the almanac: a day page reads beside the window; a change raises the
  // lock for itself (and waits, or is refused, while another program reads the file).
  FileBlock* fb = nullptr;
  if (std::filesystem::exists(name + ".DAT", ec) || ec || std::filesystem::exists(name + ".SAV", ec)) {
    fb = OpenOrRebuild(store, dir, layout, observer, OpenMode::Shared, &opening, true);
  } else {
    opening.status = store.CreateNewFileBlock(name, kRecordLength, layout.index_count, layout.Descriptors());
    if (opening.status.ok()) fb = OpenOrRebuild(store, dir, layout, observer, OpenMode::Shared, &opening, true);
  }
  // A data directory without write access still shows what the files hold.
  if (fb) opening.readOnly = !store.Writable(fb);
  return fb;
}

// The three files differ only in their records and keys: index 1 holds each record under its
// own key (number or code), the further indexes under keys taken from the record.
template <typename Record>
struct RecordKind {
  bool (*unpack)(std::string_view, Record&);
  std::string (*pack)(const Record&);
  std::string (*own_key)(const Record&);
  // The keys of indexes 2, 3, ... ("" puts the record into no entry of that index).
  std::vector<std::string> (*further_keys)(const Record&);
};

const RecordKind<PersonalEntry>& EntryKind() {
  static const RecordKind<PersonalEntry> kind{
      UnpackEntry, PackEntry, [](const PersonalEntry& e) { return Int32Key(e.Number); },
      [](const PersonalEntry& e) {
        return std::vector<std::string>{EntryDateKey(e.Date, 2), EntryDateKey(e.Date, 3), EntryDateKey(e.Date, 4)};
      }};
  return kind;
}

const RecordKind<SelectionCodeRecord>& SelectionCodeKind() {
  static const RecordKind<SelectionCodeRecord> kind{
      UnpackSelectionCode, PackSelectionCode, [](const SelectionCodeRecord& r) { return SelectionCodeKey(r.Code); },
      [](const SelectionCodeRecord&) { return std::vector<std::string>{}; }};
  return kind;
}

const RecordKind<PrintPerson>& PrintPersonKind() {
  static const RecordKind<PrintPerson> kind{
      UnpackPrintPerson, PackPrintPerson, [](const PrintPerson& p) { return Int32Key(p.Number); },
      [](const PrintPerson& p) { return std::vector<std::string>{PrintPersonNameKey(p)}; }};
  return kind;
}

// Reading, storing and deleting a record of one kind in one file. Only a key that is truly
// absent lets a store add a record: a record or index that cannot be read must not get a
// second record beside it, which would be left without its key and come back as a duplicate
// in the next rebuild. Every change ends with a flush.
template <typename Record>
class RecordFile {
 public:
  RecordFile(StoreSession* store, FileBlock* fb, const RecordKind<Record>& kind)
      : store_(store), fb_(fb), kind_(kind) {}

  Status Read(const std::string& key, Record& out, int32_t& ref) const {
    out = Record{};
    std::string bytes;
    STORE_RETURN_IF_ERROR(Find(key, ref, bytes));
    return Unpacked(bytes, out);
  }

  Status Store(const Record& record, bool& added) {
    added = false;
    const std::string key = kind_.own_key(record);
    if (key.empty()) return store::Fail(store_code::kKeyNotFound);
    const std::string stored = kind_.pack(record);
    int32_t ref = 0;
    std::string bytes;
    const Status found = Find(key, ref, bytes);
    if (found.ok()) {
      const std::vector<std::string> keys = kind_.further_keys(record);
      std::vector<std::string> old_keys;
      STORE_RETURN_IF_ERROR(FurtherKeysOf(bytes, old_keys));
      Status s;
      for (size_t i = 0; s.ok() && i < keys.size(); ++i) {
        if (old_keys[i] == keys[i]) continue;
        const int index = static_cast<int>(i) + 2;
        s = DeleteKeyIfAny(index, old_keys[i], ref);
        if (s.ok()) s = AddKeyIfAny(index, keys[i], ref);
      }
      if (s.ok()) s = store_->PutVarRecord(fb_, ref, Bytes(stored));
      return Flushed(s);
    }
    if (!found.Is(store_code::kKeyNotFound)) return found;
    Status s = store_->AddVarRecord(fb_, Bytes(stored), ref);
    if (s.ok()) s = store_->AddKey(fb_, 1, key, ref);
    const std::vector<std::string> keys = kind_.further_keys(record);
    for (size_t i = 0; s.ok() && i < keys.size(); ++i) s = AddKeyIfAny(static_cast<int>(i) + 2, keys[i], ref);
    added = s.ok();
    return Flushed(s);
  }

  Status Delete(const std::string& key) {
    if (key.empty()) return store::Fail(store_code::kKeyNotFound);
    int32_t ref = 0;
    std::string bytes;
    STORE_RETURN_IF_ERROR(Find(key, ref, bytes));
    std::vector<std::string> old_keys;
    STORE_RETURN_IF_ERROR(FurtherKeysOf(bytes, old_keys));
    Status s = store_->DeleteKey(fb_, 1, key, ref);
    for (size_t i = 0; s.ok() && i < old_keys.size(); ++i)
      s = DeleteKeyIfAny(static_cast<int>(i) + 2, old_keys[i], ref);
    if (s.ok()) s = store_->DeleteVarRecord(fb_, ref);
    return Flushed(s);
  }

 private:
  // 10200 when the key is absent; any other failure means the file cannot be trusted here.
  Status Find(const std::string& key, int32_t& ref, std::string& bytes) const {
    if (!store_ || !fb_) return store::Fail(store_code::kInvalidFileBlock);
    STORE_RETURN_IF_ERROR(store_->FindKey(fb_, 1, key, ref));
    return ReadStoredRecord(*store_, fb_, ref, bytes);
  }

  // A record that is there but does not unpack is damaged, not an empty record.
  Status Unpacked(const std::string& bytes, Record& out) const {
    return kind_.unpack(bytes, out) ? Status::Ok() : store::Fail(store_code::kDamagedVarRecord);
  }

  // The stored record's keys of the further indexes; a file without further indexes never
  // needs to unpack the record it changes.
  Status FurtherKeysOf(const std::string& bytes, std::vector<std::string>& keys) const {
    keys = kind_.further_keys(Record{});
    if (keys.empty()) return Status::Ok();
    Record old;
    STORE_RETURN_IF_ERROR(Unpacked(bytes, old));
    keys = kind_.further_keys(old);
    return Status::Ok();
  }

  Status AddKeyIfAny(int index, const std::string& key, int32_t ref) {
    return key.empty() ? Status::Ok() : store_->AddKey(fb_, index, key, ref);
  }
  Status DeleteKeyIfAny(int index, const std::string& key, int32_t ref) {
    return key.empty() ? Status::Ok() : store_->DeleteKey(fb_, index, key, ref);
  }

  // Flushes after a change, also after a failed one; the change's own status wins.
  Status Flushed(Status change) {
    const Status flushed = store_->FlushFileBlock(fb_);
    return change.ok() ? flushed : change;
  }

  StoreSession* store_;
  FileBlock* fb_;
  const RecordKind<Record>& kind_;
};

bool Told(Status s, Status* status) {
  if (status) *status = s;
  return s.ok();
}

// The entries of a walk without their record numbers.
std::vector<PersonalEntry> EntriesOf(std::vector<StoredEntry<PersonalEntry>>&& walked) {
  std::vector<PersonalEntry> out;
  out.reserve(walked.size());
  for (StoredEntry<PersonalEntry>& e : walked) out.push_back(std::move(e.record));
  return out;
}

int32_t NextNumber(StoreSession* store, FileBlock* fb) {
  if (!store || !fb) return 1;
  int32_t ref = 0;
  std::string key;
  if (!store->ClearKey(fb, 1).ok() || !store->PrevKey(fb, 1, ref, key).ok()) return 1;
  return KeyInt32(key) + 1;
}

}  // namespace

const AlmanacFileLayout& EntryFileLayout() {
  static const AlmanacFileLayout s{"KW_PersD", "Tagebuch", 4, {{4, false}, {4, true}, {4, true}, {4, true}}, EntryKey};
  return s;
}

const AlmanacFileLayout& SelectionCodeFileLayout() {
  static const AlmanacFileLayout s{"KW_SelCd", "Auswahlcode", 1, {{3, false}}, SelectionCodeRecordKey};
  return s;
}

const AlmanacFileLayout& PrintPersonFileLayout() {
  static const AlmanacFileLayout s{"KW_Namen", "Namen", 2, {{4, false}, {25, true}}, PrintPersonKey};
  return s;
}

bool UserFiles::Open(StoreSession& store, const std::string& dir, RebuildObserver* observer) {
  Close();
  store_ = &store;
  // A writer that has them (another window) keeps them as long as it runs: waiting long
  // for them would only hold up the start.
  const int wait = store.LockWait();
  store.SetLockWait(std::min(wait, 1000));
  entries_ = OpenUserFile(store, dir, EntryFileLayout(), observer, openings_[0]);
  codes_ = OpenUserFile(store, dir, SelectionCodeFileLayout(), observer, openings_[1]);
  persons_ = OpenUserFile(store, dir, PrintPersonFileLayout(), observer, openings_[2]);
  store.SetLockWait(wait);
  return entries_ && codes_ && persons_;
}

void UserFiles::Close() {
  for (FileBlock** fb : {&entries_, &codes_, &persons_}) {
    // Every change was flushed already; a file that does not close is rebuilt at the next start.
    if (*fb && store_) (void)store_->CloseFileBlock(*fb);
    *fb = nullptr;
  }
  store_ = nullptr;
}

int32_t UserFiles::NextEntryNumber() const { return NextNumber(store_, entries_); }

bool UserFiles::ReadEntry(int32_t number, PersonalEntry& out, Status* status) const {
  int32_t ref = 0;
  return Told(RecordFile(store_, entries_, EntryKind()).Read(Int32Key(number), out, ref), status);
}

std::vector<PersonalEntry> UserFiles::EntriesOfDay(int month, int day, Status* status) const {
  // Index 2 orders by month, day and the year descending; this is its first key of the day.
  const std::string from = {static_cast<char>(month), static_cast<char>(day), '\0', '\0'};
  return EntriesOf(WalkIndex<PersonalEntry>(
      store_, entries_, 2, from, UnpackEntry, [](const std::string&) { return true; },
      [&](const PersonalEntry& e) { return e.Date.month == month && e.Date.day == day; }, status));
}

std::vector<PersonalEntry> UserFiles::EntriesBetween(const DateKey& from, const DateKey& to, Status* status) const {
  const std::string last = to.Bytes();
  return EntriesOf(WalkIndex<PersonalEntry>(
      store_, entries_, 4, from.Bytes(), UnpackEntry, [&](const std::string& key) { return key <= last; },
      [](const PersonalEntry&) { return true; }, status));
}

bool UserFiles::StoreEntry(const PersonalEntry& entry, bool& added, Status* status) {
  return Told(RecordFile(store_, entries_, EntryKind()).Store(entry, added), status);
}

bool UserFiles::DeleteEntry(int32_t number, Status* status) {
  return Told(RecordFile(store_, entries_, EntryKind()).Delete(Int32Key(number)), status);
}

bool UserFiles::ReadSelectionCode(const std::string& code, SelectionCodeRecord& out, Status* status) const {
  int32_t ref = 0;
  out = SelectionCodeRecord{};
  if (code.empty()) return Told(store::Fail(store_code::kKeyNotFound), status);
  return Told(RecordFile(store_, codes_, SelectionCodeKind()).Read(SelectionCodeKey(code), out, ref), status);
}

bool UserFiles::StoreSelectionCode(const SelectionCodeRecord& record, bool& added, Status* status) {
  return Told(RecordFile(store_, codes_, SelectionCodeKind()).Store(record, added), status);
}

bool UserFiles::DeleteSelectionCode(const std::string& code, Status* status) {
  return Told(RecordFile(store_, codes_, SelectionCodeKind()).Delete(SelectionCodeKey(code)), status);
}

int32_t UserFiles::NextPrintPersonNumber() const { return NextNumber(store_, persons_); }

bool UserFiles::ReadPrintPerson(int32_t number, PrintPerson& out, Status* status) const {
  int32_t ref = 0;
  return Told(RecordFile(store_, persons_, PrintPersonKind()).Read(Int32Key(number), out, ref), status);
}

bool UserFiles::StorePrintPerson(const PrintPerson& person, bool& added, Status* status) {
  return Told(RecordFile(store_, persons_, PrintPersonKind()).Store(person, added), status);
}

bool UserFiles::DeletePrintPerson(int32_t number, Status* status) {
  return Told(RecordFile(store_, persons_, PrintPersonKind()).Delete(Int32Key(number)), status);
}

}  // namespace kalvora
