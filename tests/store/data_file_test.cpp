// Data files: header, record numbering, free chain, modification mark,
// variable records and the raw scan of the rebuild.

#include <unistd.h>

#include "store/status.h"
#include "store/var_scan.h"
#include "store/store_check.h"
#include "store_fixture.h"

namespace kalvora::testing {
namespace {

using namespace store_code;

// Gives each test an open data file of 32-byte records without indexes. The calls leave their
// status in last_, which the tests check after a call or a group of calls.
class DataFileTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    fb_ = Make("D", 32, 0, {});
  }
  void TearDown() override {
    // The block is closed before the base class takes its part down, the reverse of the order in
    // SetUp.
    if (fb_ != nullptr) CloseFileBlock(fb_);
    StoreTest::TearDown();
  }
  // Reads one record as it stands on disk, with its links and marks, so that tests can look at the
  // layout.
  std::vector<uint8_t> Record(int32_t n) {
    std::vector<uint8_t> r(32);
    GetRecord(fb_, n, r);
    EXPECT_STORE_OK();
    return r;
  }
  FileBlock* fb_ = nullptr;
};

TEST_F(StoreTest, NewDataFileIsTheHeaderAndZeros) {
  CreateFileBlock(Name("N"), 32, 0, {});
  ASSERT_STORE_OK();
  // Numbers are stored low byte first. The four FF bytes are -1, the end of an empty free chain,
  // and 32 at offset 12 is the record length. The mark at offset 20 is clear.
  const std::vector<uint8_t> expected = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0,
                                         0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0};
  EXPECT_EQ(ReadBytes(Name("N.DAT")), expected);
  EXPECT_FALSE(Exists("N.IX"));
}

TEST_F(DataFileTest, FreedRecordsAreReusedLastFreedFirst) {
  const std::vector<uint8_t> data = Pattern(32, 1);
  // Numbering starts at 1, because the header takes the place of record 0.
  EXPECT_EQ(AddRecord(fb_, data), 1);
  EXPECT_EQ(AddRecord(fb_, data), 2);
  EXPECT_EQ(AddRecord(fb_, data), 3);
  DeleteRecord(fb_, 2);
  EXPECT_STORE_OK();
  EXPECT_EQ(Long(Record(2), 0), -1);  // first deletion: the chain ended before it
  DeleteRecord(fb_, 3);
  // A freed record holds in its first four bytes the number freed before it, so the chain now runs
  // 3, 2, end.
  EXPECT_EQ(Long(Record(3), 0), 2);
  EXPECT_EQ(UsedRecords(fb_), 1);
  // Takes from the head of the chain: 3, then 2. Only when it is empty does the file grow, to
  // record 4.
  EXPECT_EQ(AddRecord(fb_, data), 3);
  EXPECT_EQ(AddRecord(fb_, data), 2);
  EXPECT_EQ(AddRecord(fb_, data), 4);
  EXPECT_EQ(Record(2), data);
  // The header is read from the file below, and closing brings it up to date there.
  CloseFileBlock(fb_);
  const auto bytes = ReadBytes(Name("D.DAT"));
  // The header and four records, 160 bytes; the two reused ones took no new room.
  EXPECT_EQ(bytes.size(), 5u * 32);
  EXPECT_EQ(Long(bytes, 0), -1);
  EXPECT_EQ(Long(bytes, 4), 0);
  EXPECT_EQ(Long(bytes, 8), 4);
}

TEST_F(DataFileTest, RecordOperationsRefuseBadNumbers) {
  const std::vector<uint8_t> data(32, 7);
  // Just one record exists, so 2 is the first number out of range and 5 lies past the end of the
  // file.
  AddRecord(fb_, data);
  struct Case {
    const char* what;
    std::function<void()> call;
    uint16_t code;
  } cases[] = {
      {"delete 0", [&] { DeleteRecord(fb_, 0); }, kRecordOutOfRange},
      {"delete beyond", [&] { DeleteRecord(fb_, 2); }, kRecordOutOfRange},
      {"put 0", [&] { PutRecord(fb_, 0, data); }, kPutRecordZero},
      {"get past end",
       [&] {
         std::vector<uint8_t> b(32);
         GetRecord(fb_, 5, b);
       },
       kShortRead},
      {"get negative",
       [&] {
         std::vector<uint8_t> b(32);
         GetRecord(fb_, -3, b);
       },
       kShortRead},
  };
  for (const auto& c : cases) {
    c.call();
    EXPECT_FALSE(last_.ok()) << c.what;
    EXPECT_EQ(last_.code(), c.code) << c.what;
  }
  // None of the refused calls may have changed the count.
  EXPECT_EQ(UsedRecords(fb_), 1);
}

TEST_F(DataFileTest, DamagedFreeChainIsRefusedAndChangesNothing) {
  const std::vector<uint8_t> data(32, 7);
  AddRecord(fb_, data);
  AddRecord(fb_, data);
  DeleteRecord(fb_, 1);
  std::vector<uint8_t> bad(32, 0);
  bad[0] = 99;  // a link beyond HighestRecord
  // Writes over the link of the freed record 1. The highest record is 2, so 99 cannot be a valid
  // next one.
  PutRecord(fb_, 1, bad);
  // The failed add returns 0, which is never a record number.
  EXPECT_EQ(AddRecord(fb_, data), 0);
  EXPECT_STORE_ERROR(kDamagedChain);
  EXPECT_EQ(UsedRecords(fb_), 1);
  EXPECT_EQ(Long(Record(1), 0), 99);
}

TEST_F(DataFileTest, ModificationMarkIsOnDiskOnlyWhileChangesAreUnflushed) {
  // Reads the file itself and not through fb_, so it sees what another process would find.
  const auto mark = [&] { return ReadBytes(Name("D.DAT"))[20]; };
  const std::vector<uint8_t> data(32, 5);
  EXPECT_EQ(mark(), 0);
  const int32_t r = AddRecord(fb_, data);
  // The mark is on disk as soon as the add returns, so a process killed from here on leaves a file
  // that asks for a rebuild.
  EXPECT_EQ(mark(), 1);
  FlushFileBlock(fb_);
  EXPECT_STORE_OK();
  EXPECT_EQ(mark(), 0);
  EXPECT_EQ(Long(ReadBytes(Name("D.DAT")), 8), 1);  // the header went with it
  PutRecord(fb_, r, data);                          // replacing data does not mark
  EXPECT_EQ(mark(), 0);
  DeleteRecord(fb_, r);
  EXPECT_EQ(mark(), 1);
  CloseFileBlock(fb_);
  EXPECT_EQ(mark(), 0);
}

TEST_F(StoreTest, OpeningAFileNotClosedProperlyAsksForARebuild) {
  FileBlock* fb = Make("M", 32, 0, {});
  // Not flushed, so the mark is set in the file while fb is open.
  AddRecord(fb, Pattern(32));
  // The process dies here: what is on disk now is what the next run finds.
  WriteBytes(Name("C.DAT"), ReadBytes(Name("M.DAT")));
  FileBlock* other = nullptr;
  OpenFileBlock(Name("C"), other);
  EXPECT_STORE_ERROR(kMustRebuild);
  EXPECT_EQ(other, nullptr);
  // Closing clears the mark in M only; the copy taken before it stays marked. M then opens as
  // usual.
  CloseFileBlock(fb);
  OpenFileBlock(Name("M"), other);
  EXPECT_STORE_OK();
  CloseFileBlock(other);
}

// Sections: (number of data bytes, records used).
TEST_F(DataFileTest, VariableRecordsTakeSectionsOf26And25Bytes) {
  // The first section spends 6 of its 32 bytes on length and link, which leaves 26. Each further
  // one loses one more to its mark and holds 25. So 52 bytes take 26 + 25 + 1, three sections, and
  // 65520 take 1 + 2620. An empty record still takes one.
  struct Case {
    size_t length;
    int32_t sections;
  } cases[] = {{0, 1}, {1, 1}, {26, 1}, {27, 2}, {51, 2}, {52, 3}, {60, 3}, {65520, 2621}};
  int32_t used = 0;
  for (const auto& c : cases) {
    const std::vector<uint8_t> data = Pattern(c.length, static_cast<uint8_t>(c.length));
    const int32_t r = AddVarRecord(fb_, data);
    ASSERT_STORE_OK();
    // Nothing is deleted between the cases, so the count adds up: 1, 2, 3, 5, 7, 10, 13, 2634.
    used += c.sections;
    EXPECT_EQ(UsedRecords(fb_), used) << c.length;
    std::vector<uint8_t> back(kMaxVarRecordLength);
    // The buffer starts at the largest size and is then cut to the length returned, so the
    // comparison also covers the length.
    back.resize(GetVarRecord(fb_, r, back));
    EXPECT_STORE_OK();
    EXPECT_EQ(back, data) << c.length;
  }
}

TEST_F(DataFileTest, VariableRecordLayoutOnDisk) {
  // 60 bytes: the continuation sections are added first, from the last piece.
  const std::vector<uint8_t> data = Pattern(60, 3);
  // The pieces are bytes 51 to 59, 26 to 50 and 0 to 25, written in that order. Each section can
  // then store the number of the one after it, and the record is known by its first section, here
  // 3.
  EXPECT_EQ(AddVarRecord(fb_, data), 3);
  const auto last = Record(1), middle = Record(2), first = Record(3);
  EXPECT_EQ(last[0], 1);
  EXPECT_EQ(std::vector<uint8_t>(last.begin() + 1, last.begin() + 10),
            std::vector<uint8_t>(data.begin() + 51, data.end()));
  // The number of data bytes stands at offset 26, low byte first, and the link at 28. Link 0 ends
  // the chain.
  EXPECT_EQ(last[26] | last[27] << 8, 9);
  EXPECT_EQ(Long(last, 28), 0);
  EXPECT_EQ(middle[0], 1);
  EXPECT_EQ(middle[26], 25);
  EXPECT_EQ(Long(middle, 28), 1);
  EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 26),
            std::vector<uint8_t>(data.begin(), data.begin() + 26));
  EXPECT_EQ(first[26], 26);
  EXPECT_EQ(Long(first, 28), 2);
  // Exactly L - 6 bytes: one section, link 0.
  const int32_t one = AddVarRecord(fb_, Pattern(26));
  EXPECT_EQ(Long(Record(one), 28), 0);
}

TEST_F(DataFileTest, PutVarRecordKeepsTheNumberAndFreesSurplusSections) {
  // 26 + 3 * 25 = 101, so 100 bytes just fit in four sections.
  const int32_t r = AddVarRecord(fb_, Pattern(100));  // 4 sections
  const int32_t other = AddVarRecord(fb_, Pattern(10, 9));
  EXPECT_EQ(UsedRecords(fb_), 5);
  PutVarRecord(fb_, r, Pattern(30, 4));  // 2 sections
  EXPECT_STORE_OK();
  EXPECT_EQ(UsedRecords(fb_), 3);
  std::vector<uint8_t> back(kMaxVarRecordLength);
  back.resize(GetVarRecord(fb_, r, back));
  EXPECT_EQ(back, Pattern(30, 4));
  PutVarRecord(fb_, r, Pattern(200, 5));  // 26 + 7 * 25 bytes
  // Eight sections for this record and one for the other.
  EXPECT_EQ(UsedRecords(fb_), 9);
  // back was cut to 30 bytes above and has to grow again before it can take 200.
  back.resize(kMaxVarRecordLength);
  back.resize(GetVarRecord(fb_, r, back));
  EXPECT_EQ(back, Pattern(200, 5));
  back.resize(GetVarRecord(fb_, other, back));
  EXPECT_EQ(back, Pattern(10, 9));
  DeleteVarRecord(fb_, r);
  EXPECT_EQ(UsedRecords(fb_), 1);
  // Shrinking, growing and deleting must leave the free chain in order, not just the count.
  EXPECT_TRUE(store::InspectDataFile(fb_).problem.empty());
}

TEST_F(DataFileTest, GetVarRecordStopsAtTheBufferSize) {
  const std::vector<uint8_t> data = Pattern(80);
  const int32_t r = AddVarRecord(fb_, data);
  std::vector<uint8_t> small(30);
  // Gives the number of bytes copied, not the record's length: 26 from the first section and 4
  // from the second.
  EXPECT_EQ(GetVarRecord(fb_, r, small), 30u);
  EXPECT_EQ(small, std::vector<uint8_t>(data.begin(), data.begin() + 30));
}

TEST_F(DataFileTest, OverlongVariableRecordIsRefused) {
  EXPECT_EQ(AddVarRecord(fb_, std::vector<uint8_t>(kMaxVarRecordLength + 1)), 0);
  EXPECT_STORE_ERROR(kDamagedVarRecord);
  // Refused before a section is taken, so nothing has to be given back.
  EXPECT_EQ(UsedRecords(fb_), 0);
}

TEST_F(DataFileTest, DamagedChainsAreReportedNotFollowedForever) {
  const int32_t r = AddVarRecord(fb_, Pattern(60));  // sections 1 <- 2 <- 3
  // Section 1 (the last) now links back to section 2: a loop.
  std::vector<uint8_t> last = Record(1);
  last[28] = 2;
  last[26] = 0;  // no data bytes: only the loop limit ends the walk
  PutRecord(fb_, 1, last);
  std::vector<uint8_t> back(kMaxVarRecordLength);
  GetVarRecord(fb_, r, back);
  EXPECT_STORE_ERROR(kDamagedVarRecord);
  // The chain has to be checked to its end before the first section is freed; freeing along the
  // way would change the count.
  DeleteVarRecord(fb_, r);
  EXPECT_STORE_ERROR(kDamagedVarRecord);
  EXPECT_EQ(UsedRecords(fb_), 3);  // nothing freed
  // Refused too, although 5 bytes would fit in the first section, because the surplus sections
  // hang on the damaged chain.
  PutVarRecord(fb_, r, Pattern(5));
  EXPECT_STORE_ERROR(kDamagedVarRecord);
  EXPECT_EQ(UsedRecords(fb_), 3);
  EXPECT_TRUE(store::InspectDataFile(fb_).problem.empty());
}

class ScanTest : public DataFileTest {
 protected:
  // Scans the closed data file; returns (position, length) pairs up to the end.
  std::vector<std::pair<int32_t, uint32_t>> ScanAll(std::vector<std::vector<uint8_t>>* contents = nullptr) {
    store::StoreFile f;
    EXPECT_TRUE(store::FileOpen(fs_, Name("D.DAT"), f).ok());
    std::vector<std::pair<int32_t, uint32_t>> out;
    int32_t pos = 0;
    // The limit ends the loop even if a fault in the scan keeps the position from moving on.
    for (int guard = 0; guard < 1000; ++guard) {
      std::vector<uint8_t> buf(kMaxVarRecordLength);
      const int32_t before = pos;
      // Asks for the length only. The second call, with a buffer, reads the record and moves pos
      // to it, and the next round goes on from there.
      const uint32_t n = ScanVarRecord(f, 32, pos, true, {}, kScanMaxSections);
      if (!last_.ok()) {
        out.emplace_back(pos, last_.code());  // errors: code in place of a length
        // An error has already set pos to the damaged record, so the loop can simply go on behind
        // it.
        continue;
      }
      EXPECT_EQ(pos, before);  // count only: the position stays
      if (n == 0) break;
      EXPECT_EQ(ScanVarRecord(f, 32, pos, false, buf, kScanMaxSections), n);
      out.emplace_back(pos, n);
      if (contents != nullptr) contents->emplace_back(buf.begin(), buf.begin() + n);
    }
    EXPECT_OK(store::FileClose(f));
    return out;
  }
};

TEST_F(ScanTest, FindsRecordsInUseInRecordOrderAndSkipsTheRest) {
  std::vector<uint8_t> a = Pattern(40, 1), b = Pattern(10, 2), c = Pattern(70, 3);
  // Four zero bytes set a record in use apart from the rest: a continuation section starts with 1,
  // and a freed record starts with its link, which is -1 or a record number and so not 0.
  a[0] = a[1] = a[2] = a[3] = 0;  // the in-use mark
  b[0] = b[1] = b[2] = b[3] = 0;
  c[0] = c[1] = c[2] = c[3] = 0;
  const int32_t ra = AddVarRecord(fb_, a);              // 1 (cont.), 2
  const int32_t gone = AddVarRecord(fb_, Pattern(60));  // 3, 4, 5
  const int32_t rb = AddVarRecord(fb_, b);              // 6
  DeleteVarRecord(fb_, gone);
  const int32_t rc = AddVarRecord(fb_, c);  // reuses 5, 4, then 3 as its first section
  CloseFileBlock(fb_);
  std::vector<std::vector<uint8_t>> contents;
  const auto found = ScanAll(&contents);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], (std::pair<int32_t, uint32_t>{ra, 40}));
  // c needs three sections and takes over 5, 4 and 3, so it starts at 3, while b stands at 6. The
  // scan goes by record number, so c comes before b though it was added later.
  EXPECT_EQ(found[1].first, std::min(rb, rc));
  EXPECT_EQ(found[2].first, std::max(rb, rc));
  EXPECT_EQ(contents[0], a);
}

TEST_F(ScanTest, DamageSetsThePositionToTheRecordSoTheScanGoesOn) {
  std::vector<uint8_t> rec = Pattern(40);
  rec[0] = rec[1] = rec[2] = rec[3] = 0;
  // Each record takes two sections and starts at the second, so the four start at 2, 4, 6 and 8.
  AddVarRecord(fb_, rec);                       // 1, 2
  const int32_t self = AddVarRecord(fb_, rec);  // 3, 4
  const int32_t off = AddVarRecord(fb_, rec);   // 5, 6
  AddVarRecord(fb_, rec);                       // 7, 8
  std::vector<uint8_t> s = Record(self);
  // Byte 28 is the low byte of the link; the numbers here are small enough for that byte alone.
  s[28] = static_cast<uint8_t>(self);  // links to itself
  PutRecord(fb_, self, s);
  std::vector<uint8_t> o = Record(off);
  o[28] = 200;  // beyond the end of the file
  PutRecord(fb_, off, o);
  CloseFileBlock(fb_);
  const auto found = ScanAll();
  // Each kind of damage has its own code: a loop is a damaged record, a link past the end a short
  // read. The intact record at 8 shows that the scan got past both.
  const std::vector<std::pair<int32_t, uint32_t>> expected = {
      {2, 40}, {self, kDamagedVarRecord}, {off, kShortRead}, {8, 40}};
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace kalvora::testing
