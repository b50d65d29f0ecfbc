// Randomised comparison of variable records with a map from record number to
// bytes, through adds, replacements, deletions, reads and reopenings.

#include <map>
#include <random>

#include "store/store_check.h"
#include "store_fixture.h"

namespace kalvora::testing {
namespace {

// Counts the fixed-length records that a variable record fills: the first holds recordLength - 6
// bytes, each further one recordLength - 7. With 32 that is 26 and 25, so 0 to 26 bytes take 1, 27
// take 2 and 52 take 3.
int32_t Sections(size_t length, int32_t recordLength) {
  const auto first = static_cast<size_t>(recordLength - 6);
  if (length <= first) return 1;
  const auto cont = static_cast<size_t>(recordLength - 7);
  return 1 + static_cast<int32_t>((length - first + cont - 1) / cont);
}

class VarRecordModelTest : public StoreTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(VarRecordModelTest, AgreesWithTheModel) {
  const int32_t L = GetParam();
  FileBlock* fb = Make("V", L, 0, {});
  std::map<int32_t, std::vector<uint8_t>> model;
  // The fixed seed repeats the same operations on every run, so a failure can be reproduced.
  std::mt19937 rng(7);
  const auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
  const auto randomData = [&]() {
    const uint32_t roll = pick(100);
    // About 70% are under 250 bytes, 29% under 2000, and 1% within two bytes of the maximum;
    // length 0 can occur.
    const size_t length = roll < 70 ? pick(250) : roll < 99 ? pick(2000) : kMaxVarRecordLength - pick(3);
    std::vector<uint8_t> d(length);
    for (auto& b : d) b = static_cast<uint8_t>(rng());
    return d;
  };
  const auto anyRecord = [&]() {
    auto it = model.begin();
    // Needs a non-empty model, as pick(0) would divide by zero; the loop adds a record whenever
    // the model is empty.
    std::advance(it, static_cast<long>(pick(static_cast<uint32_t>(model.size()))));
    return it->first;
  };
  std::vector<uint8_t> back(kMaxVarRecordLength);
  for (int op = 0; op < 4000; ++op) {
    const uint32_t roll = pick(100);
    if (model.empty() || roll < 40) {
      std::vector<uint8_t> d = randomData();
      const int32_t r = AddVarRecord(fb, d);
      ASSERT_STORE_OK();
      ASSERT_EQ(model.count(r), 0u) << "record " << r << " handed out twice";
      model[r] = std::move(d);
    } else if (roll < 60) {
      const int32_t r = anyRecord();
      std::vector<uint8_t> d = randomData();
      PutVarRecord(fb, r, d);
      ASSERT_STORE_OK();
      model[r] = std::move(d);
    } else if (roll < 85) {
      const int32_t r = anyRecord();
      DeleteVarRecord(fb, r);
      ASSERT_STORE_OK();
      model.erase(r);
    } else {
      const int32_t r = anyRecord();
      // The previous read shrank the buffer, so it gets its full size back first.
      back.resize(kMaxVarRecordLength);
      back.resize(GetVarRecord(fb, r, back));
      ASSERT_STORE_OK();
      ASSERT_EQ(back, model[r]) << "record " << r;
    }
    if (op % 300 == 299) {
      int32_t sections = 0;
      for (const auto& [r, d] : model) sections += Sections(d.size(), L);
      ASSERT_EQ(UsedRecords(fb), sections);
      // Free records and sections together must account for every record number up to the highest,
      // so a lost or doubly used one shows here.
      const store::DataShape shape = store::InspectDataFile(fb);
      ASSERT_EQ(shape.problem, "");
      ASSERT_EQ(static_cast<int32_t>(shape.freeRecords.size()) + sections, shape.highestRecord);
    }
    if (op % 1000 == 999) {
      CloseFileBlock(fb);
      OpenFileBlock(Name("V"), fb);
      ASSERT_STORE_OK();
    }
  }
  // The last operation, 3999, has just reopened the block, so this reads the surviving records
  // through a fresh open.
  for (const auto& [r, d] : model) {
    back.resize(kMaxVarRecordLength);
    back.resize(GetVarRecord(fb, r, back));
    ASSERT_EQ(back, d) << "record " << r;
  }
  CloseFileBlock(fb);
  EXPECT_STORE_OK();
}

INSTANTIATE_TEST_SUITE_P(RecordLengths, VarRecordModelTest, ::testing::Values(32, 21, 62));

}  // namespace
}  // namespace kalvora::testing
