#include "calendar/moon_zodiac.h"

#include <gtest/gtest.h>

#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"

namespace kalvora {
namespace {

DateKey D(int year, int month, int day) { return DateKey::FromYmd(year, month, day); }
std::string A(std::string_view utf8) { return Utf8ToAnsi(utf8); }

// Days of known lunar phases (times in Central European Time).
TEST(MoonZodiac, PhasesOfKnownDays) {
  struct Case {
    DateKey day;
    int phase;
  };
  const Case cases[] = {
      {D(2000, 1, 6), 1},   // new moon 19:14
      {D(2000, 1, 14), 3},  // first quarter 14:34
      {D(2000, 1, 21), 5},  // full moon 05:40 (total eclipse)
      {D(2000, 1, 28), 7},  // last quarter 08:57
      {D(2000, 1, 10), 2}, {D(2000, 1, 17), 4}, {D(2000, 1, 24), 6},
      {D(2000, 2, 2), 8},  {D(1994, 5, 25), 5},  // full moon 04:39
      {D(1994, 11, 3), 1},                       // new moon (solar eclipse)
  };
  for (const Case& c : cases) EXPECT_EQ(MoonPhaseAndSign(c.day, false).phase, c.phase) << ShortDateText(c.day);
}

// Every lunation runs through the eight phases in order, each "during the day" phase on
// exactly one day.
TEST(MoonZodiac, PhasesFollowEachOtherInOrder) {
  int previous = MoonPhaseAndSign(D(1583, 1, 1), false).phase;
  for (DayNumber n = DayNumberOf(D(1583, 1, 2)); n <= DayNumberOf(LatestDate); ++n) {
    const int phase = MoonPhaseAndSign(DateKeyOf(n), false).phase;
    const bool stays = phase == previous && phase % 2 == 0;
    const bool next = phase == previous % 8 + 1;
    ASSERT_TRUE(stays || next) << ShortDateText(DateKeyOf(n)) << ": " << previous << " -> " << phase;
    previous = phase;
  }
}

// The rules in their order, at and around their bounds.
TEST(MoonZodiac, PhaseRules) {
  struct Case {
    double e0, e24;
    int phase;
  };
  const Case cases[] = {
      {350, 10, 1},  {300, 299, 1},  // wrapped: new moon whatever else holds
      {90, 102, 3},  {85, 90, 3},    // starting exactly at 90° is the quarter, not 4
      {170, 182, 5}, {90, 180, 5},   // 180° before 90°
      {265, 270, 7}, {270, 282, 7}, {10, 22, 2},   {95, 107, 4},
      {185, 197, 6}, {180, 192, 5}, {275, 287, 8}, {359, 371, 8},  // not reduced: above 360 without a wrap
  };
  for (const Case& c : cases) EXPECT_EQ(MoonPhaseOf(c.e0, c.e24), c.phase) << c.e0 << " -> " << c.e24;
}

// The moon's longitude is not reduced to 0..360°, so near new moon the elongation can exceed 360.
TEST(MoonZodiac, ElongationNearNewMoonMayExceed360) {
  bool seen = false;
  for (DayNumber n = DayNumberOf(D(1990, 1, 1)); n <= DayNumberOf(D(2010, 12, 31)) && !seen; ++n)
    seen = Elongation(DateKeyOf(n), 0.0).elongation > 360;
  EXPECT_TRUE(seen);
}

TEST(MoonZodiac, SignsAndTheTimeOfDay) {
  EXPECT_EQ(MoonPhaseAndSign(D(2000, 3, 21), false).sign, 0);  // Widder from 20 March
  EXPECT_EQ(MoonPhaseAndSign(D(2000, 3, 19), false).sign, 11);
  EXPECT_EQ(MoonPhaseAndSign(D(2000, 7, 30), false).sign, 4);  // Löwe
  EXPECT_EQ(MoonPhaseAndSign(D(2000, 12, 25), true).sign, 9);  // Steinbock
  // On a day on which the sun enters a sign between noon and midnight, "24Uhr" shows the new
  // sign that day, "12Uhr" the next day.
  int found = 0;
  for (DayNumber n = DayNumberOf(D(1994, 1, 1)); n <= DayNumberOf(D(1995, 12, 31)); ++n) {
    const DateKey day = DateKeyOf(n);
    const int noon = MoonPhaseAndSign(day, false).sign;
    const int midnight = MoonPhaseAndSign(day, true).sign;
    if (noon == midnight) continue;
    ++found;
    EXPECT_EQ(midnight, (noon + 1) % 12) << ShortDateText(day);
    EXPECT_EQ(MoonPhaseAndSign(DateKeyOf(n + 1), false).sign, midnight) << ShortDateText(day);
  }
  EXPECT_GT(found, 0);
}

TEST(MoonZodiac, PhaseTexts) {
  struct Case {
    int phase;
    bool abbreviation, lowerCase, dative;
    const char* text;
  };
  const Case cases[] = {
      {1, false, false, false, "Neumond"},
      {2, false, false, false, "Zunehmender Neumond"},
      {3, false, false, false, "Halbmond"},
      {4, false, false, false, "Zunehmender Halbmond"},
      {5, false, false, false, "Vollmond"},
      {6, false, false, false, "Abnehmender Vollmond"},
      {7, false, false, false, "Halbmond"},
      {8, false, false, false, "Abnehmender Halbmond"},
      {2, false, true, true, "zunehmendem Neumond"},
      {6, false, true, true, "abnehmendem Vollmond"},
      {2, true, true, false, "zunehm. Neumond"},
      {2, true, false, false, "Zunehm. Neumond"},
      {3, true, true, true, "Halbmond"},
      {5, false, true, true, "Vollmond"},
      {0, false, false, false, ""},
      {9, false, false, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoonPhaseText(c.phase, c.abbreviation, c.lowerCase, c.dative), c.text) << c.phase;
}

TEST(MoonZodiac, ZodiacNames) {
  EXPECT_EQ(ZodiacName(0, false), "Widder");
  EXPECT_EQ(ZodiacName(4, false), A("Löwe"));
  EXPECT_EQ(ZodiacName(4, true), A("des Löwen"));
  EXPECT_EQ(ZodiacName(8, true), A("des Schützen"));
  EXPECT_EQ(ZodiacName(11, true), "der Fische");
  EXPECT_EQ(ZodiacName(12, false), "");
  for (int i = 0; i < 12; ++i) EXPECT_LE(ZodiacName(i, true).size(), 15u);
}

}  // namespace
}  // namespace kalvora
