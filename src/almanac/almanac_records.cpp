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

std::string Cut(std::string_view text, size_t capacity) { return std::string(text.substr(0, capacity)); }

DateKey DateField(FieldReader& in) {
  std::string d = in.String(kDateKeyLength);
  // A date is either unknown or complete; anything else is damage.
  if (!d.empty() && d.size() != kDateKeyLength) in.Fail();
  return DateKey::FromBytes(d);
}

// A text field, or with `texts` false only checked: the rebuild builds every index from its
// records, and copying texts no key is made of was most of that work.
void TextField(FieldReader& in, std::string& out, size_t capacity, bool texts) {
  if (texts) {
    in.StringInto(capacity, out);
  } else {
    in.SkipString(capacity);
  }
}

void ReadMedia(FieldReader& in, MediaRefs& m, bool texts = true) {
  TextField(in, m.Sound, capacity::kSound, texts);
  TextField(in, m.Pictures, capacity::kPictures, texts);
  TextField(in, m.Texts, capacity::kTexts, texts);
}

void WriteMedia(FieldWriter& out, const MediaRefs& m) {
  out.String(Cut(m.Sound, capacity::kSound));
  out.String(Cut(m.Pictures, capacity::kPictures));
  out.String(Cut(m.Texts, capacity::kTexts));
}

void WriteDate(FieldWriter& out, const DateKey& date) { out.String(date.Bytes()); }

// A record that does not unpack leaves `out` empty.
template <typename Record, typename ReadFields>
bool Unpack(std::string_view stored, Record& out, ReadFields read) {
  out = Record{};
  std::string_view fields;
  if (!OpenFields(stored, fields)) return false;
  FieldReader in(fields);
  read(in, out);
  if (in.ok()) return true;
  out = Record{};
  return false;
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

namespace {

bool UnpackPersonFields(std::string_view stored, PersonRecord& out, bool texts) {
  return Unpack(stored, out, [texts](FieldReader& in, PersonRecord& r) {
    r.Born = DateField(in);
    r.Died = DateField(in);
    r.BirthPlace = in.Word();
    r.DeathPlace = in.Word();
    r.Nationality1 = in.Byte();
    r.Nationality2 = in.Byte();
    r.Profession1 = in.Word();
    r.Profession2 = in.Word();
    r.Profession3 = in.Word();
    TextField(in, r.Name, capacity::kPersonName, texts);
    TextField(in, r.Description, capacity::kPersonDescription, texts);
    uint8_t flags = in.Byte();
    r.NoPrintBirth = flags & 1;
    r.NoPrintDeath = flags & 2;
    ReadMedia(in, r.media, texts);
  });
}

bool UnpackEventFields(std::string_view stored, EventRecord& out, bool texts) {
  return Unpack(stored, out, [texts](FieldReader& in, EventRecord& r) {
    r.Reserved = in.Long();
    r.Date = DateField(in);
    r.Groups = in.Byte();
    TextField(in, r.Text, capacity::kEventText, texts);
    r.NoPrint = in.Byte() != 0;
    ReadMedia(in, r.media, texts);
  });
}

bool UnpackNameFields(std::string_view stored, NameRecord& out, bool texts) {
  return Unpack(stored, out, [texts](FieldReader& in, NameRecord& r) {
    r.Day = in.String(2);
    uint8_t flags = in.Byte();
    r.Male = flags & 1;
    r.IsNameForm = flags & 2;
    r.Name = in.String(capacity::kName);
    TextField(in, r.Text, capacity::kNameText, texts);
    TextField(in, r.BornText, capacity::kBornText, texts);
    TextField(in, r.DiedText, capacity::kDiedText, texts);
    TextField(in, r.LivedText, capacity::kLivedText, texts);
    TextField(in, r.PatronOf, capacity::kPatronOf, texts);
    r.NoPrint = in.Byte() != 0;
    ReadMedia(in, r.media, texts);
  });
}

bool UnpackHolidayFields(std::string_view stored, HolidayRecord& out, bool texts) {
  return Unpack(stored, out, [texts](FieldReader& in, HolidayRecord& r) {
    r.RuleType = in.Byte();
    r.Rule = in.String(capacity::kRule);
    TextField(in, r.Country, capacity::kCountry, texts);
    TextField(in, r.Feast, capacity::kFeast, texts);
    r.NoPrint = in.Byte() != 0;
    ReadMedia(in, r.media, texts);
  });
}

}  // namespace

bool UnpackPerson(std::string_view stored, PersonRecord& out) { return UnpackPersonFields(stored, out, true); }
bool UnpackEvent(std::string_view stored, EventRecord& out) { return UnpackEventFields(stored, out, true); }
bool UnpackName(std::string_view stored, NameRecord& out) { return UnpackNameFields(stored, out, true); }
bool UnpackHoliday(std::string_view stored, HolidayRecord& out) { return UnpackHolidayFields(stored, out, true); }

bool UnpackPersonKeys(std::string_view stored, PersonRecord& out) { return UnpackPersonFields(stored, out, false); }
bool UnpackEventKeys(std::string_view stored, EventRecord& out) { return UnpackEventFields(stored, out, false); }
bool UnpackNameKeys(std::string_view stored, NameRecord& out) { return UnpackNameFields(stored, out, false); }
bool UnpackHolidayKeys(std::string_view stored, HolidayRecord& out) { return UnpackHolidayFields(stored, out, false); }

std::string PackPerson(const PersonRecord& r) {
  FieldWriter out;
  WriteDate(out, r.Born);
  WriteDate(out, r.Died);
  out.Word(r.BirthPlace);
  out.Word(r.DeathPlace);
  out.Byte(r.Nationality1);
  out.Byte(r.Nationality2);
  out.Word(r.Profession1);
  out.Word(r.Profession2);
  out.Word(r.Profession3);
  out.String(Cut(r.Name, capacity::kPersonName));
  out.String(Cut(r.Description, capacity::kPersonDescription));
  out.Byte(static_cast<uint8_t>((r.NoPrintBirth ? 1 : 0) | (r.NoPrintDeath ? 2 : 0)));
  WriteMedia(out, r.media);
  return Finish(out);
}

std::string PackEvent(const EventRecord& r) {
  FieldWriter out;
  out.Long(r.Reserved);
  WriteDate(out, r.Date);
  out.Byte(r.Groups);
  out.String(Cut(r.Text, capacity::kEventText));
  out.Byte(r.NoPrint ? 1 : 0);
  WriteMedia(out, r.media);
  return Finish(out);
}

std::string PackName(const NameRecord& r) {
  FieldWriter out;
  out.String(Cut(r.Day, 2));
  out.Byte(static_cast<uint8_t>((r.Male ? 1 : 0) | (r.IsNameForm ? 2 : 0)));
  out.String(Cut(r.Name, capacity::kName));
  out.String(Cut(r.Text, capacity::kNameText));
  out.String(Cut(r.BornText, capacity::kBornText));
  out.String(Cut(r.DiedText, capacity::kDiedText));
  out.String(Cut(r.LivedText, capacity::kLivedText));
  out.String(Cut(r.PatronOf, capacity::kPatronOf));
  out.Byte(r.NoPrint ? 1 : 0);
  WriteMedia(out, r.media);
  return Finish(out);
}

std::string PackHoliday(const HolidayRecord& r) {
  FieldWriter out;
  out.Byte(r.RuleType);
  out.String(Cut(r.Rule, capacity::kRule));
  out.String(Cut(r.Country, capacity::kCountry));
  out.String(Cut(r.Feast, capacity::kFeast));
  out.Byte(r.NoPrint ? 1 : 0);
  WriteMedia(out, r.media);
  return Finish(out);
}

}  // namespace kalvora
