/*
 * Runs the command line with chosen categories and compares the category part of the page, as
 * wrapped text and as JSON. Tests that just read share one copy of the day-view fixture through
 * PageOf; the test that damages a record takes a copy of its own. Refused options end with code 2
 * and no page, while unreadable data ends with code 1 and as much output as could be made.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "command_line_run.h"
#include "../support/fixture_set.h"
#include "almanac/almanac_files.h"
#include "app/day_page_command.h"

namespace kalvora {
namespace {

// The day page over a private copy of the day-view fixture set.
using Page = testing::CommandRun;

Page PageOf(const std::vector<std::string>& args) {
  // Static, so the copy is made at the first call and the indexes built there serve the later
  // ones. Do not change files in it: the other tests would see it.
  static const std::string dir = [] {
    const std::filesystem::path copy = testing::FreshDir("page");
    for (const auto& e : std::filesystem::directory_iterator(testing::DayFixture()))
      std::filesystem::copy(e.path(), copy / e.path().filename());
    return copy.string();
  }();
  return testing::RunCommandIn(dir, args);
}

// Cuts off the head of the page, so a test can compare the categories exactly. A missing marker
// gives an empty string, which then fails the comparison.
std::string After(const std::string& text, const std::string& marker) {
  const size_t at = text.find(marker);
  return at == std::string::npos ? std::string() : text.substr(at);
}

TEST(CategoryPage, OneCategoryWrappedToTheGivenWidth) {
  // The width counts the left column: 7 columns, 2 for the symbol and 46 of text make 55, and
  // "Physiker," with its space would make 65, so it moves to the next line.
  const Page p = PageOf({"--tag", "14.03.1979", "--rubrik", "2", "--breite", "60"});
  ASSERT_EQ(p.code, 0) << p.err;
  EXPECT_EQ(After(p.out, "\nGeburtstage\n"),
            "\nGeburtstage\n"
            "1879:  Vor 100 Jahren\n"
            "       \u2756 Albert Einstein (Ulm) deutscher-amerikanischer\n"
            "       Physiker, Relativitätstheorie († 18. Apr. 1955)\n");
  EXPECT_EQ(p.out.find("Todestage"), std::string::npos);
}

TEST(CategoryPage, HeadingsStandInTheLeftColumn) {
  const Page p = PageOf({"--tag", "3.4.1994", "--rubrik", "6"});
  ASSERT_EQ(p.code, 0) << p.err;
  // Easter Sunday: no empty rule line "()".
  EXPECT_EQ(After(p.out, "\nFeiertage\n"), "\nFeiertage\nDeutschland\n  Ostersonntag\n");
}

TEST(CategoryPage, JsonListsTheLinesWithTheirSymbols) {
  const Page p = PageOf({"--json", "--tag", "20.07.1994", "--rubrik", "4", "--breite", "40"});
  ASSERT_EQ(p.code, 0) << p.err;
  EXPECT_EQ(After(p.out, "\"categories\""),
            "\"categories\":{\"Weltgeschehen\":["
            "{\"left\":\"1969:\",\"text\":\"Vor 25 Jahren\",\"boldLen\":255,\"symbols\":[]},"
            "{\"left\":\"\",\"text\":\"Die Mondfähre von Apollo 11\",\"boldLen\":255,\"symbols\":[\"picture\"]},"
            "{\"left\":\"\",\"text\":\"landet auf dem Mond.\",\"boldLen\":227,\"symbols\":[]}]}}\n");
}

// A birthday whose record is damaged: the page and the calendar export are written as far as
// they could be read, and the call names the day and fails.
TEST(CategoryPage, ADayCutShortByADamagedRecordIsToldAndFailsTheCall) {
  const std::string dir = testing::FixtureCopy("page-damaged", testing::DayFixture());
  {
    // The block closes these files before the command opens the same directory.
    AlmanacFiles files;
    ASSERT_TRUE(files.Open(testing::StartStore(), dir));
    const auto births = files.PersonsOfDay(3, 14, false);
    ASSERT_FALSE(births.empty());
    ASSERT_TRUE(testing::DamageRecord(files.persons(), births[0].reference));
  }
  const std::string told = "Nicht alle Einträge konnten aus den Datendateien gelesen werden (14.03.1979 Geburtstage)";
  const Page page = testing::RunCommandIn(dir, {"--tag", "14.03.1979", "--rubrik", "alle"});
  EXPECT_EQ(page.code, 1);
  EXPECT_NE(page.err.find(told), std::string::npos) << page.err;
  EXPECT_EQ(page.out.find("Albert Einstein (Ulm)"), std::string::npos) << page.out;
  EXPECT_NE(page.out.find("Tag:"), std::string::npos);  // the rest of the page is there
  // The range has a day on either side of the damaged one, and the message must still name the
  // 14th.
  const Page range =
      testing::RunCommandIn(dir, {"--von", "13.03.1979", "--bis", "15.03.1979", "--json", "--rubrik", "2"});
  EXPECT_EQ(range.code, 1);
  EXPECT_NE(range.err.find(told), std::string::npos) << range.err;
  const Page ics = testing::RunCommandIn(dir, {"--ical", "--von", "01.03.1979", "--bis", "31.03.1979"});
  EXPECT_EQ(ics.code, 1);
  EXPECT_NE(ics.err.find("(14.03.1979 Geburtstage)"), std::string::npos) << ics.err;
  // The closing line of the calendar shows that the export went on to its end after the unreadable
  // record.
  EXPECT_NE(ics.out.find("END:VCALENDAR"), std::string::npos);
}

TEST(CategoryPage, WrongWidthOrCategoryIsRefused) {
  // Categories run from 1 to 6, and a range takes a category with --json but not as text, which
  // has one line per day.
  const std::vector<std::vector<std::string>> calls = {
      {"--tag", "1.1.1994", "--breite", "5"},
      {"--tag", "1.1.1994", "--breite", "80x"},
      {"--tag", "1.1.1994", "--rubrik", "7"},
      {"--tag", "1.1.1994", "--rubrik", "0"},
      {"--von", "1.1.1994", "--bis", "2.1.1994", "--rubrik", "2"},
  };
  for (const auto& args : calls) {
    const Page p = PageOf(args);
    EXPECT_EQ(p.code, 2) << args.back();
    EXPECT_TRUE(p.out.empty());
    // One line break means one line of error text for each refused call.
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
  }
}

}  // namespace
}  // namespace kalvora
