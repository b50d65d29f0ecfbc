/*
 * Pins down the rules that decide whether a record counts as a search hit: whole-word and
 * substring matching, joined keywords, year ranges and the patron criteria. The rules are called
 * directly on values built here, with no almanac files and no walk over records. Criteria first go
 * through a Make...Query function, and the resulting query is then matched against a text or
 * record. Patron records pass through Stored, so MatchesPatron sees their texts in packed form, as
 * it would in a file.
 */
#include "search/match_rules.h"

#include <gtest/gtest.h>

#include "calendar/code_pages.h"
#include "calendar/packed_text.h"
#include "calendar/search_key.h"
#include "search/form_list.h"

namespace kalvora {
namespace {

TEST(WordTest, AnyWholeWordOccurrenceCounts) {
  struct Case {
    const char* key;
    const char* text;
    bool hit;
  } cases[] = {
      {"ANNA", "ANNA", true},                                       // the whole text
      {"ANNA", "ANNA, MUTTER MARIAS", true},                        // followed by a comma
      {"ANNA", "HL. ANNA-MARIA", true},                             // after a blank, before a hyphen
      {"ANNA", "MARIANNA", true},                                   // ends the text: counts wherever it starts
      {"ANNA", "SUSANNA VON ROM", false},                           // only inside a word
      {"ANNA", "SUSANNA SUSANNA VON ROM, WIE ANNA VEREHRT", true},  // a later whole word
      {"ANNA", "ANNABELLA", false},
      {"ANNA", "", false},
      {"", "ANNA", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WordTest(c.key, c.text), c.hit) << c.key << " in " << c.text;
}

// The key is folded by SearchKey beforehand, while the text is passed as it stands. An umlaut
// folds to its bare vowel, so Müller equals Muller but not Mueller, and ß folds to ss.
TEST(ContainsKey, FoldsCaseAccentsAndSharpS) {
  EXPECT_TRUE(ContainsKey(SearchKey("M\xFCller"), "Muller"));
  EXPECT_TRUE(ContainsKey(SearchKey("M\xFCller"), "MULLER"));
  EXPECT_FALSE(ContainsKey(SearchKey("M\xFCller"), "Mueller"));
  // The literal is split after \xDF because a hex escape swallows every hex digit that follows,
  // and the e is one.
  EXPECT_TRUE(ContainsKey(SearchKey("strasse"),
                          "K\xF6nigstra\xDF"
                          "e"));
  EXPECT_TRUE(ContainsKey(SearchKey("Stra\xDF"
                                    "e"),
                          "Hauptstrasse"));
  EXPECT_TRUE(ContainsKey(SearchKey("deutsch"), "deutsch-\xF6sterreichischer"));
  // An empty key is contained in every text, whereas WordTest answers false for one.
  EXPECT_TRUE(ContainsKey("", "anything"));
}

// Keywords match inside words, as Krieg does in Weltkrieg. With only one keyword given, the join
// makes no difference.
TEST(EventRules, KeywordsJoinedByUndOrOder) {
  struct Case {
    const char* k1;
    const char* k2;
    bool orJoin;
    bool hit;
  } cases[] = {
      {"Krieg", "", false, true},       {"Krieg", "", true, true},          {"", "Krieg", true, true},
      {"Krieg", "Polen", false, true},  {"Krieg", "Frieden", false, false}, {"Frieden", "Polen", true, true},
      {"Frieden", "Ruhe", true, false},
  };
  const std::string text =
      "Mit dem \xDC"
      "berfall auf Polen beginnt der Zweite Weltkrieg.";
  for (const Case& c : cases) {
    EventCriteria crit{c.k1, c.k2, c.orJoin, 0, 0};
    EXPECT_EQ(MatchesEventText(text, MakeEventQuery(crit)), c.hit) << c.k1 << "/" << c.k2 << " oder=" << c.orJoin;
  }
}

TEST(EventRules, YearsAreNormalisedAndTheRangeStartsBeforeYearOnlyDates) {
  EventCriteria c;
  c.keyword1 = "x";
  NormaliseEventYears(c);
  EXPECT_EQ(c.fromYear, 0);
  EXPECT_EQ(c.toYear, 9999);
  c.fromYear = 2000;
  c.toYear = 1900;
  NormaliseEventYears(c);
  EXPECT_EQ(c.fromYear, 1900);
  EXPECT_EQ(c.toYear, 2000);
  // An event dated 1990 with month 0 lies inside 1990..1990.
  const std::string year_only = DateKey::FromYmd(1990, 0, 0).Bytes();
  // Date keys are compared as byte strings, so the start key of 1990 must not sort after (1990, 0,
  // 0).
  EXPECT_LE(EventStartKey(1990), year_only);
  EXPECT_LE(year_only, EventEndKey(1990));
  EXPECT_GT(DateKey::FromYmd(1991, 0, 0).Bytes(), EventEndKey(1990));
}

// The stored form of a program text, as the data compiler writes it.
std::string Stored(const std::string& text) {
  std::string packed;
  // EXPECT is used because ASSERT returns without a value and compiles only in void functions.
  EXPECT_TRUE(PackText(AnsiToOemText(text), CurrentUnpackTable(), packed)) << text;
  return packed;
}

NameRecord Patron(bool male, const std::string& name, const std::string& text, const std::string& patron_of) {
  NameRecord r;
  r.Male = male;
  r.Name = Stored(name);
  r.Text = Stored(text);
  r.PatronOf = Stored(patron_of);
  return r;
}

TEST(PatronRules, SexPatronageNameAndForms) {
  const NameRecord anna = Patron(false, "Anna", "Anna, Mutter Marias", "der M\xFCtter");
  const NameRecord hans = Patron(true, "Johannes", "Johannes der T\xE4ufer", "");
  FormList forms;
  forms.Insert("Hans");
  forms.Insert("Johannes");
  struct Case {
    const NameRecord* record;
    const char* name;
    bool male;
    const char* patronOf;
    bool withForms;
    bool hit;
  } cases[] = {
      {&anna, "Anna", false, "", false, true},      {&anna, "anna", true, "", false, false},  // wrong sex
      {&anna, "", false, "", false, true},          {&anna, "", false, "MUTTER", false, true},
      {&anna, "", false, "V\xE4ter", false, false}, {&anna, "Ann", false, "", false, false},  // not a word
      {&hans, "Hans", true, "", false, false},      {&hans, "Hans", true, "", true, true},    // through a form
      {&hans, "", true, "Fischer", false, false},
  };
  for (const Case& c : cases) {
    // The form list is passed every time; withForms decides whether it counts, so Hans finds the
    // Johannes record only when it is set.
    const PatronQuery q = MakePatronQuery(c.name, c.male, c.patronOf, c.withForms, &forms);
    EXPECT_EQ(MatchesPatron(*c.record, q), c.hit) << c.name << " / " << c.patronOf;
  }
}

}  // namespace
}  // namespace kalvora
