// The user's own files as text that can leave the program and come back: one line per record,
// UTF-8, either fields separated by tabs (line breaks and tabs inside a text written as \n and
// \t, a backslash as \\) or one JSON object per line with the fields under their names. Dates
// are YYYY-MM-DD. An import is read and checked as a whole before anything is stored, so a
// file with one bad line changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/user_records.h"
#include "entry/user_record_access.h"

namespace kalvora {

enum class RecordFile { Diary, Codes, Persons };

// "tagebuch", "codes", "personen".
std::optional<RecordFile> RecordFileByName(std::string_view name);

// The names of the fields in line order (JSON member names; the tab form has the same order,
// with the eight codes of a diary entry as eight fields).
//   Diary:   Number Date Name Text Codes
//   Codes:   Code Text
//   Persons: Number FirstNames Surname Male BirthDate BirthPlace
// "YYYY-MM-DD"; empty for the empty key.
std::string IsoDate(const DateKey& date);

// The tab form of one record (UTF-8, without the line end).
std::string DiaryLine(const PersonalEntry& entry);
std::string CodeLine(const SelectionCodeRecord& record);
std::string PersonLine(const PrintPerson& person);

// What an import holds, in file order.
struct ImportSet {
  std::vector<PersonalEntry> entries;
  std::vector<SelectionCodeRecord> codes;
  std::vector<PrintPerson> persons;
  size_t size() const { return entries.size() + codes.size() + persons.size(); }
};

struct ImportFault {
  int line = 0;        // 1-based
  std::string field;   // the field's name as in the list above; empty for the whole line
  std::string reason;  // UTF-8
};

// Reads and checks a whole file; false at the first bad line. Empty lines are skipped; every
// other line is read as JSON when it begins with "{", else as the tab form.
bool ParseImport(RecordFile kind, std::string_view content, ImportSet& out, ImportFault& fault);
// "Zeile 3, Feld „Date“: ..." and that nothing was stored (UTF-8).
std::string ImportFaultMessage(const ImportFault& fault);

// Stores every record of the set (a record replaces the one with its number or code). Stops at
// the first failure: `stored` records were stored before it.
struct ImportResult {
  RecordOutcome outcome;
  size_t stored = 0;
};
ImportResult StoreImport(UserRecordAccess& records, const ImportSet& set);

}  // namespace kalvora
