#include "almanac/almanac_records.h"

#include "almanac/field_codec.h"

namespace kalvora {
namespace {

constexpr size_t kInUseMark = 4;
constexpr size_t kDateKeyLength = 4;

// Opens the field area of a stored record: in-use mark, then the length word that counts the
// bytes behind it plus 2.
bool OpenFields(std::string_view stored, std::string_view& fields) {
  if (stored.size() < kInUseMark + 2) return false;
  for (size_t i = 0; i < kInUseMark; ++i)
    if (stored[i] != 0) return false;
  uint16_t word = WordAt(stored, kInUseMark);
  if (word < 2 || word - 2u > stored.size() - kInUseMark - 2) return false;
  fields = stored.substr(kInUseMark + 2, word - 2u);
  return true;
}

std::string Cut(std::string_view text, size_t capacity) {
  return std::string(text.substr(0, capacity));
}

DateKey DateField(FieldReader& in) {
  std::string d = in.String(kDateKeyLength);
  // A date is either unknown or complete; anything else is damage.
  if (!d.empty() && d.size() != kDateKeyLength) in.Fail();
  return DateKey::FromBytes(d);
}

void ReadMedia(FieldReader& in, MediaRefs& m) {
  m.sound = in.String(capacity::kSound);
  m.pictures = in.String(capacity::kPictures);
  m.texts = in.String(capacity::kTexts);
}

void WriteMedia(FieldWriter& out, const MediaRefs& m) {
  out.String(Cut(m.sound, capacity::kSound));
  out.String(Cut(m.pictures, capacity::kPictures));
  out.String(Cut(m.texts, capacity::kTexts));
}

void WriteDate(FieldWriter& out, const DateKey& date) { out.String(date.Bytes()); }

template <typename Record, typename ReadFields>
bool Unpack(std::string_view stored, Record& out, ReadFields read) {
  out = Record{};
  std::string_view fields;
  if (!OpenFields(stored, fields)) return false;
  FieldReader in(fields);
  Record r;
  read(in, r);
  if (!in.ok()) return false;
  out = std::move(r);
  return true;
}

std::string Finish(FieldWriter& fields) {
  std::string& area = fields.bytes();
  if (area.size() > kMaxPackedFieldArea) area.resize(kMaxPackedFieldArea);
  std::string stored(kInUseMark, '\0');
  FieldWriter head;
  head.Word(static_cast<uint16_t>(area.size() + 2));
  stored += head.bytes();
  stored += area;
  return stored;
}

}  // namespace

bool UnpackPerson(std::string_view stored, PersonRecord& out) {
  return Unpack(stored, out, [](FieldReader& in, PersonRecord& r) {
    r.born = DateField(in);
    r.died = DateField(in);
    r.birth_place = in.Word();
    r.death_place = in.Word();
    r.nationality1 = in.Byte();
    r.nationality2 = in.Byte();
    r.profession1 = in.Word();
    r.profession2 = in.Word();
    r.profession3 = in.Word();
    r.name = in.String(capacity::kPersonName);
    r.description = in.String(capacity::kPersonDescription);
    uint8_t flags = in.Byte();
    r.no_print_birth = flags & 1;
    r.no_print_death = flags & 2;
    ReadMedia(in, r.media);
  });
}

bool UnpackEvent(std::string_view stored, EventRecord& out) {
  return Unpack(stored, out, [](FieldReader& in, EventRecord& r) {
    r.reserved = in.Long();
    r.date = DateField(in);
    r.groups = in.Byte();
    r.text = in.String(capacity::kEventText);
    r.no_print = in.Byte() != 0;
    ReadMedia(in, r.media);
  });
}

bool UnpackName(std::string_view stored, NameRecord& out) {
  return Unpack(stored, out, [](FieldReader& in, NameRecord& r) {
    r.day = in.String(2);
    uint8_t flags = in.Byte();
    r.male = flags & 1;
    r.is_name_form = flags & 2;
    r.name = in.String(capacity::kName);
    r.text = in.String(capacity::kNameText);
    r.born_text = in.String(capacity::kBornText);
    r.died_text = in.String(capacity::kDiedText);
    r.lived_text = in.String(capacity::kLivedText);
    r.patron_of = in.String(capacity::kPatronOf);
    r.no_print = in.Byte() != 0;
    ReadMedia(in, r.media);
  });
}

bool UnpackHoliday(std::string_view stored, HolidayRecord& out) {
  return Unpack(stored, out, [](FieldReader& in, HolidayRecord& r) {
    r.rule_type = in.Byte();
    r.rule = in.String(capacity::kRule);
    r.country = in.String(capacity::kCountry);
    r.feast = in.String(capacity::kFeast);
    r.no_print = in.Byte() != 0;
    ReadMedia(in, r.media);
  });
}

std::string PackPerson(const PersonRecord& r) {
  FieldWriter out;
  WriteDate(out, r.born);
  WriteDate(out, r.died);
  out.Word(r.birth_place);
  out.Word(r.death_place);
  out.Byte(r.nationality1);
  out.Byte(r.nationality2);
  out.Word(r.profession1);
  out.Word(r.profession2);
  out.Word(r.profession3);
  out.String(Cut(r.name, capacity::kPersonName));
  out.String(Cut(r.description, capacity::kPersonDescription));
  out.Byte(static_cast<uint8_t>((r.no_print_birth ? 1 : 0) | (r.no_print_death ? 2 : 0)));
  WriteMedia(out, r.media);
  return Finish(out);
}

std::string PackEvent(const EventRecord& r) {
  FieldWriter out;
  out.Long(r.reserved);
  WriteDate(out, r.date);
  out.Byte(r.groups);
  out.String(Cut(r.text, capacity::kEventText));
  out.Byte(r.no_print ? 1 : 0);
  WriteMedia(out, r.media);
  return Finish(out);
}

std::string PackName(const NameRecord& r) {
  FieldWriter out;
  out.String(Cut(r.day, 2));
  out.Byte(static_cast<uint8_t>((r.male ? 1 : 0) | (r.is_name_form ? 2 : 0)));
  out.String(Cut(r.name, capacity::kName));
  out.String(Cut(r.text, capacity::kNameText));
  out.String(Cut(r.born_text, capacity::kBornText));
  out.String(Cut(r.died_text, capacity::kDiedText));
  out.String(Cut(r.lived_text, capacity::kLivedText));
  out.String(Cut(r.patron_of, capacity::kPatronOf));
  out.Byte(r.no_print ? 1 : 0);
  WriteMedia(out, r.media);
  return Finish(out);
}

std::string PackHoliday(const HolidayRecord& r) {
  FieldWriter out;
  out.Byte(r.rule_type);
  out.String(Cut(r.rule, capacity::kRule));
  out.String(Cut(r.country, capacity::kCountry));
  out.String(Cut(r.feast, capacity::kFeast));
  out.Byte(r.no_print ? 1 : 0);
  WriteMedia(out, r.media);
  return Finish(out);
}

}  // namespace kalvora
