/*
 * Checks the day page as the command line gives it: text and JSON for one day, one line per day
 * for a range, settings from the ini file against options, and refused calls. Most of these tests
 * run over one shared fixture copy and compare the output streams and the exit code. The JSON
 * tests further down leave the command aside and compare the writer's quick escaping with a slower
 * reference. The last test asks for several categories at once and compares them with a single
 * one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "command_line_run.h"
#include "../support/fixture_set.h"
#include "app/day_page_command.h"
#include "app/json_writer.h"
#include "calendar/code_pages.h"

namespace kalvora {
namespace {

using Outcome = testing::CommandRun;

// One fixture set for the whole program, its indexes built by the first call.
const std::string& Fixture() {
  static const std::string dir = testing::FixtureCopy("day-page");
  return dir;
}

TEST(DayPage, OneDayAsText) {
  // Categories without lines keep their headings in the text page, so the expected text ends with
  // all six titles.
  const Outcome r = testing::RunCommandIn(Fixture(), {"--tag", "02.01.1994"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Tag:          Sonntag, 2. Januar 1994\n"
            "Rot:          ja\n"
            "Mondphase:    Abnehmender Vollmond\n"
            "Sternzeichen: Steinbock\n"
            "Woche/Tag:    1/2\n"
            "Spruch des Tages: Es irrt der Mensch, solang er strebt.\n"
            "Quelle:       Goethe, Faust\n"
            "\nPersönliche Daten\n\nGeburtstage\n\nTodestage\n\nWeltgeschehen\n\nNamenspatrone\n"
            "\nFeiertage\n");
}

TEST(DayPage, OneDayAsJson) {
  // Uses the form with an equals sign and a date without leading zeros. With weeks beginning on
  // Sunday, this Saturday still belongs to week 52, and 2 January, in the test above, opens week
  // 1.
  const Outcome r = testing::RunCommandIn(Fixture(), {"--json", "--tag=1.1.1994"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"date\":\"1994-01-01\",\"dayNumber\":728294,\"weekday\":0,\"weekdayName\":\"Samstag\","
            "\"feast\":\"Neujahr\",\"red\":true,\"moonPhase\":6,\"moonText\":\"Abnehmender Vollmond\","
            "\"zodiac\":9,\"zodiacName\":\"Steinbock\",\"week\":\"52\",\"dayOfYear\":\"1\","
            "\"sayingTitle\":\"Spruch des Tages:\",\"saying\":\"Aller Anfang ist schwer.\","
            "\"sayingSource\":\"\",\"categories\":{\"Persönliche Daten\":[],\"Geburtstage\":[],"
            "\"Todestage\":[],\"Weltgeschehen\":[],\"Namenspatrone\":[],\"Feiertage\":["
            "{\"left\":\"Deutschland\",\"text\":\"\",\"boldLen\":0,\"symbols\":[]},"
            "{\"left\":\"\",\"text\":\"Neujahr\",\"boldLen\":0,\"symbols\":[]}]}}\n");
}

TEST(DayPage, SettingsComeFromTheIniFileAndOptionsOverrideThem) {
  const std::string dir = testing::FixtureCopy("day-page-ini");
  // The temporary stream is closed at the end of the statement, so the settings are on disk before
  // the command reads them. The directory is a private copy, since the shared fixture must stay
  // without an ini file.
  std::ofstream(dir + "/KalvoraW.Ini") << "[KALENDER]\r\nSpruchTyp=Kindermund\r\nWochenbeginn=Montag\r\n";
  Outcome r = testing::RunCommandIn(dir, {"--von", "24.12.2023", "--bis", "24.12.2023"});
  EXPECT_EQ(r.out,
            "24.12.2023\tSonntag\t4. Advent\trot\tZunehmender Halbmond\tSteinbock\t51/358\t"
            "Kindermund: Kein Mensch muss m\xC3\xBCssen.\tLessing, Nathan der Weise\n");
  // Both settings are overridden. 24 December 2023 is a Sunday: with weeks from Monday it closes
  // week 51, with weeks from Sunday it opens week 52. Saying type 0 has no text for this day, so
  // the title stands with an empty saying.
  r = testing::RunCommandIn(dir, {"--tag", "24.12.2023", "--spruch", "0", "--wochenbeginn", "sonntag", "--json"});
  EXPECT_NE(r.out.find("\"week\":\"52\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"sayingTitle\":\"Spruch des Tages:\",\"saying\":\"\""), std::string::npos) << r.out;
}

TEST(DayPage, CountryAndConfessionChooseTheFeast) {
  // Epiphany is a holiday for Catholics in Austria, and has no red on a Reformed sheet in Germany.
  const Outcome at = testing::RunCommandIn(
      Fixture(), {"--tag", "06.01.1994", "--json", "--land", "oesterreich", "--konfession", "katholisch"});
  const Outcome de = testing::RunCommandIn(
      Fixture(), {"--tag", "06.01.1994", "--json", "--land", "Deutschland", "--konfession", "reformiert"});
  // Just the difference is required here, not the texts themselves. The country names are given
  // once in small letters and once with a capital, and both are accepted.
  EXPECT_NE(at.out, de.out);
  EXPECT_EQ(at.code, 0);
  EXPECT_EQ(de.code, 0);
}

TEST(DayPage, ARangeGivesOneLinePerDay) {
  const Outcome text = testing::RunCommandIn(Fixture(), {"--von", "27.02.2000", "--bis", "02.03.2000"});
  EXPECT_EQ(text.code, 0) << text.err;
  std::istringstream lines(text.out);
  std::vector<std::string> dates;
  // Each line begins with the date as DD.MM.YYYY, ten characters. The range crosses the end of
  // February in a leap year, so the 29th has to appear.
  for (std::string line; std::getline(lines, line);) dates.push_back(line.substr(0, 10));
  EXPECT_EQ(dates, (std::vector<std::string>{"27.02.2000", "28.02.2000", "29.02.2000", "01.03.2000", "02.03.2000"}));
  // The last day the program accepts, as 01.01.2300 is refused below. The range has to end here
  // without needing a day after it.
  const Outcome json = testing::RunCommandIn(Fixture(), {"--von", "31.12.2299", "--bis", "31.12.2299", "--json"});
  EXPECT_EQ(json.out.rfind("{\"date\":\"2299-12-31\"", 0), 0u) << json.out;
}

TEST(DayPage, ARangeAsJsonCarriesTheChosenCategoryOfEachDay) {
  const Outcome range = testing::RunCommandIn(
      Fixture(), {"--von", "31.12.1993", "--bis", "06.01.1994", "--json", "--rubrik", "6", "--breite", "40"});
  EXPECT_EQ(range.code, 0) << range.err;
  std::string days;
  for (const char* day :
       {"31.12.1993", "01.01.1994", "02.01.1994", "03.01.1994", "04.01.1994", "05.01.1994", "06.01.1994"}) {
    days += testing::RunCommandIn(Fixture(), {"--tag", day, "--json", "--rubrik", "6", "--breite", "40"}).out;
  }
  // A range is the single-day outputs one after another, each object on its own line, with no
  // array around them and no commas between.
  EXPECT_EQ(range.out, days);
  // Guards the comparison above, which would also hold if both sides had left the holidays out.
  EXPECT_NE(days.find(R"("categories":{"Feiertage":[{"left":"Deutschland")"), std::string::npos) << days;
}

TEST(DayPage, WrongOptionsAndDatesGiveOneGermanLineAndCodeTwo) {
  // Dates fail for the calendar (29.02.1995), for the form (1.1.94) or for the limits at either
  // end (31.12.1582 and 01.01.2300). Other calls fail through their combination: --von without
  // --bis, a range that runs backwards, --tag together with a range, or a width with no category
  // to wrap.
  const std::vector<std::vector<std::string>> calls = {
      {"--tag", "32.01.1994"},
      {"--tag", "29.02.1995"},
      {"--tag", "1.1.94"},
      {"--tag", "31.12.1582"},
      {"--tag", "01.01.2300"},
      {"--tag", "01-01-1994"},
      {"--tag"},
      {"--land", "bayern"},
      {"--konfession", "evangelisch"},
      {"--sternzeichen", "6"},
      {"--wochenbeginn", "dienstag"},
      {"--spruch", "9"},
      {"--spruch", "-1"},
      {"--von", "01.01.1994"},
      {"--von", "02.01.1994", "--bis", "01.01.1994"},
      {"--tag", "01.01.1994", "--von", "01.01.1994", "--bis", "02.01.1994"},
      {"--von", "01.01.1994", "--bis", "02.01.1994", "--rubrik", "6"},
      {"--von", "01.01.1994", "--bis", "02.01.1994", "--json", "--breite", "60"},
      {"--frei"},
      {"--json=ja"},
      {"--json", "heute"},
  };
  for (const auto& call : calls) {
    const Outcome r = testing::RunCommandIn(Fixture(), call);
    EXPECT_EQ(r.code, 2) << call[0];
    EXPECT_EQ(r.out, "") << call[0];
    EXPECT_EQ(r.err.rfind("kalvoraw: ", 0), 0u) << r.err;
    // The first line break must be the last character, so there is exactly one line. With empty
    // text both sides would be equal, because size() - 1 wraps round to npos; the prefix check
    // before it rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST(DayPage, HelpExplainsEveryOption) {
  // The directory does not exist, so help has to be answered without needing the data.
  const Outcome r = testing::RunCommandIn("/nonexistent", {"--help"});
  EXPECT_EQ(r.code, 0);
  for (const char* option : {"--tag", "--von", "--bis", "--json", "--land", "--konfession", "--sternzeichen",
                             "--wochenbeginn", "--spruch", "--help"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

TEST(DayPage, AnUnusableDataDirectoryIsAnError) {
  const std::string file = testing::FreshDir("not-a-dir").string() + "/file";
  std::ofstream(file) << "x";
  // A path below a plain file: the lookup fails because its parent is no directory, which is a
  // different error from a missing name.
  const Outcome r = testing::RunCommandIn(file + "/sub", {"--tag", "01.01.1994"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("kalvoraw: ", 0), 0u) << r.err;
}

TEST(DayPage, JsonStringsAreEscaped) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c :
       {Case{"", "\"\""}, Case{"a\"b", "\"a\\\"b\""}, Case{"a\\b", "\"a\\\\b\""}, Case{"1\n2\t3\r", "\"1\\n2\\t3\\r\""},
        Case{"\x01\x1f", "\"\\u0001\\u001f\""}, Case{"M\xC3\xA4rz \xE2\x80\x9E", "\"M\xC3\xA4rz \xE2\x80\x9E\""}}) {
    EXPECT_EQ(JsonString(c.in), c.out) << c.in;
  }
}

// Program texts are converted and escaped in one pass; it must come to the same as converting
// to UTF-8 first and escaping that, for every byte of Windows-1252 and for long texts too.
TEST(DayPage, JsonTextsAreTheirUtf8Escaped) {
  std::string everyByte;
  // Built byte by byte because the first one is zero, which would end a string literal.
  for (int c = 0; c < 256; ++c) everyByte.push_back(static_cast<char>(c));
  // The last text is 2000 daggers, one byte each in Windows-1252 and three in UTF-8, so the output
  // grows to three times the input.
  for (const std::string& text : {std::string(), std::string("Gr\xFC\xDF Gott \x84\x93\x86 \x80\\\""), everyByte,
                                  everyByte + everyByte + everyByte, std::string(2000, '\x86')}) {
    JsonWriter json;
    // A key inside an array is not valid JSON, but it shows the separators in one go: a comma
    // before the key, a colon after it and none before the number.
    json.BeginArray().Text(text).Key("k\x01").Number(-12).EndArray();
    EXPECT_EQ(json.Json(), "[" + JsonString(AnsiToUtf8(text)) + "," + JsonString("k\x01") + ":-12]");
  }
}

// Texts are looked at eight bytes at a time: a byte that must be escaped or converted, at every
// place of a word and in a word after a plain one, against escaping byte by byte.
TEST(DayPage, JsonLiteralsFindEveryByteToEscape) {
  // The plain reference: it takes one byte at a time and expects UTF-8, so callers convert the
  // text first.
  const auto byByte = [](const std::string& utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
      // Where char is signed, bytes from 0x80 up would be negative and would pass for control
      // characters below 0x20.
      const auto c = static_cast<unsigned char>(ch);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += ch;
      } else if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else if (c < 0x20) {
        static const char hex[] = "0123456789abcdef";
        out += "\\u00";
        // The high digit comes first: 0x1f gives hex[1] and hex[15], so the result ends in 1f.
        out += hex[c >> 4];
        out += hex[c & 0x0F];
      } else {
        out += ch;
      }
    }
    return out + "\"";
  };
  // Besides the bytes to escape or convert, the list has their neighbours that must stay as they
  // are: the space after 0x1f, '!' and '#' on either side of the quote, '[' before the backslash,
  // and 0x7f, the last byte of ASCII.
  for (const char special : {'"', '\\', '\n', '\x01', '\x1f', '\x7f', '\x80', '\xe4', '\xff', ' ', '!', '#', '['}) {
    // 17 bytes are two full words of eight and one left over, so the special byte stands once at
    // each place of both words and once in the remainder.
    for (size_t at = 0; at < 17; ++at) {
      std::string text(17, 'a');
      text[at] = special;
      JsonWriter json;
      json.Text(text);
      EXPECT_EQ(json.Json(), byByte(AnsiToUtf8(text))) << at << " " << int(static_cast<unsigned char>(special));
      // The text already there must be kept: appending adds to the string and does not replace it.
      std::string appended = "x";
      AppendJsonText(appended, text);
      EXPECT_EQ(appended, "x" + byByte(AnsiToUtf8(text)));
      // JsonString takes UTF-8, and a single byte from 0x80 up is not valid there. Below that,
      // both encodings are the same and the text can be passed unconverted.
      if (static_cast<unsigned char>(special) < 0x80) {
        EXPECT_EQ(JsonString(text), byByte(text));
      }
    }
  }
}

TEST(DayPage, OnlyDoubleDashArgumentsAskForTheDayPage) {
  EXPECT_FALSE(IsCommandLineCall({}));
  EXPECT_FALSE(IsCommandLineCall({"-platform", "offscreen"}));
  EXPECT_TRUE(IsCommandLineCall({"--help"}));
  // An argument with two dashes counts wherever it stands, even behind a bare word. Options with a
  // single dash are left to the start with the window.
  EXPECT_TRUE(IsCommandLineCall({"x", "--tag", "01.01.1994"}));
}

}  // namespace
}  // namespace kalvora

namespace kalvora {
namespace {

// Several categories of a range in one call: each day's object carries exactly the chosen
// categories, each the same as it is when asked for alone.
TEST(DayPage, ARangeCarriesSeveralCategoriesInOneObject) {
  // Each call works on its own fresh fixture copy, expects success and splits the output, so
  // element n is the object of day n of the range.
  const auto linesOf = [](const std::vector<std::string>& args) {
    DataDirectoryInputs inputs;
    inputs.kalvoraDir = testing::FixtureCopy("day-page-several");
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(args, out, err, inputs), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  const std::vector<std::string> range = {"--json", "--von", "01.01.1994", "--bis", "03.01.1994"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = range;
    args.insert(args.end(), more.begin(), more.end());
    return linesOf(args);
  };
  const std::vector<std::string> all = with({"--rubrik", "alle"});
  // Repeating --rubrik adds a category; the second one does not replace the first.
  const std::vector<std::string> two = with({"--rubrik", "2", "--rubrik", "6"});
  const std::vector<std::string> holidays = with({"--rubrik", "6"});
  ASSERT_EQ(all.size(), 3u);
  ASSERT_EQ(two.size(), 3u);
  for (std::size_t day = 0; day < all.size(); ++day) {
    for (const char* title :
         {"Persönliche Daten", "Geburtstage", "Todestage", "Weltgeschehen", "Namenspatrone", "Feiertage"})
      EXPECT_NE(all[day].find(std::string("\"") + title + "\":["), std::string::npos) << title;
    EXPECT_NE(two[day].find("\"Geburtstage\":["), std::string::npos);
    // Categories that were not asked for are left out altogether, not written as empty lists.
    EXPECT_EQ(two[day].find("\"Todestage\""), std::string::npos);
    const std::string holidayPart = holidays[day].substr(holidays[day].find("\"Feiertage\""));
    // The line of a single category ends with "]}}". Dropping the last two characters leaves the
    // title with its complete list, which must appear unchanged in the object with all categories,
    // whatever follows it there.
    EXPECT_NE(all[day].find(holidayPart.substr(0, holidayPart.size() - 2)), std::string::npos) << all[day];
  }
}

}  // namespace
}  // namespace kalvora
