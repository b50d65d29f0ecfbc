// Rebuilding a file block from its data file.

#include "store/page_cache.h"
#include "store/rebuild.h"
#include "store/store_check.h"
#include "store_fixture.h"

namespace kalvora::testing {
namespace {

using namespace store_code;

// A record as the program writes them: the in-use mark, a 4-byte key, a text.
std::vector<uint8_t> Rec(std::string_view key4, std::string_view text) {
  // The key builders rely on this layout: the key at bytes 4 to 7, the text from byte 8. The
  // length of key4 is not checked, so callers must pass exactly four characters.
  std::vector<uint8_t> r(4, 0);
  r.insert(r.end(), key4.begin(), key4.end());
  r.insert(r.end(), text.begin(), text.end());
  return r;
}

// Fill writes the data file K, Params describes its rebuild with the same two indexes, and
// Contents reads the result back through index 1.
class RebuildTest : public StoreTest {
 protected:
  RebuildParams Params() {
    RebuildParams p;
    p.name = Name("K");
    p.indexCount = 2;
    p.keys = Keys({{4, true}, {4, false}});
    p.keyBuilder = [](std::span<const uint8_t> rec, int index) {
      // An empty string means that the record gets no key. The check also keeps the iterators
      // below within a short record.
      if (rec.size() < 8) return std::string();
      if (index == 1) return std::string(rec.begin() + 4, rec.begin() + 8);
      // The second key is at most the first four bytes of the text. A record of 9 bytes ends the
      // range at 9 instead of 12 and gives a key of one byte.
      return std::string(rec.begin() + 8, rec.begin() + std::min<size_t>(rec.size(), 12));
    };
    // The callback captures the fixture, so the returned parameters must not outlive the test.
    p.progress = [this](RebuildPhase phase, int32_t count, bool final) {
      progress_.push_back({static_cast<int>(phase), count, final});
    };
    return p;
  }
  // Writes a data file (and index) the ordinary way; returns the record numbers.
  std::vector<int32_t> Fill(const std::vector<std::vector<uint8_t>>& records) {
    // No keys are added here, so both indexes of the written block are empty; whatever a test
    // later finds through them was put there by the rebuild.
    FileBlock* fb = Make("K", 32, 2, Keys({{4, true}, {4, false}}));
    std::vector<int32_t> numbers;
    for (const auto& r : records) numbers.push_back(AddVarRecord(fb, r));
    CloseFileBlock(fb);
    return numbers;
  }
  std::vector<std::vector<uint8_t>> Contents(FileBlock* fb) {
    std::vector<std::vector<uint8_t>> out;
    int32_t ref = 0;
    std::string key;
    ClearKey(fb, 1);
    // GetVarRecord sets last_ as well, but NextKey runs again before the condition is tested, so
    // the loop ends on the result of NextKey. It carries ref and key from one step to the next.
    for (NextKey(fb, 1, ref, key); last_.ok(); NextKey(fb, 1, ref, key)) {
      // The buffer must have room for the longest possible record, because the actual length is
      // known only from the return value, to which it is then cut.
      std::vector<uint8_t> buf(kMaxVarRecordLength);
      buf.resize(GetVarRecord(fb, ref, buf));
      out.push_back(buf);
    }
    return out;
  }
  struct Report {
    int phase;
    int32_t count;
    bool final;
    bool operator==(const Report&) const = default;
  };
  // Reports pile up over the rebuilds of a test and are not cleared in between.
  std::vector<Report> progress_;
};

TEST_F(RebuildTest, DeletedRecordsGoAndTheRestAreRenumbered) {
  const auto numbers =
      Fill({Rec("0101", "Anna"), Rec("0102", "Bernd, a longer text over sections"), Rec("0103", "Carl")});
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  // Anna was record 1, Bernd took 2 and 3, and Carl was 4. With record 1 gone, the rebuild moves
  // Bernd to 1 and 2 and Carl to 3.
  DeleteVarRecord(fb, numbers[0]);
  CloseFileBlock(fb);
  std::remove(Name("K.IX").c_str());  // shipped without index file
  RebuildFileBlock(Params());
  ASSERT_STORE_OK();
  EXPECT_FALSE(Exists("K.SAV"));
  EXPECT_FALSE(Exists("K.MSG"));
  OpenFileBlock(Name("K"), fb);
  ASSERT_STORE_OK();
  EXPECT_EQ(UsedKeys(fb, 1), 2);
  const store::DataShape shape = store::InspectDataFile(fb);
  EXPECT_TRUE(shape.freeRecords.empty());
  EXPECT_EQ(UsedRecords(fb), 3);  // Bernd takes 2 sections, from record 1 on
  // A record of several sections is known by the number of its last one, hence 2 for Bernd.
  EXPECT_EQ(FindKey(fb, 1, "0102"), 2);
  EXPECT_EQ(FindKey(fb, 1, "0103"), 3);
  EXPECT_EQ(FindKey(fb, 2, "Carl"), 3);
  EXPECT_EQ(Contents(fb), (std::vector<std::vector<uint8_t>>{Rec("0102", "Bernd, a longer text over sections"),
                                                             Rec("0103", "Carl")}));
  CloseFileBlock(fb);
  // Phase 1 counts the records copied, phase 2 those given to the indexes. With fewer than ten
  // records each phase reports just its total.
  EXPECT_EQ(progress_, (std::vector<Report>{{1, 2, true}, {2, 2, true}}));
}

TEST_F(RebuildTest, UnreadableChainIsReportedAndLeftOut) {
  const auto numbers =
      Fill({Rec("0101", "Anna"), Rec("0102", "Bernd, a longer text over sections"), Rec("0103", "Carl")});
  auto dat = ReadBytes(Name("K.DAT"));
  // Record n starts at byte n * 32 of the data file, and the link to the next section is in its
  // bytes 28 to 31. Bernd's number is 3, so the damage goes to byte 124.
  const size_t at = static_cast<size_t>(numbers[1]) * 32;
  dat[at + 28] = static_cast<uint8_t>(numbers[1]);  // links to itself
  // The dump must show the section as it is in the file, this changed byte included, since the
  // expected message is built from dat after the change.
  dat[at + 20] = 0xEE;
  WriteBytes(Name("K.DAT"), dat);
  RebuildFileBlock(Params());
  ASSERT_STORE_OK();
  std::vector<uint8_t> expected = Bytes("Data not readable\r\nDump follows\r\n");
  // Just the one 32-byte section is dumped, as raw bytes, followed by a line end.
  expected.insert(expected.end(), dat.begin() + static_cast<long>(at), dat.begin() + static_cast<long>(at) + 32);
  expected.push_back('\r');
  expected.push_back('\n');
  EXPECT_EQ(ReadBytes(Name("K.MSG")), expected);
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  EXPECT_EQ(Contents(fb), (std::vector<std::vector<uint8_t>>{Rec("0101", "Anna"), Rec("0103", "Carl")}));
  CloseFileBlock(fb);
}

TEST_F(RebuildTest, EqualKeysInAnIndexWithoutDuplicatesKeepTheFirst) {
  // Index 1 takes duplicates and gets three entries, two of them for 0101. Index 2 refuses the
  // second Same and keeps record 1, which leaves two entries.
  Fill({Rec("0101", "Same"), Rec("0102", "Same"), Rec("0101", "Else")});
  RebuildFileBlock(Params());
  ASSERT_STORE_OK();
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  EXPECT_EQ(UsedKeys(fb, 1), 3);
  EXPECT_EQ(UsedKeys(fb, 2), 2);
  EXPECT_EQ(FindKey(fb, 2, "Same"), 1);
  EXPECT_EQ(FindKey(fb, 1, "0101"), 1);
  CloseFileBlock(fb);
}

TEST_F(RebuildTest, MissingDataFileFailsAndCreatesNothing) {
  RebuildFileBlock(Params());
  // With neither K.DAT nor K.SAV there is nothing to read. The rebuild must notice this before it
  // creates any file of its own.
  EXPECT_STORE_ERROR(kRebuildNoSaveFile);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(RebuildTest, CountersReportEveryTenthRecordAndTheTotals) {
  std::vector<std::vector<uint8_t>> records;
  // The 25 records share the text x, so index 2 accepts a single key. The counts of phase 2 still
  // reach 25 because they count records, not accepted keys.
  for (int i = 0; i < 25; ++i) records.push_back(Rec("01" + std::to_string(10 + i), "x"));
  Fill(records);
  int pumped = 0;
  RebuildParams p = Params();
  p.processMessages = [&] { ++pumped; };
  RebuildFileBlock(p);
  ASSERT_STORE_OK();
  EXPECT_EQ(progress_,
            (std::vector<Report>{
                {1, 10, false}, {1, 20, false}, {1, 25, true}, {2, 10, false}, {2, 20, false}, {2, 25, true}}));
  // Messages are pumped at least once for each record in each phase: 2 * 25 = 50.
  EXPECT_GE(pumped, 50);
}

TEST_F(RebuildTest, AnInterruptedRebuildStartsAgainFromTheSaveFile) {
  Fill({Rec("0101", "Anna"), Rec("0102", "Bernd")});
  // The last run died after renaming and writing part of the new data file.
  std::rename(Name("K.DAT").c_str(), Name("K.SAV").c_str());
  // With both files present the save file is the source and these 50 bytes are discarded. Renaming
  // this K.DAT over the save file would lose the records.
  WriteBytes(Name("K.DAT"), Pattern(50));
  RebuildFileBlock(Params());
  ASSERT_STORE_OK();
  EXPECT_FALSE(Exists("K.SAV"));
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  ASSERT_STORE_OK();
  EXPECT_EQ(Contents(fb), (std::vector<std::vector<uint8_t>>{Rec("0101", "Anna"), Rec("0102", "Bernd")}));
  CloseFileBlock(fb);
}

TEST_F(RebuildTest, FileBlockNotClosedProperlyOpensAfterTheRebuild) {
  Fill({Rec("0101", "Anna")});
  // Sets the mark that an improper close leaves. The rebuild reads the data file in spite of it
  // and leaves a file block that opens again.
  PatchBytes(Name("K.DAT"), 20, {1});
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  EXPECT_STORE_ERROR(kMustRebuild);
  RebuildFileBlock(Params());
  ASSERT_STORE_OK();
  OpenFileBlock(Name("K"), fb);
  ASSERT_STORE_OK();
  EXPECT_EQ(FindKey(fb, 1, "0101"), 1);
  CloseFileBlock(fb);
}

TEST_F(RebuildTest, SaveFileElsewhereByTheThirdNamePart) {
  Fill({Rec("0101", "Anna")});
  std::filesystem::create_directory(Name("save"));
  RebuildParams p = Params();
  // The empty second part keeps the index beside the data file, while the save file goes to a
  // directory that must already exist.
  p.name = Name("K") + ";;" + Name("save/K");
  RebuildFileBlock(p);
  ASSERT_STORE_OK();
  EXPECT_FALSE(Exists("save/K.SAV"));
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  EXPECT_EQ(FindKey(fb, 1, "0101"), 1);
  CloseFileBlock(fb);
}

TEST_F(RebuildTest, AFileBlockInUseIsNotRebuilt) {
  Fill({Rec("0101", "Anna")});
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  // The refusal must come before K.DAT is renamed to the save file, or the open block would lose
  // its file.
  RebuildFileBlock(Params());
  EXPECT_STORE_ERROR(kAccessDenied);
  EXPECT_FALSE(Exists("K.SAV"));
  EXPECT_EQ(UsedRecords(fb), 1);  // the open block is untouched
  CloseFileBlock(fb);
  EXPECT_STORE_OK();
}

TEST_F(RebuildTest, ParametersOutOfRange) {
  RebuildParams p = Params();
  p.oldRecordLength = 65521;
  RebuildFileBlock(p);
  EXPECT_STORE_ERROR(kRebuildRecordLength);
  // A valid old length is put back so that the second refusal can come from the new length alone.
  // There is no data file here, so the range check must also come before the search for one, which
  // would give kRebuildNoSaveFile.
  p.oldRecordLength = 32;
  p.newRecordLength = 65521;
  RebuildFileBlock(p);
  EXPECT_STORE_ERROR(kRebuildRecordLength);
}

TEST_F(RebuildTest, UnwritableMessageFileAbortsAndKeepsTheSaveFile) {
  Fill({Rec("0101", "Anna"), Rec("0102", "Bernd, a longer text over sections")});
  auto dat = ReadBytes(Name("K.DAT"));
  // Bernd occupies records 2 and 3 and is read from 3 on. Record 2 now leads back to itself, so
  // the chain has no end and the rebuild has to write a message.
  dat[2 * 32 + 28] = 2;  // record 2 links to itself
  WriteBytes(Name("K.DAT"), dat);
  std::filesystem::create_directory(Name("K.MSG"));  // the message file cannot be created
  RebuildFileBlock(Params());
  EXPECT_FALSE(last_.ok());
  // The code is kMessageFileBase plus a number from 1 to 255, which sets failures of the message
  // file apart from those of other files.
  EXPECT_GT(last_.code(), kMessageFileBase);
  EXPECT_LT(last_.code(), kMessageFileBase + 256);
  EXPECT_TRUE(Exists("K.SAV"));
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);  // the half-built file block is not taken for a whole one
  EXPECT_STORE_ERROR(kMustRebuild);
  // Once the directory is out of the way the message file can be created, and the second run reads
  // the records from K.SAV, not from the unfinished K.DAT.
  std::filesystem::remove(Name("K.MSG"));
  RebuildFileBlock(Params());  // and the next one finishes from it
  ASSERT_STORE_OK();
  EXPECT_FALSE(Exists("K.SAV"));
}

}  // namespace
}  // namespace kalvora::testing

namespace kalvora::testing {
namespace {

// The rebuild gives the keys to each index in key order; the indexes must hold
// exactly the entries, in the same order, that adding each record's keys in
// turn gives (the first of equal keys in an index without duplicates, none for
// a key longer than the index's), and be sound trees, though their pages are
// filled differently.
class RebuildOrderTest : public RebuildTest {
 protected:
  std::vector<std::pair<std::string, int32_t>> Entries(FileBlock* fb, int j) {
    std::vector<std::pair<std::string, int32_t>> out;
    int32_t ref = 0;
    std::string key;
    ClearKey(fb, j);
    for (NextKey(fb, j, ref, key); last_.ok(); NextKey(fb, j, ref, key)) out.emplace_back(key, ref);
    // The loop stops on any error, so this check tells a complete walk from one that broke off.
    EXPECT_STORE_ERROR(kEndOfIndex);
    return out;
  }
  // Block E gets its keys through AddKey and serves as the model for K, which the rebuild fills.
  // Both receive the same records in the same order with none deleted, so record numbers agree and
  // references can be compared directly.
  void ExpectAsAddedOneByOne(const std::vector<std::vector<uint8_t>>& records, const RebuildParams& p) {
    CreateFileBlock(Name("E"), 32, p.indexCount, p.keys);
    FileBlock* expected = nullptr;
    OpenFileBlock(Name("E"), expected);
    for (const auto& r : records) {
      const int32_t n = AddVarRecord(expected, r);
      for (int j = 1; j <= p.indexCount; ++j) {
        const std::string key = p.keyBuilder(r, j);
        // The key is cut to 30 bytes here as the rebuild cuts it. The result of AddKey is
        // deliberately not checked: equal keys in an index without duplicates and keys too long
        // for their index are meant to be refused.
        if (!key.empty()) AddKey(expected, j, std::string_view(key).substr(0, 30), n);
      }
    }
    // Fill creates K with its usual two 4-byte indexes; the layout that counts after the rebuild
    // is the one in p.keys.
    Fill(records);
    RebuildFileBlock(p);
    ASSERT_STORE_OK();
    FileBlock* rebuilt = nullptr;
    OpenFileBlock(Name("K"), rebuilt);
    for (int j = 1; j <= p.indexCount; ++j) {
      SCOPED_TRACE(j);
      const auto want = Entries(expected, j);
      EXPECT_EQ(Entries(rebuilt, j), want);
      EXPECT_EQ(UsedKeys(rebuilt, j), UsedKeys(expected, j));
      const store::IndexShape shape = store::InspectIndex(rebuilt, j);
      EXPECT_EQ(shape.problem, "");
      EXPECT_EQ(shape.entries, static_cast<int32_t>(want.size()));
      // A rebuilt index is filled from nothing, without deletions, so no page may be left in its
      // free chain.
      EXPECT_TRUE(shape.freePages.empty());
    }
    CloseFileBlock(expected);
    CloseFileBlock(rebuilt);
  }
};

TEST_F(RebuildOrderTest, ManyShortKeysWithAndWithoutDuplicates) {
  std::vector<std::vector<uint8_t>> records;
  for (int i = 0; i < 3000; ++i) {
    // 367 and 1201 are primes that divide neither factor, so the 3000 records give 367 different
    // first keys, each used eight or nine times, and 1201 different texts. Index 2 therefore ends
    // with 1201 entries.
    records.push_back(Rec(std::to_string(1000 + (i * 7919) % 367), std::to_string((i * 104729) % 1201)));
  }
  ExpectAsAddedOneByOne(records, Params());
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  EXPECT_LT(UsedKeys(fb, 2), 3000);  // equal keys were refused
  CloseFileBlock(fb);
}

// Keys that differ only after the 8th byte, in bytes above 127 or in their
// length, zero bytes, keys longer than 30 bytes (cut) and longer than the
// index's 10 bytes (refused).
TEST_F(RebuildOrderTest, LongKeysPrefixesAndUnsignedBytes) {
  const std::string texts[] = {"ABCDEFGHIJ",
                               "ABCDEFGH",
                               "ABCDEFGHI",
                               "ABCDEFGH\xFF",
                               "ABCDEFGH\x01",
                               "ABCDEFG",
                               "ABCDEFGHIJ",
                               std::string("ABC\0EFGH", 8),
                               std::string("ABC\0", 4),
                               "ABC",
                               "\xE4pfel",
                               "Apfel",
                               "A",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ012",
                               "ABCDEFGHIJ",
                               "A",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"};
  std::vector<std::vector<uint8_t>> records;
  for (int round = 0; round < 40; ++round) {
    // Each third round repeats the texts unchanged and gives exact duplicates; the others append a
    // letter, such as b in round 1. A 30-byte text then has 31 bytes and is cut back to the same
    // key, while a 10-byte one becomes too long for index 2.
    for (const std::string& t : texts)
      records.push_back(Rec("0000", t + (round % 3 == 0 ? "" : std::string(1, static_cast<char>('a' + round % 5)))));
  }
  RebuildParams p = Params();
  p.keys = Keys({{30, true}, {10, false}});
  // Both indexes get the whole text as key, so one set of records tests the cut at 30 bytes and
  // the refusal above 10. Each text has at least one byte, so the range is never empty.
  p.keyBuilder = [](std::span<const uint8_t> rec, int) { return std::string(rec.begin() + 8, rec.end()); };
  ExpectAsAddedOneByOne(records, p);
}

}  // namespace
}  // namespace kalvora::testing

namespace kalvora::testing {
namespace {

// The process dies while the indexes are being built, after the save file is
// gone: the new data file must still ask for a rebuild, and lose nothing.
TEST_F(RebuildTest, DyingWhileIndexesAreBuiltLeavesAFileBlockToRebuild) {
  Fill({Rec("0101", "Anna"), Rec("0102", "Bernd, a longer text over sections"), Rec("0103", "Carl")});
  // The key builder ends the child with _Exit at its first call, which skips exit handlers and so
  // any orderly closing. Should the rebuild return instead, exit code 1 fails the test.
  EXPECT_EXIT(
      {
        RebuildParams p = Params();
        p.keyBuilder = [](std::span<const uint8_t>, int) -> std::string { std::_Exit(0); };
        RebuildFileBlock(p);
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(Exists("K.SAV"));
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("K"), fb);
  // With the save file gone K.DAT is the only copy of the records. It must refuse to open while
  // its indexes are incomplete, yet still serve as the source of the next rebuild.
  EXPECT_STORE_ERROR(kMustRebuild);
  RebuildFileBlock(Params());
  ASSERT_STORE_OK();
  OpenFileBlock(Name("K"), fb);
  ASSERT_STORE_OK();
  EXPECT_EQ(UsedKeys(fb, 1), 3);
  CloseFileBlock(fb);
}

}  // namespace
}  // namespace kalvora::testing
