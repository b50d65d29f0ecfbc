// The records of the four shipped almanac files (persons, events, names, holidays), in memory
// and in their stored form. Text fields hold the stored bytes: packed texts stay packed here
// and are turned into program text by ShippedText() where they are used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/day_numbers.h"

namespace kalvora {

// Largest packed field area (everything behind the length word) of a stored record.
inline constexpr size_t kMaxPackedFieldArea = 512;

// Multimedia references, the last three fields of every almanac record.
struct MediaRefs {
  std::string Sound;     // up to 3 characters: one code
  std::string Pictures;  // up to 6: characters 1-3 the first code, 4-6 the second
  std::string Texts;     // likewise
};

struct PersonRecord {
  DateKey Born;
  DateKey Died;
  uint16_t BirthPlace = 0;  // record numbers in the text tables, 0 = none
  uint16_t DeathPlace = 0;
  uint8_t Nationality1 = 0;
  uint8_t Nationality2 = 0;
  uint16_t Profession1 = 0;
  uint16_t Profession2 = 0;
  uint16_t Profession3 = 0;
  std::string Name;         // packed, up to 31 bytes: "surname, first names"
  std::string Description;  // packed, up to 65 bytes
  bool NoPrintBirth = false;
  bool NoPrintDeath = false;
  MediaRefs media;
};

struct EventRecord {
  int32_t Reserved = 0;  // carried unchanged
  DateKey Date;
  uint8_t Groups = 0;  // bit i = event group i
  std::string Text;    // packed, up to 255 bytes
  bool NoPrint = false;
  MediaRefs media;
};

struct NameRecord {
  std::string Day;  // 2 bytes: month, day (name-day entries)
  bool Male = false;
  bool IsNameForm = false;
  std::string Name;       // packed, up to 13
  std::string Text;       // packed, up to 128: the patron, or the related name form
  std::string BornText;   // packed, up to 45
  std::string DiedText;   // packed, up to 47
  std::string LivedText;  // packed, up to 39
  std::string PatronOf;   // packed, up to 148
  bool NoPrint = false;
  MediaRefs media;
};

struct HolidayRecord {
  uint8_t RuleType = 0;  // 1 to 5
  std::string Rule;      // up to 4 parameter bytes
  std::string Country;   // packed, up to 22
  std::string Feast;     // packed, up to 49
  bool NoPrint = false;
  MediaRefs media;
};

// Field capacities in stored bytes.
namespace capacity {
inline constexpr size_t kPersonName = 31, kPersonDescription = 65;
inline constexpr size_t kEventText = 255;
inline constexpr size_t kName = 13, kNameText = 128, kBornText = 45, kDiedText = 47, kLivedText = 39, kPatronOf = 148;
inline constexpr size_t kRule = 4, kCountry = 22, kFeast = 49;
inline constexpr size_t kSound = 3, kPictures = 6, kTexts = 6;
}  // namespace capacity

// Unpacking fails (false) on a record that is not in use, is cut short or holds a field
// longer than its capacity; the record is then left cleared.
bool UnpackPerson(std::string_view stored, PersonRecord& out);
bool UnpackEvent(std::string_view stored, EventRecord& out);
bool UnpackName(std::string_view stored, NameRecord& out);
bool UnpackHoliday(std::string_view stored, HolidayRecord& out);

// The same, but only the fields the indexes are built from are filled (dates, flags, the day
// and name of a name record, the rule of a holiday); the other texts stay empty. Every field is
// checked as above, so these fail exactly where the full unpacking fails.
bool UnpackPersonKeys(std::string_view stored, PersonRecord& out);
bool UnpackEventKeys(std::string_view stored, EventRecord& out);
bool UnpackNameKeys(std::string_view stored, NameRecord& out);
bool UnpackHolidayKeys(std::string_view stored, HolidayRecord& out);

// Packing cuts every field to its capacity, so the result always unpacks again.
std::string PackPerson(const PersonRecord& record);
std::string PackEvent(const EventRecord& record);
std::string PackName(const NameRecord& record);
std::string PackHoliday(const HolidayRecord& record);

}  // namespace kalvora
