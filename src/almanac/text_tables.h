// The four plain tables of fixed-size records that ship with the almanac: sayings,
// nationalities, professions (with their person groups) and places. Each is read whole when it
// is opened; a read is a bounds-checked copy out of memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/packed_text.h"

namespace kalvora {

// File names and record sizes.
inline constexpr const char* kSayingFile = "Kalvora0.Dat";
inline constexpr const char* kNationalityFile = "Kalvora2.Dat";
inline constexpr const char* kProfessionFile = "Kalvora3.Dat";
inline constexpr const char* kPlaceFile = "Kalvora4.Dat";
inline constexpr size_t kSayingRecordSize = 162;
inline constexpr size_t kNationalityRecordSize = 13;
inline constexpr size_t kProfessionRecordSize = 39;
inline constexpr size_t kPlaceRecordSize = 41;
inline constexpr size_t kProfessionTextSize = 21;  // length byte and up to 20 packed bytes
inline constexpr int kSayingTypes = 9;
inline constexpr int kPersonGroups = 18;
inline constexpr size_t kFirstSayingRecord = 125;  // 124 + day 1 of the leap year
inline constexpr size_t kSayingRecords = 124 + 1 + 366 * kSayingTypes;

// Record 0 of the saying file, which no saying uses, carries the unpack table of the data set:
// the magic, a version byte, then the 15 table characters in the DOS code page.
inline constexpr std::string_view kUnpackTableMagic = "KVUT";
inline constexpr uint8_t kUnpackTableVersion = 1;

// Day of the leap year, 1 to 366, for month 1..12 and day 1..31; 0 for anything else.
int LeapYearDay(int month, int day);
// The saying record of a type and day, or 0 when either is out of range.
size_t SayingRecordNumber(int type, int month, int day);

// Record 0 of the saying file for `table`, and the table read back from such a record.
std::string UnpackTableRecord(const UnpackTable& table);
bool ReadUnpackTableRecord(std::string_view record, UnpackTable& table);

// One plain table: records of one size, numbered from 0.
class PlainTable {
 public:
  // False (the table stays empty) when the file is missing or unreadable.
  bool Open(const std::string& path, size_t record_size);
  // The same over bytes already in memory.
  void Assign(std::string bytes, size_t record_size);
  void Close();
  bool is_open() const { return open_; }
  size_t record_count() const { return record_size_ ? bytes_.size() / record_size_ : 0; }
  // The whole record, or false when it lies beyond the end.
  bool Record(size_t index, std::string& record) const;
  // The record in place (valid while the table stays open); empty when it lies beyond the end.
  std::string_view View(size_t index) const;
  // The packed text at the start of a record (its length byte bounded by `text_size`).
  bool Text(size_t index, size_t text_size, std::string& packed) const;

 private:
  std::string bytes_;
  size_t record_size_ = 0;
  bool open_ = false;
};

class TextTables {
 public:
  // Opens the place, profession and nationality tables; false if one of them is missing
  // (the others are still opened).
  bool OpenTables(const std::string& data_dir);
  // Opens the saying file.
  bool OpenSayings(const std::string& data_dir);
  void Close();

  // Raw packed texts; false (and an empty text) when the record cannot be read.
  // Number 0 is never read.
  bool ReadSaying(int type, int month, int day, std::string& packed) const;
  bool ReadNationality(int number, std::string& packed) const;
  bool ReadProfession(int number, std::string& packed, std::array<bool, kPersonGroups>& groups) const;
  bool ReadPlace(int number, std::string& packed) const;
  // Only the person groups of a profession.
  bool ReadProfessionGroups(int number, std::array<bool, kPersonGroups>& groups) const;

  // The same texts unpacked and converted to program text; empty when unreadable. Each text
  // is unpacked once and kept while the tables are open: a day's persons name the same few
  // places and professions over and over. The reference stays valid until Close.
  const std::string& NationalityText(int number) const;
  const std::string& ProfessionText(int number) const;
  const std::string& PlaceText(int number) const;

  // Count of sayings with a text, for the data-stock figures.
  size_t SayingCount() const;

 private:
  // The unpacked texts of one table by record number; a text not yet unpacked is unknown.
  struct KeptTexts {
    std::vector<std::string> texts;
    std::vector<bool> known;
    void Clear() {
      texts.clear();
      known.clear();
    }
  };
  const std::string& Kept(KeptTexts& kept, const PlainTable& table, int number, size_t textSize) const;

  PlainTable sayings_, nationalities_, professions_, places_;
  mutable KeptTexts nationalityTexts_, professionTexts_, placeTexts_;
};

// Reads record 0 of the saying file in `data_dir` and makes its table the one UnpackText uses.
// Without a saying file, or with an older one without a table, the default table stays.
bool LoadUnpackTable(const std::string& data_dir);

// Splits a saying text at its first "@" into saying and source, with the placeholders "#1" to
// "#5" of the source replaced by the titles of five works.
struct SplitSayingResult {
  std::string saying;
  std::string source;
};
SplitSayingResult SplitSaying(std::string_view text);
// The titles put in for "#1" to "#5", in program text.
const std::array<std::string, 5>& SayingWorkTitles();

}  // namespace kalvora
