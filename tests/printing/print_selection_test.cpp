// The lists of the selection dialog over the print-out fixture (rows around 14 July 1789): what
// each lists, and the print marks written into the almanac records.
#include "printing/print_selection.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "almanac/almanac_files.h"
#include "almanac/shipped_text.h"
#include "calendar/code_pages.h"
#include "platform/recording_canvas.h"
#include "printing/day_sections.h"
#include "printing/layout_producer.h"
#include "../support/fault_file_system.h"
#include "../support/fixture_set.h"
#include "print_fixture.h"

namespace kalvora {
namespace {

using testing::BareLayout;

using testing::PrintFixture;

// Converts to UTF-8 so that the lists can be compared with the literals of this source.
std::vector<std::string> Lines(const PrintSelection& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.Count(); ++i) out.push_back(AnsiToUtf8(s.Line(i).line));
  return out;
}

// One flag per list line, in list order; true means the entry is left out of the print.
std::vector<bool> Excluded(const PrintSelection& s) {
  std::vector<bool> out;
  for (std::size_t i = 0; i < s.Count(); ++i) out.push_back(s.Line(i).excluded);
  return out;
}

struct SelectionFixture : ::testing::Test {
  void SetUp() override {
    // Each test gets its own copy of the fixture, named after the test, because the marks are
    // written into the almanac files and would otherwise show up in the other tests.
    dir = testing::FixtureCopy(::testing::UnitTest::GetInstance()->current_test_info()->name(), PrintFixture());
    ASSERT_TRUE(files.Open(testing::StartStore(), dir));
  }
  std::string dir;
  AlmanacFiles files;
  // The day has entries of all four variants, and its year matters too: some lists take every 14
  // July, others just July 1789.
  const DateKey bastille = DateKey::FromYmd(1789, 7, 14);
};

// Variant and kind together choose the list. For events, kind 1 takes the day in any year, latest
// year first, and kind 2 takes the month of that one year in order of days. The full text parts
// its lines with carriage returns.
TEST_F(SelectionFixture, EachVariantListsItsEntriesUnderItsCaption) {
  struct Case {
    SelectionVariant variant;
    int kind;
    const char* caption;
    std::vector<std::string> lines;
    const char* firstFullText;
  };
  const std::vector<Case> cases = {
      {SelectionVariant::Events,
       1,
       "Ereignisse an einem 14. Juli:",
       {"1933 In Deutschland werden alle Parteien außer einer verboten.",
        "1865 Das Matterhorn wird zum ersten Mal bestiegen.", "1789 In Paris wird die Bastille gestürmt.",
        "1789 Der Marquis de Launay wird gefangen genommen."},
       "14. Juli 1933\rIn Deutschland werden alle Parteien außer einer verboten."},
      // The month as the sheet prints it, the event known only by its month first.
      {SelectionVariant::Events,
       2,
       "Ereignisse im Juli 1789:",
       {"In Paris steigen die Brotpreise.", "4. In Paris tagt die Nationalversammlung.",
        "14. In Paris wird die Bastille gestürmt.", "14. Der Marquis de Launay wird gefangen genommen."},
       "Juli 1789\rIn Paris steigen die Brotpreise."},
      {SelectionVariant::Persons,
       1,
       "An einem 14. Juli haben Geburtstag:",
       {"1862 Gustav Klimt, österreichischer Dichter"},
       "14. Juli 1862\rGustav Klimt\rösterreichischer Dichter\rDer Kuss"},
      {SelectionVariant::Persons,
       2,
       "An einem 14. Juli starben:",
       {"1817 Germaine de Staël, französischer Dichter"},
       "14. Juli 1817\rGermaine de Staël\rfranzösischer Dichter\rÜber Deutschland"},
      // "Camillo, siehe Kamillus" only points to another name.
      {SelectionVariant::Names,
       1,
       "Namenspatrone am 14. Juli ",
       {"Kamillus"},
       "Kamillus\rgeboren 25.5.1550\rgestorben 14.7.1614"},
      {SelectionVariant::Holidays, 1, "Feiertage am 14. Juli ", {"Frankreich"}, "Frankreich\rNationalfeiertag"},
  };
  for (const Case& c : cases) {
    PrintSelection s(files, c.variant, c.kind, bastille);
    s.Load();
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(AnsiToUtf8(s.Caption()), c.caption);
    EXPECT_EQ(Lines(s), c.lines);
    ASSERT_GT(s.Count(), 0u);
    EXPECT_EQ(AnsiToUtf8(s.Line(0).fullText), c.firstFullText);
    EXPECT_FALSE(s.Line(0).excluded);
  }
}

TEST_F(SelectionFixture, MarksAreStoredInTheRecordsAndSurviveReopening) {
  std::string before;
  {
    PrintSelection s(files, SelectionVariant::Events, 1, bastille);
    s.Load();
    ASSERT_EQ(s.Count(), 4u);
    ASSERT_TRUE(ReadStoredRecord(testing::StartStore(), files.events(), s.Reference(1), before).ok());
    EXPECT_TRUE(s.SetAll(true).ok());  // "Alle"
    EXPECT_EQ(Excluded(s), (std::vector<bool>{false, false, false, false}));
    const MarkWriting none = s.SetAll(false);  // "Keine"
    EXPECT_TRUE(none.ok());
    // All four records had no mark, so all four had to be written.
    EXPECT_EQ(none.written, 4);
    EXPECT_EQ(Excluded(s), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(s.SetOne(2, true).ok());  // "Ja" for the Bastille
  }
  // Closing and opening with a second object makes sure that the marks read next come from the
  // files and not from memory.
  files.Close();
  AlmanacFiles again;
  ASSERT_TRUE(again.Open(testing::StartStore(), dir));
  PrintSelection s(again, SelectionVariant::Events, 1, bastille);
  s.Load();
  EXPECT_EQ(Excluded(s), (std::vector<bool>{true, true, false, true}));
  // The mark is the only change: clearing it gives back the record as it was stored.
  EXPECT_TRUE(s.SetOne(1, true).ok());
  std::string after;
  ASSERT_TRUE(ReadStoredRecord(testing::StartStore(), again.events(), s.Reference(1), after).ok());
  EXPECT_EQ(after, before);

  // "Auswahl" of the sheet prints what stands on "Ja", and only that.
  const PrintStyles styles = testing::FiveMillimetreStyles();
  RecordingCanvas canvas;
  BareLayout out("Probe", styles, Margins{});
  out.AttachDevice(&canvas, {2400, 3400}, {300, 300});
  // Sections draw from the layout's current y, so it is set to the top margin first.
  out.SetY(out.TopMargin());
  DaySections sections(out, again);
  SectionState state;
  // Two entries belong to 14 July 1789 itself. Launay is still excluded, which leaves the
  // Bastille; the Matterhorn is allowed again but is of another year.
  EXPECT_TRUE(sections.PrintEventsOfDate(bastille, true, state));
  EXPECT_EQ(testing::DrawnTexts(canvas),
            (std::vector<std::string>{"Weltgeschehen am 14. Juli 1789:", "In Paris wird die Bastille gestürmt."}));
}

// A person has two marks, one for each list. Excluding all births must leave Staël in the death
// list, and excluding all deaths must leave Klimt's death mark clear, since he is only in the
// birth list.
TEST_F(SelectionFixture, BirthAndDeathMarksOfOnePersonAreApart) {
  PrintSelection births(files, SelectionVariant::Persons, 1, bastille);
  births.Load();
  EXPECT_TRUE(births.SetAll(false).ok());
  // Staël died on the 14th and was born on another day: the death list keeps its own mark.
  PrintSelection deaths(files, SelectionVariant::Persons, 2, bastille);
  deaths.Load();
  EXPECT_EQ(Excluded(deaths), std::vector<bool>{false});
  EXPECT_TRUE(deaths.SetAll(false).ok());
  PersonRecord klimt;
  ASSERT_TRUE(files.ReadPerson(births.Reference(0), klimt));
  EXPECT_TRUE(klimt.NoPrintBirth);
  EXPECT_FALSE(klimt.NoPrintDeath);
}

TEST_F(SelectionFixture, ACrossReferenceKeepsItsMarkWhenAllAreSet) {
  int32_t camillo = 0;
  // The cross-reference is searched for in the files themselves, because the selection does not
  // list it and so cannot give its reference. A reference of 0 means that none was found.
  for (const auto& n : files.NamePatronsOfDay(7, 14))
    if (n.record.Text.size() > 0 && AnsiToUtf8(ShippedText(n.record.Text)).find("siehe") != std::string::npos)
      camillo = n.reference;
  ASSERT_NE(camillo, 0);
  PrintSelection s(files, SelectionVariant::Names, 1, bastille);
  s.Load();
  // "All" means the listed entries: Kamillus is marked, while the record that only points to him
  // stays as it was.
  EXPECT_TRUE(s.SetAll(false).ok());
  NameRecord record;
  ASSERT_TRUE(files.ReadName(camillo, record));
  EXPECT_FALSE(record.NoPrint);
}

TEST_F(SelectionFixture, AListCutShortByADamagedRecordSaysSo) {
  PrintSelection s(files, SelectionVariant::Events, 1, bastille);
  ASSERT_TRUE(s.Load());
  ASSERT_EQ(s.Count(), 4u);
  ASSERT_TRUE(testing::DamageRecord(files.events(), s.Reference(1)));
  EXPECT_FALSE(s.Load());
  EXPECT_EQ(s.Count(), 1u);
}

TEST_F(SelectionFixture, AMarkTheFileRefusesIsToldAndStillHoldsForThePrint) {
  // The fixture's own files are closed first, since the same directory is opened again through a
  // store whose file system can be made to fail.
  files.Close();
  testing::FaultFileSystem fs;
  StoreSession store(fs);
  ASSERT_TRUE(store.InitStore().ok());
  AlmanacFiles faulty;
  ASSERT_TRUE(faulty.Open(store, dir));
  // Shared by the selection, which puts refused marks here, and by the sections, which consult it
  // when printing. It has to outlive both.
  UnsavedMarks unsaved;
  PrintSelection s(faulty, SelectionVariant::Holidays, 1, bastille, &unsaved);
  s.Load();
  ASSERT_EQ(s.Count(), 1u);
  // Makes the next file step fail as if the disk were full. It is set only now so that opening and
  // loading go through undisturbed.
  fs.FailAt(fs.steps() + 1, ENOSPC);
  const MarkWriting w = s.SetOne(0, false);
  EXPECT_FALSE(w.ok());
  EXPECT_EQ(w.failed, 1);
  EXPECT_NE(AnsiToUtf8(PrintSelection::FailureMessage(w)).find("nicht in den Almanach-Dateien gespeichert"),
            std::string::npos);
  // The list shows what the user chose, and the sheet's "Auswahl" follows it.
  EXPECT_TRUE(s.Line(0).excluded);
  const PrintStyles styles = testing::FiveMillimetreStyles();
  RecordingCanvas canvas;
  BareLayout out("Probe", styles, Margins{});
  out.AttachDevice(&canvas, {2400, 3400}, {300, 300});
  out.SetY(out.TopMargin());
  DaySections sections(out, faulty);
  sections.SetUnsavedMarks(&unsaved);
  SectionState state;
  // The only holiday of the day is excluded by the mark kept aside, so nothing is printed and the
  // result is false, although the record in the file is still unmarked.
  EXPECT_FALSE(sections.PrintHolidaysOfDay(bastille, true, state));
  // Once the file takes it, the mark is stored and no longer kept aside.
  EXPECT_TRUE(s.SetOne(0, false).ok());
  EXPECT_TRUE(unsaved.Empty());
  HolidayRecord h;
  // Read from the file and not from the list, which would show the mark even if it had not been
  // stored.
  ASSERT_TRUE(faulty.ReadHoliday(s.Reference(0), h));
  EXPECT_TRUE(h.NoPrint);
}

}  // namespace
}  // namespace kalvora
