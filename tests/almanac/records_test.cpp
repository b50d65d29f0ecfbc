#include <gtest/gtest.h>

#include "almanac/almanac_records.h"
#include "almanac/user_records.h"

namespace kalvora {
namespace {

PersonRecord SamplePerson() {
  PersonRecord p;
  p.born = DateKey::FromYmd(1879, 3, 14);
  p.died = DateKey::FromYmd(1955, 4, 18);
  p.birth_place = 300;
  p.death_place = 7;
  p.nationality1 = 1;
  p.nationality2 = 255;
  p.profession1 = 513;
  p.profession2 = 2;
  p.name = std::string("\x12\x34\xF0\x01", 4);
  p.description = std::string(65, 'x');
  p.no_print_death = true;
  p.media = {"A01", "B01B02", "T01"};
  return p;
}

TEST(AlmanacRecords, EveryKindSurvivesPackAndUnpack) {
  PersonRecord p = SamplePerson(), p2;
  ASSERT_TRUE(UnpackPerson(PackPerson(p), p2));
  EXPECT_EQ(p2.born, p.born);
  EXPECT_EQ(p2.died, p.died);
  EXPECT_EQ(p2.birth_place, 300);
  EXPECT_EQ(p2.nationality2, 255);
  EXPECT_EQ(p2.profession1, 513);
  EXPECT_EQ(p2.name, p.name);
  EXPECT_EQ(p2.description, p.description);
  EXPECT_FALSE(p2.no_print_birth);
  EXPECT_TRUE(p2.no_print_death);
  EXPECT_EQ(p2.media.pictures, "B01B02");

  EventRecord e, e2;
  e.reserved = -5;
  e.date = DateKey::FromYmd(1687, 7, 0);
  e.groups = 0x81;
  e.text = std::string(255, 'y');
  e.no_print = true;
  ASSERT_TRUE(UnpackEvent(PackEvent(e), e2));
  EXPECT_EQ(e2.reserved, -5);
  EXPECT_EQ(e2.date, e.date);
  EXPECT_EQ(e2.groups, 0x81);
  EXPECT_EQ(e2.text, e.text);
  EXPECT_TRUE(e2.no_print);

  NameRecord n, n2;
  n.day = "\x0A\x04";
  n.male = true;
  n.name = "nm";
  n.text = "t";
  n.born_text = "b";
  n.died_text = "d";
  n.lived_text = "l";
  n.patron_of = std::string(148, 'p');
  ASSERT_TRUE(UnpackName(PackName(n), n2));
  EXPECT_EQ(n2.day, n.day);
  EXPECT_TRUE(n2.male);
  EXPECT_FALSE(n2.is_name_form);
  EXPECT_EQ(n2.patron_of, n.patron_of);
  EXPECT_EQ(n2.lived_text, "l");

  HolidayRecord h, h2;
  h.rule_type = 2;
  h.rule = std::string("\x05\x01\x00", 3);
  h.country = "c";
  h.feast = "f";
  ASSERT_TRUE(UnpackHoliday(PackHoliday(h), h2));
  EXPECT_EQ(h2.rule_type, 2);
  EXPECT_EQ(h2.rule, h.rule);
  EXPECT_EQ(h2.feast, "f");
}

TEST(AlmanacRecords, StoredFormStartsWithMarkAndLengthWord) {
  HolidayRecord h;
  h.rule_type = 1;
  h.rule = "\x05\x01";
  std::string s = PackHoliday(h);
  // mark, word, type, rule (3), country (1), feast (1), no-print, three empty codes
  ASSERT_EQ(s.size(), 4u + 2 + 1 + 3 + 1 + 1 + 1 + 3);
  EXPECT_EQ(s.substr(0, 4), std::string(4, '\0'));
  EXPECT_EQ(static_cast<uint8_t>(s[4]), s.size() - 4);
  EXPECT_EQ(s[5], 0);
}

TEST(AlmanacRecords, PrintMarksKeepThePackedLength) {
  PersonRecord p = SamplePerson();
  std::string before = PackPerson(p);
  p.no_print_birth = true;
  p.no_print_death = false;
  EXPECT_EQ(PackPerson(p).size(), before.size());
}

TEST(AlmanacRecords, DamagedRecordsAreRefused) {
  const std::string good = PackPerson(SamplePerson());
  std::string not_in_use = good;
  not_in_use[0] = 1;
  std::string word_too_big = good;
  word_too_big[4] = static_cast<char>(0xFF);
  std::string name_over_capacity = good;
  // Born (5) + died (5) + places, nationalities, professions (12): the name's length byte.
  name_over_capacity[6 + 22] = 32;
  std::string bad_date = good;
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
    p.profession1 = 9;
    EXPECT_FALSE(UnpackPerson(c.bytes, p)) << c.what;
    EXPECT_EQ(p.profession1, 0) << c.what << ": the record is left cleared";
  }
}

TEST(UserRecords, EntryLayoutAndRoundTrip) {
  PersonalEntry e;
  EXPECT_EQ(PackEntry(e).size(), 49u) << "empty name and text";
  e.number = 65535;
  e.date = DateKey::FromYmd(1994, 8, 4);
  e.name = "Anna";
  e.text = "Zeile 1\r\nZeile 2";
  e.codes[0] = "AB";
  e.codes[7] = "XYZ";
  std::string s = PackEntry(e);
  ASSERT_EQ(s.size(), 49 + e.name.size() + e.text.size());
  EXPECT_EQ(static_cast<uint8_t>(s[4]), 45 + e.name.size() + e.text.size());
  EXPECT_EQ(s.substr(49, 4), "Anna");
  PersonalEntry back;
  ASSERT_TRUE(UnpackEntry(s, back));
  EXPECT_EQ(back.number, 65535);
  EXPECT_EQ(back.date, e.date);
  EXPECT_EQ(back.text, e.text);
  EXPECT_EQ(back.codes[7], "XYZ");
  EXPECT_FALSE(UnpackEntry(s.substr(0, s.size() - 1), back)) << "text cut short";
}

TEST(UserRecords, FixedRecordsRoundTrip) {
  SelectionCodeRecord c{"äb", "Geburtstage der Familie"}, c2;
  std::string cs = PackSelectionCode(c);
  ASSERT_EQ(cs.size(), 68u);
  ASSERT_TRUE(UnpackSelectionCode(cs, c2));
  EXPECT_EQ(c2.text, c.text);

  PrintPerson p{12, "Hans Peter", "Müller", DateKey::FromYmd(1950, 2, 28), "Köln", true}, p2;
  std::string ps = PackPrintPerson(p);
  ASSERT_EQ(ps.size(), 128u);
  EXPECT_EQ(ps[91], 1);
  ASSERT_TRUE(UnpackPrintPerson(ps, p2));
  EXPECT_EQ(p2.surname, "Müller");
  EXPECT_EQ(p2.birth, p.birth);
  EXPECT_TRUE(p2.male);
  ps[34] = 26;  // surname length beyond its field
  EXPECT_FALSE(UnpackPrintPerson(ps, p2));
}

}  // namespace
}  // namespace kalvora
