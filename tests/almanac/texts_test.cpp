/*
 * Tests the German texts made for display and the tables they come from: holiday rules in words,
 * descriptions of persons, sayings split from their sources, and the record numbers of sayings.
 * The text functions are checked with small tables of cases, while file access is checked on a
 * scratch file. Missing or invalid input is expected to give an empty text, the record number 0 or
 * a false result.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "almanac/holiday_rule_text.h"
#include "almanac/person_description.h"
#include "almanac/text_tables.h"
#include "calendar/code_pages.h"
#include "../support/fixture_set.h"

namespace kalvora {
namespace {

TEST(HolidayRuleText, EveryRuleForm) {
  struct Case {
    int type;
    // Type 1 holds month and day; type 2 month, weekday (1 is Sunday) and which one, 0 for the
    // last; type 3 month, day and weekday. Types 4 and 5 hold a sign and a number of days from
    // Easter or full moon: code 0x27 is 39. A zero distance gives no text for Easter but has its
    // own wording for full moon. Rules can contain zero bytes, hence a string with a length.
    std::string rule;
    const char* text;
  } cases[] = {
      {1, "\x05\x01", "1. Mai"},
      {1, "\x03\x0A", "10. März"},
      {2, "\x05\x01\x02", "2. Sonntag im Mai"},
      {2, std::string("\x05\x02\x00", 3), "Letzter Montag im Mai"},
      {3, "\x0B\x0F\x04", "Mittwoch nach dem 15. November"},
      {4, "+\x27", "39 Tage nach Ostern"},
      {4, "-\x03", "3 Tage vor Ostern"},
      {4, "+\x01", "1 Tag nach Ostern"},
      {5, "-\x01", "1 Tag vor Vollmond"},
      {4, std::string("+\x00", 2), ""},
      {5, std::string("-\x00", 2), "An Vollmondtagen"},
      {5, "+\x02", "2 Tage nach Vollmond"},
      {5, "-", "An Vollmondtagen"},         // a missing byte counts as 0
      {4, "+\x7B", "12 Tage nach Ostern"},  // numbers are cut to two characters
      {0, "\x01\x01", ""},
      {6, "\x01\x01", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HolidayRuleText(static_cast<uint8_t>(c.type), c.rule), Utf8ToAnsi(c.text)) << c.type << " " << c.text;
}

TEST(PersonDescription, ComposesNationalitiesAndProfessions) {
  struct Case {
    // The first profession decides whether there is any text, and the second nationality counts
    // only beside a first one.
    const char *n1, *n2, *p1, *p2, *p3, *text;
  } cases[] = {
      {"N1", "N2", "P1", "P2", "", "N1-N2 P1 und P2"},
      {"N1", "N2", "P1", "P2", "P3", "N1-N2 P1, P2 und P3"},
      {"N1", "", "P1", "", "", "N1 P1"},
      {"", "", "P1", "", "", "P1"},
      {"", "N2", "P1", "", "", "P1"},
      {"N1", "N2", "", "P2", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ComposePersonDescription(c.n1, c.n2, c.p1, c.p2, c.p3), c.text) << c.text;
}

TEST(PersonDescription, WithoutTablesOrFirstProfessionIsEmpty) {
  TextTables none;
  PersonRecord p;
  p.Nationality1 = 1;
  EXPECT_EQ(PersonDescription(p, none), "");
  p.Profession1 = 1;  // the table cannot be read
  EXPECT_EQ(PersonDescription(p, none), "");
}

TEST(SplitSaying, SayingSourceAndWorkTitles) {
  const auto& titles = SayingWorkTitles();
  SplitSayingResult r = SplitSaying("Text ohne Quelle");
  EXPECT_EQ(r.saying, "Text ohne Quelle");
  EXPECT_EQ(r.source, "");
  r = SplitSaying("Spruch@Quelle@mehr");
  EXPECT_EQ(r.saying, "Spruch");
  EXPECT_EQ(r.source, "Quelle@mehr");
  // A mark #n stands for the work title n, counted from 1, so #3 is element 2. Only the first @
  // divides the text; later ones belong to the source.
  r = SplitSaying("S@#3 und #3, #1");
  EXPECT_EQ(r.source, titles[2] + " und " + titles[2] + ", " + titles[0]);
  r = SplitSaying("S@#5#4#2");
  EXPECT_EQ(r.source, titles[4] + titles[3] + titles[1]);
  r = SplitSaying("@");
  EXPECT_EQ(r.saying, "");
  EXPECT_EQ(r.source, "");
}

TEST(SayingIndex, RecordNumbersByTypeAndLeapYearDay) {
  EXPECT_EQ(SayingRecordNumber(0, 1, 1), 125u);
  // Numbers run from 125 with 366 days for each type: 125 + 8 * 366 + 365 = 3418. February 29
  // always has its place, so March 1 is 125 + 60 = 185 in every year.
  EXPECT_EQ(SayingRecordNumber(8, 12, 31), 3418u);
  EXPECT_EQ(SayingRecordNumber(0, 3, 1), 185u);
  EXPECT_EQ(SayingRecordNumber(0, 2, 29), 184u);
  EXPECT_EQ(SayingRecordNumber(9, 1, 1), 0u);
  EXPECT_EQ(SayingRecordNumber(0, 2, 30), 0u);
  EXPECT_EQ(SayingRecordNumber(0, 13, 1), 0u);
  // One more than the last number, 125 + 9 * 366, because records count from 0.
  EXPECT_EQ(kSayingRecords, 3419u);
}

TEST(PlainTable, ReadsNoFurtherThanRecordNumbersReach) {
  // A sparse file of 256 MiB: only the records a word can number are read.
  const std::filesystem::path path = testing::FreshDir("plain-table") / "Kalvora4.Dat";
  { std::ofstream(path, std::ios::binary) << std::string(kPlaceRecordSize, 'x'); }
  // Growing the file adds zeros behind record 0, so later records can be read although none was
  // written.
  std::filesystem::resize_file(path, uint64_t{256} << 20);
  PlainTable places;
  ASSERT_TRUE(places.Open(path.string(), kPlaceRecordSize));
  EXPECT_EQ(places.record_count(), 65536u);
  std::string record;
  ASSERT_TRUE(places.Record(0, record));
  EXPECT_EQ(record, std::string(kPlaceRecordSize, 'x'));
  EXPECT_TRUE(places.Record(65535, record));
  EXPECT_FALSE(places.Record(65536, record));
}

TEST(UnpackTableRecord, RoundTripAndRefusal) {
  UnpackTable t = DefaultUnpackTable(), back{};
  std::string r = UnpackTableRecord(t);
  ASSERT_EQ(r.size(), kSayingRecordSize);
  ASSERT_TRUE(ReadUnpackTableRecord(r, back));
  EXPECT_EQ(back, t);
  // The length is right here, so the refusal has to come from the content.
  EXPECT_FALSE(ReadUnpackTableRecord(std::string(kSayingRecordSize, '\0'), back));
}

}  // namespace
}  // namespace kalvora
