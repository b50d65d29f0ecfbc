#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "command_line_run.h"
#include "../support/fixture_set.h"
#include "app/command_line.h"

namespace kalvora {
namespace {

using PageRun = testing::CommandRun;

PageRun Call(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  return testing::RunCommandIn(dir.string(), args);
}

std::string WriteFile(const std::filesystem::path& dir, const std::string& name, const std::string& content) {
  const std::filesystem::path file = dir / name;
  std::ofstream(file, std::ios::binary) << content;
  return file.string();
}

TEST(EntryTransfer, ExportAndImportRoundTripInBothForms) {
  const auto first = testing::FreshDir("transfer-first");
  const std::string diary =
      "1\t1994-08-04\tAnna Müller\tGeburtstag\\nmit Kuchen\\tund \\\\ Sahne\tGEB\tärg\n"
      "2\t2000-01-01\t\tnur Text\n"
      "12\t1899-12-31\tSilvester\t\tA\tB\tC\tD\tE\tF\tG\tH\n";
  const std::string codes = "GEB\tGeburtstag\näRG\tÄrger\n";
  const std::string persons = "3\tHans\tMüller\tm\t1950-06-01\tBonn\n4\tAnna\tAbel\tw\t1960-03-02\t\n";
  for (const auto& [kind, text] : {std::pair{"tagebuch", diary}, {"codes", codes}, {"personen", persons}}) {
    const PageRun imported = Call(first, {"--import", kind, WriteFile(first, std::string(kind) + ".txt", text)});
    ASSERT_EQ(imported.code, 0) << imported.err;
  }
  EXPECT_EQ(Call(first, {"--export", "tagebuch"}).out, diary);
  EXPECT_EQ(Call(first, {"--export", "personen"}).out, persons);
  // Codes come in code order, which folds "ä" to "A".
  EXPECT_EQ(Call(first, {"--export", "codes"}).out, "äRG\tÄrger\nGEB\tGeburtstag\n");

  const PageRun json = Call(first, {"--export", "tagebuch", "--json"});
  EXPECT_EQ(
      json.out.substr(0, json.out.find('\n')),
      "{\"Number\":1,\"Date\":\"1994-08-04\",\"Name\":\"Anna Müller\",\"Text\":\"Geburtstag\\nmit Kuchen\\tund \\\\ "
      "Sahne\",\"Codes\":[\"GEB\",\"ärg\"]}");
  const auto second = testing::FreshDir("transfer-second");
  for (const char* kind : {"tagebuch", "codes", "personen"}) {
    const PageRun exported = Call(first, {"--export", kind, "--json"});
    const PageRun imported =
        Call(second, {"--import", kind, WriteFile(second, std::string(kind) + ".json", exported.out)});
    ASSERT_EQ(imported.code, 0) << kind << ": " << imported.err;
    EXPECT_EQ(Call(second, {"--export", kind}).out, Call(first, {"--export", kind}).out) << kind;
  }
}

TEST(EntryTransfer, AnyBadLineRefusesTheWholeFile) {
  const auto dir = testing::FreshDir("transfer-refused");
  const std::string good = "1\t1994-08-04\tAnna\t\n";
  struct Case {
    const char* kind;
    std::string line;
    const char* where;
  };
  const std::vector<Case> cases = {
      {"tagebuch", "2\t1994-02-30\tBert\t", "Zeile 2, Feld „Date“"},
      {"tagebuch", "0\t1994-02-03\tBert\t", "Zeile 2, Feld „Number“"},
      {"tagebuch", "10000\t1994-02-03\tBert\t", "Zeile 2, Feld „Number“"},
      {"tagebuch", "1\t1994-02-03\tBert\t", "Zeile 2, Feld „Number“: kommt schon in Zeile 1 vor"},
      {"tagebuch", "2\t1994-02-03\t" + std::string(31, 'x') + "\t", "Zeile 2, Feld „Name“"},
      {"tagebuch", "2\t1994-02-03\t\t", "Zeile 2, Feld „Name“"},
      {"tagebuch", "2\t1994-02-03\tBert\t\tABCD", "Zeile 2, Feld „Codes“"},
      {"tagebuch", "2\t1994-02-03\tΩmega\t", "Zeile 2, Feld „Name“: enthält Zeichen"},
      {"tagebuch", "{\"Number\":2,\"Date\":\"1994-02-03\",\"Name\":\"B\",\"Farbe\":1}", "Zeile 2, Feld „Farbe“"},
      {"tagebuch", "{\"Number\":2,\"Date\":\"1994-02-03\",\"Name\":\"B\"", "Zeile 2: das Objekt ist nicht"},
      {"codes", "GEB\t", "Zeile 2, Feld „Text“"},
      {"personen", "2\tAnna\tAbel\tx\t1960-01-01\t", "Zeile 2, Feld „Male“"},
      {"personen", "2\tAnna\tAbel\tw\t\t", "Zeile 2, Feld „BirthDate“"},
  };
  for (const Case& c : cases) {
    const std::string first = std::string(c.kind) == "codes"      ? "ABC\tgut\n"
                              : std::string(c.kind) == "personen" ? "1\tHans\tAbel\tm\t1950-01-01\tBonn\n"
                                                                  : good;
    const PageRun r = Call(dir, {"--import", c.kind, WriteFile(dir, "bad.txt", first + c.line + "\n")});
    EXPECT_EQ(r.code, 2) << c.line;
    EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("es wurde nichts gespeichert"), std::string::npos) << r.err;
    EXPECT_EQ(Call(dir, {"--export", c.kind}).out, "") << "nothing stored for " << c.line;
  }
  EXPECT_EQ(Call(dir, {"--import", "tagebuch"}).code, 2);
  EXPECT_EQ(Call(dir, {"--export", "kalender"}).code, 2);
  EXPECT_EQ(Call(dir, {"--import", "tagebuch", (dir / "fehlt.txt").string()}).code, 2);
}

}  // namespace
}  // namespace kalvora
