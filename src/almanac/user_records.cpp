/*
 * Turns the three kinds of user record into stored bytes and back, and builds their index keys.
 * Each packer starts with a zero Long, which the matching unpacker demands before it reads the
 * fields in the order they were written. A bad field only marks the reader as failed; the
 * unpackers ask for that at the end and leave an empty record on failure. The key builders for
 * stored bytes unpack first and then use the same key functions as records in memory, so both
 * routes agree.
 */
#include "almanac/user_records.h"

#include "almanac/almanac_keys.h"
#include "almanac/field_codec.h"
#include "calendar/search_key.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

std::string Cut(std::string_view s, size_t n) { return std::string(s.substr(0, n)); }

// A length byte and `capacity` bytes, the unused ones zero.
void FixedString(FieldWriter& out, std::string_view s, size_t capacity) {
  std::string text = Cut(s, capacity);
  out.Byte(static_cast<uint8_t>(text.size()));
  out.Raw(text);
  out.Zeros(capacity - text.size());
}

// Reads the whole field before judging the length, so that the reader moves past it either way. A
// length byte of 7 in a field of 3 fails the reader.
std::string ReadFixedString(FieldReader& in, size_t capacity) {
  size_t length = in.Byte();
  std::string raw = in.Raw(capacity);
  if (length > capacity) {
    in.Fail();
    return {};
  }
  return raw.substr(0, length);
}

void FixedDate(FieldWriter& out, const DateKey& d) { FixedString(out, d.Bytes(), 4); }

// A date field holds no bytes or four; a length of 1 to 3 fails the reader.
DateKey ReadFixedDate(FieldReader& in) {
  std::string bytes = ReadFixedString(in, 4);
  if (!bytes.empty() && bytes.size() != 4) in.Fail();
  return DateKey::FromBytes(bytes);
}

bool InUse(FieldReader& in) { return in.Long() == 0 && in.ok(); }

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldChar(c);
  return out;
}

}  // namespace

std::string PackEntry(const PersonalEntry& e) {
  std::string name = Cut(e.Name, kEntryNameLength), text = Cut(e.Text, kEntryTextLength);
  FieldWriter out;
  out.Long(0);
  // Counts the bytes after the leading Long, this Word included: a name of 5 and a text of 10 give
  // 45 + 15 = 60. Both texts must be cut before this sum.
  out.Word(static_cast<uint16_t>(kEntryFixedSize - 4 + name.size() + text.size()));
  out.Long(e.Number);
  FixedDate(out, e.Date);
  for (const std::string& code : e.Codes) FixedString(out, code, kCodeLength);
  out.Byte(static_cast<uint8_t>(name.size()));
  out.Byte(static_cast<uint8_t>(text.size()));
  out.Raw(name);
  out.Raw(text);
  return std::move(out.bytes());
}

bool UnpackEntry(std::string_view stored, PersonalEntry& out) {
  out = PersonalEntry{};
  FieldReader in(stored);
  if (!InUse(in)) return false;
  in.Word();
  PersonalEntry e;
  e.Number = in.Long();
  e.Date = ReadFixedDate(in);
  for (std::string& code : e.Codes) code = ReadFixedString(in, kCodeLength);
  size_t name_length = in.Byte(), text_length = in.Byte();
  // The text needs no such test, as its length byte cannot exceed the field's 255.
  if (name_length > kEntryNameLength) in.Fail();
  e.Name = in.Raw(name_length);
  e.Text = in.Raw(text_length);
  if (!in.ok()) return false;
  out = std::move(e);
  return true;
}

std::string PackSelectionCode(const SelectionCodeRecord& r) {
  FieldWriter out;
  out.Long(0);
  FixedString(out, r.Code, kCodeLength);
  FixedString(out, r.Text, kCodeTextLength);
  // The fields take 4 + 4 + 31 = 39 bytes, so 29 zeros follow. Fields outgrowing the record size
  // would make this unsigned difference wrap.
  out.Zeros(kSelectionCodeRecordSize - out.bytes().size());
  return std::move(out.bytes());
}

bool UnpackSelectionCode(std::string_view stored, SelectionCodeRecord& out) {
  out = SelectionCodeRecord{};
  FieldReader in(stored);
  if (!InUse(in)) return false;
  SelectionCodeRecord r;
  r.Code = ReadFixedString(in, kCodeLength);
  r.Text = ReadFixedString(in, kCodeTextLength);
  if (!in.ok()) return false;
  out = std::move(r);
  return true;
}

std::string PackPrintPerson(const PrintPerson& p) {
  FieldWriter out;
  out.Long(0);
  out.Long(p.Number);
  FixedString(out, p.FirstNames, kPrintPersonTextLength);
  FixedString(out, p.Surname, kPrintPersonTextLength);
  FixedDate(out, p.BirthDate);
  FixedString(out, p.BirthPlace, kPrintPersonTextLength);
  out.Byte(p.Male ? 1 : 0);
  out.Zeros(kPrintPersonRecordSize - out.bytes().size());
  return std::move(out.bytes());
}

bool UnpackPrintPerson(std::string_view stored, PrintPerson& out) {
  out = PrintPerson{};
  FieldReader in(stored);
  if (!InUse(in)) return false;
  PrintPerson p;
  p.Number = in.Long();
  p.FirstNames = ReadFixedString(in, kPrintPersonTextLength);
  p.Surname = ReadFixedString(in, kPrintPersonTextLength);
  p.BirthDate = ReadFixedDate(in);
  p.BirthPlace = ReadFixedString(in, kPrintPersonTextLength);
  p.Male = in.Byte() == 1;
  if (!in.ok()) return false;
  out = std::move(p);
  return true;
}

// An empty date gives an empty key, which keeps the entry out of the date indexes. Indexes 2 and 3
// both group by month and day, but 3 runs the years forwards.
std::string EntryDateKey(const DateKey& d, int index) {
  if (d.empty()) return {};
  switch (index) {
    case 2:
      return DayOrderKey(d, false);
    case 3:
      return {static_cast<char>(d.month), static_cast<char>(d.day), static_cast<char>(d.century),
              static_cast<char>(d.yearInCentury)};
    case 4:
      return d.Bytes();
    default:
      return {};
  }
}

std::string SelectionCodeKey(std::string_view code) { return Folded(code.substr(0, kCodeLength)); }

// Cuts the joined name, not its parts: a surname of 20 characters leaves 5 for the first names.
// Cutting the fields when packing therefore does not change the key.
std::string PrintPersonNameKey(const PrintPerson& p) {
  return Folded((p.Surname + p.FirstNames).substr(0, kPrintPersonTextLength));
}

std::string EntryKey(std::string_view stored, int index) {
  PersonalEntry e;
  if (!UnpackEntry(stored, e)) return {};
  return index == 1 ? Int32Key(e.Number) : EntryDateKey(e.Date, index);
}

std::string SelectionCodeRecordKey(std::string_view stored, int index) {
  SelectionCodeRecord r;
  if (index != 1 || !UnpackSelectionCode(stored, r)) return {};
  return SelectionCodeKey(r.Code);
}

std::string PrintPersonKey(std::string_view stored, int index) {
  PrintPerson p;
  if (!UnpackPrintPerson(stored, p)) return {};
  if (index == 1) return Int32Key(p.Number);
  if (index == 2) return PrintPersonNameKey(p);
  return {};
}

}  // namespace kalvora
