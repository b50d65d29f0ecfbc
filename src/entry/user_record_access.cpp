#include "entry/user_record_access.h"

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "entry/list_keys.h"
#include "store/store.h"

namespace kalvora {
namespace {

RecordOutcome Done(bool added = false) { return {true, added, false, 0}; }
RecordOutcome Failed(uint16_t code) {
  return {false, false, code == store_code::kKeyNotFound, code == 0 ? store_code::kOtherOsError : code};
}
RecordOutcome Missing() { return {false, false, true, store_code::kKeyNotFound}; }

// The status of the store call that just returned.
RecordOutcome Outcome(bool ok, bool added = false) { return ok ? Done(added) : Failed(StoreError); }

bool AtEnd();
RecordOutcome Walked(bool walked) { return walked ? Done() : Failed(StoreError); }

bool AtEnd() { return StoreError == store_code::kEndOfIndex || StoreError == store_code::kStartOfIndex; }

// Visits every entry of one index in key order; false when the walk broke off on a failure.
template <typename Visit>
bool WalkIndex(FileBlock* fb, int index, Visit visit) {
  if (!fb) return false;
  int32_t ref = 0;
  std::string key;
  ClearKey(fb, index);
  if (!StoreOk) return false;
  NextKey(fb, index, ref, key);
  while (StoreOk) {
    visit(ref, key);
    NextKey(fb, index, ref, key);
  }
  return AtEnd();
}

// The number for a new record of a file keyed by number in index 1.
RecordOutcome NextNumber(FileBlock* fb, int32_t& number) {
  number = 0;
  if (!fb) return Failed(store_code::kNotOpen);
  int32_t ref = 0;
  std::string key;
  ClearKey(fb, 1);
  PrevKey(fb, 1, ref, key);
  if (!StoreOk) {
    // An index that cannot be read must not hand out 1: that number may well be taken.
    if (!AtEnd()) return Failed(StoreError);
    number = 1;
    return Done();
  }
  const int32_t highest = KeyInt32(key);
  if (highest >= 0 && highest < kHighestRecordNumber) {
    number = highest + 1;
    return Done();
  }
  // The highest number is taken: the lowest one left free by a delete will do.
  int32_t expected = 1;
  bool found = false;
  const bool walked = WalkIndex(fb, 1, [&](int32_t, const std::string& k) {
    if (found) return;
    const int32_t n = KeyInt32(k);
    if (n < expected) return;
    if (n > expected) {
      found = true;
      return;
    }
    ++expected;
  });
  if (!walked) return Failed(StoreError);
  if (!found && expected > kHighestRecordNumber) return Failed(store_code::kEntryExists);
  number = expected;
  return Done();
}

}  // namespace

bool UserRecordAccess::IsOpen() const {
  return files_ && files_->entries() && files_->codes() && files_->print_persons();
}

RecordOutcome UserRecordAccess::EntryKeys(std::vector<std::string>& keys) const {
  keys.clear();
  if (!files_ || !files_->entries()) return Failed(store_code::kNotOpen);
  FileBlock* fb = files_->entries();
  std::string bytes;
  return Walked(WalkIndex(fb, 1, [&](int32_t ref, const std::string& key) {
    PersonalEntry e;
    const bool read = ReadStoredRecord(fb, ref, bytes) && UnpackEntry(bytes, e);
    keys.push_back(EntryListKey(read ? e.Date : DateKey{}, KeyInt32(key)));
  }));
}

bool UserRecordAccess::AllEntries(std::vector<PersonalEntry>& out) const {
  out.clear();
  if (!files_) return false;
  FileBlock* fb = files_->entries();
  std::string bytes;
  bool all = true;
  const bool walked = WalkIndex(fb, 1, [&](int32_t ref, const std::string&) {
    PersonalEntry e;
    if (ReadStoredRecord(fb, ref, bytes) && UnpackEntry(bytes, e)) {
      out.push_back(std::move(e));
    } else {
      all = false;
    }
  });
  return walked && all;
}

RecordOutcome UserRecordAccess::ReadEntry(int32_t number, PersonalEntry& out) const {
  if (!files_) return Failed(store_code::kNotOpen);
  return Outcome(files_->ReadEntry(number, out));
}

RecordOutcome UserRecordAccess::NextEntryNumber(int32_t& number) const {
  return NextNumber(files_ ? files_->entries() : nullptr, number);
}

RecordOutcome UserRecordAccess::StoreEntry(const PersonalEntry& entry, bool mustBeNew) {
  if (!files_ || !files_->entries()) return Failed(store_code::kNotOpen);
  if (entry.Number < 1 || entry.Number > kHighestRecordNumber) return Failed(store_code::kRecordOutOfRange);
  if (mustBeNew) {
    PersonalEntry existing;
    const RecordOutcome read = ReadEntry(entry.Number, existing);
    if (read.ok) return Failed(store_code::kEntryExists);
    if (!read.missing) return read;
  }
  bool added = false;
  const bool ok = files_->StoreEntry(entry, added);
  return Outcome(ok, added);
}

RecordOutcome UserRecordAccess::DeleteEntry(int32_t number) {
  if (!files_ || !files_->entries()) return Failed(store_code::kNotOpen);
  return Outcome(files_->DeleteEntry(number));
}

RecordOutcome UserRecordAccess::AllCodes(std::vector<SelectionCodeRecord>& out) const {
  out.clear();
  if (!files_ || !files_->codes()) return Failed(store_code::kNotOpen);
  FileBlock* fb = files_->codes();
  std::string bytes;
  bool all = true;
  const bool walked = WalkIndex(fb, 1, [&](int32_t ref, const std::string&) {
    SelectionCodeRecord r;
    if (ReadStoredRecord(fb, ref, bytes) && UnpackSelectionCode(bytes, r)) {
      out.push_back(std::move(r));
    } else {
      all = false;
    }
  });
  if (!walked) return Failed(StoreError);
  return all ? Done() : Failed(store_code::kDamagedVarRecord);
}

RecordOutcome UserRecordAccess::ReadCode(const std::string& code, SelectionCodeRecord& out) const {
  if (!files_) return Failed(store_code::kNotOpen);
  if (code.empty()) return Missing();
  return Outcome(files_->ReadSelectionCode(code, out));
}

bool UserRecordAccess::CodeExists(const std::string& code) const {
  SelectionCodeRecord r;
  return ReadCode(code, r).ok;
}

RecordOutcome UserRecordAccess::StoreCode(const SelectionCodeRecord& record) {
  if (!files_ || !files_->codes()) return Failed(store_code::kNotOpen);
  bool added = false;
  const bool ok = files_->StoreSelectionCode(record, added);
  return Outcome(ok, added);
}

RecordOutcome UserRecordAccess::DeleteCode(const std::string& code) {
  if (!files_ || !files_->codes()) return Failed(store_code::kNotOpen);
  return Outcome(files_->DeleteSelectionCode(code));
}

RecordOutcome UserRecordAccess::PersonKeys(std::vector<std::string>& keys) const {
  keys.clear();
  if (!files_ || !files_->print_persons()) return Failed(store_code::kNotOpen);
  FileBlock* fb = files_->print_persons();
  std::string bytes;
  bool all = true;
  const bool walked = WalkIndex(fb, 2, [&](int32_t ref, const std::string&) {
    PrintPerson p;
    if (ReadStoredRecord(fb, ref, bytes) && UnpackPrintPerson(bytes, p)) {
      keys.push_back(PersonListKey(p));
    } else {
      all = false;
    }
  });
  if (!walked) return Failed(StoreError);
  return all ? Done() : Failed(store_code::kDamagedVarRecord);
}

bool UserRecordAccess::AllPersons(std::vector<PrintPerson>& out) const {
  out.clear();
  if (!files_) return false;
  FileBlock* fb = files_->print_persons();
  std::string bytes;
  bool all = true;
  const bool walked = WalkIndex(fb, 1, [&](int32_t ref, const std::string&) {
    PrintPerson p;
    if (ReadStoredRecord(fb, ref, bytes) && UnpackPrintPerson(bytes, p)) {
      out.push_back(std::move(p));
    } else {
      all = false;
    }
  });
  return walked && all;
}

RecordOutcome UserRecordAccess::ReadPerson(int32_t number, PrintPerson& out) const {
  if (!files_) return Failed(store_code::kNotOpen);
  return Outcome(files_->ReadPrintPerson(number, out));
}

RecordOutcome UserRecordAccess::NextPersonNumber(int32_t& number) const {
  return NextNumber(files_ ? files_->print_persons() : nullptr, number);
}

RecordOutcome UserRecordAccess::StorePerson(const PrintPerson& person, bool mustBeNew) {
  if (!files_ || !files_->print_persons()) return Failed(store_code::kNotOpen);
  if (person.Number < 1 || person.Number > kHighestRecordNumber) return Failed(store_code::kRecordOutOfRange);
  if (mustBeNew) {
    PrintPerson existing;
    const RecordOutcome read = ReadPerson(person.Number, existing);
    if (read.ok) return Failed(store_code::kEntryExists);
    if (!read.missing) return read;
  }
  bool added = false;
  const bool ok = files_->StorePrintPerson(person, added);
  return Outcome(ok, added);
}

RecordOutcome UserRecordAccess::DeletePerson(int32_t number) {
  if (!files_ || !files_->print_persons()) return Failed(store_code::kNotOpen);
  return Outcome(files_->DeletePrintPerson(number));
}

std::string StoreFailureText(uint16_t code) {
  using namespace store_code;
  const char* text = nullptr;
  switch (code) {
    case kShortWrite:
      text = "Auf dem Datenträger ist nicht genug Platz frei.";
      break;
    case kAccessDenied:
      text = "Die Datei darf nicht geändert werden (schreibgeschützt oder keine Berechtigung).";
      break;
    case kPathNotFound:
    case kFileNotFound:
    case kNotOpen:
    case kInvalidFileBlock:
    case kNotInitialised:
      text = "Die Datei ist nicht geöffnet.";
      break;
    case kMustRebuild:
    case kDamagedChain:
    case kDamagedVarRecord:
    case kShortRead:
    case kBadPageSize:
    case kBadHeaderKeyLength:
      text = "Die Datei ist beschädigt.";
      break;
    case kDeviceNotReady:
      text = "Der Datenträger meldet einen Ein-/Ausgabefehler.";
      break;
    case kEntryExists:
      text = "Die Nummer ist bereits vergeben.";
      break;
    case kRecordOutOfRange:
      text = "Die Nummer liegt nicht zwischen 1 und 9999.";
      break;
    case kKeyNotFound:
      text = "Der Datensatz ist nicht (mehr) vorhanden.";
      break;
    default:
      break;
  }
  if (text) return Utf8ToAnsi(text);
  return Utf8ToAnsi("Fehler " + std::to_string(code) + " der Datenverwaltung.");
}

std::string StoreFailureMessage(const std::string& what, bool deleting, const RecordOutcome& outcome) {
  const std::string verb = deleting ? "gelöscht" : "gespeichert";
  return Utf8ToAnsi(what + " konnte nicht " + verb + " werden:\n") + StoreFailureText(outcome.code) +
         Utf8ToAnsi("\n\nIhre Eingabe bleibt erhalten; Sie können es erneut versuchen.");
}

std::string ReadFailureMessage(const std::string& sentence, const RecordOutcome& outcome) {
  return Utf8ToAnsi(sentence + ":\n") + StoreFailureText(outcome.code);
}

bool NoNumberLeft(const RecordOutcome& outcome) { return !outcome.ok && outcome.code == store_code::kEntryExists; }

std::string NoFreeNumberMessage() {
  return Utf8ToAnsi("Es ist keine Nummer mehr frei: alle Nummern von 1 bis 9999 sind vergeben.");
}

}  // namespace kalvora
