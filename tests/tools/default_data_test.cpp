// The default data as `make data` builds it from the team's tables and the installed open
// sources: it must open, hold at least the promised stock, and give every day of a leap year a
// saying of every kind.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../support/fixture_set.h"
#include "almanac/almanac_files.h"
#include "almanac/shipped_text.h"
#include "almanac/text_tables.h"

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// Runs the data pipeline once for this test program into a scratch build folder.
const fs::path& DefaultData() {
  static const fs::path dir = [] {
    fs::path build = testing::FreshDir("default-build");
    fs::create_symlink(fs::path(KALVORA_BINARY_DIR) / "kalvora-mkdata", build / "kalvora-mkdata");
    std::string cmd =
        std::string("\"") + KALVORA_SOURCE_DIR + "/scripts/build-data.sh\" \"" + build.string() + "\" >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return build / "data";
  }();
  return dir;
}

class DefaultDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::StartStore();
    ASSERT_TRUE(files_.Open(testing::StartStore(), DefaultData().string()));
  }
  AlmanacFiles files_;
};

TEST_F(DefaultDataTest, HoldsThePromisedStock) {
  DataStockCounts counts = files_.Counts();
  EXPECT_GE(counts.persons, 6900);
  EXPECT_GE(counts.events, 7200);
  EXPECT_GE(counts.name_patrons, 1600);
  EXPECT_GE(counts.name_forms, 7400);
  EXPECT_GE(counts.holidays, 2000);
  EXPECT_EQ(counts.sayings, 9 * 366);
}

// The table check of `make check-data` over the team's tables and the imported ones, so that a
// row breaking a writing rule (a duplicate, a title in a name, a coarse word) fails the tests too.
TEST_F(DefaultDataTest, TheTablesKeepTheirWritingRules) {
  const fs::path src = DefaultData().parent_path() / "data-src";
  std::string cmd = std::string("cd \"") + KALVORA_SOURCE_DIR + "/tools/import\" && node check-tabellen.js --data \"" +
                    KALVORA_SOURCE_DIR + "/data\" --src \"" + src.string() + "\" >/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST_F(DefaultDataTest, EveryDayOfALeapYearHasASayingOfEveryKind) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int missing = 0;
  for (int type = 0; type <= 8; ++type) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= kDays[month - 1]; ++day) {
        std::string packed;
        std::string saying;
        if (files_.tables().ReadSaying(type, month, day, packed)) {
          saying = SplitSaying(ShippedText(packed)).saying;
        }
        if (saying.empty()) {
          ADD_FAILURE() << "no saying of kind " << type << " on " << day << "." << month << ".";
          if (++missing > 10) return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kalvora
