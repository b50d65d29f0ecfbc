#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "command_line_run.h"
#include "../support/fixture_set.h"
#include "app/command_line.h"
#include "app/icalendar.h"

namespace kalvora {
namespace {

TEST(Icalendar, TextsAreEscaped) { EXPECT_EQ(IcsText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne"); }

TEST(Icalendar, LinesFoldAt75OctetsWithoutSplittingACharacter) {
  struct Case {
    std::string line;
    std::string folded;
  };
  const std::string a75(75, 'a');
  const std::string a74(74, 'a');
  const Case cases[] = {
      {"SUMMARY:kurz", "SUMMARY:kurz\r\n"},
      {a75, a75 + "\r\n"},
      {a75 + "b", a75 + "\r\n b\r\n"},
      // "ä" is two octets: it would end at octet 76, so it starts the continuation line.
      {a74 + "\xC3\xA4", a74 + "\r\n \xC3\xA4\r\n"},
      // A continuation line holds the blank and 74 octets.
      {a75 + a74 + "c", a75 + "\r\n " + a74 + "\r\n c\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldIcsLine(c.line), c.folded) << c.line.size();
}

TEST(Icalendar, UidsAreStableAndTellEntriesApart) {
  const DateKey d = DateKey::FromYmd(2023, 12, 24);
  EXPECT_EQ(StableIcsUid("Geburtstage", d, "1905: Howard Hughes"),
            StableIcsUid("Geburtstage", d, "1905: Howard Hughes"));
  EXPECT_NE(StableIcsUid("Geburtstage", d, "ab"), StableIcsUid("Geburtstage", d, "a"));
  EXPECT_NE(StableIcsUid("Geburtstage", d, "x"), StableIcsUid("Todestage", d, "x"));
  EXPECT_NE(StableIcsUid("Geburtstage", d, "x"), StableIcsUid("Geburtstage", DateKey::FromYmd(2024, 12, 24), "x"));
}

using Outcome = testing::CommandRun;

// The export read back by a real iCalendar parser (Python's icalendar, Debian's python3-icalendar):
// every event parses, is all-day, has a unique UID, and the texts come back unescaped.
TEST(Icalendar, TheExportParsesWithARealParser) {
  const std::string dir = testing::FixtureCopy("ical");
  const Outcome r = testing::RunCommandIn(dir, {"--ical", "--von", "01.01.1994", "--bis", "31.12.1994"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string file = dir + "/almanach.ics";
  std::ofstream(file, std::ios::binary) << r.out;
  const std::string script = dir + "/check.py";
  std::ofstream(script) << "import icalendar, sys\n"
                           "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                           "events = list(cal.walk('VEVENT'))\n"
                           "uids = set(str(e['UID']) for e in events)\n"
                           "assert len(uids) == len(events), 'UIDs repeat'\n"
                           "for e in events:\n"
                           "    assert e.decoded('DTSTART').__class__.__name__ == 'date', e['SUMMARY']\n"
                           "summaries = [str(e['SUMMARY']) for e in events]\n"
                           "print(len(events))\n"
                           "print('\\n'.join(summaries))\n";
  const std::string output = dir + "/parsed.txt";
  const int status = std::system(("/usr/bin/python3 " + script + " " + file + " > " + output + " 2>&1").c_str());
  std::ifstream in(output);
  const std::string parsed((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(status, 0) << parsed;
  EXPECT_NE(parsed.find("Geburtstag: Johann Wolfgang von Goethe (1749)"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Neujahr"), std::string::npos) << parsed;
  // Every line of the file ends in CRLF and holds at most 75 octets.
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\r');
    EXPECT_LE(line.size() - 1, 75u) << line;
  }
}

TEST(Icalendar, WrongCallsAreRefusedWithAGermanLine) {
  const std::string dir = testing::FixtureCopy("ical-wrong");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--ical"}, "braucht --von und --bis"},
      {{"--ical", "--von", "02.01.1994", "--bis", "01.01.1994"}, "--von liegt nach --bis"},
      {{"--ical", "--von", "01.01.1994", "--bis", "01.01.1994", "--rubrik", "7"}, "--rubrik erwartet"},
      {{"--ical", "--von", "31.02.1994", "--bis", "01.03.1994"}, "kein Datum"},
  };
  for (const Case& c : cases) {
    const Outcome r = testing::RunCommandIn(dir, c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

}  // namespace
}  // namespace kalvora
