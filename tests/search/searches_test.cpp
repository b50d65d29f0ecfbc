// The five index searches over the fixture set: every criterion, the order of the hits, the
// titles, and the walk's reaction to "Zurück", to cancel and to a damaged record.
#include "search/searches.h"

#include <gtest/gtest.h>

#include <array>

#include "calendar/code_pages.h"
#include "search/index_cursor.h"
#include "search/text_cache.h"
#include "search_fixture.h"
#include "store/store.h"

namespace kalvora {
namespace {

using testing::Fixture;
using testing::RecordingObserver;
using Headings = std::vector<std::string>;

// Program text from the UTF-8 of this file.
std::string A(const char* utf8) { return Utf8ToAnsi(utf8); }
// A braced list selects this overload even with a single element, because overload resolution
// prefers an initializer_list parameter for it. A({"x"}) is therefore a list of one heading, and
// A("x") is one string.
Headings A(std::initializer_list<const char*> utf8) {
  Headings out;
  for (const char* s : utf8) out.push_back(A(s));
  return out;
}

// The dates are given as birth day, month, year, then death day, month, year, and 0 leaves a part
// open. Missing array elements are zero, so {0, 3} means born in March of any year and {0, 0, 0,
// 0, 2} means died in February.
PersonCriteria Crit(std::string name, std::array<int, 6> dates = {}, std::string nation = {},
                    std::string profession = {}) {
  PersonCriteria c;
  c.name = std::move(name);
  c.bornDay = dates[0], c.bornMonth = dates[1], c.bornYear = dates[2];
  c.diedDay = dates[3], c.diedMonth = dates[4], c.diedYear = dates[5];
  c.nation = std::move(nation);
  c.profession = std::move(profession);
  return c;
}

// Runs the search without a text cache and returns the headings in the order in which the hits
// were shown.
Headings Persons(const PersonCriteria& c) {
  RecordingObserver o;
  RunPersonSearch(Fixture().almanac, c, o);
  return o.Headings();
}

// Criteria that are given must all hold, so 1813 together with komponist leaves only the two
// composers. The March case is ordered by day within the month and not by year: Gagarin, born in
// 1934, comes before Einstein, born in 1879.
TEST(PersonSearch, EachCriterionAndTheIndexOrder) {
  struct Case {
    const char* what;
    PersonCriteria criteria;
    Headings expected;
  } cases[] = {
      {"birth month: index order, partial dates last", Crit("", {0, 3}),
       A({"Juri Gagarin", "Albert Einstein", "Wilhelm Conrad Röntgen", "Johann Sebastian Bach", "Erika Mustermann"})},
      {"birth year and profession", Crit("", {0, 0, 1813}, "", "komponist"), A({"Richard Wagner", "Giuseppe Verdi"})},
      {"nation in any nationality text", Crit("", {}, A("ÖSTERR")),
       A({"Wolfgang Amadeus Mozart", "Franz Schubert", "Erika Mustermann"})},
      {"full death date", Crit("", {0, 0, 0, 22, 3, 1832}), A({"Johann Wolfgang von Goethe"})},
      {"death year", Crit("", {0, 0, 0, 0, 0, 1992}), A({"Willy Brandt", "Marlene Dietrich"})},
      {"name in the description only, ss for ß", Crit(A("straße")), A({"Erika Mustermann"})},
      {"name in the description", Crit(A("relativitätstheorie")), A({"Albert Einstein"})},
      // Gutenberg has no birth date: the birth-day index does not hold him.
      {"without a birth date", Crit("gutenberg"), A({"Johannes Gutenberg"})},
      {"death month and name", Crit("Johannes", {0, 0, 0, 0, 2}), A({"Johannes Gutenberg"})},
      {"profession nobody has", Crit("", {}, "", "Zauberer"), {}},
  };
  // Whole lists are compared, so a wrong order fails just as a missing or extra person does.
  for (const Case& c : cases) EXPECT_EQ(Persons(c.criteria), c.expected) << c.what;
}

TEST(PersonSearch, TablesAreSearchedUnderTheirOwnProgressAndEmptyCriteriaRunNothing) {
  RecordingObserver o;
  PersonCriteria c;
  c.profession = "Zauberer";
  c.nation = "deutsch";
  RunPersonSearch(Fixture().almanac, c, o);
  // Professions are looked up first, then nations, then persons. The person walk is opened even
  // though no profession matched.
  EXPECT_EQ(o.opened, (Headings{"Suche Berufe...", "Suche Nationen...", "Person wird gesucht..."}));
  EXPECT_EQ(o.totals[0], 25);  // the professions of the fixture

  // With every criterion empty the search returns before it opens a progress display, instead of
  // reporting everybody.
  RecordingObserver none;
  RunPersonSearch(Fixture().almanac, PersonCriteria{}, none);
  EXPECT_TRUE(none.opened.empty());
}

// Covers the three shapes of a date line in the body: a full date, a date without its day, and a
// place alone when no birth date is known. Lines end in a single \r, and a doubled \r makes the
// blank line between sections.
TEST(PersonSearch, ResultTexts) {
  RecordingObserver o;
  RunPersonSearch(Fixture().almanac, Crit("Goethe"), o);
  ASSERT_EQ(o.hits.size(), 1u);
  EXPECT_EQ(o.hitTitles[0], "Person gefunden!");
  EXPECT_EQ(o.hits[0].texts.body, A("deutscher Dichter und Naturforscher\r\r* 28. Aug. 1749 Frankfurt am Main\r"
                                    "+ 22. Mär. 1832 Weimar\r\rFaust, Die Leiden des jungen Werthers\r"));
  RecordingObserver partial;
  RunPersonSearch(Fixture().almanac, Crit("Mustermann"), partial);
  ASSERT_EQ(partial.hits.size(), 1u);
  // Only the birth line matters here, so the body is searched for it. The \r on both sides makes
  // sure the line holds nothing else, such as a 0 for the missing day.
  EXPECT_NE(partial.hits[0].texts.body.find(A("\r* Mär. 1901 Ulm\r")), std::string::npos);
  RecordingObserver unborn;
  RunPersonSearch(Fixture().almanac, Crit("Gutenberg"), unborn);
  ASSERT_EQ(unborn.hits.size(), 1u);
  EXPECT_EQ(unborn.hits[0].texts.body, A("deutscher Buchdrucker und Erfinder\r\r* Mainz\r+ 3. Feb. 1468 Mainz\r\r"
                                         "Buchdruck mit beweglichen Lettern\r"));
}

// The criteria are taken by value because normalising changes them. It has to run before the
// search, so that the cases below may leave years at 0 or give them in reverse.
Headings Events(EventCriteria c) {
  NormaliseEventYears(c);
  RecordingObserver o;
  RunEventSearch(Fixture().almanac, c, o);
  return o.Headings();
}

// An open end becomes 9999, so 1990 to 0 still finds the 1990 event, and 1945 to 1939 is turned
// round. KÖNIGSSTRASSE finds nothing because its additional S survives the folding, while
// königstrasse matches.
TEST(EventSearch, KeywordsAndYearRange) {
  EXPECT_EQ(Events({"krieg", "", false, 0, 0}), A({"1. September 1939", "8. Mai 1945", "1990"}));
  EXPECT_EQ(Events({"krieg", "", true, 0, 0}), Events({"krieg", "", false, 0, 0}));
  EXPECT_EQ(Events({"Mauer", "Bastille", true, 0, 0}), A({"14. Juli 1789", "13. August 1961", "9. November 1989"}));
  EXPECT_EQ(Events({"Mauer", "Berlin", false, 1961, 1961}), A({"13. August 1961"}));
  EXPECT_EQ(Events({A("KÖNIGSSTRASSE"), "", false, 0, 0}), Headings{});
  EXPECT_EQ(Events({A("königstrasse"), "", false, 0, 0}), A({"5. Juni 1990"}));
  // Dated by its year alone, the 1990 event lies before (1990, 1, 1) but is still in 1990.
  EXPECT_EQ(Events({"krieg", "", false, 1990, 1990}), A({"1990"}));
  EXPECT_EQ(Events({"krieg", "", false, 1990, 0}), A({"1990"}));
  EXPECT_EQ(Events({"krieg", "", false, 1945, 1939}), A({"1. September 1939", "8. Mai 1945"}));
}

// The observer comes from the caller, who can then also check the titles, the progress captions
// and the records of the hits.
Headings Patrons(const PatronCriteria& c, RecordingObserver& o) {
  RunPatronSearch(Fixture().almanac, c, o);
  return o.Headings();
}

TEST(PatronSearch, NameSexPatronageAndForms) {
  RecordingObserver anna;
  // The first "anna" in Susanna's texts stands inside her name; a later one is a word.
  EXPECT_EQ(Patrons({"Anna", false, "", false}, anna), A({"26. Juli", "11. August"}));
  EXPECT_EQ(anna.opened, Headings{"Namenspatronin wird gesucht..."});
  EXPECT_EQ(anna.hitTitles[0], "Namenspatronin gefunden!");
  EXPECT_EQ(anna.hits[0].texts.body, A("Anna\r\rAnna, Mutter Marias\r\rPatronin der Mütter."));

  RecordingObserver plain, forms;
  EXPECT_EQ(Patrons({"Hans", true, "", false}, plain), Headings{});
  EXPECT_EQ(Patrons({"Hans", true, "", true}, forms), A({"24. Juni"}));
  // The short forms are collected under their own progress before the patrons are walked, because
  // the match needs the finished list.
  EXPECT_EQ(forms.opened, (Headings{"Suche Kurzformen...", "Namenspatron wird gesucht..."}));
  // The list is shared through TheFormList, so names left in it would carry over into the next
  // search that uses forms.
  EXPECT_EQ(TheFormList().Count(), 0);  // cleared after the run

  RecordingObserver armen_m, armen_w, all_w;
  EXPECT_EQ(Patrons({"", true, "armen", false}, armen_m), A({"11. November"}));
  EXPECT_EQ(Patrons({"", false, "ARMEN", false}, armen_w), A({"19. November"}));
  // Unlike the person search, an empty name and patronage do run: the sex alone then selects the
  // records.
  EXPECT_EQ(Patrons({"", false, "", false}, all_w).size(), 7u);
  for (const SearchHit& h : all_w.hits) EXPECT_FALSE(std::get<NameRecord>(h.record).Male);
}

// PrepareName changes both arguments in place. The name elisabeth is found among the forms, which
// turns male from true to false.
TEST(PatronSearch, TheNameIsCapitalisedAndTheSexGuessed) {
  std::string name = "elisabeth";
  bool male = true;
  PrepareName(Fixture().almanac, name, male);
  EXPECT_EQ(name, "Elisabeth");
  EXPECT_FALSE(male);
  // The value of male is still false from the first call, so this part shows that an unknown name
  // does not set it back to true.
  name = "ANNA";  // no form entry is named ANNA: the sex stays
  PrepareName(Fixture().almanac, name, male);
  EXPECT_FALSE(male);
}

// Returns the bodies, since country and feast stand there, separated by a \r.
Headings Holidays(const std::string& country, const std::string& feast) {
  RecordingObserver o;
  RunHolidaySearch(Fixture().almanac, country, feast, o);
  Headings bodies;
  for (const SearchHit& h : o.hits) bodies.push_back(h.texts.body);
  return bodies;
}

// Both criteria must hold, and the feast may match anywhere in its name, as DAY does. Independence
// Day comes before Memorial Day although it falls later in the year, so the hits are not in
// calendar order.
TEST(HolidaySearch, CountryAndFeast) {
  EXPECT_EQ(Holidays("", "nationalfeiertag"), A({"Frankreich:\rNationalfeiertag", "Österreich:\rNationalfeiertag"}));
  EXPECT_EQ(Holidays("deutschland", ""), Holidays("DEUTSCHLAND", ""));
  EXPECT_EQ(Holidays("deutschland", "").size(), 14u);
  EXPECT_EQ(Holidays("usa", "DAY"), A({"USA:\rIndependence Day", "USA:\rMemorial Day"}));
  EXPECT_EQ(Holidays(A("östERREICH"), "Neujahr"), Headings{});
}

// Reads the user files instead of the almanac; the four entries come from AddDiaryEntries.
Headings Diary(const std::string& name, const std::string& keyword) {
  RecordingObserver o;
  RunDiarySearch(Fixture().user, name, keyword, o);
  return o.Headings();
}

TEST(DiarySearch, NameAndKeyword) {
  EXPECT_EQ(Diary(A("Müller"), ""), A({"3. Mai 1990", "4. Juni 1991"}));  // not Mueller
  EXPECT_EQ(Diary("", "ulm"), A({"3. Mai 1990", "5. Juli 1992", "6. August 1993"}));
  EXPECT_EQ(Diary("", "nach ulm"), A({"3. Mai 1990"}));  // the line break stays in the text
  // Only the first entry meets both criteria: the second has the name without Ulm, and the third
  // has Ulm but is spelt Mueller.
  EXPECT_EQ(Diary("muller", "ulm"), A({"3. Mai 1990"}));
  RecordingObserver none;
  RunDiarySearch(Fixture().user, "", "", none);
  EXPECT_TRUE(none.opened.empty());
}

TEST(SearchWalk, ZurueckStopsAndCancelEndsBeforeTheNextRecord) {
  RecordingObserver back;
  // An answer of 2 from ShowHit stands for "Zurück". It ends the walk as stopped, which is kept
  // apart from cancelled.
  back.answer = 2;
  const SearchOutcome stopped = RunHolidaySearch(Fixture().almanac, "deutschland", "", back);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(back.hits.size(), 1u);
  EXPECT_EQ(back.closes, 1);
  EXPECT_EQ(back.steps.back(), stopped.examined);  // the bar moved no further

  RecordingObserver all;
  const SearchOutcome full = RunHolidaySearch(Fixture().almanac, "deutschland", "", all);
  EXPECT_EQ(all.totals[0], 24);
  // Step receives the number of records done so far, not an increment, so the last value equals
  // the total.
  EXPECT_EQ(all.steps.back(), 24);
  EXPECT_EQ(full.examined, 24);
  EXPECT_FALSE(full.stopped || full.cancelled);

  RecordingObserver cancel;
  // Cancelled turns true once pumps exceeds 3, that is at the fourth pump. With one pump ahead of
  // each record, three records have been examined by then and the fourth is left alone.
  cancel.cancelAfter = 3;
  const SearchOutcome cancelled = RunHolidaySearch(Fixture().almanac, "deutschland", "", cancel);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(cancelled.examined, 3);
  EXPECT_EQ(cancel.closes, 1);
}

// Each search runs once with the cache and once with nullptr, which reads from the files, and the
// two must agree. The second round matters most, because it works on texts kept by the first.
TEST(SearchWalk, KeptTextsGiveTheSameHitsAsReading) {
  SearchTextCache cache;
  const auto persons = [&](const PersonCriteria& c, SearchTextCache* kept) {
    RecordingObserver o;
    RunPersonSearch(Fixture().almanac, c, o, kept);
    return o.Headings();
  };
  const auto events = [&](EventCriteria c, SearchTextCache* kept) {
    NormaliseEventYears(c);
    RecordingObserver o;
    RunEventSearch(Fixture().almanac, c, o, kept);
    return o.Headings();
  };
  for (int round = 0; round < 2; ++round) {  // the first round fills the cache, the second uses it
    for (const std::string& name :
         {std::string("e"), std::string("goethe"), std::string("gutenberg"), A("straße"), std::string("x")})
      EXPECT_EQ(persons(Crit(name), &cache), persons(Crit(name), nullptr)) << name << " round " << round;
    EXPECT_EQ(persons(Crit("johannes", {0, 0, 0, 0, 2}), &cache), A({"Johannes Gutenberg"}));
    EXPECT_EQ(events({"krieg", "", false, 1990, 1990}, &cache), A({"1990"}));
    EXPECT_EQ(events({"Mauer", "Bastille", true, 0, 0}, &cache), events({"Mauer", "Bastille", true, 0, 0}, nullptr));
    EXPECT_EQ(events({"in", "der", false, 0, 0}, &cache), events({"in", "der", false, 0, 0}, nullptr));
  }
  // Without this check the comparisons would also pass if the cache had never kept anything.
  EXPECT_GT(cache.Size(), 60u);
  AlmanacFiles other;
  // Kept texts belong to one set of files, so binding to another address must empty the cache. The
  // other object need not be opened for that.
  cache.Bind(&other);  // other files: nothing kept may be used
  EXPECT_EQ(cache.Size(), 0u);
}

// Works on its own copy of the set, because it overwrites a record and the shared fixture must
// stay intact for the other tests.
TEST(SearchWalk, AnUnreadableRecordIsSkippedAndTheSearchGoesOn) {
  const std::string dir = testing::SearchFixtureCopy("damaged");
  AlmanacFiles files;
  StoreSession& store = testing::SearchStore();
  ASSERT_TRUE(files.Open(store, dir));
  // Spoil the record of the first person in birth-day order (born in January).
  IndexCursor first(&store, files.persons(), 1);
  // Seeking the empty key places the cursor on the first entry of the index, whose reference names
  // the record to overwrite.
  ASSERT_TRUE(first.Seek(""));
  const uint8_t junk[] = {1, 2, 3};
  ASSERT_TRUE(store.PutVarRecord(files.persons(), first.reference(), junk).ok());

  RecordingObserver o;
  const SearchOutcome outcome = RunPersonSearch(files, Crit("", {0, 11}), o);
  EXPECT_EQ(o.Headings(), A({"Marie Curie", "Friedrich Schiller", "Martin Luther"}));
  // The spoilt person was born in January, yet the November search counts one skipped record: a
  // record has to be read before its birth month can rule it out.
  EXPECT_EQ(outcome.skipped, 1);
}

}  // namespace
}  // namespace kalvora
