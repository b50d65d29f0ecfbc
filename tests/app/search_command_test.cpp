// `kalvoraw --suche`: the option checks and a few searches over the search fixture set.
#include <gtest/gtest.h>

#include <sstream>

#include "command_line_run.h"
#include "../search/search_fixture.h"
#include "app/search_command.h"

namespace kalvora {
namespace {

using Result = testing::CommandRun;

Result Call(const std::vector<std::string>& args, const std::string& dir) { return testing::RunCommandIn(dir, args); }

const std::string& Dir() {
  static const std::string dir = [] {
    const std::string d = testing::SearchFixtureCopy("cli");
    StoreSession store;
    UserFiles user;
    if (store.InitStore().ok() && user.Open(store, d)) testing::AddDiaryEntries(user);
    return d;
  }();
  return dir;
}

TEST(SearchPage, WrongCallsEndWithCode2AndOneGermanLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--suche", "leute"}, "--suche erwartet personen,"},
      {{"--suche", "personen", "--land", "x"}, "--land gilt nicht für die Suche personen"},
      {{"--suche", "personen"}, "zur Suche personen fehlt ein Suchbegriff"},
      {{"--suche", "personen", "--geboren", "1.13.1900"}, "--geboren erwartet TT.MM.JJJJ"},
      {{"--suche", "ereignisse", "--stichwort1", "x", "--von-jahr", "19a"}, "--von-jahr erwartet ein Jahr"},
      {{"--suche", "variable-feiertage", "--land", "italien"}, "--land erwartet deutschland"},
      {{"--suche", "namenspatrone", "--weiblich", "--maennlich"}, "schließen einander aus"},
      {{"--suche", "feiertage", "--fest"}, "zu --fest fehlt der Wert"},
      {{"--suche", "tagebuch", "--farbe", "rot"}, "unbekannte Option"},
  };
  for (const Case& c : cases) {
    const Result r = Call(c.args, Dir());
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  const Result help = Call({"--suche", "--help"}, Dir());
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Aufruf: kalvoraw --suche ART"), std::string::npos);
}

TEST(SearchPage, DatePartsMayBeZeroOrMissing) {
  struct Case {
    const char* text;
    bool ok;
    int parts[3];
  } cases[] = {
      {"14.3.1879", true, {14, 3, 1879}},
      {"14.3", true, {14, 3, 0}},
      {".3.", true, {0, 3, 0}},
      {"0.0.1879", true, {0, 0, 1879}},
      {"", true, {0, 0, 0}},
      {"32.1.2000", false, {}},
      {"1.1.1.1", false, {}},
      {"a.1", false, {}},
      {"1.1.12345", false, {}},
  };
  for (const Case& c : cases) {
    int parts[3] = {-1, -1, -1};
    ASSERT_EQ(ParseDateParts(c.text, parts), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::vector<int>(parts, parts + 3), std::vector<int>(c.parts, c.parts + 3)) << c.text;
    }
  }
}

TEST(SearchPage, PrintsTheHitsAsTextAndJson) {
  const Result persons = Call({"--suche", "personen", "--geboren", ".3.", "--nation", "ÖSTERR"}, Dir());
  EXPECT_EQ(persons.code, 0) << persons.err;
  EXPECT_EQ(persons.out, "Erika Mustermann\ndeutsch-österr. Maler\n\n* Mär. 1901 Ulm\n\nMalte die Strasse von Ulm\n");

  const Result events = Call(
      {"--suche", "ereignisse", "--stichwort1", "krieg", "--von-jahr", "1990", "--bis-jahr", "1990", "--json"}, Dir());
  EXPECT_EQ(events.code, 0) << events.err;
  EXPECT_EQ(events.out,
            "{\"kind\":\"ereignis\",\"heading\":\"1990\",\"body\":\"Ein Krieg der Worte, nur nach dem Jahr datiert.\","
            "\"record\":{\"date\":\"1990-00-00\",\"groups\":16,\"text\":\"Ein Krieg der Worte, nur nach dem Jahr "
            "datiert.\"}}\n");

  const Result forms = Call({"--suche", "namensformen", "--name", "jan"}, Dir());
  EXPECT_EQ(forms.out, "Hans\nJan\nJohannes\n");
  const Result none = Call({"--suche", "namensformen", "--name", "Agnes"}, Dir());
  EXPECT_EQ(none.err, "Keine Kurz- und Nebenformen bekannt.\n");

  const Result diary = Call({"--suche", "tagebuch", "--name", "müller"}, Dir());
  EXPECT_EQ(diary.out, "3. Mai 1990\nMüller\nUmzug nach Ulm\n\n4. Juni 1991\nMULLER\nGeburtstag feiern\n");

  const Result feasts =
      Call({"--suche", "variable-feiertage", "--jahr", "1994", "--land", "deutschland", "--konfession", "reformiert"},
           Dir());
  EXPECT_EQ(feasts.out.substr(0, feasts.out.find('\n')), "Sa, 1. Jan.   Neujahr  (rot)");
}

}  // namespace
}  // namespace kalvora
