#include "almanac/user_files.h"

#include <filesystem>

#include "calendar/text_utils.h"
#include "store/rebuild.h"

namespace kalvora {
namespace {

constexpr int32_t kRecordLength = 32;

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

std::string Join(const std::string& dir, const char* name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

FileBlock* OpenUserFile(const std::string& dir, const AlmanacFileLayout& layout, RebuildObserver* observer) {
  const std::string name = Join(dir, layout.base_name);
  // Only a data file that is surely absent is created; one that cannot even be looked at may
  // still hold the user's records and is left to the open and the rebuild.
  std::error_code ec;
  if (std::filesystem::exists(name + ".DAT", ec) || ec) return OpenOrRebuild(dir, layout, observer);
  CreateFileBlock(name, kRecordLength, layout.index_count, layout.Descriptors());
  if (!StoreOk) return nullptr;
  FileBlock* fb = nullptr;
  OpenFileBlock(name, fb);
  return StoreOk ? fb : nullptr;
}

// What index 1 holds under a key. Only a key that is truly absent lets a store add a record: a
// record or index that cannot be read must not get a second record beside it, which would be
// left without its number key and come back as a duplicate in the next rebuild.
enum class Lookup { Found, Absent, Damaged };

Lookup Find(FileBlock* fb, const std::string& key, int32_t& ref, std::string& bytes) {
  if (!fb) return Lookup::Damaged;
  ref = FindKey(fb, 1, key);
  if (!StoreOk) return StoreError == store_code::kKeyNotFound ? Lookup::Absent : Lookup::Damaged;
  return ReadStoredRecord(fb, ref, bytes) ? Lookup::Found : Lookup::Damaged;
}

// A record that is there but does not unpack is damaged: the status says so too, so that a
// caller testing StoreOk does not take it for an empty record.
template <typename Record>
bool Unpacked(const std::string& bytes, Record& out, bool (*unpack)(std::string_view, Record&)) {
  return unpack(bytes, out) || store::Fail(store_code::kDamagedVarRecord);
}

int32_t NextNumber(FileBlock* fb) {
  if (!fb) return 1;
  int32_t ref = 0;
  std::string key;
  ClearKey(fb, 1);
  PrevKey(fb, 1, ref, key);
  return StoreOk ? KeyInt32(key) + 1 : 1;
}

// Flushes after a change; the change's own status wins.
bool Flushed(FileBlock* fb, bool ok) {
  bool saved_ok = StoreOk;
  uint16_t saved_error = StoreError;
  FlushFileBlock(fb);
  if (!saved_ok) {
    StoreOk = saved_ok;
    StoreError = saved_error;
  }
  return ok && StoreOk;
}

void AddKeyIfAny(FileBlock* fb, int index, const std::string& key, int32_t ref) {
  if (!key.empty() && StoreOk) AddKey(fb, index, key, ref);
}

void DeleteKeyIfAny(FileBlock* fb, int index, const std::string& key, int32_t ref) {
  if (!key.empty() && StoreOk) DeleteKey(fb, index, key, ref);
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

bool UserFiles::Open(const std::string& dir, RebuildObserver* observer) {
  Close();
  entries_ = OpenUserFile(dir, EntryFileLayout(), observer);
  codes_ = OpenUserFile(dir, SelectionCodeFileLayout(), observer);
  persons_ = OpenUserFile(dir, PrintPersonFileLayout(), observer);
  return entries_ && codes_ && persons_;
}

void UserFiles::Close() {
  for (FileBlock** fb : {&entries_, &codes_, &persons_}) {
    if (*fb) CloseFileBlock(*fb);
    *fb = nullptr;
  }
}

int32_t UserFiles::NextEntryNumber() const { return NextNumber(entries_); }

bool UserFiles::ReadEntry(int32_t number, PersonalEntry& out) const {
  int32_t ref = 0;
  std::string bytes;
  out = PersonalEntry{};
  return Find(entries_, Int32Key(number), ref, bytes) == Lookup::Found && Unpacked(bytes, out, UnpackEntry);
}

std::vector<PersonalEntry> UserFiles::EntriesOfDay(int month, int day) const {
  std::vector<PersonalEntry> out;
  if (!entries_) return out;
  // Index 2 orders by month, day and the year descending; this is its first key of the day.
  const std::string from = {static_cast<char>(month), static_cast<char>(day), '\0', '\0'};
  int32_t ref = 0;
  std::string key, bytes;
  SeekKey(entries_, 2, from, ref, key);
  while (StoreOk) {
    PersonalEntry entry;
    if (!ReadStoredRecord(entries_, ref, bytes) || !UnpackEntry(bytes, entry)) break;
    if (entry.Date.month != month || entry.Date.day != day) break;
    out.push_back(std::move(entry));
    NextKey(entries_, 2, ref, key);
  }
  return out;
}

bool UserFiles::StoreEntry(const PersonalEntry& entry, bool& added) {
  added = false;
  if (!entries_) return false;
  const std::string stored = PackEntry(entry);
  int32_t ref = 0;
  std::string bytes;
  PersonalEntry old;
  const Lookup found = Find(entries_, Int32Key(entry.Number), ref, bytes);
  if (found == Lookup::Damaged) return false;
  if (found == Lookup::Found) {
    if (!Unpacked(bytes, old, UnpackEntry)) return false;
    if (old.Date.Bytes() != entry.Date.Bytes()) {
      for (int i = 2; i <= 4; ++i) {
        DeleteKeyIfAny(entries_, i, EntryDateKey(old.Date, i), ref);
        AddKeyIfAny(entries_, i, EntryDateKey(entry.Date, i), ref);
      }
    }
    if (StoreOk) PutVarRecord(entries_, ref, Bytes(stored));
    return Flushed(entries_, StoreOk);
  }
  ref = AddVarRecord(entries_, Bytes(stored));
  AddKeyIfAny(entries_, 1, Int32Key(entry.Number), ref);
  for (int i = 2; i <= 4; ++i) AddKeyIfAny(entries_, i, EntryDateKey(entry.Date, i), ref);
  added = StoreOk;
  return Flushed(entries_, StoreOk);
}

bool UserFiles::DeleteEntry(int32_t number) {
  int32_t ref = 0;
  std::string bytes;
  PersonalEntry old;
  if (Find(entries_, Int32Key(number), ref, bytes) != Lookup::Found || !Unpacked(bytes, old, UnpackEntry)) return false;
  DeleteKey(entries_, 1, Int32Key(number), ref);
  for (int i = 2; i <= 4; ++i) DeleteKeyIfAny(entries_, i, EntryDateKey(old.Date, i), ref);
  if (StoreOk) DeleteVarRecord(entries_, ref);
  return Flushed(entries_, StoreOk);
}

bool UserFiles::ReadSelectionCode(const std::string& code, SelectionCodeRecord& out) const {
  int32_t ref = 0;
  std::string bytes;
  out = SelectionCodeRecord{};
  return !code.empty() && Find(codes_, SelectionCodeKey(code), ref, bytes) == Lookup::Found &&
         Unpacked(bytes, out, UnpackSelectionCode);
}

bool UserFiles::StoreSelectionCode(const SelectionCodeRecord& record, bool& added) {
  added = false;
  const std::string key = SelectionCodeKey(record.Code);
  if (!codes_ || key.empty()) return false;
  const std::string stored = PackSelectionCode(record);
  int32_t ref = FindKey(codes_, 1, key);
  if (StoreOk) {
    PutVarRecord(codes_, ref, Bytes(stored));
    return Flushed(codes_, StoreOk);
  }
  if (StoreError != store_code::kKeyNotFound) return false;
  ref = AddVarRecord(codes_, Bytes(stored));
  AddKeyIfAny(codes_, 1, key, ref);
  added = StoreOk;
  return Flushed(codes_, StoreOk);
}

bool UserFiles::DeleteSelectionCode(const std::string& code) {
  const std::string key = SelectionCodeKey(code);
  if (!codes_ || key.empty()) return false;
  int32_t ref = FindKey(codes_, 1, key);
  if (!StoreOk) return false;
  DeleteKey(codes_, 1, key, ref);
  if (StoreOk) DeleteVarRecord(codes_, ref);
  return Flushed(codes_, StoreOk);
}

int32_t UserFiles::NextPrintPersonNumber() const { return NextNumber(persons_); }

bool UserFiles::ReadPrintPerson(int32_t number, PrintPerson& out) const {
  int32_t ref = 0;
  std::string bytes;
  out = PrintPerson{};
  return Find(persons_, Int32Key(number), ref, bytes) == Lookup::Found && Unpacked(bytes, out, UnpackPrintPerson);
}

bool UserFiles::StorePrintPerson(const PrintPerson& person, bool& added) {
  added = false;
  if (!persons_) return false;
  const std::string stored = PackPrintPerson(person);
  const std::string name_key = PrintPersonNameKey(person);
  int32_t ref = 0;
  std::string bytes;
  PrintPerson old;
  const Lookup found = Find(persons_, Int32Key(person.Number), ref, bytes);
  if (found == Lookup::Damaged) return false;
  if (found == Lookup::Found) {
    if (!Unpacked(bytes, old, UnpackPrintPerson)) return false;
    std::string old_key = PrintPersonNameKey(old);
    if (old_key != name_key) {
      DeleteKeyIfAny(persons_, 2, old_key, ref);
      AddKeyIfAny(persons_, 2, name_key, ref);
    }
    if (StoreOk) PutVarRecord(persons_, ref, Bytes(stored));
    return Flushed(persons_, StoreOk);
  }
  ref = AddVarRecord(persons_, Bytes(stored));
  AddKeyIfAny(persons_, 1, Int32Key(person.Number), ref);
  AddKeyIfAny(persons_, 2, name_key, ref);
  added = StoreOk;
  return Flushed(persons_, StoreOk);
}

bool UserFiles::DeletePrintPerson(int32_t number) {
  int32_t ref = 0;
  std::string bytes;
  PrintPerson old;
  if (Find(persons_, Int32Key(number), ref, bytes) != Lookup::Found || !Unpacked(bytes, old, UnpackPrintPerson))
    return false;
  DeleteKey(persons_, 1, Int32Key(number), ref);
  DeleteKeyIfAny(persons_, 2, PrintPersonNameKey(old), ref);
  if (StoreOk) DeleteVarRecord(persons_, ref);
  return Flushed(persons_, StoreOk);
}

}  // namespace kalvora
