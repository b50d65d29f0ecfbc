// The records of the user's own files: diary entries, selection codes and the persons for
// the print-outs. Texts are plain program text (not packed).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/day_numbers.h"

namespace kalvora {

struct PersonalEntry {
  int32_t Number = 0;
  DateKey Date;
  std::string Name;                  // up to 30 characters
  std::string Text;                  // up to 255, may hold line breaks
  std::array<std::string, 8> Codes;  // selection codes, up to 3 characters each
};

struct SelectionCodeRecord {
  std::string Code;  // up to 3 characters
  std::string Text;  // up to 30
};

struct PrintPerson {
  int32_t Number = 0;
  std::string FirstNames;  // up to 25 characters
  std::string Surname;     // up to 25
  DateKey BirthDate;
  std::string BirthPlace;  // up to 25
  bool Male = false;
};

inline constexpr size_t kEntryNameLength = 30, kEntryTextLength = 255, kCodeLength = 3;
inline constexpr size_t kCodeTextLength = 30, kPrintPersonTextLength = 25;
inline constexpr size_t kSelectionCodeRecordSize = 68, kPrintPersonRecordSize = 128;
inline constexpr size_t kEntryFixedSize = 49;

// Stored forms. Unpacking fails on a record that is not in use, too short or has a length
// beyond its field; packing cuts every text to its field.
std::string PackEntry(const PersonalEntry& entry);
bool UnpackEntry(std::string_view stored, PersonalEntry& out);
std::string PackSelectionCode(const SelectionCodeRecord& record);
bool UnpackSelectionCode(std::string_view stored, SelectionCodeRecord& out);
std::string PackPrintPerson(const PrintPerson& person);
bool UnpackPrintPerson(std::string_view stored, PrintPerson& out);

// Keys of the user files.
std::string EntryDateKey(const DateKey& date, int index);  // indexes 2 to 4
std::string SelectionCodeKey(std::string_view code);
std::string PrintPersonNameKey(const PrintPerson& person);

// Key builders for the rebuild of a user file from its data file.
std::string EntryKey(std::string_view stored, int index);
std::string SelectionCodeRecordKey(std::string_view stored, int index);
std::string PrintPersonKey(std::string_view stored, int index);

}  // namespace kalvora
