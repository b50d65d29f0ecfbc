#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../support/fixture_set.h"
#include "calendar/code_pages.h"
#include "app/data_files.h"
#include "dayview/sheet_texts.h"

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
  }
  std::filesystem::remove(dir + "/Kalvora6.IX");
  std::filesystem::remove(dir + "/Kalvora5.DAT");
  std::filesystem::remove(dir + "/Kalvora5.IX");
  std::filesystem::remove(dir + "/Kalvora0.Dat");

  Recorder observer;
  DataFiles files(dir);
  files.SetRebuildObserver(&observer);
  files.OpenAll();
  // Only the names are rebuilt (no dialog for the missing events: nothing is built for them);
  // everything else opens.
  EXPECT_EQ(observer.rebuilt, (std::vector<std::string>{"Namens"}));
  EXPECT_EQ(files.Almanac().events(), nullptr);
  EXPECT_TRUE(files.Almanac().EventsOfDay(1, 1).empty());
  EXPECT_NE(files.Almanac().names(), nullptr);
  EXPECT_NE(files.Almanac().persons(), nullptr);
  EXPECT_EQ(files.Counts().events, 0);
  EXPECT_GT(files.Counts().name_patrons, 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/Kalvora5.DAT"));
  // Without the saying file the back of the sheet has its title and no saying.
  const DaySaying saying = SayingOfDay(files.Tables(), 0, 1, 2);
  EXPECT_EQ(saying.title, "Spruch des Tages:");
  EXPECT_EQ(saying.text, "");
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
