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
  std::string sound;     // up to 3 characters: one code
  std::string pictures;  // up to 6: characters 1-3 the first code, 4-6 the second
  std::string texts;     // likewise
};

struct PersonRecord {
  DateKey born;
  DateKey died;
  uint16_t birth_place = 0;  // record numbers in the text tables, 0 = none
  uint16_t death_place = 0;
  uint8_t nationality1 = 0;
  uint8_t nationality2 = 0;
  uint16_t profession1 = 0;
  uint16_t profession2 = 0;
  uint16_t profession3 = 0;
  std::string name;         // packed, up to 31 bytes: "surname, first names"
  std::string description;  // packed, up to 65 bytes
  bool no_print_birth = false;
  bool no_print_death = false;
  MediaRefs media;
};

struct EventRecord {
  int32_t reserved = 0;  // carried unchanged
  DateKey date;
  uint8_t groups = 0;    // bit i = event group i
  std::string text;      // packed, up to 255 bytes
  bool no_print = false;
  MediaRefs media;
};

struct NameRecord {
  std::string day;  // 2 bytes: month, day (name-day entries)
  bool male = false;
  bool is_name_form = false;
  std::string name;        // packed, up to 13
  std::string text;        // packed, up to 128: the patron, or the related name form
  std::string born_text;   // packed, up to 45
  std::string died_text;   // packed, up to 47
  std::string lived_text;  // packed, up to 39
  std::string patron_of;   // packed, up to 148
  bool no_print = false;
  MediaRefs media;
};

struct HolidayRecord {
  uint8_t rule_type = 0;  // 1 to 5
  std::string rule;       // up to 4 parameter bytes
  std::string country;    // packed, up to 22
  std::string feast;      // packed, up to 49
  bool no_print = false;
  MediaRefs media;
};

// Field capacities in stored bytes.
namespace capacity {
inline constexpr size_t kPersonName = 31, kPersonDescription = 65;
inline constexpr size_t kEventText = 255;
inline constexpr size_t kName = 13, kNameText = 128, kBornText = 45, kDiedText = 47,
                        kLivedText = 39, kPatronOf = 148;
inline constexpr size_t kRule = 4, kCountry = 22, kFeast = 49;
inline constexpr size_t kSound = 3, kPictures = 6, kTexts = 6;
}  // namespace capacity

// Unpacking fails (false) on a record that is not in use, is cut short or holds a field
// longer than its capacity; the record is then left cleared.
bool UnpackPerson(std::string_view stored, PersonRecord& out);
bool UnpackEvent(std::string_view stored, EventRecord& out);
bool UnpackName(std::string_view stored, NameRecord& out);
bool UnpackHoliday(std::string_view stored, HolidayRecord& out);

// Packing cuts every field to its capacity, so the result always unpacks again.
std::string PackPerson(const PersonRecord& record);
std::string PackEvent(const EventRecord& record);
std::string PackName(const NameRecord& record);
std::string PackHoliday(const HolidayRecord& record);

}  // namespace kalvora
