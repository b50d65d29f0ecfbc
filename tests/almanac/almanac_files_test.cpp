/*
 * Runs AlmanacFiles against a copy of the fixture almanac: queries by day, marks written back,
 * damaged and missing files, and the media documents. SetUp opens the files for each test and the
 * indexes are built during that opening, so a test body starts with finished indexes and a
 * recorded rebuild. The expected names, counts and orders are those of the fixture data, so a
 * change there has to be carried over here.
 */
#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "almanac/almanac_files.h"
#include "almanac/holiday_rules.h"
#include "almanac/media_container.h"
#include "almanac/person_description.h"
#include "almanac/shipped_text.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "../support/fixture_set.h"

namespace kalvora {
namespace {

using testing::FixtureCopy;
using testing::StartStore;

// Keeps what a rebuild reports: the file names in the order they were begun and the closing count
// of each phase; counts in between are dropped.
struct Recorder : RebuildObserver {
  std::vector<std::string> rebuilt;
  std::vector<int32_t> finals;
  void Begin(const std::string& name) override { rebuilt.push_back(name); }
  void Progress(RebuildPhase, int32_t count, bool final) override {
    if (final) finals.push_back(count);
  }
};

std::vector<std::string> Names(const std::vector<StoredEntry<PersonRecord>>& persons) {
  std::vector<std::string> out;
  for (const auto& p : persons) out.push_back(AnsiToUtf8(ShippedText(p.record.Name)));
  return out;
}

class AlmanacFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartStore();
    // The copy goes by the name of the running test, so tests that write to or remove files do so
    // under their own name.
    dir_ = FixtureCopy(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(files_.Open(StartStore(), dir_, &recorder_));
  }
  std::string dir_;
  // Declared before files_ and so destroyed after it, since files_ was given its address.
  Recorder recorder_;
  AlmanacFiles files_;
};

TEST_F(AlmanacFilesTest, FirstOpenBuildsTheIndexesOnce) {
  // The totals below come in pairs, in the order of these names; the 40 of Namens are the 20
  // patrons and 20 name forms that Counts gives.
  EXPECT_EQ(recorder_.rebuilt, (std::vector<std::string>{"Personen", "Ereignis", "Namens", "Feiertage"}));
  // Phase totals: records, then indexed records, per file.
  EXPECT_EQ(recorder_.finals, (std::vector<int32_t>{37, 37, 26, 26, 40, 40, 24, 24}));
  files_.Close();
  // A fresh recorder, as the first one still holds the names from SetUp; it must stay empty
  // because the indexes are now on disk.
  Recorder again;
  ASSERT_TRUE(files_.Open(StartStore(), dir_, &again));
  EXPECT_TRUE(again.rebuilt.empty());
}

TEST_F(AlmanacFilesTest, PersonsOfADayLatestYearFirst) {
  // The last argument picks the date: false for the birthday, true for the day of death. Schiller,
  // born 1759, comes before Luther, born 1483.
  EXPECT_EQ(Names(files_.PersonsOfDay(11, 10, false)),
            (std::vector<std::string>{"Schiller, Friedrich", "Luther, Martin"}));
  EXPECT_EQ(Names(files_.PersonsOfDay(12, 5, true)), (std::vector<std::string>{"Mozart, Wolfgang Amadeus"}));
  EXPECT_EQ(Names(files_.PersonsOfDay(2, 29, false)), (std::vector<std::string>{"Rossini, Gioachino"}));
  EXPECT_EQ(files_.PersonsOfDay(2, 12, false).size(), 2u);  // Darwin and Lincoln, 1809
  // Shakespeare's birth month is known but not its day: he is in no day's birthday list.
  for (int day = 1; day <= 30; ++day)
    for (const std::string& n : Names(files_.PersonsOfDay(4, day, false))) EXPECT_NE(n, "Shakespeare, William");
  EXPECT_EQ(Names(files_.PersonsOfDay(4, 23, true)), (std::vector<std::string>{"Shakespeare, William"}));
  EXPECT_TRUE(files_.PersonsOfDay(1, 2, false).empty());
}

TEST_F(AlmanacFilesTest, DescriptionsAndPlacesComeFromTheTables) {
  auto einstein = files_.PersonsOfDay(3, 14, false);
  ASSERT_EQ(einstein.size(), 1u);
  const PersonRecord& p = einstein[0].record;
  EXPECT_EQ(AnsiToUtf8(PersonDescription(p, files_.tables())), "deutscher-amerikanischer Physiker");
  EXPECT_EQ(AnsiToUtf8(files_.tables().PlaceText(p.BirthPlace)), "Ulm");
  EXPECT_EQ(AnsiToUtf8(ShippedText(p.Description)), "Relativitätstheorie");
  auto galilei = files_.PersonsOfDay(2, 15, false);
  ASSERT_EQ(galilei.size(), 1u);
  EXPECT_EQ(PersonDescription(galilei[0].record, files_.tables()), "italienischer Physiker, Astronom und Mathematiker");
  std::string packed;
  std::array<bool, kPersonGroups> groups{};
  ASSERT_TRUE(files_.tables().ReadProfession(galilei[0].record.Profession2, packed, groups));
  EXPECT_EQ(ShippedText(packed), "Astronom");
  EXPECT_TRUE(groups[3]);   // Physik
  EXPECT_TRUE(groups[12]);  // Mathematik
  EXPECT_FALSE(groups[10]);
}

TEST_F(AlmanacFilesTest, EventsNamesAndHolidaysOfADay) {
  auto events = files_.EventsOfDay(7, 4);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(YearOf(events[0].record.Date), 1954);
  EXPECT_EQ(YearOf(events[1].record.Date), 1776);
  for (int day = 1; day <= 31; ++day)
    for (const auto& e : files_.EventsOfDay(7, day)) EXPECT_NE(YearOf(e.record.Date), 1687);

  auto names = files_.NamePatronsOfDay(10, 4);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(ShippedText(names[0].record.Name), "Franz");
  EXPECT_EQ(AnsiToUtf8(ShippedText(names[0].record.BornText)), "um 1181 in Assisi");
  EXPECT_TRUE(files_.NamePatronsOfDay(10, 5).empty());

  std::vector<std::string> feasts;
  // Candidates are merely possible holidays: Karfreitag is among them although it cannot fall on 1
  // May.
  for (const auto& h : files_.HolidayCandidates(5, 1)) feasts.push_back(AnsiToUtf8(ShippedText(h.record.Feast)));
  // The fixed holiday of the day, every rule of May by weekday, every rule of types 3 to 5.
  EXPECT_EQ(feasts, (std::vector<std::string>{"Tag der Arbeit", "Muttertag", "Memorial Day", "Spring Bank Holiday",
                                              "Buß- und Bettag", "Ostermontag", "Christi Himmelfahrt", "Pfingstmontag",
                                              "Fronleichnam", "Karfreitag", "Rosenmontag", "Poya-Tag"}));
}

// The holidays of a day come from the kept rules and the day's fixed dates; they must be what
// reading every candidate, sorting by rule type and testing each gives, day by day, in both
// reckonings of the full moon (common and leap years, Easter early and late).
TEST_F(AlmanacFilesTest, HolidaysOfADayAreThoseOfEveryCandidateInTheSameOrder) {
  size_t found = 0;
  // Two leap years and two common ones make 1462 days, each compared in both reckonings. Easter
  // 2038 falls on 25 April, the latest date it can have.
  for (int year : {1600, 2023, 2024, 2038}) {
    for (DayNumber n = DayNumberOfYmd(year, 1, 1); n <= DayNumberOfYmd(year, 12, 31); ++n) {
      const DateKey date = DateKeyOf(n);
      for (bool signAtEndOfDay : {false, true}) {
        auto candidates = files_.HolidayCandidates(date.month, date.day);
        // Higher rule types come first. The sort must be stable: candidates of one type have to
        // keep the order in which they were read, as the lists are compared position by position.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.record.RuleType > b.record.RuleType; });
        std::vector<int32_t> expected;
        for (const auto& c : candidates)
          if (HolidayFallsOn(c.record, date, signAtEndOfDay)) expected.push_back(c.reference);
        std::vector<int32_t> shown;
        for (const auto& h : HolidaysOfDay(files_, date, signAtEndOfDay)) shown.push_back(h.reference);
        // ASSERT ends the test at the first day that differs, where EXPECT could report thousands
        // of them.
        ASSERT_EQ(shown, expected) << ShortDateText(date) << (signAtEndOfDay ? " (24)" : " (12)");
        found += shown.size();
      }
    }
  }
  EXPECT_GT(found, 100u);  // the fixture's rules do fall on days, so the comparison says something
}

TEST_F(AlmanacFilesTest, PrintExclusionIsWrittenBackInPlace) {
  auto schiller = files_.PersonsOfDay(11, 10, false).at(0);
  // Here false selects the birth entry and true sets its mark; the death mark must stay as it is.
  ASSERT_TRUE(files_.SetPersonNoPrint(schiller.reference, false, true));
  auto events = files_.EventsOfDay(7, 4);
  ASSERT_TRUE(files_.SetEventNoPrint(events[1].reference, true));
  // Closed and opened again, so that the marks are read from the files and not from what the
  // session still holds.
  files_.Close();
  ASSERT_TRUE(files_.Open(StartStore(), dir_));
  PersonRecord p;
  ASSERT_TRUE(files_.ReadPerson(schiller.reference, p));
  EXPECT_TRUE(p.NoPrintBirth);
  EXPECT_FALSE(p.NoPrintDeath);
  EXPECT_EQ(p.Name, schiller.record.Name);
  EXPECT_EQ(files_.PersonsOfDay(11, 10, false).size(), 2u) << "the keys are untouched";
  ASSERT_TRUE(files_.SetPersonNoPrint(schiller.reference, false, false));
  ASSERT_TRUE(files_.ReadPerson(schiller.reference, p));
  EXPECT_FALSE(p.NoPrintBirth);
  EventRecord e;
  ASSERT_TRUE(files_.ReadEvent(events[1].reference, e));
  EXPECT_TRUE(e.NoPrint);
}

TEST_F(AlmanacFilesTest, ADamagedRecordEndsTheDayThere) {
  auto day = files_.PersonsOfDay(11, 10, false);
  ASSERT_EQ(day.size(), 2u);
  const std::string garbage(4, '\0');  // in use, but no length word
  // Written through the store, past AlmanacFiles: PutVarRecord keeps the record number, so the
  // index still leads to it, and the section chain is in order. What is damaged is the person
  // record inside.
  ASSERT_TRUE(StartStore()
                  .PutVarRecord(files_.persons(), day[1].reference,
                                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(garbage.data()), 4))
                  .ok());
  Status status;
  // Persons read before the damaged one are kept, and status tells that the list is not complete.
  EXPECT_EQ(Names(files_.PersonsOfDay(11, 10, false, &status)), (std::vector<std::string>{"Schiller, Friedrich"}));
  EXPECT_EQ(status.code(), store_code::kDamagedVarRecord);
  PersonRecord p;
  EXPECT_FALSE(files_.ReadPerson(day[1].reference, p, &status));
  EXPECT_EQ(status.code(), store_code::kDamagedVarRecord);
  EXPECT_FALSE(files_.SetPersonNoPrint(day[1].reference, false, true));
}

TEST_F(AlmanacFilesTest, DataStockCountsAndSayings) {
  DataStockCounts c = files_.Counts();
  EXPECT_EQ(c.persons, 37);
  EXPECT_EQ(c.events, 26);
  EXPECT_EQ(c.name_patrons, 20);
  EXPECT_EQ(c.name_forms, 20);
  EXPECT_EQ(c.holidays, 24);
  EXPECT_EQ(c.sayings, 8);

  std::string packed;
  ASSERT_TRUE(files_.tables().ReadSaying(0, 1, 2, packed));
  SplitSayingResult s = SplitSaying(ShippedText(packed));
  EXPECT_EQ(s.saying, "Es irrt der Mensch, solang er strebt.");
  EXPECT_EQ(s.source, "Goethe, Faust");
  ASSERT_TRUE(files_.tables().ReadSaying(0, 2, 29, packed));
  EXPECT_EQ(AnsiToUtf8(SplitSaying(ShippedText(packed)).saying), "Früh übt sich, was ein Meister werden will.");
  ASSERT_TRUE(files_.tables().ReadSaying(3, 6, 1, packed));
  EXPECT_EQ(packed, "") << "a day without a saying is empty";
  // 30 February is no date, so this fails, while 29 February has a place and a day merely without
  // a saying succeeds with an empty text.
  EXPECT_FALSE(files_.tables().ReadSaying(0, 2, 30, packed));
}

TEST_F(AlmanacFilesTest, MediaDocumentsOfTheFixture) {
  // Read in binary, so that the bytes compare equal on platforms that translate line ends.
  auto file = [](const std::string& name) {
    std::ifstream in(std::string(KALVORA_SOURCE_DIR) + "/tests/fixtures/almanac/medien/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  PictureDocument pic;
  ASSERT_TRUE(ReadPictureDocument(dir_, "B01", pic));
  EXPECT_EQ(pic.bitmap, file("bild4.bmp"));
  EXPECT_EQ(pic.catalogue.title, "Mondlandung");
  EXPECT_EQ(pic.catalogue.categories, (std::vector<std::string>{"TMondlandung"}));
  SoundDocument sound;
  ASSERT_TRUE(ReadSoundDocument(dir_, "A01", true, sound));
  // A plain WAV file has a header of 44 bytes (12 RIFF, 24 format, 8 data), and samples must hold
  // what follows it.
  EXPECT_EQ(sound.samples, file("ton.wav").substr(44));
  EXPECT_EQ(sound.catalogue.categories.size(), 2u);
  TextDocument text;
  ASSERT_TRUE(ReadTextDocument(dir_, "T01", text));
  ASSERT_EQ(text.lines.size(), 4u);
  EXPECT_EQ(UnpackText(text.lines[0]), "Goethe, Johann Wolfgang von");
  // The text is unpacked, then taken from OEM to ANSI and from there to UTF-8; without the middle
  // step the umlaut in März would come out wrong.
  EXPECT_EQ(AnsiToUtf8(OemToAnsiText(UnpackText(text.lines[3]))), "Gestorben am 22. März 1832 in Weimar.");
  EXPECT_EQ(UnpackText(text.lines[2]), "");
  auto einstein = files_.PersonsOfDay(3, 14, false).at(0).record;
  EXPECT_TRUE(HasMediaDocument(dir_, einstein.media.Sound, einstein.media.Pictures, einstein.media.Texts));
}

TEST_F(AlmanacFilesTest, AMissingFileStaysClosedAndTheOthersWork) {
  files_.Close();
  std::filesystem::remove(dir_ + "/Kalvora5.DAT");
  std::filesystem::remove(dir_ + "/Kalvora5.IX");
  // Open reports the missing file but leaves the others usable, as the query for persons below
  // shows.
  EXPECT_FALSE(files_.Open(StartStore(), dir_));
  EXPECT_EQ(files_.events(), nullptr);
  Status status;
  // The status matters here: an empty list alone would look like a day without events.
  // kInvalidFileBlock is also what the store answers to a null block.
  EXPECT_TRUE(files_.EventsOfDay(7, 4, &status).empty());
  EXPECT_EQ(status.code(), store_code::kInvalidFileBlock);
  EventRecord e;
  EXPECT_FALSE(files_.ReadEvent(1, e, &status));
  EXPECT_EQ(status.code(), store_code::kInvalidFileBlock);
  EXPECT_EQ(files_.PersonsOfDay(11, 10, false).size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/Kalvora5.DAT")) << "nothing is invented";
}

}  // namespace
}  // namespace kalvora
