/*
 * Reads the almanac's fixed-size record tables into memory and serves their texts by number or by
 * day. Bytes pass from a file into a plain table, from there as packed text to the caller, or
 * through the unpack table into texts that are kept for later calls. Kept texts are made with the
 * unpack table in force at the first request, so that table has to be loaded before any text is
 * asked for. Opening the tables again or closing them drops the kept texts.
 */
#include "almanac/text_tables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "almanac/shipped_text.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

// Days before each month in a leap year: 1 March is 60 + 1 = day 61 whatever the actual year, so a
// date keeps its number every year.
constexpr int kDaysBefore[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr size_t kMaxTableRecords = 65536;
constexpr int kLeapMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

int LeapYearDay(int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > kLeapMonthDays[month - 1]) return 0;
  return kDaysBefore[month - 1] + day;
}

// Each type fills a run of 366 records. 1 January is record 125 for type 0 and 124 + 1 + 366 = 491
// for type 1; 31 December of type 8 is 3418, the last of the 3419 records. 0 can serve as the
// failure value because no saying lies there.
size_t SayingRecordNumber(int type, int month, int day) {
  int d = LeapYearDay(month, day);
  if (d == 0 || type < 0 || type >= kSayingTypes) return 0;
  return 124 + static_cast<size_t>(d) + 366 * static_cast<size_t>(type);
}

// The magic takes bytes 0 to 3, the version byte 4 and the table bytes 5 to 19; the rest stays
// zero up to the size of a saying record, so the record fits the file's numbering.
std::string UnpackTableRecord(const UnpackTable& table) {
  std::string record(kSayingRecordSize, '\0');
  record.replace(0, kUnpackTableMagic.size(), kUnpackTableMagic);
  record[kUnpackTableMagic.size()] = static_cast<char>(kUnpackTableVersion);
  for (size_t i = 0; i < table.size(); ++i) record[kUnpackTableMagic.size() + 1 + i] = table[i];
  return record;
}

bool ReadUnpackTableRecord(std::string_view record, UnpackTable& table) {
  const size_t start = kUnpackTableMagic.size() + 1;
  if (record.size() < start + table.size() || record.substr(0, kUnpackTableMagic.size()) != kUnpackTableMagic ||
      static_cast<uint8_t>(record[start - 1]) != kUnpackTableVersion)
    return false;
  // Read into a local copy, so a record that fails halfway leaves the caller's table untouched.
  UnpackTable read;
  for (size_t i = 0; i < read.size(); ++i) {
    read[i] = record[start + i];
    // Fifteen different printable characters, or the table is damaged: it would unpack
    // every text wrongly and nobody would notice.
    if (static_cast<uint8_t>(read[i]) < 0x20) return false;
    for (size_t j = 0; j < i; ++j) {
      if (read[j] == read[i]) return false;
    }
  }
  table = read;
  return true;
}

bool PlainTable::Open(const std::string& path, size_t record_size) {
  // Closed first, so a failure at any later step leaves an empty table rather than the previous
  // one.
  Close();
  // A pipe or device under a table's name would block the start or never end.
  std::error_code ec;
  if (record_size == 0 || !std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Record numbers are words at most, so nothing behind record 65535 can ever be asked for;
  // reading no further keeps a huge file from filling the memory.
  const size_t limit = record_size * kMaxTableRecords;
  // Read in one piece at the size the file has; a file that grows meanwhile is read in chunks
  // on to the limit.
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec) {
    bytes_.resize(static_cast<size_t>(std::min<uintmax_t>(size, limit)));
    in.read(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    bytes_.resize(static_cast<size_t>(in.gcount()));
  }
  std::vector<char> chunk(64 * 1024);
  // Also reads the whole file when its size could not be found. After a first read that came up
  // short the stream has already failed, and the loop does not run.
  while (in && bytes_.size() < limit) {
    const size_t want = std::min(chunk.size(), limit - bytes_.size());
    in.read(chunk.data(), static_cast<std::streamsize>(want));
    bytes_.append(chunk.data(), static_cast<size_t>(in.gcount()));
  }
  // Reaching the end of the file does not set the bad bit, so only a real read error discards the
  // bytes.
  if (in.bad()) {
    bytes_.clear();
    return false;
  }
  record_size_ = record_size;
  open_ = true;
  return true;
}

void PlainTable::Assign(std::string bytes, size_t record_size) {
  Close();
  if (record_size == 0) return;
  bytes_ = std::move(bytes);
  record_size_ = record_size;
  open_ = true;
}

void PlainTable::Close() {
  bytes_.clear();
  record_size_ = 0;
  open_ = false;
}

bool PlainTable::Record(size_t index, std::string& record) const {
  record.clear();
  // The count is rounded down, so an incomplete record at the end of the file is never handed out.
  if (!open_ || index >= record_count()) return false;
  record = bytes_.substr(index * record_size_, record_size_);
  return true;
}

std::string_view PlainTable::View(size_t index) const {
  if (!open_ || index >= record_count()) return {};
  return std::string_view(bytes_).substr(index * record_size_, record_size_);
}

// `text_size` includes the length byte: with 21, at most 20 bytes are text, and a length byte of
// 200 is lowered to 20. A length of 0 is a valid empty text and returns true.
bool PlainTable::Text(size_t index, size_t text_size, std::string& packed) const {
  packed.clear();
  const std::string_view record = View(index);
  if (record.empty() || text_size == 0 || text_size > record.size()) return false;
  size_t length = static_cast<uint8_t>(record[0]);
  if (length > text_size - 1) length = text_size - 1;  // a damaged length byte
  packed.assign(record.substr(1, length));
  return true;
}

bool TextTables::OpenTables(const std::string& dir) {
  // Kept texts are filed by record number alone, so those of the previous files would otherwise
  // answer for the new ones.
  nationalityTexts_.Clear();
  professionTexts_.Clear();
  placeTexts_.Clear();
  bool ok = places_.Open(JoinPath(dir, kPlaceFile), kPlaceRecordSize);
  // The open call stands before `&& ok`; the other way round, one missing table would keep the
  // next from being opened.
  ok = professions_.Open(JoinPath(dir, kProfessionFile), kProfessionRecordSize) && ok;
  ok = nationalities_.Open(JoinPath(dir, kNationalityFile), kNationalityRecordSize) && ok;
  return ok;
}

bool TextTables::OpenSayings(const std::string& dir) {
  return sayings_.Open(JoinPath(dir, kSayingFile), kSayingRecordSize);
}

void TextTables::Close() {
  places_.Close();
  professions_.Close();
  nationalities_.Close();
  sayings_.Close();
  nationalityTexts_.Clear();
  professionTexts_.Clear();
  placeTexts_.Clear();
}

bool TextTables::ReadSaying(int type, int month, int day, std::string& packed) const {
  size_t n = SayingRecordNumber(type, month, day);
  packed.clear();
  // The test for 0 keeps an invalid date or type from reading the unpack table in record 0 as a
  // saying.
  return n != 0 && sayings_.Text(n, kSayingRecordSize, packed);
}

bool TextTables::ReadNationality(int number, std::string& packed) const {
  packed.clear();
  // Numbers start at 1 and records at 0, so number 1 reads record 0.
  return number >= 1 && nationalities_.Text(number - 1, kNationalityRecordSize, packed);
}

bool TextTables::ReadProfession(int number, std::string& packed, std::array<bool, kPersonGroups>& groups) const {
  packed.clear();
  if (!ReadProfessionGroups(number, groups)) return false;
  // The result needs no check: the groups have just been read from the same record, which proves
  // that it exists.
  professions_.Text(static_cast<size_t>(number - 1), kProfessionTextSize, packed);
  return true;
}

bool TextTables::ReadProfessionGroups(int number, std::array<bool, kPersonGroups>& groups) const {
  groups.fill(false);
  const std::string_view record = number >= 1 ? professions_.View(static_cast<size_t>(number - 1)) : std::string_view();
  if (record.empty()) return false;
  // The flags follow the text, one byte each: bytes 21 to 38 of the 39-byte record, any nonzero
  // value meaning yes.
  for (size_t g = 0; g < static_cast<size_t>(kPersonGroups); ++g) groups[g] = record[kProfessionTextSize + g] != 0;
  return true;
}

bool TextTables::ReadPlace(int number, std::string& packed) const {
  packed.clear();
  return number >= 1 && places_.Text(number - 1, kPlaceRecordSize, packed);
}

const std::string& TextTables::Kept(KeptTexts& kept, const PlainTable& table, int number, size_t textSize) const {
  static const std::string none;
  if (number < 1 || static_cast<size_t>(number) > table.record_count()) return none;
  const size_t i = static_cast<size_t>(number - 1);
  // Sized once for the whole table. Growing the list later would move the strings and break
  // references already handed out.
  if (kept.known.empty()) {
    kept.texts.resize(table.record_count());
    kept.known.resize(table.record_count(), false);
  }
  if (!kept.known[i]) {
    std::string packed;
    if (table.Text(i, textSize, packed)) kept.texts[i] = ShippedText(packed);
    // Marked even when the text is empty or unreadable, so that it is not tried again at each
    // call.
    kept.known[i] = true;
  }
  return kept.texts[i];
}

const std::string& TextTables::NationalityText(int number) const {
  return Kept(nationalityTexts_, nationalities_, number, kNationalityRecordSize);
}

const std::string& TextTables::ProfessionText(int number) const {
  return Kept(professionTexts_, professions_, number, kProfessionTextSize);
}

const std::string& TextTables::PlaceText(int number) const {
  return Kept(placeTexts_, places_, number, kPlaceRecordSize);
}

size_t TextTables::SayingCount() const {
  size_t count = 0;
  std::string packed;
  // Starts behind the records that no type and day lead to, record 0 with the unpack table among
  // them.
  for (size_t n = kFirstSayingRecord; n < sayings_.record_count(); ++n)
    if (sayings_.Text(n, kSayingRecordSize, packed) && !packed.empty()) ++count;
  return count;
}

bool LoadUnpackTable(const std::string& dir) {
  // Only record 0 is read, not the whole file of sayings, which the opening reads once more.
  const std::string path = JoinPath(dir, kSayingFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string record(kSayingRecordSize, '\0');
  in.read(record.data(), static_cast<std::streamsize>(record.size()));
  if (in.gcount() != static_cast<std::streamsize>(record.size())) return false;
  UnpackTable table;
  if (!ReadUnpackTableRecord(record, table)) return false;
  // Reached only with a complete, checked table; every failure above leaves the current one in
  // use.
  SetUnpackTable(table);
  return true;
}

// The position sets the placeholder: "#1" is the first title, "#4" the fourth. They are converted
// because they are inserted into program text.
const std::array<std::string, 5>& SayingWorkTitles() {
  static const std::array<std::string, 5> titles = {Utf8ToAnsi("Faust"), Utf8ToAnsi("Wilhelm Tell"),
                                                    Utf8ToAnsi("Nathan der Weise"), Utf8ToAnsi("Die Räuber"),
                                                    Utf8ToAnsi("Buddenbrooks")};
  return titles;
}

// Expects text that is already unpacked. "Rede@#2, Akt 1" gives the saying "Rede" and the source
// "Wilhelm Tell, Akt 1". Without an "@" the source stays empty and placeholders are left as they
// are; a second "@" stays in the source.
SplitSayingResult SplitSaying(std::string_view text) {
  SplitSayingResult out;
  size_t at = text.find('@');
  if (at == std::string_view::npos) {
    out.saying = std::string(text.substr(0, MaxTextLength));
    return out;
  }
  out.saying = std::string(text.substr(0, std::min(at, MaxTextLength)));
  out.source = std::string(text.substr(at + 1, MaxTextLength));
  const auto& titles = SayingWorkTitles();
  for (size_t i = 0; i < titles.size(); ++i) ReplaceAll(out.source, "#" + std::to_string(i + 1), titles[i]);
  return out;
}

}  // namespace kalvora
