/*
 * Runs the day readers of the almanac categories and of the personal entries on prepared data
 * files and compares the lines they produce. A reader passes its lines to a Recorder, which keeps
 * them as Call values in order of arrival, so the expectations cover order, wording and bold
 * lengths together. ReadersTest shares one open set of almanac files between its tests, while
 * PersonalDayTest writes its own entries into a fresh directory. Records are damaged only in a
 * copy or in such a directory, which keeps the shared set intact.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "almanac/almanac_files.h"
#include "almanac/holiday_rules.h"
#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "calendar/moon_zodiac.h"
#include "dayview/category_readers.h"
#include "../support/fixture_set.h"

namespace kalvora {
namespace {

using testing::DayFixture;

// One AddEntryText call without its media references. The bold values are lengths counted from the
// start of the text, with 255 covering all of it: 15 is exactly "Albert Einstein". As int they
// print as numbers in failure messages, where a uint8_t would come out as a character.
struct Call {
  std::string left;
  int leftBold;
  std::string text;  // UTF-8 for readable expectations
  int boldLen;
  bool withSymbols;
  friend bool operator==(const Call&, const Call&) = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it must stay in the namespace of
// Call; otherwise a failed comparison would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << "{\"" << c.left << "\", " << c.leftBold << ", \"" << c.text << "\", " << c.boldLen << ", "
            << c.withSymbols << "}";
}

class Recorder final : public EntrySink {
 public:
  void AddEntryText(const std::string& left, uint8_t leftBold, const std::string& text, uint8_t boldLen,
                    const MediaRefs& refs, bool withSymbols) override {
    calls.push_back({AnsiToUtf8(left), leftBold, AnsiToUtf8(text), boldLen, withSymbols});
    keys.push_back(refs);
  }
  std::vector<Call> calls;
  std::vector<MediaRefs> keys;
};

class ReadersTest : public ::testing::Test {
 protected:
  // The files are opened once for the whole suite. The tests of this class just read them; one
  // that wrote to them would affect the tests after it.
  static void SetUpTestSuite() {
    testing::StartStore();
    files_ = new AlmanacFiles;
    ASSERT_TRUE(files_->Open(testing::StartStore(), DayFixture().string()));
  }
  static void TearDownTestSuite() {
    delete files_;
    files_ = nullptr;
  }
  std::vector<Call> Read(int category, int day, int month, int year) {
    Recorder r;
    ReadCategoryDay(category, {files_, nullptr}, settings_, DateKey::FromYmd(year, month, day), r);
    return r.calls;
  }
  // Takes one string per line: the left text if there is one, else the main text. A line with a
  // year column therefore begins with the year, as in "1809:".
  std::vector<std::string> TextsOf(const std::vector<Call>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.left.empty() ? c.text : c.left);
    return out;
  }
  static AlmanacFiles* files_;
  // GoogleTest builds a new fixture object for each test, so a group switched off in one test is
  // on again in the next.
  SettingsRecord settings_ = DefaultSettings();
};
AlmanacFiles* ReadersTest::files_ = nullptr;

TEST_F(ReadersTest, BirthdayOnAJubileeGetsItsOwnFirstLine) {
  const std::string einstein =
      "Albert Einstein (Ulm) deutscher-amerikanischer Physiker, Relativitätstheorie († 18. Apr. 1955)";
  // 1979 is 100 years after 1879: the year moves into a jubilee line of its own, and the person's
  // line follows with an empty left column. At 101 years the year is back on the person's line.
  EXPECT_EQ(Read(2, 14, 3, 1979),
            (std::vector<Call>{{"1879:", 255, "Vor 100 Jahren", 255, false}, {"", 0, einstein, 15, true}}));
  EXPECT_EQ(Read(2, 14, 3, 1980), (std::vector<Call>{{"1879:", 0, einstein, 15, true}}));
  EXPECT_EQ(Read(3, 18, 4, 1981), (std::vector<Call>{{"1955:", 0,
                                                      "Albert Einstein (Princeton) deutscher-amerikanischer Physiker, "
                                                      "Relativitätstheorie (* 14. Mär. 1879)",
                                                      15, true}}));
}

TEST_F(ReadersTest, PersonsOfSwitchedOffGroupsAreLeftOutEvenOnAJubilee) {
  settings_.Personen[3] = false;  // Physik
  EXPECT_TRUE(Read(2, 14, 3, 1979).empty());
  // Galilei counts as a mathematician too, so he stays.
  EXPECT_EQ(Read(2, 15, 2, 1980).size(), 1u);
  // Physik is still off from above. A person is shown as long as one of his groups is on, so
  // Galilei disappears only now that both are off.
  settings_.Personen[12] = false;  // Mathematik
  EXPECT_TRUE(Read(2, 15, 2, 1980).empty());
}

TEST_F(ReadersTest, PersonsOfADayComeLatestYearFirst) {
  // Darwin and Lincoln share 12.02.1809; Kant died 12.02.1804.
  const auto births = TextsOf(Read(2, 12, 2, 1990));
  // Both births are of 1809, so the test fixes their count and the leading year but not the order
  // of the two.
  ASSERT_EQ(births.size(), 2u);
  EXPECT_EQ(births[0].substr(0, 5), "1809:");
  const auto deaths = Read(3, 12, 2, 1990);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].text.substr(0, 14), "Immanuel Kant ");
}

TEST_F(ReadersTest, EventsOnAJubileeAreWhollyInTheNameFont) {
  EXPECT_EQ(Read(4, 9, 11, 2014), (std::vector<Call>{{"1989:", 255, "Vor 25 Jahren", 255, false},
                                                     {"", 255, "In Berlin fällt die Mauer.", 255, true}}));
  EXPECT_EQ(Read(4, 9, 11, 2015), (std::vector<Call>{{"1989:", 0, "In Berlin fällt die Mauer.", 0, true}}));
  EXPECT_EQ(Read(4, 25, 12, 1990),
            (std::vector<Call>{{" 800:", 0, "Karl der Große wird in Rom zum Kaiser gekrönt.", 0, true}}));
  settings_.Weltgeschehen[4] = false;  // Politik
  EXPECT_TRUE(Read(4, 9, 11, 2014).empty());
  // Karl der Große is in Kirche as well.
  EXPECT_EQ(Read(4, 25, 12, 1990).size(), 1u);
}

TEST_F(ReadersTest, PatronsOfTheTwentyNinthComeOnTheTwentyEighthOfACommonYear) {
  const std::vector<Call> roman = {{"Roman", 255, "", 0, false},
                                   {"", 0, "Romanus von Condat, Abt im Jura", 0, false},
                                   {"", 0, "† 28.2.463", 0, false}};
  // In a common year the patron of the 29th follows the one of the 28th, with a note of the real
  // date. In a leap year he stays on the 29th and the note is gone.
  std::vector<Call> common = roman;
  common.push_back({"Oswald", 255, "", 0, false});
  common.push_back({"", 0, "Oswald von Worcester, Erzbischof von York (eigentlich 29. Februar)", 0, false});
  common.push_back({"", 0, "† 29.2.992 in Worcester", 0, false});
  EXPECT_EQ(Read(5, 28, 2, 1995), common);
  EXPECT_EQ(Read(5, 28, 2, 1996), roman);
  const auto leap = Read(5, 29, 2, 1996);
  ASSERT_EQ(leap.size(), 3u);
  EXPECT_EQ(leap[1].text, "Oswald von Worcester, Erzbischof von York");
}

TEST_F(ReadersTest, PatronLinesInTheirOrder) {
  const auto franz = Read(5, 4, 10, 1990);
  ASSERT_EQ(franz.size(), 12u);  // Franz and Franziskus
  // Only the first six of the twelve lines are spelled out: heading, description, birth, death,
  // life span and patronage.
  EXPECT_EQ(
      TextsOf(std::vector<Call>(franz.begin(), franz.begin() + 6)),
      (std::vector<std::string>{"Franz", "Franz von Assisi, Gründer des Franziskanerordens", "* um 1181 in Assisi",
                                "† 3.10.1226 in Assisi", "gelebt 1181-1226", "Patron der Tiere und der Umwelt."}));
  EXPECT_EQ(Read(5, 19, 11, 1990).back().text, "Patronin der Armen und Kranken.");
}

TEST_F(ReadersTest, HolidaysByTheirRules) {
  struct Case {
    int day, month, year;
    std::vector<std::string> shown;
  };
  // The strings run in groups of country, name and rule text; a holiday on a fixed date has no
  // rule text and fills two. In November 1990 the Thursdays are the 1st, 8th, 15th, 22nd and 29th,
  // so the fourth is the 22nd. The Monday rule still reaches 4 January 1999, 6 days after 29
  // December 1998, but not 5 January 1998, which is 7 days after the 29th.
  const Case cases[] = {
      // The last Monday in May, and not the Monday before it.
      // Whit Monday falls on it too; Easter rules come first.
      {31,
       5,
       1993,
       {"Deutschland", "Pfingstmontag", "(50 Tage nach Ostern)", "USA", "Memorial Day", "(Letzter Montag im Mai)",
        "Großbritannien", "Spring Bank Holiday", "(Letzter Montag im Mai)"}},
      {24, 5, 1993, {}},
      {22, 11, 1990, {"USA", "Thanksgiving", "(4. Donnerstag im November)"}},
      {29, 11, 1990, {}},
      // The Sunday after 1 May is 1 May itself when that is a Sunday; it comes before the fixed date.
      {1, 5, 1994, {"Beispielland", "Maifeier", "(Sonntag nach dem 1. Mai)", "Deutschland", "Tag der Arbeit"}},
      {7, 5, 1995, {"Beispielland", "Maifeier", "(Sonntag nach dem 1. Mai)"}},
      {8, 5, 1995, {}},
      // Easter Sunday has no rule text worth a line.
      {3, 4, 1994, {"Deutschland", "Ostersonntag"}},
      {4, 4, 1994, {"Deutschland", "Ostermontag", "(1 Tag nach Ostern)"}},
      {1, 4, 1994, {"Deutschland", "Karfreitag", "(2 Tage vor Ostern)"}},
      // The Monday after 29 December: 0 to 6 days after that date, in the new year counted
      // from the 29th of the year before.
      {29, 12, 1997, {"Beispielland", "Neujahrsmontag", "(Montag nach dem 29. Dezember)"}},
      {3, 1, 1994, {"Beispielland", "Neujahrsmontag", "(Montag nach dem 29. Dezember)"}},
      {4, 1, 1999, {"Beispielland", "Neujahrsmontag", "(Montag nach dem 29. Dezember)"}},
      {5, 1, 1998, {}},
      {28, 12, 1998, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextsOf(Read(6, c.day, c.month, c.year)), c.shown) << c.day << "." << c.month << "." << c.year;
}

TEST_F(ReadersTest, FullMoonAndEasterRulesComeBeforeFixedDates) {
  // Find a full moon on a fixed holiday of the fixture set.
  for (int year = 1990; year < 2100; ++year) {
    const DateKey christmas = DateKey::FromYmd(year, 12, 25);
    // Phase 5 is the full moon. The return below leaves the test after the first match, so FAIL is
    // reached if no Christmas Day up to 2099 qualifies, and the test cannot pass without having
    // compared anything.
    if (MoonPhaseAndSign(christmas, false).phase != 5) continue;
    EXPECT_EQ(TextsOf(Read(6, 25, 12, year)), (std::vector<std::string>{"Sri Lanka", "Poya-Tag", "(An Vollmondtagen)",
                                                                        "Deutschland", "1. Weihnachtstag"}));
    return;
  }
  FAIL() << "no full moon on Christmas Day";
}

TEST_F(ReadersTest, FullMoonRulesCountTheirDaysFromTheFullMoon) {
  // A rule one day before the full moon applies on the eve of every full-moon day only.
  int found = 0;
  // The loop needs no end date: a full moon comes about every 29.5 days, so the third is found
  // within roughly three months.
  for (DayNumber d = DayNumberOfYmd(1990, 1, 1); found < 3; ++d) {
    if (MoonPhaseAndSign(DateKeyOf(d), false).phase != 5) continue;
    ++found;
    auto shown = [&](DayNumber n) {
      const DateKey k = DateKeyOf(n);
      const auto texts = TextsOf(Read(6, k.day, k.month, YearOf(k)));
      return std::find(texts.begin(), texts.end(), "Vorabend des Vollmonds") != texts.end();
    };
    EXPECT_TRUE(shown(d - 1)) << d;
    EXPECT_FALSE(shown(d)) << d;
    EXPECT_FALSE(shown(d + 1)) << d;
  }
}

TEST_F(ReadersTest, HolidayHeadingAndRuleCarryTheKeysFeastTheSymbols) {
  Recorder r;
  ReadHolidayDay(*files_, settings_, DateKey::FromYmd(1993, 7, 4), r);
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_FALSE(r.calls[0].withSymbols);
  EXPECT_TRUE(r.calls[1].withSymbols);
}

class PersonalDayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::StartStore();
    // The directory is named after the running test, so the tests of this fixture do not see each
    // other's entries.
    dir_ = testing::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()).string();
    ASSERT_TRUE(user_.Open(testing::StartStore(), dir_));
  }
  void Add(int number, const DateKey& date, const std::string& name, const std::string& text) {
    PersonalEntry e;
    e.Number = number;
    e.Date = date;
    e.Name = Utf8ToAnsi(name);
    e.Text = Utf8ToAnsi(text);
    bool added = false;
    ASSERT_TRUE(user_.StoreEntry(e, added));
  }
  std::vector<Call> Read(int day, int month, int year) {
    Recorder r;
    ReadPersonalDay(user_, DateKey::FromYmd(year, month, day), r);
    return r.calls;
  }
  std::string dir_;
  UserFiles user_;
};

TEST_F(PersonalDayTest, TenthAnniversaryIsWhollyInTheNameFont) {
  Add(1, DateKey::FromYmd(1984, 6, 5), "Hochzeit", "mit Anna in Köln");
  Add(2, DateKey::FromYmd(1990, 6, 5), "", "");
  Add(3, DateKey::FromYmd(1984, 6, 6), "Umzug", "");
  // The later year comes first, and an entry without any text still gives a line with its year. On
  // the jubilee both name and text are bold throughout; in other years just the name is.
  EXPECT_EQ(Read(5, 6, 1994), (std::vector<Call>{{"1990:", 0, "", 0, false},
                                                 {"1984:", 255, "Vor 10 Jahren", 255, false},
                                                 {"", 255, "Hochzeit", 255, false},
                                                 {"", 255, "mit Anna in Köln", 255, false}}));
  EXPECT_EQ(Read(5, 6, 1996), (std::vector<Call>{{"1990:", 0, "", 0, false},
                                                 {"1984:", 0, "Hochzeit", 255, false},
                                                 {"", 0, "mit Anna in Köln", 0, false}}));
  // An entry with all texts empty on its jubilee leaves only the jubilee line.
  EXPECT_EQ(Read(5, 6, 2000), (std::vector<Call>{{"1990:", 255, "Vor 10 Jahren", 255, false},
                                                 {"1984:", 0, "Hochzeit", 255, false},
                                                 {"", 0, "mit Anna in Köln", 0, false}}));
  EXPECT_TRUE(Read(7, 6, 1994).empty());
}

TEST_F(PersonalDayTest, LineBreaksOfTheTextStartLinesOfTheirOwn) {
  // Each line break ends a line, so the doubled one leaves an empty line in the output. As the
  // name is empty, the first line of the text takes the year column.
  Add(1, DateKey::FromYmd(1990, 6, 5), "", "Geburtstag\r\nmit Kuchen\r\n\r\nund Sahne");
  EXPECT_EQ(Read(5, 6, 1996), (std::vector<Call>{{"1990:", 0, "Geburtstag", 0, false},
                                                 {"", 0, "mit Kuchen", 0, false},
                                                 {"", 0, "", 0, false},
                                                 {"", 0, "und Sahne", 0, false}}));
}

TEST(CategoryTexts, TitlesAndYearColumn) {
  EXPECT_EQ(AnsiToUtf8(CategoryTitle(1)), "Persönliche Daten");
  EXPECT_EQ(CategoryTitle(6), "Feiertage");
  EXPECT_EQ(CategoryTitle(0), "");
  EXPECT_EQ(YearColumnText(1879), "1879:");
  // A year below 1000 is padded with a blank, so the colons line up.
  EXPECT_EQ(YearColumnText(800), " 800:");
}

// A damaged record of the day makes its reader say the day is not whole; the same reader on
// the intact files says it is. Each case on its own copy of the files.
TEST(CategoryReaders, ADayCutShortByADamagedRecordIsNotWhole) {
  const SettingsRecord settings = DefaultSettings();
  // Category 1, the personal entries, needs user files and has its own test below.
  for (int category = 2; category <= kCategoryCount; ++category) {
    SCOPED_TRACE(category);
    AlmanacFiles files;
    ASSERT_TRUE(files.Open(testing::StartStore(), testing::FixtureCopy("cut-short", DayFixture())));
    // The first day of 2000 with an entry of the category, and the record to damage.
    FileBlock* block = nullptr;
    int32_t reference = 0;
    DateKey day;
    // A reference of 0 means that nothing has been found yet. The assertion ends the search after
    // the last day of 2000 instead of letting it run on.
    for (DayNumber n = DayNumberOf(DateKey::FromYmd(2000, 1, 1)); reference == 0; ++n) {
      ASSERT_LT(n, DayNumberOf(DateKey::FromYmd(2001, 1, 1)));
      day = DateKeyOf(n);
      switch (category) {
        case 2:
        case 3:
          if (auto p = files.PersonsOfDay(day.month, day.day, category == 3); !p.empty()) reference = p[0].reference;
          block = files.persons();
          break;
        case 4:
          if (auto e = files.EventsOfDay(day.month, day.day); !e.empty()) reference = e[0].reference;
          block = files.events();
          break;
        case 5:
          if (auto p = files.NamePatronsOfDay(day.month, day.day); !p.empty()) reference = p[0].reference;
          block = files.names();
          break;
        default:
          if (auto h = HolidaysOfDay(files, day, false); !h.empty()) reference = h[0].reference;
          block = files.holidays();
          break;
      }
    }
    Recorder whole;
    // The complete reading has to come before the damage: it supplies the number of lines that the
    // cut reading must fall short of.
    EXPECT_TRUE(ReadCategoryDay(category, {&files, nullptr}, settings, day, whole));
    ASSERT_TRUE(testing::DamageRecord(block, reference));
    Recorder cut;
    EXPECT_FALSE(ReadCategoryDay(category, {&files, nullptr}, settings, day, cut));
    EXPECT_LT(cut.calls.size(), whole.calls.size());
  }
}

TEST_F(PersonalDayTest, ADamagedEntryCutsTheDayShort) {
  Add(1, DateKey::FromYmd(1984, 6, 5), "Hochzeit", "mit Anna in Köln");
  Recorder whole;
  EXPECT_TRUE(ReadPersonalDay(user_, DateKey::FromYmd(2000, 6, 5), whole));
  int32_t reference = 0;
  std::string key;
  // The key is month 6, day 5 and two zero bytes. The braces build all four characters; made from
  // a plain literal, the string would stop at the first zero.
  ASSERT_TRUE(testing::StartStore().SeekKey(user_.entries(), 2, std::string{6, 5, 0, 0}, reference, key).ok());
  ASSERT_TRUE(testing::DamageRecord(user_.entries(), reference));
  Recorder cut;
  EXPECT_FALSE(ReadPersonalDay(user_, DateKey::FromYmd(2000, 6, 5), cut));
  EXPECT_TRUE(cut.calls.empty());
}

TEST(CategoryReaders, ClosedFilesYieldNoEntries) {
  Recorder r;
  const SettingsRecord settings = DefaultSettings();
  // The empty braces leave both file pointers null, and the numbers start at 0, which has no
  // title. The AlmanacFiles below exists but has not been opened.
  for (int c = 0; c <= 7; ++c) ReadCategoryDay(c, {}, settings, DateKey::FromYmd(1990, 5, 1), r);
  AlmanacFiles closed;
  ReadHolidayDay(closed, settings, DateKey::FromYmd(1990, 5, 1), r);
  ReadPersonDay(closed, settings, DateKey::FromYmd(1990, 3, 14), false, r);
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace
}  // namespace kalvora
