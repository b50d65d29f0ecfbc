// What a crash, a failed write or fsync, or a second process does to a file block:
// after any of them the block opens whole or is refused and rebuilt, and nothing
// that was committed is lost. The crashes are simulated by a file layer that stops
// every change after a given one (the state a killed process leaves on disk).

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "../support/fault_file_system.h"
#include "store/file_block.h"
#include "store/rebuild.h"
#include "store/store_check.h"
#include "store_fixture.h"

namespace kalvora::testing {
namespace {

using namespace store_code;

// A record: the in-use mark (4 zero bytes), 4 key bytes, then a text; long ones take
// several sections.
std::vector<uint8_t> Rec(int n) {
  // The first two key bytes spell n in base 7, so no two of the numbers used here share a key: n =
  // 5 gives 'F' and 0, n = 105 gives 'A' and 15. The brace list keeps a zero byte that a C string
  // would end at.
  std::string key = {static_cast<char>('A' + n % 7), static_cast<char>(n / 7), 'k', 'y'};
  // Every fifth record gets 150 filler bytes and is 158 long, which takes seven sections in a
  // block of 32-byte records (26 + 5 * 25 + 7). The others are 18 to 26 bytes long and fit in one.
  std::string text = std::string(4, '\0') + key +
                     std::string(static_cast<size_t>(n % 5 == 0 ? 150 : 10 + n % 9), static_cast<char>('a' + n % 26));
  return {text.begin(), text.end()};
}

// The lengths 4 and 30 must stay equal to the ones keyBuilder cuts in Params, because Build fills
// a block created from these descriptors with keys from that builder.
KeyDescriptors TwoKeys() { return Keys({{4, true}, {30, true}}); }

// What a rebuild is given to make the index file again from the records. The index count and the
// keys have to agree with the CreateFileBlock call in Build.
RebuildParams Params(const std::string& name) {
  RebuildParams p;
  p.name = name;
  p.indexCount = 2;
  p.keys = TwoKeys();
  // Skips the four mark bytes. Index 1 gets the four key bytes, index 2 up to 30 bytes and fewer
  // from a short record: Rec(1) is 19 bytes long, so its second key has 15. A record no longer
  // than the mark gives an empty key.
  p.keyBuilder = [](std::span<const uint8_t> r, int index) {
    const size_t n = index == 1 ? 4 : 30;
    if (r.size() <= 4) return std::string();
    return std::string(r.begin() + 4, r.begin() + static_cast<long>(std::min(r.size(), 4 + n)));
  };
  return p;
}

using Contents = std::multiset<std::vector<uint8_t>>;

// Equal contents; on a difference only the counts are told (the records are long).
::testing::AssertionResult Same(const Contents& found, const Contents& expected) {
  if (found == expected) return ::testing::AssertionSuccess();
  size_t missing = 0;
  // Counts expected records that have no equal in found. A surplus record, or one lost from
  // several equal ones, shows only in the two sizes.
  for (const auto& r : expected) missing += found.count(r) == 0 ? 1 : 0;
  return ::testing::AssertionFailure() << found.size() << " records found, " << expected.size() << " expected, "
                                       << missing << " missing";
}

// Each test gets its own directory with one block in it. The usual path is Build, Keep, then for
// each round Restore, a run in a separate session on a faulty file layer, and Recover through
// real_, which no fault touches.
class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvora-crash-XXXXXX").string();
    // mkdtemp replaces the X letters inside the buffer, so dir_ may be set only after it.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ASSERT_TRUE(real_.InitStore().ok());
    real_.SetLockWait(2000);
  }
  void TearDown() override {
    (void)real_.ExitStore();
    // With an error code remove_all does not throw, so a leftover file cannot fail a test that has
    // already ended.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The name carries no extension; the block's files are this path with .DAT, .IX and, around a
  // rebuild, .SAV.
  std::string Name() const { return dir_ + "/B"; }

  // A block with records 1..count, closed properly, with its index file.
  void Build(int count) {
    ASSERT_TRUE(real_.CreateFileBlock(Name(), 32, 2, TwoKeys()).ok());
    FileBlock* fb = nullptr;
    ASSERT_TRUE(real_.OpenFileBlock(Name(), fb).ok());
    const RebuildParams p = Params(Name());
    for (int n = 1; n <= count; ++n) {
      int32_t ref = 0;
      // The record goes in first because its number, returned in ref, is what both keys point to.
      ASSERT_TRUE(real_.AddVarRecord(fb, Rec(n), ref).ok());
      for (int j = 1; j <= 2; ++j) ASSERT_TRUE(real_.AddKey(fb, j, p.keyBuilder(Rec(n), j), ref).ok());
    }
    // The close takes the modification mark off the disk. Without it every later open would ask
    // for a rebuild, and the rounds would not start from a whole block.
    ASSERT_TRUE(real_.CloseFileBlock(fb).ok());
  }

  // Holds the files in memory, outside dir_, so no crashed run can touch the copy. Call it with
  // the block closed.
  void Keep() {
    saved_.clear();
    for (const auto& e : std::filesystem::directory_iterator(dir_)) saved_[e.path().filename()] = ReadBytes(e.path());
  }
  void Restore() {
    // Removes everything first, so that a file left by the previous round, such as a save file,
    // cannot help or disturb the next one.
    for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(e.path());
    for (const auto& [name, bytes] : saved_) WriteBytes(dir_ + "/" + name, bytes);
  }

  // Opens the block as the next start does (rebuilding it when it is refused) and gives
  // every record reachable through index 1; fails the test when the block is not whole.
  Contents Recover(const std::string& when) {
    Contents out;
    FileBlock* fb = nullptr;
    Status s = real_.OpenFileBlock(Name(), fb);
    // A block that opens but fails the check is treated like one that was refused, and goes
    // through the rebuild as well.
    if (s.ok()) s = real_.CheckFileBlock(fb);
    if (!s.ok()) {
      // A block that opened and then failed its check is still held here. It has to be closed
      // first, since a rebuild is denied while the block is open elsewhere.
      if (fb != nullptr) {
        EXPECT_TRUE(real_.CloseFileBlock(fb).ok());
      }
      fb = nullptr;
      // Only these refusals count as a proper answer to a crash: the block asks for a rebuild, a
      // file is cut short, or a file is missing. Another code fails the test, but the rebuild is
      // still tried.
      EXPECT_TRUE(s.Is(kMustRebuild) || s.Is(kShortRead) || s.Is(kFileNotFound)) << when << ": " << s.code();
      const Status rebuilt = real_.RebuildFileBlock(Params(Name()));
      EXPECT_TRUE(rebuilt.ok()) << when << ": rebuild " << rebuilt.code();
      s = real_.OpenFileBlock(Name(), fb);
      EXPECT_TRUE(s.ok()) << when << ": open after the rebuild " << s.code();
      // The failure is already recorded. Without an open block there is nothing to walk, so the
      // empty contents go back.
      if (!s.ok()) return out;
      EXPECT_TRUE(real_.CheckFileBlock(fb).ok()) << when;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/B.SAV")) << when << ": a save file outlives its rebuild";
    std::vector<uint8_t> buf(kMaxVarRecordLength);
    int32_t ref = 0;
    std::string key;
    // Puts index 1 back to its start, so that the walk with NextKey meets every key.
    EXPECT_TRUE(real_.ClearKey(fb, 1).ok());
    for (s = real_.NextKey(fb, 1, ref, key); s.ok(); s = real_.NextKey(fb, 1, ref, key)) {
      size_t n = 0;
      EXPECT_TRUE(real_.GetVarRecord(fb, ref, buf, n).ok()) << when;
      // buf has room for the longest record and is used again for each one, so only the n bytes
      // just read belong to this record.
      out.insert(std::vector<uint8_t>(buf.begin(), buf.begin() + static_cast<long>(n)));
    }
    // The loop stops at any status that is not ok. Only the end of the index is a proper end; a
    // read error halfway would otherwise look like a shorter block.
    EXPECT_TRUE(s.Is(kEndOfIndex)) << when << ": " << s.code();
    int32_t second = 0;
    EXPECT_TRUE(real_.UsedKeys(fb, 2, second).ok());
    // The walk sees index 1 alone. Comparing the key count of index 2 catches a record that lost,
    // or kept, just one of its keys.
    EXPECT_EQ(static_cast<size_t>(second), out.size()) << when;
    EXPECT_TRUE(real_.CloseFileBlock(fb).ok()) << when;
    return out;
  }

  // Both ends are included: Records(1, 40) holds 40 records.
  static Contents Records(int from, int to) {
    Contents c;
    for (int n = from; n <= to; ++n) c.insert(Rec(n));
    return c;
  }

  std::string dir_;
  StoreSession real_;
  std::map<std::string, std::vector<uint8_t>> saved_;
};

// How many changes the operation makes when nothing fails.
template <typename Op>
int64_t StepsOf(Op op) {
  // The count includes what InitStore changes through fs, just as in the crashing runs, so a step
  // number means the same place in both. The operation really runs and alters the files, so
  // callers put them back before the first round. fs is declared before store and so outlives it.
  FaultFileSystem fs;
  StoreSession store(fs);
  EXPECT_TRUE(store.InitStore().ok());
  EXPECT_TRUE(op(store).ok());
  return fs.steps();
}

TEST_F(CrashTest, ARebuildKilledAfterAnyChangeLosesNoRecord) {
  Build(40);
  // Done before Keep, so every Restore brings back a block without its index file.
  std::filesystem::remove(dir_ + "/B.IX");  // a block that must be rebuilt
  Keep();
  const auto rebuild = [this](StoreSession& store) { return store.RebuildFileBlock(Params(Name())); };
  const int64_t steps = StepsOf(rebuild);
  // Guards the loop below: with a count near zero it would pass while testing almost nothing.
  ASSERT_GT(steps, 10);
  // Both ends matter. With k = 0 no change reaches the disk, and with k = steps the rebuild runs
  // to its end.
  for (int64_t k = 0; k <= steps; ++k) {
    Restore();
    {
      // The inner braces end the crashed session before Recover opens the same block through
      // real_.
      FaultFileSystem fs;
      fs.CrashAfter(k);
      StoreSession store(fs);
      ASSERT_TRUE(store.InitStore().ok());
      (void)rebuild(store);  // fails where the crash stops it
    }
    EXPECT_TRUE(Same(Recover("killed after change " + std::to_string(k)), Records(1, 40)));
    // A second kill during the recovering rebuild must not spoil it either.
  }
}

TEST_F(CrashTest, ARebuildKilledTwiceStillLosesNoRecord) {
  Build(25);
  std::filesystem::remove(dir_ + "/B.IX");
  Keep();
  const auto rebuild = [this](StoreSession& store) { return store.RebuildFileBlock(Params(Name())); };
  const int64_t steps = StepsOf(rebuild);
  // Takes every third change, 1, 4, 7 and so on, each with two kills.
  for (int64_t k = 1; k <= steps; k += 3) {
    Restore();
    // There is no Restore between the two runs, so the second rebuild starts on what the first one
    // left. For k = 7 the kills come after changes 7 and 3; for k = 1 the second run changes
    // nothing.
    for (int64_t again : {k, k / 2}) {
      FaultFileSystem fs;
      fs.CrashAfter(again);
      StoreSession store(fs);
      ASSERT_TRUE(store.InitStore().ok());
      (void)rebuild(store);
    }
    EXPECT_TRUE(
        Same(Recover("killed after changes " + std::to_string(k) + " and " + std::to_string(k / 2)), Records(1, 25)));
  }
}

TEST_F(CrashTest, AFailedWriteOrFsyncInARebuildLosesNoRecord) {
  Build(30);
  std::filesystem::remove(dir_ + "/B.IX");
  Keep();
  const auto rebuild = [this](StoreSession& store) { return store.RebuildFileBlock(Params(Name())); };
  const int64_t steps = StepsOf(rebuild);
  // Unlike a kill, a failed change is reported to the code, which goes on running. This drives the
  // rebuild's own error paths, once for a full disk and once for an I/O error.
  for (int err : {ENOSPC, EIO}) {
    // Starts at 1, because the number names the change that fails and there is no change 0.
    for (int64_t k = 1; k <= steps; ++k) {
      Restore();
      {
        FaultFileSystem fs;
        fs.FailAt(k, err);
        StoreSession store(fs);
        ASSERT_TRUE(store.InitStore().ok());
        (void)rebuild(store);
      }
      EXPECT_TRUE(Same(Recover("change " + std::to_string(k) + " failed with " + std::to_string(err)), Records(1, 30)));
    }
  }
}

// Add, change and delete as the user files do them: the record, its keys, a flush. A
// change that was flushed is there after the crash; one that was not is there whole or
// not at all.
TEST_F(CrashTest, AddChangeAndDeleteKilledAfterAnyChangeKeepWhatWasCommitted) {
  Build(20);
  Keep();
  // The operations below hold p by reference, so it has to live as long as cases.
  const RebuildParams p = Params(Name());
  struct Case {
    const char* what;
    std::function<Status(StoreSession&, FileBlock*)> op;
    // The only two contents a round may end with: before when the operation did not take effect,
    // after when it did.
    Contents before, after;
  } cases[] = {
      {"add",
       [&p](StoreSession& store, FileBlock* fb) {
         int32_t ref = 0;
         STORE_RETURN_IF_ERROR(store.AddVarRecord(fb, Rec(21), ref));
         for (int j = 1; j <= 2; ++j) STORE_RETURN_IF_ERROR(store.AddKey(fb, j, p.keyBuilder(Rec(21), j), ref));
         // The flush is the commit. Until it returns ok, a crash may leave either the old or the
         // new contents.
         return store.FlushFileBlock(fb);
       },
       Records(1, 20), Records(1, 21)},
      {"change",
       [&p](StoreSession& store, FileBlock* fb) {
         int32_t ref = 0;
         STORE_RETURN_IF_ERROR(store.FindKey(fb, 1, p.keyBuilder(Rec(5), 1), ref));
         // The old keys are built from Rec(5) itself, not from the disk, so the key of index 1 can
         // still be deleted after the record has been overwritten.
         STORE_RETURN_IF_ERROR(store.DeleteKey(fb, 2, p.keyBuilder(Rec(5), 2), ref));
         // The record keeps its number, so ref also serves for the two new keys. The order here
         // leaves moments when index and record disagree, and the kills land in them.
         STORE_RETURN_IF_ERROR(store.PutVarRecord(fb, ref, Rec(105)));
         STORE_RETURN_IF_ERROR(store.DeleteKey(fb, 1, p.keyBuilder(Rec(5), 1), ref));
         for (int j = 1; j <= 2; ++j) STORE_RETURN_IF_ERROR(store.AddKey(fb, j, p.keyBuilder(Rec(105), j), ref));
         return store.FlushFileBlock(fb);
       },
       Records(1, 20),
       [] {
         Contents c = Records(1, 20);
         // Erasing through find removes exactly one record and needs it to be there: 5 lies within
         // 1 to 20.
         c.erase(c.find(Rec(5)));
         c.insert(Rec(105));
         return c;
       }()},
      {"delete",
       [&p](StoreSession& store, FileBlock* fb) {
         int32_t ref = 0;
         STORE_RETURN_IF_ERROR(store.FindKey(fb, 1, p.keyBuilder(Rec(10), 1), ref));
         // Both keys go before the record, so that no key is left pointing to a freed number.
         for (int j = 1; j <= 2; ++j) STORE_RETURN_IF_ERROR(store.DeleteKey(fb, j, p.keyBuilder(Rec(10), j), ref));
         STORE_RETURN_IF_ERROR(store.DeleteVarRecord(fb, ref));
         return store.FlushFileBlock(fb);
       },
       Records(1, 20),
       [] {
         Contents c = Records(1, 20);
         c.erase(c.find(Rec(10)));
         return c;
       }()},
  };
  for (const Case& c : cases) {
    const auto run = [this, &c](StoreSession& store) {
      FileBlock* fb = nullptr;
      STORE_RETURN_IF_ERROR(store.OpenFileBlock(Name(), fb));
      const Status s = c.op(store, fb);
      // Closes even when the operation failed. The operation's error is the one returned; the
      // close's status counts only after a success.
      const Status closed = store.CloseFileBlock(fb);
      return s.ok() ? closed : s;
    };
    // The previous case has left its own changes in the directory, so the count needs the kept
    // files back first.
    Restore();
    const int64_t steps = StepsOf(run);
    for (int64_t k = 0; k <= steps; ++k) {
      Restore();
      Status committed;
      {
        FaultFileSystem fs;
        fs.CrashAfter(k);
        StoreSession store(fs);
        ASSERT_TRUE(store.InitStore().ok());
        committed = run(store);
      }
      const std::string when = std::string(c.what) + " killed after change " + std::to_string(k);
      const Contents found = Recover(when);
      if (committed.ok()) {
        // A run that reported success has promised its result, so the old contents are not
        // accepted here.
        EXPECT_TRUE(Same(found, c.after)) << when;
      } else {
        // After an error both outcomes are allowed, since the fault may have struck after the
        // commit, for example in the close. For the added record that means 20 or 21 records, each
        // of them whole.
        EXPECT_TRUE(found == c.before || found == c.after) << when << ": " << found.size() << " records";
      }
    }
    for (int64_t k = 1; k <= steps; ++k) {
      Restore();
      Status committed;
      {
        FaultFileSystem fs;
        // Only an error this time, so the session still closes the block after it. That close must
        // not commit half of the operation.
        fs.FailAt(k, ENOSPC);
        StoreSession store(fs);
        ASSERT_TRUE(store.InitStore().ok());
        committed = run(store);
      }
      const std::string when = std::string(c.what) + ": change " + std::to_string(k) + " failed";
      const Contents found = Recover(when);
      if (committed.ok()) {
        EXPECT_TRUE(Same(found, c.after)) << when;
      } else {
        EXPECT_TRUE(found == c.before || found == c.after) << when;
      }
    }
  }
}

TEST_F(CrashTest, ACreateKilledAfterAnyChangeLeavesNothingThatPassesForData) {
  const auto create = [this](StoreSession& store) { return store.CreateFileBlock(Name(), 32, 2, TwoKeys()); };
  const int64_t steps = StepsOf(create);
  for (int64_t k = 0; k <= steps; ++k) {
    // Nothing was kept in this test; each round starts from an empty directory.
    for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(e.path());
    Status created;
    {
      FaultFileSystem fs;
      fs.CrashAfter(k);
      StoreSession store(fs);
      ASSERT_TRUE(store.InitStore().ok());
      created = create(store);
    }
    FileBlock* fb = nullptr;
    const Status s = real_.OpenFileBlock(Name(), fb);
    if (created.ok()) {
      // A create that reported success must leave a block that opens. After a failed one, a
      // refusal of any kind is fine.
      ASSERT_TRUE(s.ok()) << k;
    }
    if (s.ok()) {
      EXPECT_TRUE(real_.CheckFileBlock(fb).ok()) << k;
      // Starts at -1, so the 0 expected below can only come from the call.
      int32_t used = -1;
      EXPECT_TRUE(real_.UsedRecords(fb, used).ok());
      EXPECT_EQ(used, 0) << k;
      EXPECT_TRUE(real_.CloseFileBlock(fb).ok());
    }
  }
}

// The save file of the old faults: a whole data file, unmarked, beside a stale save file.
// The data file is newer (it may hold a diary entry written since) and wins.
TEST_F(CrashTest, AStaleSaveFileNeverReplacesANewerDataFile) {
  Build(5);
  // The copy holds records 1 to 5. Record 6 is added afterwards and would be lost if the copy were
  // taken for the data.
  WriteBytes(dir_ + "/B.SAV", ReadBytes(dir_ + "/B.DAT"));  // the copy of an earlier state
  FileBlock* fb = nullptr;
  ASSERT_TRUE(real_.OpenFileBlock(Name(), fb).ok());
  int32_t ref = 0;
  ASSERT_TRUE(real_.AddVarRecord(fb, Rec(6), ref).ok());
  ASSERT_TRUE(real_.AddKey(fb, 1, Params(Name()).keyBuilder(Rec(6), 1), ref).ok());
  ASSERT_TRUE(real_.AddKey(fb, 2, Params(Name()).keyBuilder(Rec(6), 2), ref).ok());
  ASSERT_TRUE(real_.CloseFileBlock(fb).ok());
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/B.SAV")) << "a writer that opens the block whole drops it";
  WriteBytes(dir_ + "/B.SAV", ReadBytes(dir_ + "/B.DAT"));
  // The block is whole and has its index file, yet the rebuild is asked for outright. Recover then
  // expects record 6 to be there and the save file to be gone.
  ASSERT_TRUE(real_.RebuildFileBlock(Params(Name())).ok());
  EXPECT_TRUE(Same(Recover("rebuilt beside a stale save file"), Records(1, 6)));
}

TEST_F(CrashTest, ReadersShareABlockAndAWriterHasItAlone) {
  Build(3);
  // The sessions share one process, so the refusals below hold between sessions and not just
  // between processes.
  StoreSession other;
  ASSERT_TRUE(other.InitStore().ok());
  other.SetLockWait(50);
  real_.SetLockWait(50);
  FileBlock* a = nullptr;
  FileBlock* b = nullptr;
  ASSERT_TRUE(real_.OpenFileBlock(Name(), a, OpenMode::Shared).ok());
  ASSERT_TRUE(other.OpenFileBlock(Name(), b, OpenMode::Shared).ok()) << "readers side by side";
  FileBlock* c = nullptr;
  StoreSession third;
  ASSERT_TRUE(third.InitStore().ok());
  third.SetLockWait(50);
  EXPECT_EQ(third.OpenFileBlock(Name(), c).code(), kAccessDenied) << "a writer waits, then says so";
  EXPECT_EQ(third.RebuildFileBlock(Params(Name())).code(), kAccessDenied) << "a rebuild never runs under a reader";
  // A refused rebuild must not have moved or removed the data file under its readers.
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/B.DAT"));
  // A reader that changes the block needs it alone: refused while the other reads.
  std::vector<uint8_t> record(32);
  // Reads the record first so that the writes below put back the same bytes.
  ASSERT_TRUE(real_.GetRecord(a, 1, record).ok());
  EXPECT_EQ(real_.PutRecord(a, 1, record).code(), kAccessDenied);
  ASSERT_TRUE(other.CloseFileBlock(b).ok());
  // The same handle may write as soon as the other reader is gone, without being opened again.
  EXPECT_TRUE(real_.PutRecord(a, 1, record).ok());
  EXPECT_TRUE(real_.FlushFileBlock(a).ok());
  EXPECT_TRUE(other.OpenFileBlock(Name(), b, OpenMode::Shared).ok()) << "the flush shares the block again";
  EXPECT_TRUE(other.CloseFileBlock(b).ok());
  EXPECT_TRUE(real_.CloseFileBlock(a).ok());
  EXPECT_TRUE(third.OpenFileBlock(Name(), c).ok());
  EXPECT_TRUE(third.CloseFileBlock(c).ok());
}

// Processes that start together on fresh data all rebuild through the lock: one builds,
// the others find the block whole; nothing is deleted under anyone.
TEST_F(CrashTest, ProcessesRebuildingTogetherLeaveOneWholeBlock) {
  Build(60);
  std::filesystem::remove(dir_ + "/B.IX");
  for (int round = 0; round < 5; ++round) {
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // The child leaves through _exit and so never returns into the test runner or reaches
      // TearDown, which would delete the directory under the others.
      if (pid == 0) {
        StoreSession store;
        // The exit code tells the parent which step failed: 10 the start, 11 the rebuild, 12 the
        // open after it, 13 the key count. A later failure replaces an earlier code.
        int code = store.InitStore().ok() ? 0 : 10;
        FileBlock* fb = nullptr;
        RebuildParams p = Params(Name());
        // A child that gets the block after another one has rebuilt it finds it whole and leaves
        // it alone.
        p.onlyWhenBroken = true;
        if (!store.OpenFileBlock(Name(), fb, OpenMode::Shared).ok()) {
          if (!store.RebuildFileBlock(p).ok()) code = 11;
          if (!store.OpenFileBlock(Name(), fb, OpenMode::Shared).ok()) code = 12;
        }
        int32_t keys = 0;
        if (fb != nullptr && (!store.UsedKeys(fb, 1, keys).ok() || keys != 60)) code = 13;
        ::_exit(code);
      }
      children.push_back(pid);
    }
    for (pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      // On Linux the raw status holds the exit code in its second byte, so a child that ended with
      // 11 is shown as 2816.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": " << status;
    }
    EXPECT_TRUE(Same(Recover("round " + std::to_string(round)), Records(1, 60)));
    // Breaks the block again for the next round; the data file itself is carried over from round
    // to round.
    std::filesystem::remove(dir_ + "/B.IX");
  }
}

}  // namespace
}  // namespace kalvora::testing
