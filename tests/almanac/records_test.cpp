/*
 * Tests the stored forms of almanac and user records by packing filled records, unpacking them and
 * comparing the fields. Damaged bytes must be refused, and the shorter unpacking that serves the
 * indexes must agree with the full one. The almanac records begin with a four-byte mark and a
 * length word, followed by fields of varying length, so one wrong length byte shifts all that
 * comes after it. The sample person is shared by several tests, which change copies of it or of
 * its packed bytes.
 */
#include <gtest/gtest.h>

#include "almanac/almanac_records.h"
#include "almanac/user_records.h"

namespace kalvora {
namespace {

PersonRecord SamplePerson() {
  PersonRecord p;
  p.Born = DateKey::FromYmd(1879, 3, 14);
  p.Died = DateKey::FromYmd(1955, 4, 18);
  // The numbers are chosen to show lost or swapped bytes: 300 and 513 need two bytes each, and 255
  // is the largest value of one.
  p.BirthPlace = 300;
  p.DeathPlace = 7;
  p.Nationality1 = 1;
  p.Nationality2 = 255;
  p.Profession1 = 513;
  p.Profession2 = 2;
  p.Name = std::string("\x12\x34\xF0\x01", 4);
  p.Description = std::string(65, 'x');
  // Only one of the two marks is set, so a mix-up of birth and death shows in the round trip.
  p.NoPrintDeath = true;
  p.media = {"A01", "B01B02", "T01"};
  return p;
}

TEST(AlmanacRecords, EveryKindSurvivesPackAndUnpack) {
  PersonRecord p = SamplePerson(), p2;
  ASSERT_TRUE(UnpackPerson(PackPerson(p), p2));
  EXPECT_EQ(p2.Born, p.Born);
  EXPECT_EQ(p2.Died, p.Died);
  EXPECT_EQ(p2.BirthPlace, 300);
  EXPECT_EQ(p2.Nationality2, 255);
  EXPECT_EQ(p2.Profession1, 513);
  EXPECT_EQ(p2.Name, p.Name);
  EXPECT_EQ(p2.Description, p.Description);
  EXPECT_FALSE(p2.NoPrintBirth);
  EXPECT_TRUE(p2.NoPrintDeath);
  EXPECT_EQ(p2.media.Pictures, "B01B02");

  EventRecord e, e2;
  e.Reserved = -5;
  e.Date = DateKey::FromYmd(1687, 7, 0);
  e.Groups = 0x81;
  // 255 is the greatest length that a single length byte can hold.
  e.Text = std::string(255, 'y');
  e.NoPrint = true;
  ASSERT_TRUE(UnpackEvent(PackEvent(e), e2));
  EXPECT_EQ(e2.Reserved, -5);
  EXPECT_EQ(e2.Date, e.Date);
  EXPECT_EQ(e2.Groups, 0x81);
  EXPECT_EQ(e2.Text, e.Text);
  EXPECT_TRUE(e2.NoPrint);

  NameRecord n, n2;
  n.Day = "\x0A\x04";
  n.Male = true;
  n.Name = "nm";
  n.Text = "t";
  n.BornText = "b";
  n.DiedText = "d";
  n.LivedText = "l";
  n.PatronOf = std::string(148, 'p');
  ASSERT_TRUE(UnpackName(PackName(n), n2));
  EXPECT_EQ(n2.Day, n.Day);
  EXPECT_TRUE(n2.Male);
  EXPECT_FALSE(n2.IsNameForm);
  EXPECT_EQ(n2.PatronOf, n.PatronOf);
  EXPECT_EQ(n2.LivedText, "l");

  HolidayRecord h, h2;
  h.RuleType = 2;
  // The rule ends in a zero byte, so its length is given; a plain literal would lose the last
  // byte.
  h.Rule = std::string("\x05\x01\x00", 3);
  h.Country = "c";
  h.Feast = "f";
  ASSERT_TRUE(UnpackHoliday(PackHoliday(h), h2));
  EXPECT_EQ(h2.RuleType, 2);
  EXPECT_EQ(h2.Rule, h.Rule);
  EXPECT_EQ(h2.Feast, "f");
}

TEST(AlmanacRecords, StoredFormStartsWithMarkAndLengthWord) {
  HolidayRecord h;
  h.RuleType = 1;
  h.Rule = "\x05\x01";
  std::string s = PackHoliday(h);
  // mark, word, type, rule (3), country (1), feast (1), no-print, three empty codes
  ASSERT_EQ(s.size(), 4u + 2 + 1 + 3 + 1 + 1 + 1 + 3);
  EXPECT_EQ(s.substr(0, 4), std::string(4, '\0'));
  // The word counts itself and all that follows but not the mark: here 16 - 4 = 12. Its low byte
  // comes first, so the next byte is 0.
  EXPECT_EQ(static_cast<uint8_t>(s[4]), s.size() - 4);
  EXPECT_EQ(s[5], 0);
}

TEST(AlmanacRecords, PrintMarksKeepThePackedLength) {
  PersonRecord p = SamplePerson();
  std::string before = PackPerson(p);
  p.NoPrintBirth = true;
  p.NoPrintDeath = false;
  // A mark takes the same room set or clear, so changing one leaves the record's size and the
  // places of its fields alone.
  EXPECT_EQ(PackPerson(p).size(), before.size());
}

TEST(AlmanacRecords, DamagedRecordsAreRefused) {
  const std::string good = PackPerson(SamplePerson());
  std::string not_in_use = good;
  // The first four bytes are zero in a record in use.
  not_in_use[0] = 1;
  std::string word_too_big = good;
  word_too_big[4] = static_cast<char>(0xFF);
  std::string name_over_capacity = good;
  // Born (5) + died (5) + places, nationalities, professions (12): the name's length byte.
  name_over_capacity[6 + 22] = 32;
  std::string bad_date = good;
  // Byte 6, right behind mark and length word, is the length of the birth date, which is 4 when
  // the date is present.
  bad_date[6] = 3;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut inside the fields", good.substr(0, good.size() - 4)},
      {"not in use", not_in_use},
      {"length word beyond the data", word_too_big},
      {"name longer than its field", name_over_capacity},
      {"date of 3 bytes", bad_date},
  };
  for (const Case& c : cases) {
    PersonRecord p;
    // Filled beforehand, so that the test sees whether a failed unpacking really clears the
    // record.
    p.Profession1 = 9;
    EXPECT_FALSE(UnpackPerson(c.bytes, p)) << c.what;
    EXPECT_EQ(p.Profession1, 0) << c.what << ": the record is left cleared";
  }
}

// The indexes are built from records unpacked without their texts. That must fail exactly where
// the whole unpacking fails and give the same key fields, also on damaged bytes: every byte of
// each kind's record changed to every value (length bytes over and under their fields).
TEST(AlmanacRecords, KeysUnpackFailsWhereTheWholeRecordFails) {
  NameRecord name;
  name.Day = "\x0A\x04";
  name.IsNameForm = true;
  name.Name = "nm";
  name.Text = std::string(20, '\x01');
  name.PatronOf = "p";
  name.media = {"A01", "", "T01T02"};
  HolidayRecord holiday;
  holiday.RuleType = 4;
  holiday.Rule = "+\x27";
  holiday.Country = std::string(8, '\x02');
  holiday.Feast = "fest";
  holiday.media = {"", "F01", ""};
  EventRecord event;
  event.Date = DateKey::FromYmd(1687, 7, 4);
  event.Text = std::string(30, '\x03');
  // The record type is deduced from the two unpack functions, which lets one check serve all four
  // kinds. A failed ASSERT leaves only this lambda, so the remaining kinds are still tested.
  const auto check = []<typename Record>(const std::string& good, bool (*unpack)(std::string_view, Record&),
                                         bool (*unpackKeys)(std::string_view, Record&), auto sameKeys) {
    int unpacked = 0;
    // Starts behind the mark. Each round changes one byte of a fresh copy, so damage never adds
    // up, and the loop over the values also meets the byte's own value, which leaves the record
    // whole.
    for (size_t at = 4; at < good.size(); ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(value);
        // New records in each round: values left from an earlier one could hide a field that the
        // shorter unpacking forgot.
        Record whole, keys;
        const bool wholeOk = unpack(bytes, whole);
        const bool keysOk = unpackKeys(bytes, keys);
        ASSERT_EQ(keysOk, wholeOk) << "byte " << at << " = " << value;
        if (wholeOk) {
          ASSERT_TRUE(sameKeys(whole, keys)) << "byte " << at << " = " << value;
          ++unpacked;
        }
      }
    }
    EXPECT_GT(unpacked, 0);  // some changes leave a record that unpacks, so the keys were compared
  };
  // Texts of small bytes, so that a length read from inside a text still leads somewhere.
  PersonRecord person = SamplePerson();
  // An x read as a length would be 120, while 2 leads to a short field, so that unpacking can run
  // on past the damaged place.
  person.Description = std::string(65, '\x02');
  check(PackPerson(person), UnpackPerson, UnpackPersonKeys,
        [](const PersonRecord& a, const PersonRecord& b) { return a.Born == b.Born && a.Died == b.Died; });
  check(PackEvent(event), UnpackEvent, UnpackEventKeys,
        [](const EventRecord& a, const EventRecord& b) { return a.Date == b.Date; });
  // Compares the fields that name keys are made of; a field newly used in a key must be added here
  // and to the shorter unpacking.
  check(PackName(name), UnpackName, UnpackNameKeys, [](const NameRecord& a, const NameRecord& b) {
    return a.Day == b.Day && a.Male == b.Male && a.IsNameForm == b.IsNameForm && a.Name == b.Name;
  });
  check(PackHoliday(holiday), UnpackHoliday, UnpackHolidayKeys,
        [](const HolidayRecord& a, const HolidayRecord& b) { return a.RuleType == b.RuleType && a.Rule == b.Rule; });
}

TEST(UserRecords, EntryLayoutAndRoundTrip) {
  PersonalEntry e;
  // The fixed part takes 49 bytes, and name and text follow it without gaps. With Anna (4) and the
  // text (16) the record has 69 bytes, and the length byte says 69 - 4 = 65.
  EXPECT_EQ(PackEntry(e).size(), 49u) << "empty name and text";
  // The largest value of an unsigned 16-bit word; read back as a signed one it would turn into -1.
  e.Number = 65535;
  e.Date = DateKey::FromYmd(1994, 8, 4);
  e.Name = "Anna";
  e.Text = "Zeile 1\r\nZeile 2";
  e.Codes[0] = "AB";
  e.Codes[7] = "XYZ";
  std::string s = PackEntry(e);
  ASSERT_EQ(s.size(), 49 + e.Name.size() + e.Text.size());
  EXPECT_EQ(static_cast<uint8_t>(s[4]), 45 + e.Name.size() + e.Text.size());
  EXPECT_EQ(s.substr(49, 4), "Anna");
  PersonalEntry back;
  ASSERT_TRUE(UnpackEntry(s, back));
  EXPECT_EQ(back.Number, 65535);
  EXPECT_EQ(back.Date, e.Date);
  EXPECT_EQ(back.Text, e.Text);
  EXPECT_EQ(back.Codes[7], "XYZ");
  EXPECT_FALSE(UnpackEntry(s.substr(0, s.size() - 1), back)) << "text cut short";
}

TEST(UserRecords, FixedRecordsRoundTrip) {
  SelectionCodeRecord c{"äb", "Geburtstage der Familie"}, c2;
  std::string cs = PackSelectionCode(c);
  // Unlike the entries above, these records have one size whatever their texts, so each field
  // keeps its offset: in a print person the surname's length is at 34 and the mark for male at 91.
  ASSERT_EQ(cs.size(), 68u);
  ASSERT_TRUE(UnpackSelectionCode(cs, c2));
  EXPECT_EQ(c2.Text, c.Text);

  PrintPerson p{12, "Hans Peter", "Müller", DateKey::FromYmd(1950, 2, 28), "Köln", true}, p2;
  std::string ps = PackPrintPerson(p);
  ASSERT_EQ(ps.size(), 128u);
  EXPECT_EQ(ps[91], 1);
  ASSERT_TRUE(UnpackPrintPerson(ps, p2));
  EXPECT_EQ(p2.Surname, "Müller");
  EXPECT_EQ(p2.BirthDate, p.BirthDate);
  EXPECT_TRUE(p2.Male);
  ps[34] = 26;  // surname length beyond its field
  EXPECT_FALSE(UnpackPrintPerson(ps, p2));
}

}  // namespace
}  // namespace kalvora
