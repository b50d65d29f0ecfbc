/*
 * Reads, numbers, stores and deletes the user's diary entries, selection codes and print persons,
 * and turns each result into a RecordOutcome. Lists come from WalkIndex, which visits an index in
 * key order while a callback reads and unpacks the record behind each key. Single records go
 * through the UserFiles methods, whose Status becomes the outcome. A new record needs two steps:
 * ask for the next number, then store with mustBeNew, which checks that number again. The
 * functions at the end turn an outcome's code into German text in the ANSI code page.
 */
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
// A failure never carries code 0, which would look like success; it becomes kOtherOsError.
// kKeyNotFound also sets missing, so callers can tell an absent record from a file error.
RecordOutcome Failed(uint16_t code) {
  return {false, false, code == store_code::kKeyNotFound, code == 0 ? store_code::kOtherOsError : code};
}
RecordOutcome Failed(Status s) { return Failed(s.code()); }
RecordOutcome Missing() { return {false, false, true, store_code::kKeyNotFound}; }
RecordOutcome Outcome(bool ok, Status s, bool added = false) { return ok ? Done(added) : Failed(s); }

// Running off either end of an index is the normal finish of a walk, forwards or backwards, and no
// failure.
bool AtEnd(Status s) { return s.Is(store_code::kEndOfIndex) || s.Is(store_code::kStartOfIndex); }

// Visits every entry of one index in key order; the status of the walk: ok when it reached the
// end, the failure when it broke off.
template <typename Visit>
Status WalkIndex(StoreSession* store, FileBlock* fb, int index, Visit visit) {
  if (!store || !fb) return store::Fail(store_code::kNotOpen);
  int32_t ref = 0;
  std::string key;
  // Drops the index position, so the first NextKey delivers the first key wherever an earlier
  // search had stopped.
  STORE_RETURN_IF_ERROR(store->ClearKey(fb, index));
  Status s = store->NextKey(fb, index, ref, key);
  // The callback cannot stop the walk; one that has its answer must ignore the remaining keys
  // itself.
  for (; s.ok(); s = store->NextKey(fb, index, ref, key)) visit(ref, key);
  return AtEnd(s) ? Status::Ok() : s;
}

bool ReadRecord(StoreSession* store, FileBlock* fb, int32_t ref, std::string& bytes) {
  return ReadStoredRecord(*store, fb, ref, bytes).ok();
}

// The number for a new record of a file keyed by number in index 1.
RecordOutcome NextNumber(StoreSession* store, FileBlock* fb, int32_t& number) {
  number = 0;
  if (!store || !fb) return Failed(store_code::kNotOpen);
  int32_t ref = 0;
  std::string key;
  Status s = store->ClearKey(fb, 1);
  // After ClearKey, a step backwards lands on the last key, the highest number, without walking
  // the whole index.
  if (s.ok()) s = store->PrevKey(fb, 1, ref, key);
  if (!s.ok()) {
    // An index that cannot be read must not hand out 1: that number may well be taken.
    if (!AtEnd(s)) return Failed(s);
    // The index has no keys, so numbering starts at 1.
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
  const Status walked = WalkIndex(store, fb, 1, [&](int32_t, const std::string& k) {
    // A gap is known already; going on would move expected past it.
    if (found) return;
    const int32_t n = KeyInt32(k);
    // Keys below the counter, such as numbers under 1, do not take part in the count.
    if (n < expected) return;
    if (n > expected) {
      found = true;
      return;
    }
    ++expected;
  });
  if (!walked.ok()) return Failed(walked);
  // No gap and the counter past the limit means that the range is full. NoNumberLeft recognises
  // this code.
  if (!found && expected > kHighestRecordNumber) return Failed(store_code::kEntryExists);
  number = expected;
  return Done();
}

}  // namespace

// Asks for the three files together; the methods below test just the one they use, so one can work
// while another is closed.
bool UserRecordAccess::IsOpen() const {
  return files_ && files_->entries() && files_->codes() && files_->print_persons();
}

// An entry that cannot be read still gets a line, with an empty date and the number taken from the
// index key. The outcome therefore reports only a walk that broke off, unlike AllEntries, which
// leaves such records out and reports damage.
RecordOutcome UserRecordAccess::EntryKeys(std::vector<std::string>& keys) const {
  keys.clear();
  if (!files_ || !files_->entries()) return Failed(store_code::kNotOpen);
  FileBlock* fb = files_->entries();
  StoreSession* store = files_->store();
  std::string bytes;
  const Status walked = WalkIndex(store, fb, 1, [&](int32_t ref, const std::string& key) {
    PersonalEntry e;
    const bool read = ReadRecord(store, fb, ref, bytes) && UnpackEntry(bytes, e);
    keys.push_back(EntryListKey(read ? e.Date : DateKey{}, KeyInt32(key)));
  });
  return walked.ok() ? Done() : Failed(walked);
}

// Damaged records are skipped and the walk goes on. On kDamagedVarRecord, out still holds the
// readable entries, so a failed outcome does not mean an empty list.
RecordOutcome UserRecordAccess::AllEntries(std::vector<PersonalEntry>& out) const {
  out.clear();
  if (!files_ || !files_->entries()) return Failed(store_code::kNotOpen);
  FileBlock* fb = files_->entries();
  StoreSession* store = files_->store();
  std::string bytes;
  bool all = true;
  const Status walked = WalkIndex(store, fb, 1, [&](int32_t ref, const std::string&) {
    PersonalEntry e;
    if (ReadRecord(store, fb, ref, bytes) && UnpackEntry(bytes, e)) {
      out.push_back(std::move(e));
    } else {
      all = false;
    }
  });
  // A broken walk takes precedence over damaged records, since its code says why the rest is
  // absent.
  if (!walked.ok()) return Failed(walked);
  return all ? Done() : Failed(store_code::kDamagedVarRecord);
}

RecordOutcome UserRecordAccess::ReadEntry(int32_t number, PersonalEntry& out) const {
  if (!files_) return Failed(store_code::kNotOpen);
  Status s;
  const bool ok = files_->ReadEntry(number, out, &s);
  return Outcome(ok, s);
}

RecordOutcome UserRecordAccess::NextEntryNumber(int32_t& number) const {
  // Null pointers may be passed on here, because NextNumber answers them with kNotOpen.
  return NextNumber(files_ ? files_->store() : nullptr, files_ ? files_->entries() : nullptr, number);
}

// Numbers outside 1 to kHighestRecordNumber are refused before the file is touched. With mustBeNew
// an existing record is never replaced; without it, the entry is stored under its number with no
// such check.
RecordOutcome UserRecordAccess::StoreEntry(const PersonalEntry& entry, bool mustBeNew) {
  if (!files_ || !files_->entries()) return Failed(store_code::kNotOpen);
  if (entry.Number < 1 || entry.Number > kHighestRecordNumber) return Failed(store_code::kRecordOutOfRange);
  if (mustBeNew) {
    PersonalEntry existing;
    const RecordOutcome read = ReadEntry(entry.Number, existing);
    if (read.ok) return Failed(store_code::kEntryExists);
    // Only a definite "not there" lets the store go on. After another read failure it is unknown
    // whether the number is taken, so that failure is returned.
    if (!read.missing) return read;
  }
  bool added = false;
  Status s;
  const bool ok = files_->StoreEntry(entry, added, &s);
  return Outcome(ok, s, added);
}

// A delete that ends in kKeyNotFound comes back as a failure with missing set; the caller decides
// whether that counts as done.
RecordOutcome UserRecordAccess::DeleteEntry(int32_t number) {
  if (!files_ || !files_->entries()) return Failed(store_code::kNotOpen);
  Status s;
  const bool ok = files_->DeleteEntry(number, &s);
  return Outcome(ok, s);
}

// Works like AllEntries: the readable codes are delivered even when the outcome reports damage.
RecordOutcome UserRecordAccess::AllCodes(std::vector<SelectionCodeRecord>& out) const {
  out.clear();
  if (!files_ || !files_->codes()) return Failed(store_code::kNotOpen);
  FileBlock* fb = files_->codes();
  StoreSession* store = files_->store();
  std::string bytes;
  bool all = true;
  const Status walked = WalkIndex(store, fb, 1, [&](int32_t ref, const std::string&) {
    SelectionCodeRecord r;
    if (ReadRecord(store, fb, ref, bytes) && UnpackSelectionCode(bytes, r)) {
      out.push_back(std::move(r));
    } else {
      all = false;
    }
  });
  if (!walked.ok()) return Failed(walked);
  return all ? Done() : Failed(store_code::kDamagedVarRecord);
}

RecordOutcome UserRecordAccess::ReadCode(const std::string& code, SelectionCodeRecord& out) const {
  if (!files_) return Failed(store_code::kNotOpen);
  // An empty code counts as missing without a search in the file.
  if (code.empty()) return Missing();
  Status s;
  const bool ok = files_->ReadSelectionCode(code, out, &s);
  return Outcome(ok, s);
}

// False also covers a closed file or a failed read. Where the difference matters, call ReadCode
// and look at missing.
bool UserRecordAccess::CodeExists(const std::string& code) const {
  SelectionCodeRecord r;
  return ReadCode(code, r).ok;
}

// Has no mustBeNew: a caller that must not replace an existing code has to ask first.
RecordOutcome UserRecordAccess::StoreCode(const SelectionCodeRecord& record) {
  if (!files_ || !files_->codes()) return Failed(store_code::kNotOpen);
  bool added = false;
  Status s;
  const bool ok = files_->StoreSelectionCode(record, added, &s);
  return Outcome(ok, s, added);
}

RecordOutcome UserRecordAccess::DeleteCode(const std::string& code) {
  if (!files_ || !files_->codes()) return Failed(store_code::kNotOpen);
  Status s;
  const bool ok = files_->DeleteSelectionCode(code, &s);
  return Outcome(ok, s);
}

// Walks index 2 but builds the list keys from the records themselves, because they need the names.
// A record that cannot be unpacked therefore gets no line and is reported as damage after the
// walk.
RecordOutcome UserRecordAccess::PersonKeys(std::vector<std::string>& keys) const {
  keys.clear();
  if (!files_ || !files_->print_persons()) return Failed(store_code::kNotOpen);
  FileBlock* fb = files_->print_persons();
  StoreSession* store = files_->store();
  std::string bytes;
  bool all = true;
  const Status walked = WalkIndex(store, fb, 2, [&](int32_t ref, const std::string&) {
    PrintPerson p;
    if (ReadRecord(store, fb, ref, bytes) && UnpackPrintPerson(bytes, p)) {
      keys.push_back(PersonListKey(p));
    } else {
      all = false;
    }
  });
  if (!walked.ok()) return Failed(walked);
  return all ? Done() : Failed(store_code::kDamagedVarRecord);
}

RecordOutcome UserRecordAccess::AllPersons(std::vector<PrintPerson>& out) const {
  out.clear();
  if (!files_ || !files_->print_persons()) return Failed(store_code::kNotOpen);
  FileBlock* fb = files_->print_persons();
  StoreSession* store = files_->store();
  std::string bytes;
  bool all = true;
  // Index 1 is the one keyed by number, which NextNumber uses too, so the persons come in number
  // order and not in that of PersonKeys.
  const Status walked = WalkIndex(store, fb, 1, [&](int32_t ref, const std::string&) {
    PrintPerson p;
    if (ReadRecord(store, fb, ref, bytes) && UnpackPrintPerson(bytes, p)) {
      out.push_back(std::move(p));
    } else {
      all = false;
    }
  });
  if (!walked.ok()) return Failed(walked);
  return all ? Done() : Failed(store_code::kDamagedVarRecord);
}

RecordOutcome UserRecordAccess::ReadPerson(int32_t number, PrintPerson& out) const {
  if (!files_) return Failed(store_code::kNotOpen);
  Status s;
  const bool ok = files_->ReadPrintPerson(number, out, &s);
  return Outcome(ok, s);
}

RecordOutcome UserRecordAccess::NextPersonNumber(int32_t& number) const {
  return NextNumber(files_ ? files_->store() : nullptr, files_ ? files_->print_persons() : nullptr, number);
}

// Keeps the same rules as StoreEntry: range first, then for a new person proof that the number is
// free, and only then the write.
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
  Status s;
  const bool ok = files_->StorePrintPerson(person, added, &s);
  return Outcome(ok, s, added);
}

RecordOutcome UserRecordAccess::DeletePerson(int32_t number) {
  if (!files_ || !files_->print_persons()) return Failed(store_code::kNotOpen);
  Status s;
  const bool ok = files_->DeletePrintPerson(number, &s);
  return Outcome(ok, s);
}

// Several codes share one sentence where the user can do nothing different about them. A code
// without a sentence is shown by its number, so it can still be told apart.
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
  // StoreFailureText is already converted, so it is joined outside Utf8ToAnsi; converting it twice
  // would garble the umlauts. what must come in as UTF-8.
  return Utf8ToAnsi(what + " konnte nicht " + verb + " werden:\n") + StoreFailureText(outcome.code) +
         Utf8ToAnsi("\n\nIhre Eingabe bleibt erhalten; Sie können es erneut versuchen.");
}

std::string ReadFailureMessage(const std::string& sentence, const RecordOutcome& outcome) {
  return Utf8ToAnsi(sentence + ":\n") + StoreFailureText(outcome.code);
}

// Meaningful only for an outcome of NextEntryNumber or NextPersonNumber. From a store with
// mustBeNew the same code means that this one number is taken.
bool NoNumberLeft(const RecordOutcome& outcome) { return !outcome.ok && outcome.code == store_code::kEntryExists; }

std::string NoFreeNumberMessage() {
  return Utf8ToAnsi("Es ist keine Nummer mehr frei: alle Nummern von 1 bis 9999 sind vergeben.");
}

}  // namespace kalvora
