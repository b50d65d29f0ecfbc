/*
 * Checks the data compiler by running it in-process over small fixture tables and looking at its
 * exit status, its error text and the files it leaves behind. One group of helpers runs the
 * compiler and reads raw files and tables; a second group turns stored records back into the
 * notation of the source. The round-trip test joins the two: it compiles the fixture, opens the
 * result with AlmanacFiles and compares the unpacked records with the rows they came from. Tests
 * that alter a table do so in a scratch copy, because the fixture folder is shared by all tests.
 */
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "../support/fixture_set.h"
#include "almanac/almanac_files.h"
#include "almanac/shipped_text.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "mkdata/mkdata_run.h"

namespace kalvora {
namespace {

namespace fs = std::filesystem;
using testing::FreshDir;

const fs::path kFixture = fs::path(KALVORA_SOURCE_DIR) / "tests/fixtures/almanac";

// The tests expect status 0 for a finished run, 1 for refused input and 2 for a wrong command
// line. Only the error stream is kept; what the compiler prints to its normal output is dropped.
struct MkdataRun {
  int status;
  std::string errors;
};

// The compiler's run as its command line makes it: `args` split at blanks.
MkdataRun Mkdata(const std::string& args) {
  // Blanks are the only separator and there is no quoting, so a scratch path with a blank in it
  // would reach the compiler as two arguments.
  std::vector<std::string> split;
  std::istringstream words(args);
  for (std::string word; words >> word;) split.push_back(word);
  std::ostringstream out, err;
  const int status = mkdata::RunMkdata(split, out, err);
  return {status, err.str()};
}

// Binary mode keeps the bytes as they are on disk, which the comparisons of compiled files need. A
// file that cannot be opened reads as an empty string, not as an error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts line ends, so a last line without one is not counted. The bad-input test depends on the
// fixture tables ending in a line end: only then does an appended row stand on line count + 1.
int LineCount(const fs::path& p) {
  std::string s = Slurp(p);
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Splits by hand at every tab so that empty fields survive, also the last one: a row with 13 tabs
// gives 14 fields whatever they hold. Fields stay in file order, and the header is skipped
// unchecked.
std::vector<std::vector<std::string>> Rows(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(Slurp(file));
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    size_t start = 0, tab;
    while ((tab = line.find('\t', start)) != std::string::npos) {
      f.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    f.push_back(line.substr(start));
    rows.push_back(f);
  }
  return rows;
}

// Each case spoils one table of a fresh fixture copy. The run must fail, name file, line and
// column of the fault, and leave the output folder as it was.
TEST(Mkdata, BadInputIsRefusedWithItsPlaceAndNothingIsWritten) {
  struct Case {
    const char* file;
    const char* row;  // appended; with a leading '!' the whole file is replaced
    // Counted from 1; 0 stands for an error that concerns the whole row or the header, whose place
    // is printed without a column.
    int column;
    const char* message;
  };
  // Static because the case table keeps only the c_str() pointer; a temporary string would be gone
  // before the loop reads it. The text has 300 characters, well over the limit of 255.
  static const std::string long_event = "01.01.2000\tPolitik\t" + std::string(300, 'e') + "\t\t\t";
  const Case cases[] = {
      {"ereignisse.tsv", long_event.c_str(), 3, "text longer than 255 characters"},
      {"personen.tsv", "Test, A\t10.10.1900\t09.10.1900\t\t\t\t\tMaler\t\t\t\t\t\t", 3, "death before birth"},
      {"personen.tsv", "Test, B\t10.10.1900\t\t\t\t\t\tSchmied\t\t\t\t\t\t", 8, "unknown profession 'Schmied'"},
      {"personen.tsv", "Test, C\t30.02.1900\t\t\t\t\t\tMaler\t\t\t\t\t\t", 2, "does not exist"},
      {"personen.tsv", "Test, D\t1.2.1900\t\t\t\t\t\tMaler\t\t\t\t\t\t", 2, "TT.MM.JJJJ"},
      {"personen.tsv", "Test, E\t\t\tAtlantis\t\t\t\tMaler\t\t\t\t\t\t", 4, "unknown place"},
      {"personen.tsv", "Test, F\t\t\t\t\t\t\tMaler\t\t\tgestorben \xE2\x80\xA0 1900\t\t\t", 11, "not in code page 850"},
      {"personen.tsv", "QQQQQQQQQQ, XXXXXXXXXXXXX\t\t\t\t\t\t\tMaler\t\t\t\t\t\t", 1, "text too long"},
      {"personen.tsv", "Test, G\t\t\t\t\t\t\tMaler\t\t\t\tZ01\t\t", 12, "no document with code"},
      {"personen.tsv", "Test, H\t\t\t\t\t\t\tMaler\t\t\t\t\t-B1\t", 13, "letters A-Z, a-z"},
      {"personen.tsv", "Test, I\tzu wenig", 0, "has 2 fields, the header 14"},
      {"ereignisse.tsv", "09.11.1989\tPolitik\tIn Berlin fällt die Mauer.\t\t\t", 0, "row occurs twice"},
      {"ereignisse.tsv", "01.01.2000\tMode\tEin Text.\t\t\t", 2, "unknown group 'Mode'"},
      {"feiertage.tsv", "Deutschland\tTest\t3. Xx im 05", 3, "rule '3. Xx im 05'"},
      {"feiertage.tsv", "Deutschland\tTest\t31.04", 3, "rule '31.04'"},
      {"namenstage.tsv", "30.02\tm\tTest\tx\t\t\t\t\t\t\t", 1, "not a day of the year"},
      {"namenstage.tsv", "01.02\tx\tTest\tx\t\t\t\t\t\t\t", 2, "must be m or w"},
      {"sprueche.tsv", "9\t01.01\tText", 1, "saying kind must be 0 to 8"},
      {"sprueche.tsv", "0\t01.01\tNoch einer", 2, "has a saying for this day already"},
      {"berufe.tsv", "!beruf\tgruppe\nMaler\tKunst", 0, "header must be: beruf gruppen"},
      {"medien.tsv", "bild\tB09\tmedien/ton.wav\tX\tY\tP:X", 3, "not a BMP file"},
  };
  for (const Case& c : cases) {
    fs::path src = FreshDir("bad-src");
    fs::copy(kFixture, src, fs::copy_options::recursive);
    fs::path file = src / c.file;
    // The number the appended row will get, header included: after a table of 12 lines it is 13.
    // It must be taken before the file is changed.
    int line = LineCount(file) + 1;
    if (c.row[0] == '!') {
      std::ofstream(file, std::ios::trunc) << (c.row + 1) << "\n";
      line = 1;
    } else {
      std::ofstream(file, std::ios::app) << c.row << "\n";
    }
    fs::path out = FreshDir("bad-out");
    // A file from an earlier run. The checks below want its content unchanged and no second file
    // next to it, so even a partly written result would show.
    std::ofstream(out / "Kalvora1.DAT") << "old";
    // The fixture does not hold all sayings. Without the flag that alone would give status 1, and
    // the status would say nothing about the spoiled row.
    MkdataRun r = Mkdata("--partial-sayings --out " + out.string() + " " + src.string());
    EXPECT_EQ(r.status, 1) << c.message;
    // Builds the place as the compiler prints it, such as "ereignisse.tsv:13:3: " after the
    // folder, or "ereignisse.tsv:13: " for column 0. The closing colon and blank keep column 1
    // from matching column 12.
    std::string place =
        file.string() + ":" + std::to_string(line) + (c.column ? ":" + std::to_string(c.column) : std::string()) + ": ";
    EXPECT_NE(r.errors.find(place), std::string::npos) << "expected " << place << "\n" << r.errors;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.message << "\n" << r.errors;
    EXPECT_TRUE(Slurp(out / "Kalvora1.DAT") == "old") << c.message;
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1) << c.message;
  }
}

// The fixture has no saying at all of kind 3, so the report must count the full leap year of 366
// days. An empty command line is a different failure and has its own status.
TEST(Mkdata, IncompleteSayingsNeedTheFlag) {
  fs::path out = FreshDir("sayings-out");
  MkdataRun r = Mkdata("--out " + out.string() + " " + kFixture.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("kind 3 lacks sayings for 366 days"), std::string::npos) << r.errors;
  EXPECT_EQ(Mkdata("").status, 2) << "usage";
}

// The first folder starts empty and the second with leftovers, so equal bytes also show that old
// content does not leak into the result. Leftover indexes and the old sound file must go, since
// they would describe data that has been replaced.
TEST(Mkdata, SameInputSameBytesAndStaleIndexesGo) {
  fs::path a = FreshDir("det-a"), b = FreshDir("det-b");
  std::ofstream(b / "Kalvora1.IX") << "stale";
  std::ofstream(b / "KalvoraQ.PWa") << "stale";
  std::ofstream(b / "_Audio.DAT") << "stale";
  std::ofstream(b / "KW_PersD.DAT") << "user data";
  ASSERT_EQ(Mkdata("--partial-sayings --out " + a.string() + " " + kFixture.string()).status, 0);
  ASSERT_EQ(Mkdata("--partial-sayings --out " + b.string() + " " + kFixture.string()).status, 0);
  // Counting the compared files keeps the loop from passing on an empty folder. The expected
  // number has to follow when the compiler writes more or fewer files.
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(a)) {
    ++files;
    EXPECT_TRUE(Slurp(e.path()) == Slurp(b / e.path().filename())) << e.path();
  }
  EXPECT_EQ(files, 11u);
  EXPECT_FALSE(fs::exists(b / "Kalvora1.IX"));
  EXPECT_FALSE(fs::exists(b / "KalvoraQ.PWa"));
  EXPECT_FALSE(fs::exists(b / "_Audio.DAT"));
  EXPECT_EQ(Slurp(b / "KW_PersD.DAT"), "user data") << "the user's files are left alone";
}

// Three runs into one folder: a first build, a repeat with the same input, and one with a person
// added. An index may stay only while the data file it was built from keeps its content.
TEST(Mkdata, UnchangedFilesKeepTheirIndexesChangedOnesLoseThem) {
  fs::path src = FreshDir("keep-src"), out = FreshDir("keep-out");
  for (const auto& e : fs::directory_iterator(kFixture)) fs::copy(e.path(), src / e.path().filename());
  const std::string args = "--partial-sayings --out " + out.string() + " " + src.string();
  ASSERT_EQ(Mkdata(args).status, 0);
  std::ofstream(out / "Kalvora1.IX") << "built by the program";
  std::ofstream(out / "Kalvora5.IX") << "built by the program";
  ASSERT_EQ(Mkdata(args).status, 0);
  EXPECT_TRUE(fs::exists(out / "Kalvora1.IX")) << "same persons, the index stays valid";

  // The row needs all 14 fields of the header, hence the run of tabs, and a profession that the
  // fixture's table knows; otherwise the run would fail instead of changing the data.
  std::ofstream(src / "personen.tsv", std::ios::app)
      << "Kepler, Johannes\t27.12.1571\t15.11.1630\t\t\t\t\tAstronom\t\t\t\t\t\t\n";
  ASSERT_EQ(Mkdata(args).status, 0);
  EXPECT_FALSE(fs::exists(out / "Kalvora1.IX")) << "changed persons, the index must be rebuilt";
  EXPECT_TRUE(fs::exists(out / "Kalvora5.IX")) << "the events did not change";
}

// Record n of a file block in record order, for n = 1, 2, ... (first sections only).
std::vector<std::string> AllRecords(FileBlock* fb) {
  std::vector<std::string> out;
  uint8_t section[32];
  StoreSession& store = testing::StartStore();
  // Record numbers start at 1, and the first number the store cannot deliver ends the loop.
  for (int32_t n = 1; store.GetRecord(fb, n, section).ok(); ++n) {
    std::string bytes;
    // Four leading zero bytes pick out the sections that begin a record, so the later sections of
    // a long record are passed over. A record that cannot be read is left out silently, which is
    // why the round trip compares the counts before the contents.
    if (section[0] == 0 && section[1] == 0 && section[2] == 0 && section[3] == 0 &&
        ReadStoredRecord(store, fb, n, bytes).ok())
      out.push_back(bytes);
  }
  return out;
}

// Writes a date the way the tables do, with leading zeros: day 1, month 2, year 1900 gives
// 01.02.1900. An empty key gives an empty field.
std::string DateText(const DateKey& d) {
  if (d.empty()) return "";
  return ZeroPadded(d.day, 2) + "." + ZeroPadded(d.month, 2) + "." + ZeroPadded(YearOf(d), 4);
}

// Undoes the packing and then the code page, so the result can be compared with the UTF-8 text of
// the source.
std::string Text(const std::string& packed) { return AnsiToUtf8(ShippedText(packed)); }

// Bit i stands for names[i], and names come out in list order: with the event groups, bits 1 and 4
// (value 18) give "Kirche,Politik".
std::string Groups(uint32_t bits, const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i)
    if (bits >> i & 1) out += (out.empty() ? "" : ",") + names[i];
  return out;
}

// Rebuilds the written rule from its type and bytes. Types 1 to 3 start with the month: type 2
// with the bytes 5, 1, 2 reads "2. So im 05", and an ordinal of 0 is written as L for the last
// one. The other types hold a sign character and a number of days, so '+' and 39 with type 4 give
// "Ostern +39".
std::string RuleText(const HolidayRecord& h) {
  // Weekday numbers count from Saturday as 0, so the order of this list is part of the stored
  // format.
  static const char* const wd[] = {"Sa", "So", "Mo", "Di", "Mi", "Do", "Fr"};
  // Goes through uint8_t because plain char may be signed, and a byte above 127 would then turn
  // negative.
  auto b = [&](size_t i) { return static_cast<uint8_t>(h.Rule[i]); };
  switch (h.RuleType) {
    case 1:
      return ZeroPadded(b(1), 2) + "." + ZeroPadded(b(0), 2);
    case 2:
      return (b(2) ? std::to_string(b(2)) : std::string("L")) + ". " + wd[b(1)] + " im " + ZeroPadded(b(0), 2);
    case 3:
      return std::string(wd[b(2)]) + " nach " + ZeroPadded(b(1), 2) + "." + ZeroPadded(b(0), 2);
    default:
      return std::string(h.RuleType == 4 ? "Ostern " : "Vollmond ") + h.Rule[0] + std::to_string(b(1));
  }
}

// Table by table, each record is written back as a row and compared with the source row at the
// same position, so the test covers the order of the records as well as their content.
TEST(Mkdata, RoundTripGivesTheSourceBack) {
  testing::StartStore();
  fs::path out = FreshDir("roundtrip");
  ASSERT_EQ(Mkdata("--partial-sayings --out " + out.string() + " " + kFixture.string()).status, 0);
  AlmanacFiles files;
  ASSERT_TRUE(files.Open(testing::StartStore(), out.string()));
  const TextTables& t = files.tables();

  auto nationalities = Rows(kFixture / "nationalitaeten.tsv");
  // Entries of the text tables are numbered from 1, so row i of the source is entry i + 1.
  for (size_t i = 0; i < nationalities.size(); ++i)
    EXPECT_EQ(AnsiToUtf8(t.NationalityText(static_cast<int>(i + 1))), nationalities[i][0]);
  auto professions = Rows(kFixture / "berufe.tsv");
  // The list is spelled out here and not taken from the compiler. If the compiler's order changed,
  // a shared list would change on both sides and hide it.
  const std::vector<std::string> person_groups = {
      "Architektur", "Philosophie", "Medizin", "Physik",     "Natur", "Theater", "Gesellschaft", "Handwerk", "Kirche",
      "Literatur",   "Musik",       "Kunst",   "Mathematik", "Sport", "Technik", "Industrie",    "Militaer", "Politik"};
  for (size_t i = 0; i < professions.size(); ++i) {
    std::string packed;
    std::array<bool, kPersonGroups> g{};
    ASSERT_TRUE(t.ReadProfession(static_cast<int>(i + 1), packed, g));
    uint32_t bits = 0;
    for (int k = 0; k < kPersonGroups; ++k) bits |= uint32_t{g[k]} << k;
    // Groups come back in their canonical order, so both sides are compared as sets.
    EXPECT_EQ(Text(packed), professions[i][0]);
    // A source row may name its groups in any order: "Kunst,Handwerk" comes back as
    // "Handwerk,Kunst", and after sorting both sides are equal.
    std::string expected = professions[i][1];
    std::string got = Groups(bits, person_groups);
    std::vector<std::string> e, gv;
    for (auto* v : {&expected, &got}) {
      auto& into = v == &expected ? e : gv;
      std::stringstream ss(*v);
      for (std::string item; std::getline(ss, item, ',');) into.push_back(item);
      std::sort(into.begin(), into.end());
    }
    EXPECT_EQ(gv, e) << professions[i][0];
  }

  // The persons come from two files that the compiler joins into one table; the rows are appended
  // here in the order in which their records are expected.
  auto persons = Rows(kFixture / "personen.tsv");
  for (auto& r : Rows(kFixture / "personen-musik.tsv")) persons.push_back(r);
  auto stored = AllRecords(files.persons());
  // Must stop the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(stored.size(), persons.size());
  for (size_t i = 0; i < persons.size(); ++i) {
    PersonRecord p;
    ASSERT_TRUE(UnpackPerson(stored[i], p));
    // The fields follow the column order of the table, so whole rows can be compared. Text
    // references go back from number to text, and media codes are stored as written.
    std::vector<std::string> back = {Text(p.Name),
                                     DateText(p.Born),
                                     DateText(p.Died),
                                     AnsiToUtf8(t.PlaceText(p.BirthPlace)),
                                     AnsiToUtf8(t.PlaceText(p.DeathPlace)),
                                     AnsiToUtf8(t.NationalityText(p.Nationality1)),
                                     AnsiToUtf8(t.NationalityText(p.Nationality2)),
                                     AnsiToUtf8(t.ProfessionText(p.Profession1)),
                                     AnsiToUtf8(t.ProfessionText(p.Profession2)),
                                     AnsiToUtf8(t.ProfessionText(p.Profession3)),
                                     Text(p.Description),
                                     p.media.Sound,
                                     p.media.Pictures,
                                     p.media.Texts};
    EXPECT_EQ(back, persons[i]);
  }

  const std::vector<std::string> event_groups = {"Allgemeines", "Kirche",   "Kultur",       "Sport",
                                                 "Politik",     "Unglueck", "Wissenschaft", "Technik"};
  auto events = Rows(kFixture / "ereignisse.tsv");
  stored = AllRecords(files.events());
  ASSERT_EQ(stored.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EventRecord e;
    ASSERT_TRUE(UnpackEvent(stored[i], e));
    // Unlike the professions, the groups are not sorted here, so the fixture has to list the
    // groups of an event in the order of event_groups.
    EXPECT_EQ((std::vector<std::string>{DateText(e.Date), Groups(e.Groups, event_groups), Text(e.Text), e.media.Sound,
                                        e.media.Pictures, e.media.Texts}),
              events[i]);
  }

  auto days = Rows(kFixture / "namenstage.tsv");
  auto forms = Rows(kFixture / "namensformen.tsv");
  stored = AllRecords(files.names());
  // Patrons and name forms share one file, patrons first. The index therefore tells which source
  // table a record belongs to, and forms start again at i - days.size().
  ASSERT_EQ(stored.size(), days.size() + forms.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    NameRecord n;
    ASSERT_TRUE(UnpackName(stored[i], n));
    if (i < days.size()) {
      // The stored day has the month in front, the table the day, so the two bytes change places.
      EXPECT_EQ(
          (std::vector<std::string>{ZeroPadded(n.Day[1], 2) + "." + ZeroPadded(n.Day[0], 2), n.Male ? "m" : "w",
                                    Text(n.Name), Text(n.Text), Text(n.BornText), Text(n.DiedText), Text(n.LivedText),
                                    Text(n.PatronOf), n.media.Sound, n.media.Pictures, n.media.Texts}),
          days[i]);
    } else {
      EXPECT_TRUE(n.IsNameForm);
      EXPECT_EQ((std::vector<std::string>{n.Male ? "m" : "w", Text(n.Name), Text(n.Text)}), forms[i - days.size()]);
    }
  }

  auto holidays = Rows(kFixture / "feiertage.tsv");
  stored = AllRecords(files.holidays());
  ASSERT_EQ(stored.size(), holidays.size());
  for (size_t i = 0; i < holidays.size(); ++i) {
    HolidayRecord h;
    ASSERT_TRUE(UnpackHoliday(stored[i], h));
    EXPECT_EQ((std::vector<std::string>{Text(h.Country), Text(h.Feast), RuleText(h)}), holidays[i]);
  }

  for (const auto& s : Rows(kFixture / "sprueche.tsv")) {
    std::string packed;
    // The day is written TT.MM: "24.12" gives day 24 from position 0 and month 12 from position 3.
    // ReadSaying takes the month first.
    int day = std::stoi(s[1].substr(0, 2)), month = std::stoi(s[1].substr(3, 2));
    ASSERT_TRUE(t.ReadSaying(std::stoi(s[0]), month, day, packed));
    EXPECT_EQ(Text(packed), s[2]);
  }
}

// Documents linked from the multimedia folder reach persons by name and holidays by country,
// a feast of its own first; a row's own codes stay, and a link to nothing is an error.
TEST(Mkdata, MediaLinksFillTheCodesOfPersonsAndHolidays) {
  testing::StartStore();
  fs::path src = FreshDir("links-src");
  fs::copy(kFixture, src, fs::copy_options::recursive);
  std::ofstream(src / "medienverweise.tsv") << "tabelle\tschluessel\tfest\tton\tbilder\ttexte\n"
                                            << "personen\tSchiller, Friedrich\t\tA01\t\tT01\n"
                                            << "personen\tGoethe, Johann Wolfgang von\t\t\tB01\tT01\n"
                                            << "feiertage\tDeutschland\t\t\tB01\t\n"
                                            << "feiertage\tDeutschland\tNeujahr\tA01\tB02\t\n";
  fs::path out = FreshDir("links-out");
  MkdataRun run = Mkdata("--partial-sayings --out " + out.string() + " " + src.string());
  ASSERT_EQ(run.status, 0) << run.errors;
  AlmanacFiles files;
  ASSERT_TRUE(files.Open(testing::StartStore(), out.string()));
  // Looking up a name that was not stored yields empty codes, so a lost record shows as a failed
  // comparison.
  std::map<std::string, MediaRefs> persons, holidays;
  for (const std::string& r : AllRecords(files.persons())) {
    PersonRecord p;
    ASSERT_TRUE(UnpackPerson(r, p));
    persons[Text(p.Name)] = p.media;
  }
  for (const std::string& r : AllRecords(files.holidays())) {
    HolidayRecord h;
    ASSERT_TRUE(UnpackHoliday(r, h));
    holidays[Text(h.Country) + "/" + Text(h.Feast)] = h.media;
  }
  EXPECT_EQ(persons["Schiller, Friedrich"].Sound, "A01");
  EXPECT_EQ(persons["Schiller, Friedrich"].Texts, "T01");
  EXPECT_EQ(persons["Goethe, Johann Wolfgang von"].Pictures, "B01");
  // Two links reach this feast, its own with B02 and the one for the whole country with B01. The
  // feast below has only the country's link and takes B01.
  EXPECT_EQ(holidays["Deutschland/Neujahr"].Pictures, "B02") << "the feast's own link comes first";
  EXPECT_EQ(holidays["Deutschland/Neujahr"].Sound, "A01");
  EXPECT_EQ(holidays["Deutschland/Tag der Arbeit"].Pictures, "B01");

  // The first row names a person who is in no table; the second repeats the key of the country
  // link above. Both messages must come from one run, so reading has to go on after an error.
  std::ofstream(src / "medienverweise.tsv", std::ios::app) << "personen\tNiemand, Nils\t\t\t\tT01\n"
                                                           << "feiertage\tDeutschland\t\t\t\tZ09\n";
  run = Mkdata("--partial-sayings --out " + out.string() + " " + src.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("the link meets no entry of its table"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("linked twice"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace kalvora
