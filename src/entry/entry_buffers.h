// What the three entry dialogs show and hand back, and how a buffer becomes a record of the
// user files and back. The dialogs exchange dates as FieldDayNumber, the files keep DateKey.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "almanac/user_records.h"
#include "calendar/day_numbers.h"

namespace kalvora {

// The entry dialogs open either for a new record or for one that exists.
enum class EntryMode { New = 0, Change = 1 };

// Results of the entry dialogs: saved, delete requested, cancelled.
inline constexpr int kResultSaved = 554;
inline constexpr int kResultDelete = 556;

struct EntryBuffer {
  int32_t Number = 0;
  FieldDayNumber Date = EmptyFieldDay;
  std::string Name;
  std::string Text;  // line breaks as CR LF, as they are stored
  std::array<std::string, 8> Codes;
};

struct CodeBuffer {
  std::string Code;
  std::string Text;
};

struct PersonBuffer {
  int32_t Number = 0;
  std::string FirstNames;
  std::string Surname;
  bool Male = false;  // "Weiblich" is chosen when this is false
  FieldDayNumber BirthDate = EmptyFieldDay;
  std::string BirthPlace;
};

// Texts are cut to their fields on the way into a record.
PersonalEntry EntryFromBuffer(const EntryBuffer& buffer);
EntryBuffer BufferFromEntry(const PersonalEntry& entry);
SelectionCodeRecord CodeFromBuffer(const CodeBuffer& buffer);
CodeBuffer BufferFromCode(const SelectionCodeRecord& record);
PrintPerson PersonFromBuffer(const PersonBuffer& buffer);
PersonBuffer BufferFromPerson(const PrintPerson& person);

// A buffer for "Neuer Satz": everything empty, the number given ("Weiblich" chosen).
EntryBuffer NewEntryBuffer(int32_t number);
PersonBuffer NewPersonBuffer(int32_t number);

// The multi-line field works with LF alone; the files keep CR LF.
std::string TextToStored(const std::string& edited);
std::string TextFromStored(const std::string& stored);

}  // namespace kalvora
