// The user files as the entry dialogs, the command line and the stress program use them: each
// operation says whether it did what was asked and, when not, why (a store code that
// StoreFailureText turns into words for the user). All three go through this one road, so what
// the stress program proves of it holds for the dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "almanac/user_records.h"

namespace kalvora {

class UserFiles;

inline constexpr int32_t kHighestRecordNumber = 9999;  // four places in the field and the list key

struct RecordOutcome {
  bool ok = false;       // done; for a read or delete: the record was there
  bool added = false;    // a store added a new record (else it replaced one)
  bool missing = false;  // not ok because there is no such record (not a failure of the file)
  uint16_t code = 0;     // the store's code when the file failed
};

class UserRecordAccess {
 public:
  explicit UserRecordAccess(UserFiles* files) : files_(files) {}
  bool IsOpen() const;

  // Diary entries.
  // The list keys of all entries, walked in number order. An entry that cannot be read still
  // gets a line (without a date), so that nothing in the file is hidden from the user.
  RecordOutcome EntryKeys(std::vector<std::string>& keys) const;
  RecordOutcome AllEntries(std::vector<PersonalEntry>& out) const;  // number order
  RecordOutcome ReadEntry(int32_t number, PersonalEntry& out) const;
  // The number for "Neuer Satz": the highest plus one, or the lowest unused one when 9999 is
  // taken. Not ok when the index cannot be read, with code kEntryExists when 1 to 9999 are
  // all in use.
  RecordOutcome NextEntryNumber(int32_t& number) const;
  // A new record never replaces one: a number already taken is refused.
  RecordOutcome StoreEntry(const PersonalEntry& entry, bool mustBeNew);
  RecordOutcome DeleteEntry(int32_t number);

  // Selection codes (looked up folded).
  RecordOutcome AllCodes(std::vector<SelectionCodeRecord>& out) const;  // code order
  RecordOutcome ReadCode(const std::string& code, SelectionCodeRecord& out) const;
  bool CodeExists(const std::string& code) const;
  RecordOutcome StoreCode(const SelectionCodeRecord& record);
  RecordOutcome DeleteCode(const std::string& code);

  // Persons for the print-outs.
  RecordOutcome PersonKeys(std::vector<std::string>& keys) const;  // name order
  RecordOutcome AllPersons(std::vector<PrintPerson>& out) const;   // number order
  RecordOutcome ReadPerson(int32_t number, PrintPerson& out) const;
  RecordOutcome NextPersonNumber(int32_t& number) const;
  RecordOutcome StorePerson(const PrintPerson& person, bool mustBeNew);
  RecordOutcome DeletePerson(int32_t number);

 private:
  UserFiles* files_;
};

// The reason of a failure in German (Windows-1252), for the message to the user.
std::string StoreFailureText(uint16_t code);
// "Der Eintrag konnte nicht gespeichert werden: <reason> ...": what the dialogs say when a
// store or delete failed. `what` is the German noun phrase ("Der Eintrag").
std::string StoreFailureMessage(const std::string& what, bool deleting, const RecordOutcome& outcome);
// The sentence (UTF-8, without its colon) and the reason: what the lists say when a file
// cannot be read.
std::string ReadFailureMessage(const std::string& sentence, const RecordOutcome& outcome);
// Whether NextEntryNumber or NextPersonNumber failed because 1 to 9999 are all in use.
bool NoNumberLeft(const RecordOutcome& outcome);
// "Es ist keine Nummer mehr frei ..." for "Neuer Satz" when 1 to 9999 are all in use.
std::string NoFreeNumberMessage();

}  // namespace kalvora
