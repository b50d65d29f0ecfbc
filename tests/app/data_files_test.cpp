#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../support/fixture_set.h"
#include "calendar/code_pages.h"
#include "app/data_files.h"
#include "dayview/sheet_texts.h"
#include "almanac/user_records.h"

namespace kalvora {
namespace {

class Recorder final : public RebuildObserver {
 public:
  void Begin(const std::string& name) override { rebuilt.push_back(name); }
  void Progress(RebuildPhase phase, int32_t count, bool final) override {
    if (final) (phase == RebuildPhase::DataRecords ? records : indexed).push_back(count);
  }
  std::vector<std::string> rebuilt;
  std::vector<int32_t> records;
  std::vector<int32_t> indexed;
};

TEST(DataFiles, FirstStartBuildsEveryIndexInOrderAndTheNextStartNone) {
  const std::string dir = testing::FixtureCopy("first-start");
  Recorder first;
  {
    DataFiles files(dir);
    files.SetRebuildObserver(&first);
    files.OpenAll();
    EXPECT_NE(files.Almanac().persons(), nullptr);
    EXPECT_NE(files.Almanac().holidays(), nullptr);
    EXPECT_NE(files.User().entries(), nullptr);
    const DataStockCounts counts = files.Counts();
    EXPECT_GT(counts.persons, 0);
    EXPECT_GT(counts.holidays, 0);
    EXPECT_GT(counts.sayings, 0);
    files.CloseAll();
    files.CloseAll();  // closing twice is harmless
  }
  // The user files are new and empty, so only the four almanac files need their indexes.
  EXPECT_EQ(first.rebuilt, (std::vector<std::string>{"Personen", "Ereignis", "Namens", "Feiertage"}));
  EXPECT_EQ(first.records.size(), 4u);
  EXPECT_EQ(first.records, first.indexed);
  EXPECT_TRUE(std::filesystem::exists(dir + "/KW_PersD.DAT"));

  Recorder second;
  DataFiles again(dir);
  again.SetRebuildObserver(&second);
  again.OpenAll();
  EXPECT_TRUE(second.rebuilt.empty());
  EXPECT_NE(again.Almanac().events(), nullptr);
}

TEST(DataFiles, AMissingIndexIsRebuiltAndAMissingFileLeavesItsKindEmpty) {
  const std::string dir = testing::FixtureCopy("damaged");
  {
    DataFiles files(dir);
    files.OpenAll();
    EXPECT_TRUE(files.ProblemLines().empty()) << "the first start builds the indexes: no repair";
  }
  std::filesystem::remove(dir + "/Kalvora6.IX");
  std::filesystem::remove(dir + "/Kalvora5.DAT");
  std::filesystem::remove(dir + "/Kalvora5.IX");

  Recorder observer;
  DataFiles files(dir);
  files.SetRebuildObserver(&observer);
  files.OpenAll();
  // Only the names are rebuilt: no dialog for the missing events, nothing is built for them.
  EXPECT_EQ(observer.rebuilt, (std::vector<std::string>{"Namens"}));
  EXPECT_EQ(files.Almanac().events(), nullptr);
  EXPECT_TRUE(files.Almanac().EventsOfDay(1, 1).empty());
  EXPECT_NE(files.Almanac().names(), nullptr);
  EXPECT_NE(files.Almanac().persons(), nullptr);
  EXPECT_EQ(files.Counts().events, 0);
  EXPECT_GT(files.Counts().name_patrons, 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/Kalvora5.DAT"));
  // The empty events are not silent: the missing file is named, with what to do.
  // The empty events are not silent: the missing file is named, with what to do. A missing
  // index file is how every first start looks, not damage.
  const std::vector<std::string> lines = files.ProblemLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(AnsiToUtf8(lines[0]),
            "Kalvora5.DAT (Ereignis): Die Datei fehlt. Bitte installieren Sie die Almanachdaten neu.");
}

// Record 0 of the saying file holds the data set's unpack table: without it every packed text
// would come out garbled, so the almanac is refused as damaged and says so.
TEST(DataFiles, ALostUnpackTableIsAnAlmanacErrorNotGarbledText) {
  for (const bool remove : {false, true}) {
    const std::string dir = testing::FixtureCopy(remove ? "no-table" : "zero-table");
    if (remove) {
      std::filesystem::remove(dir + "/Kalvora0.Dat");
    } else {
      testing::PatchFile(dir + "/Kalvora0.Dat", 0, std::string(20, '\0'));
    }
    DataFiles files(dir);
    files.OpenAll();
    EXPECT_EQ(files.Almanac().persons(), nullptr);
    EXPECT_TRUE(files.Almanac().PersonsOfDay(11, 10, false).empty());
    EXPECT_NE(files.User().entries(), nullptr) << "the diary has no packed texts";
    const std::vector<std::string> lines = files.ProblemLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        AnsiToUtf8(lines[0]).rfind(
            remove ? "Kalvora0.Dat: Die Almanachdaten fehlen" : "Kalvora0.Dat: Die Almanachdaten sind beschädigt", 0),
        0u)
        << lines[0];
    // Without the saying file the back of the sheet has its title and no saying.
    const DaySaying saying = SayingOfDay(files.Tables(), 0, 1, 2);
    EXPECT_EQ(saying.title, "Spruch des Tages:");
    EXPECT_EQ(saying.text, "");
  }
}

// Damage that opening can find cheaply: two flipped bytes in a page of the diary's day index
// (which hid a whole day), a zeroed holiday index, an unreadable record. The block is rebuilt
// and the user told; an unreadable record is counted.
TEST(DataFiles, DamageFoundAtOpenIsRepairedAndTold) {
  const std::string dir = testing::FixtureCopy("damage-found");
  DataStockCounts before;
  {
    DataFiles files(dir);
    files.OpenAll();
    bool added = false;
    for (int n = 1; n <= 40; ++n) {
      PersonalEntry e;
      e.Number = n;
      e.Date = DateKey::FromYmd(1950 + n, 12, 31);
      e.Name = "Silvester " + std::to_string(n);
      ASSERT_TRUE(files.User().StoreEntry(e, added));
    }
    before = files.Counts();
  }
  const auto ix = std::filesystem::file_size(dir + "/KW_PersD.IX");
  ASSERT_GE(ix, 2u * 812 * 4);
  // Index 2 of the diary begins at 812 in every index record; page 1 lies in record 1.
  const size_t record = 4 * 812;
  testing::PatchFile(dir + "/KW_PersD.IX", record + 812 + 6 + 9, std::string("\x01\x7f", 2));
  // The holidays: every page of their one index zeroed, the header left.
  const auto holidays = std::filesystem::file_size(dir + "/Kalvora7.IX");
  const size_t page = 62 * 14 + 6;
  testing::PatchFile(dir + "/Kalvora7.IX", page, std::string(holidays - page, '\0'));

  Recorder observer;
  DataFiles files(dir);
  files.SetRebuildObserver(&observer);
  files.OpenAll();
  EXPECT_EQ(observer.rebuilt, (std::vector<std::string>{"Feiertage", "Tagebuch"}));
  EXPECT_EQ(files.Counts().holidays, before.holidays);
  EXPECT_EQ(files.User().EntriesOfDay(12, 31).size(), 40u);
  const std::vector<std::string> lines = files.ProblemLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(AnsiToUtf8(lines[0]),
            "Kalvora7.DAT (Feiertage): Die Datei war beschädigt oder nicht richtig geschlossen; ihre Indizes wurden "
            "neu aufgebaut.");
  EXPECT_EQ(AnsiToUtf8(lines[1]).rfind("KW_PersD.DAT (Tagebuch): Die Datei war beschädigt", 0), 0u);
}

TEST(DataFiles, RecordsTheRebuildCannotReadAreCounted) {
  const std::string dir = testing::FixtureCopy("dropped");
  {
    DataFiles files(dir);
    files.OpenAll();
  }
  // The first section of record 1 of the events names a continuation far beyond the file.
  testing::PatchFile(dir + "/Kalvora5.DAT", 32 + 28, std::string("\xff\xff\x00\x00", 4));
  std::filesystem::remove(dir + "/Kalvora5.IX");
  DataFiles files(dir);
  files.OpenAll();
  const std::vector<std::string> lines = files.ProblemLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(AnsiToUtf8(lines[0]),
            "Kalvora5.DAT (Ereignis): Die Datei war beschädigt oder nicht richtig geschlossen; ihre Indizes wurden "
            "neu aufgebaut. 1 Datensatz war unlesbar und fehlt nun; sie stehen in Kalvora5.MSG.");
  EXPECT_TRUE(std::filesystem::exists(dir + "/Kalvora5.MSG"));
}

TEST(DataFiles, SayingsOfTheFixture) {
  const std::string dir = testing::FixtureCopy("sayings");
  DataFiles files(dir);
  files.OpenAll();
  const DaySaying goethe = SayingOfDay(files.Tables(), 0, 1, 2);
  EXPECT_EQ(goethe.text, "Es irrt der Mensch, solang er strebt.");
  EXPECT_EQ(goethe.source, "Goethe, Faust");
  // 29 February has its own saying, and 1 March is the same in every year.
  EXPECT_EQ(SayingOfDay(files.Tables(), 0, 2, 29).text, Utf8ToAnsi("Früh übt sich, was ein Meister werden will."));
  EXPECT_EQ(SayingOfDay(files.Tables(), 0, 3, 1).text, "Die Axt im Haus erspart den Zimmermann.");
  EXPECT_EQ(SayingOfDay(files.Tables(), 8, 12, 31).text, "Morgenstund hat Gold im Mund.");
  EXPECT_EQ(SayingOfDay(files.Tables(), 1, 12, 31).text, "");
}

}  // namespace
}  // namespace kalvora
