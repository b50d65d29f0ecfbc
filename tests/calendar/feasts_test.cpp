/*
 * Checks the feast calendar in two layers: the date arithmetic for Easter, Advent and counted
 * weekdays, then the name and holiday flag that FeastName gives for a day, a confession and a
 * country. The expectation tables hold month, day and UTF-8 names; ExpectFeasts turns them into
 * day numbers and ANSI text before comparing. The last tests pick years in which two rules meet on
 * one date, and so fix the order in which the rules are tried.
 */
#include "calendar/feasts.h"

#include <gtest/gtest.h>

#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"

namespace kalvora {
namespace {

DayNumber N(int year, int month, int day) { return DayNumberOfYmd(year, month, day); }
std::string A(std::string_view utf8) { return Utf8ToAnsi(utf8); }

TEST(Feasts, EasterAcrossTheCenturies) {
  struct Case {
    int year, month, day;
  };
  // The rows include the extremes, 22 March in 1818 and 2285 and 25 April in 1943. 1954, 1981 and
  // 2049 are exceptions of Gauss's rule: the plain formula gives 26 April for 1981 and 25 April
  // for the other two, and the result has to move back a week.
  const Case cases[] = {
      {1818, 3, 22}, {1943, 4, 25}, {1981, 4, 19}, {1954, 4, 18}, {2000, 4, 23}, {2285, 3, 22},
      {1994, 4, 3},  {1583, 4, 10}, {1700, 4, 11}, {1800, 4, 13}, {2019, 4, 21}, {2024, 3, 31},
      {2049, 4, 18}, {2100, 3, 28}, {2200, 4, 6},  {2299, 4, 16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateKeyOf(EasterDayNumber(c.year)), DateKey::FromYmd(c.year, c.month, c.day)) << c.year;
}

// Gauss's rule against the anonymous Gregorian algorithm (Meeus), year by year.
TEST(Feasts, EasterAgreesWithAnIndependentRuleEveryYear) {
  for (int year = EarliestYear; year <= LatestYear; ++year) {
    // Worked for 1994: a = 18, b = 19, c = 94, d = 4, e4 = 3, f = 1, g = 6, h = 6, l = 6 and m =
    // 0. The sum is then 126, which gives month 126 / 31 = 4 and day 126 % 31 + 1 = 3. The
    // divisions must stay integer divisions.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e4 = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e4 + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    const DayNumber e = EasterDayNumber(year);
    ASSERT_EQ(e, N(year, month, day)) << year;
    // WeekdayOf counts Sunday as 1, whereas the counted-weekday functions below take Sunday as 7.
    ASSERT_EQ(WeekdayOf(e), 1) << year;
  }
}

TEST(Feasts, AdventAndCountedWeekdays) {
  // The first Advent is the fourth Sunday before 25 December, and a Christmas Day that is itself a
  // Sunday does not count. The distance therefore runs from 22 days in 1995 to 28 days in 1994.
  EXPECT_EQ(FirstAdventDayNumber(1995), N(1995, 12, 3));   // 25 December on a Monday
  EXPECT_EQ(FirstAdventDayNumber(1994), N(1994, 11, 27));  // on a Sunday
  EXPECT_EQ(FirstAdventDayNumber(1993), N(1993, 11, 28));  // on a Saturday
  // The arguments are weekday, day, month and year, so the date part runs opposite to N. From
  // Thursday 6 January the next Sunday is the 9th.
  EXPECT_EQ(WeekdayOnOrAfter(7, 6, 1, 1994), N(1994, 1, 9));
  EXPECT_EQ(WeekdayOnOrAfter(4, 6, 1, 1994), N(1994, 1, 6));  // a Thursday itself
  EXPECT_EQ(NthWeekdayOfMonth(2, 7, 5, 1994), N(1994, 5, 8));
  EXPECT_EQ(NthWeekdayOfMonth(1, 7, 5, 1994), N(1994, 5, 1));  // the 1st is a Sunday
  EXPECT_EQ(NthWeekdayOfMonth(3, 7, 9, 1994), N(1994, 9, 18));
}

struct Expect {
  int month, day;
  const char* name;  // UTF-8
  bool red;
};

void ExpectFeasts(int year, int confession, int country, std::initializer_list<Expect> cases) {
  for (const Expect& c : cases) {
    const Feast f = FeastName(N(year, c.month, c.day), confession, country);
    EXPECT_EQ(f.name, A(c.name)) << c.day << "." << c.month << "." << year;
    EXPECT_EQ(f.holiday, c.red) << c.day << "." << c.month << "." << year;
  }
}

TEST(Feasts, Year1994Germany) {
  // Easter 1994 is 3 April and the movable days hang on it: Rosenmontag 48 days before, Auffahrt
  // 39, Pfingsten 49 and Fronleichnam 60 days after. Totensonntag and Volkstrauertag lie one and
  // two weeks before the first Advent on 27 November.
  ExpectFeasts(1994, ConfessionReformiert, CountryDeutschland,
               {{4, 3, "Ostern", false},
                {2, 14, "Rosenmontag", false},
                {2, 15, "Faschingsdienstag", false},
                {4, 1, "Karfreitag", true},
                {4, 4, "Ostermontag", true},
                {5, 12, "Auffahrt", true},
                {5, 22, "Pfingsten", false},
                {5, 23, "Pfingstmontag", true},
                {6, 2, "Fronleichnam", false},
                {11, 27, "1. Advent", false},
                {12, 18, "4. Advent", false},
                {11, 16, "Buß- und Bettag", false},
                {11, 13, "Volkstrauertag", false},
                {11, 20, "Totensonntag", false},
                {5, 1, "Maifeiertag", true},
                {5, 8, "", false},  // Muttertag only in Switzerland
                {10, 31, "Reformationstag", false},
                {10, 2, "Erntedankfest", false},
                {8, 15, "", false},
                {11, 1, "Allerheiligen", false},
                {3, 4, "Weltgebetstag der Frauen", false},
                {1, 9, "Taufe des Herrn", false},
                {3, 7, "", false}});
  // Same year and country as above, so a difference comes from the confession alone: 12 May
  // changes its name, 2 June becomes a holiday and 20 November is Christkönig instead of
  // Totensonntag.
  ExpectFeasts(1994, ConfessionKatholisch, CountryDeutschland,
               {{5, 12, "Christi Himmelfahrt", true},
                {6, 2, "Fronleichnam", true},
                {5, 29, "Dreifaltigkeit", false},
                {11, 20, "Christkönig", false},
                {8, 15, "Mariä Himmelfahrt", true},
                {11, 1, "Allerheiligen", true},
                {1, 6, "Hl. 3 Könige", false},
                {2, 2, "Mariä Lichtmeß", false},
                {10, 31, "", false}});
}

TEST(Feasts, CountriesAndYearConditions) {
  ExpectFeasts(1994, ConfessionReformiert, CountrySchweiz,
               {{2, 15, "Fasnachtsdienstag", false},
                {5, 8, "Muttertag", false},
                {9, 18, "Eidg. Bettag", false},
                {1, 2, "Berchtoldstag", true},
                {5, 1, "Tag der Arbeit", false},  // a holiday in some cantons only
                {5, 23, "Pfingstmontag", true},
                {8, 1, "Bundesfeier", false},
                {11, 6, "Reformations- Sonntag", false},
                {11, 16, "", false},
                {10, 2, "", false}});
  ExpectFeasts(1994, ConfessionReformiert, CountryOesterreich,
               {{5, 1, "Staatsfeiertag", true}, {5, 23, "Pfingstmontag", true}, {10, 26, "Nationalfeiertag", true}, {5, 8, "", false}});
  ExpectFeasts(1963, ConfessionReformiert, CountryOesterreich, {{10, 26, "", false}});
  ExpectFeasts(1989, ConfessionReformiert, CountryDeutschland, {{10, 3, "", false}});
  ExpectFeasts(1990, ConfessionReformiert, CountryDeutschland,
               {{10, 3, "Tag der Wiedervereinigung", true}, {6, 17, "Gedenktag", false}});
  ExpectFeasts(1991, ConfessionReformiert, CountryDeutschland, {{6, 17, "", false}});
  // 25 April changes its name between 1968 and 1969, so these two years sit on either side of that
  // condition.
  ExpectFeasts(1968, ConfessionReformiert, CountryDeutschland,
               {{4, 25, "Großer Bittag", false}, {1, 7, "Fest der hl. Familie", false}});
  ExpectFeasts(1969, ConfessionReformiert, CountryDeutschland, {{4, 25, "Markustag", false}});
  ExpectFeasts(1920, ConfessionReformiert, CountryDeutschland, {{1, 11, "", false}});
}

// The order of the rules decides where two of them meet on one day.
TEST(Feasts, RuleOrder) {
  // Easter-dependent rules come before the fixed dates.
  ExpectFeasts(1951, ConfessionReformiert, CountryDeutschland, {{3, 25, "Ostern", false}});
  ExpectFeasts(1943, ConfessionReformiert, CountryDeutschland, {{4, 25, "Ostern", false}});
  ExpectFeasts(1943, ConfessionKatholisch, CountryDeutschland, {{6, 24, "Fronleichnam", true}});
  // Christi Himmelfahrt on 1 May wins over the Maifeiertag.
  ExpectFeasts(2008, ConfessionKatholisch, CountryDeutschland, {{5, 1, "Christi Himmelfahrt", true}});
  ExpectFeasts(2008, ConfessionKatholisch, CountryDeutschland, {{5, 12, "Pfingstmontag", true}});
  // A fixed date whose confession does not match falls through to the counted Sundays:
  // 6 January 1974 was a Sunday.
  ExpectFeasts(1974, ConfessionReformiert, CountryDeutschland, {{1, 6, "Taufe des Herrn", false}});
  ExpectFeasts(1974, ConfessionKatholisch, CountryDeutschland, {{1, 6, "Hl. 3 Könige", false}});
  // In Switzerland Pentecost wins over Muttertag: both fell on 11 May 1913.
  ExpectFeasts(1913, ConfessionReformiert, CountrySchweiz, {{5, 11, "Pfingsten", false}});
}

TEST(Feasts, EveryNameFitsItsField) {
  // The limit counts ANSI bytes, so an umlaut counts once. The loops rely on the countries being
  // numbered 0 to 2 and the confessions 0 and 1.
  for (int country = 0; country < 3; ++country)
    for (int confession = 0; confession < 2; ++confession)
      for (DayNumber n = N(1994, 1, 1); n <= N(1995, 12, 31); ++n)
        ASSERT_LE(FeastName(n, confession, country).name.size(), 31u) << ShortDateText(DateKeyOf(n));
}

}  // namespace
}  // namespace kalvora
