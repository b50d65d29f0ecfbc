// File blocks: names, creation, opening and its refusals, closing, flushing,
// store start and end, and the file primitives' error codes.

#include <sys/stat.h>
#include <unistd.h>

#include "store/file_io.h"
#include "store/file_names.h"
#include "store/page_cache.h"
#include "store_fixture.h"

namespace kalvora::testing {
namespace {

using namespace store_code;

TEST(FileNames, ExtensionReplacesTheLastComponentsDotOrIsAppended) {
  struct Case {
    const char* part;
    const char* expected;
  } cases[] = {
      {"data/Kalvora1", "data/Kalvora1.DAT"},
      {"data/Kalvora1.OLD", "data/Kalvora1.DAT"},
      {"DATA.V1/Kalvora1", "DATA.V1/Kalvora1.DAT"},
      {"./Kalvora1", "./Kalvora1.DAT"},
      {"Kalvora1", "Kalvora1.DAT"},
      {"DATA.V1\\Kalvora1", "DATA.V1\\Kalvora1.DAT"},
  };
  for (const auto& c : cases) EXPECT_EQ(store::WithExtension(c.part, "DAT"), c.expected) << c.part;
}

TEST(FileNames, PartsAndBlanks) {
  // The parts are data, index and save in that order, separated by semicolons. Here a lone part
  // serves for the five names, which then differ in their extension alone.
  store::FileBlockNames n = store::MakeFileBlockNames("/home/my data/Kal vora1 ");
  EXPECT_EQ(n.data, "/home/my data/Kalvora1.DAT");  // blanks go from the name, not the directory
  EXPECT_EQ(n.index, "/home/my data/Kalvora1.IX");
  EXPECT_EQ(n.save, "/home/my data/Kalvora1.SAV");
  EXPECT_EQ(n.journal, "/home/my data/Kalvora1.DIA");
  EXPECT_EQ(n.message, "/home/my data/Kalvora1.MSG");
  EXPECT_FALSE(n.hasSavePart);
  n = store::MakeFileBlockNames("d/A;i/B;s/C");
  EXPECT_EQ(n.data, "d/A.DAT");
  EXPECT_EQ(n.index, "i/B.IX");
  EXPECT_EQ(n.save, "s/C.SAV");
  EXPECT_EQ(n.message, "d/A.MSG");
  EXPECT_TRUE(n.hasSavePart);
  // Empty parts count as not given: index and save fall back to the data part, and hasSavePart
  // stays false although the semicolons are there.
  n = store::MakeFileBlockNames("d/A;;");
  EXPECT_EQ(n.index, "d/A.IX");
  EXPECT_EQ(n.save, "d/A.SAV");
  EXPECT_FALSE(n.hasSavePart);
}

TEST_F(StoreTest, NewIndexFileHoldsOneRecordOfHeaders) {
  // A page takes 62 * key length + 564 bytes, which gives 812 for length 4 and 688 for length 2.
  // The new file is one record of 1500 bytes, with the header of each index at the start of its
  // share, at 0 and at 812.
  CreateFileBlock(Name("X"), 32, 2, Keys({{4, true}, {2, false}}));
  ASSERT_STORE_OK();
  const auto ix = ReadBytes(Name("X.IX"));
  ASSERT_EQ(ix.size(), 812u + 688u);
  for (size_t base : {size_t{0}, size_t{812}}) {
    // Offset 0 heads the chain of free pages, with -1 for an empty chain. Offsets 8, 16 and 22 are
    // the highest page, the root page and the key count, which stay 0 until the index gets its
    // first page.
    EXPECT_EQ(Long(ix, base + 0), -1);
    EXPECT_EQ(Long(ix, base + 4), 0);
    EXPECT_EQ(Long(ix, base + 8), 0);
    EXPECT_EQ(Long(ix, base + 16), 0);
    EXPECT_EQ(Long(ix, base + 22), 0);
  }
  EXPECT_EQ(Long(ix, 12), 812);
  // Byte 20 tells whether the index takes duplicates: 1 for {4, true}, 0 for {2, false}.
  EXPECT_EQ(ix[20], 1);
  EXPECT_EQ(Long(ix, 812 + 12), 688);
  EXPECT_EQ(ix[812 + 20], 0);
  EXPECT_EQ(ReadBytes(Name("X.DAT"))[16], 2);
}

TEST_F(StoreTest, PagesLieAtTheirIndexsBaseInEveryIndexRecord) {
  FileBlock* fb = Make("P", 32, 2, Keys({{4, true}, {2, false}}));
  AddKey(fb, 2, "AB", 77);
  CloseFileBlock(fb);
  const auto ix = ReadBytes(Name("P.IX"));
  // Record 0 holds the headers and record 1 holds page 1 of both indexes, so a single key makes
  // the file two records long. Page 1 of index 2 therefore starts at 1500 + 812 = 2312.
  ASSERT_EQ(ix.size(), 2u * 1500);
  const size_t page = 1500 + 812;  // page 1 of index 2
  EXPECT_EQ(ix[page], 1);          // one entry
  EXPECT_EQ(Long(ix, page + 2), 0);
  // The first entry starts at byte 6 of the page with its 4-byte reference; the key's length
  // follows at byte 14 and its text from byte 15.
  EXPECT_EQ(Long(ix, page + 6), 77);
  EXPECT_EQ(Long(ix, page + 10), 0);
  EXPECT_EQ(ix[page + 14], 2);
  EXPECT_EQ(ix[page + 15], 'A');
  EXPECT_EQ(Long(ix, 812 + 8), 1);   // HighestPage of index 2
  EXPECT_EQ(Long(ix, 812 + 16), 1);  // RootPage
  EXPECT_EQ(Long(ix, 812 + 22), 1);  // KeyCount
}

// The index count 11 and the key lengths 0 and 31 lie just outside the limits. The checks must
// come before a file is created, or a refused call would leave a C.DAT or C.IX behind.
TEST_F(StoreTest, CreateRefusesBadParametersAndLeavesNoFiles) {
  struct Case {
    int32_t length;
    int indexes;
    KeyDescriptors keys;
    uint16_t code;
  } cases[] = {
      {20, 0, {}, kRecordLengthTooSmall},
      {32, 11, {}, kTooManyIndexes},
      {32, 2, Keys({{4, true}, {0, false}}), kBadKeyLength},
      {32, 1, Keys({{31, true}}), kBadKeyLength},
      {65521, 0, {}, kRebuildRecordLength},
  };
  for (const auto& c : cases) {
    CreateFileBlock(Name("C"), c.length, c.indexes, c.keys);
    EXPECT_STORE_ERROR(c.code);
    EXPECT_FALSE(Exists("C.DAT"));
    EXPECT_FALSE(Exists("C.IX"));
  }
  CreateFileBlock(Name("nodir/C"), 32, 0, {});
  EXPECT_STORE_ERROR(kPathNotFound);
}

TEST_F(StoreTest, FileBlockWithoutIndexesHasNoIndexFile) {
  FileBlock* fb = Make("Z", 32, 0, {});
  EXPECT_FALSE(Exists("Z.IX"));
  EXPECT_EQ(IndexCount(fb), 0);
  // Without indexes even number 1 is out of range, so the call is refused by its index number.
  AddKey(fb, 1, "A", 1);
  EXPECT_STORE_ERROR(kBadIndexNumber);
  CloseFileBlock(fb);
  // The macro looks at the result of the latest store call, so the AddKey error above no longer
  // counts once the close has succeeded.
  EXPECT_STORE_OK();
}

// Creates one closed file block O, whose files the tests then change on disk, and reduces each
// attempt to open it to an error code.
class OpenRefusalTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    CreateFileBlock(Name("O"), 32, 2, Keys({{4, true}, {2, false}}));
  }
  uint16_t OpenCode() {
    FileBlock* fb = nullptr;
    OpenFileBlock(Name("O"), fb);
    // The code is taken before the close, which would overwrite last_ with its own result.
    const uint16_t code = last_.code();
    // A refused open leaves fb null. After a successful one the block must be closed, because a
    // block that is still open would make the next attempt fail with kAccessDenied whatever the
    // state of its files.
    if (fb != nullptr) CloseFileBlock(fb);
    return code;
  }
};

TEST_F(OpenRefusalTest, DamagedOrMissingFilesAreRefusedWithTheirCodes) {
  // These images of the sound files are the starting point of each case and the source of the
  // truncated ones. Cutting the index file to 820 bytes leaves just 8 bytes of the second header,
  // which begins at 812.
  const auto dat = ReadBytes(Name("O.DAT"));
  const auto ix = ReadBytes(Name("O.IX"));
  struct Case {
    const char* what;
    std::function<void()> damage;
    uint16_t code;
  } cases[] = {
      {"sound", [] {}, 0},
      {"no data file", [&] { std::remove(Name("O.DAT").c_str()); }, kFileNotFound},
      {"no index file", [&] { std::remove(Name("O.IX").c_str()); }, kMustRebuild},
      {"not closed properly", [&] { PatchBytes(Name("O.DAT"), 20, {1}); }, kMustRebuild},
      {"11 indexes", [&] { PatchBytes(Name("O.DAT"), 16, {11}); }, kHeaderTooManyIndexes},
      {"page size 813",
       [&] {
         // Little-endian 0x032D is 813. Less 564 that leaves 249, which is no multiple of 62, so
         // no key length gives this page size.
         PatchBytes(Name("O.IX"), 12, {0x2D, 0x03});
       },
       kBadPageSize},
      {"key length 31",
       [&] {
         // Little-endian 0x09B6 is 2486, which fits the page size formula but means a key length
         // one above the limit of 30; hence a code different from that for 813.
         PatchBytes(Name("O.IX"), 12, {0xB6, 0x09});
       },
       kBadHeaderKeyLength},  // 62*31+564
      {"truncated data header", [&] { WriteBytes(Name("O.DAT"), std::vector<uint8_t>(dat.begin(), dat.begin() + 10)); },
       kShortRead},
      {"truncated index header", [&] { WriteBytes(Name("O.IX"), std::vector<uint8_t>(ix.begin(), ix.begin() + 820)); },
       kShortRead},
      {"pages beyond the index file", [&] { PatchBytes(Name("O.IX"), 8, {5}); }, kMustRebuild},
      {"records beyond the data file", [&] { PatchBytes(Name("O.DAT"), 8, {5}); }, kMustRebuild},
      {"record length 0", [&] { PatchBytes(Name("O.DAT"), 12, {0}); }, kMustRebuild},
      {"free chain outside",
       [&] {
         // The chain head is -1 in a sound file, so its four bytes must be replaced together.
         // Patching the first byte alone would leave a negative number instead of page 9.
         PatchBytes(Name("O.IX"), 0, {9, 0, 0, 0});
       },
       kMustRebuild},
  };
  // Both files are written afresh before each case, since the case before may have removed, cut or
  // patched either of them.
  for (const auto& c : cases) {
    WriteBytes(Name("O.DAT"), dat);
    WriteBytes(Name("O.IX"), ix);
    c.damage();
    EXPECT_EQ(OpenCode(), c.code) << c.what;
  }
}

TEST_F(OpenRefusalTest, LeftoverJournalIsDiscarded) {
  WriteBytes(Name("O.DIA"), {0});
  EXPECT_EQ(OpenCode(), 0);
  EXPECT_FALSE(Exists("O.DIA"));
  WriteBytes(Name("O.DIA"), Pattern(500));  // images are never applied
  EXPECT_EQ(OpenCode(), 0);
  EXPECT_FALSE(Exists("O.DIA"));
}

TEST_F(StoreTest, OperationsOnAClosedFileBlockAreRefused) {
  FileBlock* fb = Make("Q", 32, 1, Keys({{4, true}}));
  // CloseFileBlock sets the caller's pointer to null, so a second copy is needed to hand the old
  // value to the later calls.
  FileBlock* stale = fb;
  CloseFileBlock(fb);
  EXPECT_STORE_OK();
  EXPECT_EQ(fb, nullptr);
  const std::vector<uint8_t> rec(32);
  AddRecord(stale, rec);
  EXPECT_STORE_ERROR(kInvalidFileBlock);
  AddKey(stale, 1, "A", 1);
  EXPECT_STORE_ERROR(kInvalidFileBlock);
  FlushFileBlock(stale);
  EXPECT_STORE_ERROR(kInvalidFileBlock);
  // Closing a second time has its own code, kNotOpen, where the other operations report
  // kInvalidFileBlock.
  CloseFileBlock(stale);
  EXPECT_STORE_ERROR(kNotOpen);
  AddRecord(nullptr, rec);
  EXPECT_STORE_ERROR(kInvalidFileBlock);
}

TEST_F(StoreTest, CloseWritesTheMarkZeroEvenWithoutChanges) {
  FileBlock* fb = Make("W", 32, 0, {});
  // The mark at byte 20 is patched behind the store's back while the block is open. Closing must
  // write the 0 without relying on having changed something itself.
  PatchBytes(Name("W.DAT"), 20, {1});  // as a crash of another run would leave it
  CloseFileBlock(fb);
  EXPECT_STORE_OK();
  EXPECT_EQ(ReadBytes(Name("W.DAT"))[20], 0);
}

TEST_F(StoreTest, FlushWritesPagesAndHeadersAndKeepsTheBlockOpen) {
  FileBlock* fb = Make("F", 32, 1, Keys({{4, true}}));
  // The 4-byte references of 200 keys alone fill 800 of a page's 812 bytes, so the tree needs
  // several pages and the flush has to write more than the root.
  for (int i = 1; i <= 200; ++i) AddKey(fb, 1, std::to_string(i), i);
  FlushFileBlock(fb);
  EXPECT_STORE_OK();
  const auto dat = ReadBytes(Name("F.DAT"));
  EXPECT_EQ(dat[20], 0);
  EXPECT_EQ(Long(ReadBytes(Name("F.IX")), 22), 200);  // KeyCount
  // A copy taken now opens like a properly closed file block.
  WriteBytes(Name("G.DAT"), dat);
  // Nothing has touched F since the flush, so the two copied files belong to the same state. G is
  // a block of its own and may be open beside F.
  WriteBytes(Name("G.IX"), ReadBytes(Name("F.IX")));
  FileBlock* copy = nullptr;
  OpenFileBlock(Name("G"), copy);
  ASSERT_STORE_OK();
  int32_t ref = 0;
  std::string key;
  for (int i = 1; i <= 200; ++i) {
    // Direction 0 accepts an exact match of key and reference only, so a page missing from the
    // copy shows up as an error.
    FindKeyAndRef(copy, 1, std::to_string(i), i, 0, ref, key);
    ASSERT_STORE_OK() << i;
  }
  CloseFileBlock(copy);
  EXPECT_EQ(FindKey(fb, 1, "150"), 150);
  CloseFileBlock(fb);
}

TEST_F(StoreTest, StoreStartAndEnd) {
  // The fixture has already started the store, so a second start is refused.
  InitStore();
  EXPECT_STORE_ERROR(kAlreadyInitialised);
  FileBlock* a = Make("A", 32, 1, Keys({{4, false}}));
  FileBlock* b = Make("B", 32, 0, {});
  AddKey(a, 1, "K", 1);
  AddRecord(b, Pattern(32));
  // ExitStore closes the blocks that are still open: both marks must be 0 afterwards, and the key
  // K must be found after the next start.
  ExitStore();
  EXPECT_STORE_OK();
  EXPECT_FALSE(StoreInitialised());
  EXPECT_EQ(ReadBytes(Name("A.DAT"))[20], 0);
  EXPECT_EQ(ReadBytes(Name("B.DAT"))[20], 0);
  ExitStore();
  EXPECT_STORE_ERROR(kNotInitialised);
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("A"), fb);
  EXPECT_STORE_ERROR(kNotInitialised);
  InitStore();
  OpenFileBlock(Name("A"), fb);
  ASSERT_STORE_OK();
  EXPECT_EQ(FindKey(fb, 1, "K"), 1);
  CloseFileBlock(fb);
}

// Many file blocks share the 8 page buffers; pages of one never leak into another.
TEST_F(StoreTest, FileBlocksShareThePageBuffersSafely) {
  std::vector<FileBlock*> blocks;
  // Five blocks with two indexes each make ten trees, more than the 8 buffers can hold a page of,
  // so the interleaved adding below keeps pages of different blocks displacing each other.
  for (int b = 0; b < 5; ++b) blocks.push_back(Make("S" + std::to_string(b), 32, 2, Keys({{4, false}, {4, true}})));
  // 7919 and 10007 are primes, so i * 7919 % 10007 gives different keys for different i, which
  // index 1 needs as it takes no duplicates. The reference b * 100000 + i names the block, so an
  // entry from another block cannot pass as a match.
  for (int i = 0; i < 3000; ++i) {
    for (int b = 0; b < 5; ++b)
      AddKey(blocks[static_cast<size_t>(b)], 1 + i % 2, std::to_string(i * 7919 % 10007), b * 100000 + i);
  }
  CloseFileBlock(blocks[2]);  // its buffers empty; the others go on
  for (int b : {0, 1, 3, 4}) {
    // The step 97 is odd, so the samples alternate between the two indexes: i = 0 looks in index
    // 1, i = 97 in index 2.
    for (int i = 0; i < 3000; i += 97) {
      int32_t ref = 0;
      std::string key;
      FindKeyAndRef(blocks[static_cast<size_t>(b)], 1 + i % 2, std::to_string(i * 7919 % 10007), b * 100000 + i, 0, ref,
                    key);
      ASSERT_STORE_OK() << b << " " << i;
    }
    CloseFileBlock(blocks[static_cast<size_t>(b)]);
  }
}

TEST_F(StoreTest, FilePrimitivesMapOperatingSystemErrors) {
  store::StoreFile f;
  // The operating system reports ENOENT both for a missing file and for a missing directory; the
  // store has to tell them apart.
  EXPECT_EQ(store::FileOpen(fs_, Name("missing.DAT"), f).code(), kFileNotFound);
  EXPECT_EQ(store::FileOpen(fs_, Name("nodir/x.DAT"), f).code(), kPathNotFound);
  EXPECT_EQ(store::FileDelete(fs_, Name("missing.DAT")).code(), kFileNotFound);
  // Neither open succeeded, so f holds no handle to close or read from.
  EXPECT_EQ(store::FileClose(f).code(), kInvalidHandle);
  uint8_t b[4];
  EXPECT_EQ(store::FileReadAt(f, 0, b, 4).code(), kInvalidHandle);
  // Rename never replaces an existing file.
  WriteBytes(Name("r1"), {1});
  WriteBytes(Name("r2"), {2});
  // A plain POSIX rename would silently replace r2, so FileRename has to refuse an existing target
  // itself.
  EXPECT_FALSE(store::FileRename(fs_, Name("r1"), Name("r2")).ok());
  EXPECT_EQ(ReadBytes(Name("r2")), std::vector<uint8_t>{2});
  EXPECT_TRUE(store::FileRename(fs_, Name("r1"), Name("r3")).ok());
  EXPECT_FALSE(Exists("r1"));
  EXPECT_EQ(store::FileRename(fs_, Name("r1"), Name("r4")).code(), kFileNotFound);
  // Reading past the end, and a short read.
  ASSERT_TRUE(store::FileOpen(fs_, Name("r3"), f).ok());
  // r3 is the former r1 and holds one byte, so a read of four comes up short.
  EXPECT_EQ(store::FileReadAt(f, 0, b, 4).code(), kShortRead);
  EXPECT_TRUE(store::FileClose(f).ok());
  EXPECT_EQ(store::StoreCodeForErrno(ENOSPC, store::FileOp::Access, ""), kShortWrite);
  EXPECT_EQ(store::StoreCodeForErrno(EIO, store::FileOp::Access, ""), kDeviceNotReady);
  EXPECT_EQ(store::StoreCodeForErrno(EMFILE, store::FileOp::Open, ""), kTooManyOpenFiles);
  EXPECT_EQ(store::StoreCodeForErrno(EACCES, store::FileOp::Open, ""), kAccessDenied);
  EXPECT_EQ(store::StoreCodeForErrno(ELOOP, store::FileOp::Open, ""), kOtherOsError);
  if (::geteuid() != 0) {  // root reads everything
    WriteBytes(Name("locked"), {1});
    ::chmod(Name("locked").c_str(), 0);
    EXPECT_EQ(store::FileOpen(fs_, Name("locked"), f).code(), kAccessDenied);
  }
}

TEST_F(StoreTest, ReadAheadWindowStaysTrueToWrites) {
  FileBlock* fb = Make("RA", 32, 0, {});
  for (int i = 0; i < 600; ++i) AddRecord(fb, Pattern(32, static_cast<uint8_t>(i)));
  std::vector<uint8_t> r(32);
  GetRecord(fb, 300, r);  // fills the window around record 300
  // Record 301 lies directly behind the one just read. If the write left the window as it was, the
  // next GetRecord would return the old bytes.
  PutRecord(fb, 301, Pattern(32, 99));
  GetRecord(fb, 301, r);
  EXPECT_EQ(r, Pattern(32, 99));
  const int32_t added = AddRecord(fb, Pattern(32, 55));  // appended beyond the window
  GetRecord(fb, added, r);
  EXPECT_EQ(r, Pattern(32, 55));
  CloseFileBlock(fb);
}

// A read-ahead file is read through a mapping of its size: writes inside it,
// growth past it and reads across the end must all show as the file holds them.
TEST_F(StoreTest, ReadAheadFileReadsWhatTheFileHoldsAsItChangesAndGrows) {
  std::vector<uint8_t> initial(10000);
  // The values i * 7 modulo 256 repeat only after 256 bytes, so data read from a slightly wrong
  // offset differs from what is expected.
  for (size_t i = 0; i < initial.size(); ++i) initial[i] = static_cast<uint8_t>(i * 7);
  WriteBytes(Name("m"), initial);
  store::StoreFile f;
  ASSERT_TRUE(store::FileOpen(fs_, Name("m"), f).ok());
  f.readAhead = true;
  // FileReadSomeAt succeeds on a short read and reports the count in got, where FileReadAt fails
  // with kShortRead. The result is cut to that count, and 0xEE fills whatever the read did not
  // write.
  const auto read = [&f](int64_t at, size_t count) {
    std::vector<uint8_t> out(count, 0xEE);
    size_t got = 0;
    EXPECT_TRUE(store::FileReadSomeAt(f, at, out.data(), count, got).ok());
    out.resize(got);
    return out;
  };
  const auto slice = [](const std::vector<uint8_t>& v, size_t at, size_t count) {
    return std::vector<uint8_t>(v.begin() + static_cast<ptrdiff_t>(at), v.begin() + static_cast<ptrdiff_t>(at + count));
  };
  EXPECT_EQ(read(5000, 100), slice(initial, 5000, 100));
  EXPECT_EQ(read(0, 10000), initial);  // larger than any window

  const std::vector<uint8_t> patch(300, 0x5A);
  ASSERT_TRUE(store::FileWriteAt(f, 4990, patch.data(), patch.size()).ok());
  std::vector<uint8_t> expected = initial;
  std::copy(patch.begin(), patch.end(), expected.begin() + 4990);
  // The patch covers bytes 4990 to 5289, so this read from 4900 to 5399 sees old, new and again
  // old bytes.
  EXPECT_EQ(read(4900, 500), slice(expected, 4900, 500));

  // Grown by a write past the end: the new bytes read back, the gap as zeros.
  const std::vector<uint8_t> tail(64, 0xA7);
  // This write starts 10000 bytes past the end and takes the file to 20064 bytes, beyond the size
  // it had when it was first read.
  ASSERT_TRUE(store::FileWriteAt(f, 20000, tail.data(), tail.size()).ok());
  expected.resize(20000, 0);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(read(20000, 64), tail);
  // Crosses the old end: ten original bytes from 9990 on, then twenty zeros from the gap.
  EXPECT_EQ(read(9990, 30), slice(expected, 9990, 30));

  // Across the end a read is short; past it, empty.
  EXPECT_EQ(read(20032, 100), slice(expected, 20032, 32));
  EXPECT_EQ(read(20064, 10), std::vector<uint8_t>{});
  // The low 32 bits of this offset are 0, so an offset cut to 32 bits would return the start of
  // the file instead of nothing.
  EXPECT_EQ(read(int64_t{1} << 40, 10), std::vector<uint8_t>{});
  EXPECT_TRUE(store::FileClose(f).ok());
  EXPECT_EQ(ReadBytes(Name("m")), expected);
}

}  // namespace
}  // namespace kalvora::testing

namespace kalvora::testing {
namespace {

TEST_F(StoreTest, AFileBlockOpensOnlyOnce) {
  FileBlock* fb = Make("T", 32, 1, Keys({{4, true}}));
  FileBlock* again = nullptr;
  // The refusal holds within one process too. It leaves again null and fb usable, and closing fb
  // is what frees the name for the next open.
  OpenFileBlock(Name("T"), again);
  EXPECT_STORE_ERROR(store_code::kAccessDenied);
  EXPECT_EQ(again, nullptr);
  CloseFileBlock(fb);
  OpenFileBlock(Name("T"), again);
  EXPECT_STORE_OK();
  CloseFileBlock(again);
}

TEST_F(StoreTest, TheEndOfTheProcessClosesOpenFileBlocks) {
  CreateFileBlock(Name("X"), 32, 1, Keys({{4, true}}));
  // The statement runs in a child process, which leaves through std::exit without closing the
  // block. Its changes reach the files only if the store closes open blocks on a normal process
  // exit.
  EXPECT_EXIT(
      {
        FileBlock* fb = nullptr;
        OpenFileBlock(Name("X"), fb);
        for (int i = 1; i <= 100; ++i) AddKey(fb, 1, std::to_string(i), AddVarRecord(fb, Pattern(40)));
        std::exit(last_.ok() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  FileBlock* fb = nullptr;
  OpenFileBlock(Name("X"), fb);
  ASSERT_STORE_OK();
  EXPECT_EQ(UsedKeys(fb, 1), 100);
  // Each 40-byte record takes two 32-byte sections and is known by the number of the second, so
  // the i-th record has number 2 * i: key 77 leads to 154.
  EXPECT_EQ(FindKey(fb, 1, "77"), 77 * 2);
  CloseFileBlock(fb);
}

}  // namespace
}  // namespace kalvora::testing
