/*
 * Checks the index keys built from packed almanac records and from user records. Many expected
 * keys are written out as raw bytes, because their byte order decides the order of an index: a day
 * is found before its year, and the year can be turned round so that later ones sort first.
 * Almanac records are filled, packed and handed to the key builders in stored form, and tests that
 * use packed names set the unpack table first. An empty key means the record has nothing to file
 * under that index.
 */
#include <gtest/gtest.h>

#include "almanac/almanac_keys.h"
#include "almanac/almanac_records.h"
#include "almanac/user_records.h"
#include "calendar/code_pages.h"
#include "calendar/packed_text.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

// The key is month, day, then 99 minus each half of the year: 1879 gives 99 - 18 = 81 and 99 - 79
// = 20, while 1950 gives 80 and 49 and so sorts earlier. With the flag set, a date without a day
// becomes four letters c (code 99), which sort behind month 12; without the flag the zero day
// stays in the key.
TEST(DayOrderKey, OrdersOneDayLatestYearFirst) {
  EXPECT_EQ(DayOrderKey(DateKey::FromYmd(1879, 3, 14), true), Bytes({3, 14, 81, 20}));
  EXPECT_EQ(DayOrderKey(DateKey::FromYmd(1950, 3, 14), true), Bytes({3, 14, 80, 49}));
  EXPECT_LT(DayOrderKey(DateKey::FromYmd(1950, 3, 14), true), DayOrderKey(DateKey::FromYmd(1879, 3, 14), true));
  EXPECT_LT(DayOrderKey(DateKey::FromYmd(2000, 3, 14), true), DayOrderKey(DateKey::FromYmd(1000, 3, 15), true));
  EXPECT_EQ(DayOrderKey(DateKey::FromYmd(1564, 4, 0), true), "cccc");
  EXPECT_EQ(DayOrderKey(DateKey::FromYmd(1564, 0, 0), true), "cccc");
  EXPECT_GT(std::string("cccc"), DayOrderKey(DateKey::FromYmd(2299, 12, 31), true));
  EXPECT_EQ(DayOrderKey(DateKey::FromYmd(1687, 7, 0), false), Bytes({7, 0, 83, 12}));
  EXPECT_EQ(DayOrderKey(DateKey(), true), "");
}

TEST(AlmanacKeys, PersonIndexesFollowTheKnownDates) {
  PersonRecord p;
  p.Born = DateKey::FromYmd(1564, 4, 0);
  std::string s = PackPerson(p);
  EXPECT_EQ(PersonKey(s, 1), "cccc") << "no day: never in a day's list";
  EXPECT_EQ(PersonKey(s, 3), p.Born.Bytes()) << "but in chronological order";
  EXPECT_EQ(PersonKey(s, 2), "") << "no death date";
  EXPECT_EQ(PersonKey(s, 4), "");
}

TEST(AlmanacKeys, NameKindsUseSeparateIndexes) {
  SetUnpackTable(DefaultUnpackTable());
  NameRecord day;
  day.Day = Bytes({6, 24});
  ASSERT_TRUE(PackText(AnsiToOemText(Utf8ToAnsi("Jürgen")), DefaultUnpackTable(), day.Name));
  NameRecord form = day;
  form.IsNameForm = true;
  form.Male = true;
  EXPECT_EQ(NameKey(PackName(day), 1), Bytes({6, 24}));
  EXPECT_EQ(NameKey(PackName(day), 2), "");
  EXPECT_EQ(NameKey(PackName(form), 1), "");
  // A name form is filed under a sex byte, 1 for male, and its first three letters in capitals
  // without umlaut dots, so Jürgen sorts among the names in JUR.
  EXPECT_EQ(NameKey(PackName(form), 2), Bytes({1}) + "JUR");
  EXPECT_EQ(NameFormKey(false, "al"), Bytes({0}) + "AL");
}

TEST(AlmanacKeys, HolidayKeyIsTypeAndRule) {
  HolidayRecord h;
  h.RuleType = 4;
  h.Rule = "+\x27";
  EXPECT_EQ(HolidayKey(PackHoliday(h), 1), "\x04+\x27");
  EXPECT_EQ(HolidayKey("garbage", 1), "");
}

// The rebuild takes all keys of a record from one unpacking; they must be the keys of the
// builders index by index, for records of every kind, with and without dates, and damaged ones.
TEST(AlmanacKeys, AllKeysOfARecordAreThoseOfEachIndex) {
  SetUnpackTable(DefaultUnpackTable());
  PersonRecord person;
  person.Born = DateKey::FromYmd(1879, 3, 14);
  person.Died = DateKey::FromYmd(1955, 4, 0);
  PersonRecord unknown;
  EventRecord event;
  event.Date = DateKey::FromYmd(1687, 7, 0);
  NameRecord form;
  form.IsNameForm = true;
  ASSERT_TRUE(PackText("Anna", DefaultUnpackTable(), form.Name));
  NameRecord day;
  day.Day = Bytes({6, 24});
  HolidayRecord holiday;
  holiday.RuleType = 2;
  holiday.Rule = Bytes({5, 0, 1});
  struct Case {
    std::string stored;
    std::string (*one)(std::string_view, int);
    std::vector<std::string> (*all)(std::string_view);
    int indexes;
  };
  for (const Case& c :
       {Case{PackPerson(person), PersonKey, PersonKeys, 4}, Case{PackPerson(unknown), PersonKey, PersonKeys, 4},
        Case{"garbage", PersonKey, PersonKeys, 4}, Case{PackEvent(event), EventKey, EventKeys, 2},
        Case{PackName(form), NameKey, NameKeys, 2}, Case{PackName(day), NameKey, NameKeys, 2},
        Case{PackHoliday(holiday), HolidayKey, HolidayKeys, 1}, Case{"", HolidayKey, HolidayKeys, 1}}) {
    std::vector<std::string> each;
    // Index numbers start at 1 and the vector at 0, so the key of index 1 is element 0. Empty keys
    // must keep their places too, or later ones would move to the wrong index.
    for (int i = 1; i <= c.indexes; ++i) each.push_back(c.one(c.stored, i));
    EXPECT_EQ(c.all(c.stored), each);
  }
}

TEST(UserKeys, NumbersDatesCodesAndNames) {
  EXPECT_EQ(Int32Key(5), Bytes({0, 0, 0, 5}));
  EXPECT_EQ(Int32Key(65535), Bytes({0, 1, 0, 0}));
  DateKey d = DateKey::FromYmd(1994, 8, 4);
  // Index 2 turns the year round (99 - 19 = 80, 99 - 94 = 5), index 3 keeps it upright behind the
  // day, and index 4 puts it first for order of time.
  EXPECT_EQ(EntryDateKey(d, 2), Bytes({8, 4, 80, 5}));
  EXPECT_EQ(EntryDateKey(d, 3), Bytes({8, 4, 19, 94}));
  EXPECT_EQ(EntryDateKey(d, 4), Bytes({19, 94, 8, 4}));
  EXPECT_EQ(SelectionCodeKey(Utf8ToAnsi("äb")), SelectionCodeKey("AB"));
  PrintPerson a{1, "Hans", Utf8ToAnsi("Müller"), {}, "", true};
  PrintPerson b{2, "Hans", "Muller", {}, "", true};
  EXPECT_EQ(PrintPersonNameKey(a), "MULLERHANS");
  EXPECT_EQ(PrintPersonNameKey(b), "MULLERHANS");
  PrintPerson longer{3, "Maximilian Alexander", "Schwarzenberg", {}, "", true};
  // Surname (13) and first name (20) together have 33 characters; the key stops at 25.
  EXPECT_EQ(PrintPersonNameKey(longer).size(), 25u);
}

}  // namespace
}  // namespace kalvora
