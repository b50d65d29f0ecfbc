/*
 * Exercises UserFiles, which keeps personal entries, selection codes and print persons, over real
 * files on disk. The fixture opens the files in a directory of its own before each test, and the
 * tests then store, read and delete through UserFiles. The free helpers go round that class: they
 * ask the shared store session for keys and counts, or touch one header byte of a data file, so a
 * result can be compared with what the files hold. Tests of damage first store good records, then
 * spoil them through the session or on the closed files, and look at what the next call does.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "../support/fixture_set.h"

namespace kalvora {
namespace {

using testing::FreshDir;
using testing::StartStore;

// The file is opened a second time, apart from the store session, so this sees what has reached
// the file and not what the session still holds in memory. If the file is missing, get() gives
// end-of-file, which is not 0, so a check for 0 fails instead of passing by accident.
char ModifiedMark(const std::string& data_file) {
  std::ifstream in(data_file, std::ios::binary);
  in.seekg(20);
  return static_cast<char>(in.get());
}

// Opening with both in and out keeps the contents and creates nothing; out alone would truncate
// the file. Call it on closed files, so that no later write of the session replaces the byte.
void SetModifiedMark(const std::string& data_file) {
  std::fstream f(data_file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(20);
  f.put(1);
}

// Every entry reference of index `index` under keys starting with `prefix`.
std::vector<int32_t> RefsUnder(FileBlock* fb, int index, const std::string& prefix) {
  std::vector<int32_t> refs;
  int32_t ref = 0;
  std::string key;
  StoreSession& store = StartStore();
  // The prefix itself is the search key, and matching keys lie together in index order, so the
  // walk can stop at the first key that does not start with it. Running off the end of the index
  // gives a status that is not ok and ends the loop too. The references come back in index order,
  // which the tests rely on.
  for (Status s = store.SeekKey(fb, index, prefix, ref, key); s.ok() && key.compare(0, prefix.size(), prefix) == 0;
       s = store.NextKey(fb, index, ref, key)) {
    refs.push_back(ref);
  }
  return refs;
}

int32_t UsedKeys(FileBlock* fb, int index) {
  // Starts at -1 so that a failed call cannot be mistaken for an empty index.
  int32_t n = -1;
  EXPECT_TRUE(StartStore().UsedKeys(fb, index, n).ok());
  return n;
}

int32_t UsedRecords(FileBlock* fb) {
  int32_t n = -1;
  EXPECT_TRUE(StartStore().UsedRecords(fb, n).ok());
  return n;
}

// Searches index 1, the one keyed by an entry's or person's number or by the folded code. A failed
// search is reported but does not stop the test; the result is then whatever the call left in ref,
// 0 if it left it alone.
int32_t FindKey(FileBlock* fb, const std::string& key) {
  int32_t ref = 0;
  EXPECT_TRUE(StartStore().FindKey(fb, 1, key, ref).ok());
  return ref;
}

// Name and code are fixed, so two entries with the same number and date differ in their text
// alone.
PersonalEntry Entry(int32_t number, int y, int m, int d, std::string text) {
  PersonalEntry e;
  e.Number = number;
  e.Date = DateKey::FromYmd(y, m, d);
  e.Name = "Anna";
  e.Text = std::move(text);
  e.Codes[0] = "GEB";
  return e;
}

class UserFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartStore();
    // The directory carries the name of the running test, so no test sees the files of another.
    dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()).string();
    // A fatal failure here keeps the test body from running on closed files.
    ASSERT_TRUE(files_.Open(StartStore(), dir_));
  }
  std::string dir_;
  UserFiles files_;
  // Out-parameter shared by the store calls: true when a new record was added, false when one was
  // replaced or the call failed. The next store call overwrites it, so check it at once.
  bool added_ = false;
};

TEST_F(UserFilesTest, FirstStartCreatesEmptyFiles) {
  for (const char* name : {"KW_PersD", "KW_SelCd", "KW_Namen"})
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + name + ".DAT")) << name;
  EXPECT_EQ(files_.NextEntryNumber(), 1);
  EXPECT_EQ(files_.NextPrintPersonNumber(), 1);
  PersonalEntry e;
  EXPECT_FALSE(files_.ReadEntry(1, e));
  EXPECT_FALSE(files_.DeleteEntry(1));
}

TEST_F(UserFilesTest, EntriesAreStoredChangedAndDeleted) {
  ASSERT_TRUE(files_.StoreEntry(Entry(1, 1994, 8, 4, "erster"), added_));
  EXPECT_TRUE(added_);
  // 70000 does not fit in 16 bits, so a number cut short on its way to the file would show. The
  // next number is the highest one plus 1, here 70001, and not the count of entries plus 1, which
  // would be 3.
  ASSERT_TRUE(files_.StoreEntry(Entry(70000, 2001, 8, 4, "zweiter"), added_));
  EXPECT_EQ(files_.NextEntryNumber(), 70001);
  // Latest year first within the day (index 2), ascending years (index 3).
  const std::string day = {8, 4};
  auto by_day = RefsUnder(files_.entries(), 2, day);
  auto ascending = RefsUnder(files_.entries(), 3, day);
  ASSERT_EQ(by_day.size(), 2u);
  // Index 3 has to give the same two references as index 2 in reverse; the size check before it
  // protects the access to by_day[1].
  EXPECT_EQ(ascending, (std::vector<int32_t>{by_day[1], by_day[0]}));

  // Only the text changes: record rewritten, day keys untouched.
  std::string long_text(200, 'x');
  ASSERT_TRUE(files_.StoreEntry(Entry(1, 1994, 8, 4, long_text), added_));
  EXPECT_FALSE(added_);
  PersonalEntry back;
  ASSERT_TRUE(files_.ReadEntry(1, back));
  EXPECT_EQ(back.Text, long_text);
  // The references are compared, not just their number: a record that grows to 200 characters of
  // text must keep the reference its keys point to.
  EXPECT_EQ(RefsUnder(files_.entries(), 2, day), by_day);

  // The date changes: its keys move in indexes 2 to 4.
  ASSERT_TRUE(files_.StoreEntry(Entry(1, 1994, 12, 24, "verlegt"), added_));
  // The one left under 4 August is entry 70000.
  EXPECT_EQ(RefsUnder(files_.entries(), 2, day).size(), 1u);
  EXPECT_EQ(RefsUnder(files_.entries(), 2, std::string{12, 24}).size(), 1u);
  EXPECT_EQ(RefsUnder(files_.entries(), 4, DateKey::FromYmd(1994, 12, 24).Bytes()).size(), 1u);
  // Index 4 begins with the whole date, year included, so the entry of 2001 does not count here
  // and nothing remains.
  EXPECT_EQ(RefsUnder(files_.entries(), 4, DateKey::FromYmd(1994, 8, 4).Bytes()).size(), 0u);

  ASSERT_TRUE(files_.DeleteEntry(1));
  EXPECT_FALSE(files_.ReadEntry(1, back));
  // Each index keeps exactly the key of entry 70000; a higher count would mean that the delete had
  // left a key behind.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(UsedKeys(files_.entries(), i), 1) << "index " << i;
  ASSERT_TRUE(files_.ReadEntry(70000, back));
  EXPECT_EQ(back.Text, "zweiter");
}

TEST_F(UserFilesTest, SelectionCodesFoldCaseAndAccents) {
  ASSERT_TRUE(files_.StoreSelectionCode({Utf8ToAnsi("äb"), "klein"}, added_));
  EXPECT_TRUE(added_);
  ASSERT_TRUE(files_.StoreSelectionCode({"AB", "gross"}, added_));
  EXPECT_FALSE(added_) << "the same key replaces the first record";
  EXPECT_EQ(UsedKeys(files_.codes(), 1), 1);
  SelectionCodeRecord r;
  ASSERT_TRUE(files_.ReadSelectionCode("ab", r));
  EXPECT_EQ(r.Text, "gross");
  EXPECT_FALSE(files_.StoreSelectionCode({"", "leer"}, added_));
  // A third spelling deletes the record, so deleting folds the code just as storing and reading
  // do. The second delete below finds nothing and says so.
  ASSERT_TRUE(files_.DeleteSelectionCode(Utf8ToAnsi("Äb")));
  EXPECT_FALSE(files_.ReadSelectionCode("AB", r));
  EXPECT_FALSE(files_.DeleteSelectionCode("AB"));
}

// Index 2 allows equal keys: "Müller" and "Muller" both fold to MULLER, and with the first name
// each gives MULLERHANS. The number in index 1 is what tells the persons apart.
TEST_F(UserFilesTest, PrintPersonsShareNameKeys) {
  PrintPerson a{1, "Hans", Utf8ToAnsi("Müller"), DateKey::FromYmd(1950, 1, 2), "Bonn", true};
  PrintPerson b{2, "Hans", "Muller", DateKey(), "", true};
  ASSERT_TRUE(files_.StorePrintPerson(a, added_));
  ASSERT_TRUE(files_.StorePrintPerson(b, added_));
  EXPECT_EQ(RefsUnder(files_.print_persons(), 2, "MULLERHANS").size(), 2u);
  EXPECT_EQ(files_.NextPrintPersonNumber(), 3);
  // Same number, new surname: the old name key has to go as the new one comes, so MULLERHANS falls
  // from 2 to 1 and MEIERHANS rises to 1.
  b.Surname = "Meier";
  ASSERT_TRUE(files_.StorePrintPerson(b, added_));
  EXPECT_FALSE(added_);
  EXPECT_EQ(RefsUnder(files_.print_persons(), 2, "MULLERHANS").size(), 1u);
  EXPECT_EQ(RefsUnder(files_.print_persons(), 2, "MEIERHANS").size(), 1u);
  ASSERT_TRUE(files_.DeletePrintPerson(1));
  EXPECT_EQ(UsedKeys(files_.print_persons(), 2), 1);
  PrintPerson back;
  EXPECT_FALSE(files_.ReadPrintPerson(1, back));
  ASSERT_TRUE(files_.ReadPrintPerson(2, back));
  EXPECT_EQ(back.Surname, "Meier");
}

// Reads the mark after each change while the files are still open. A mark left set makes the next
// Open rebuild the indexes, so it must be back at 0 as soon as the call returns, not just after
// Close.
TEST_F(UserFilesTest, EveryChangeIsFlushedAtOnce) {
  const std::string entries = dir_ + "/KW_PersD.DAT", codes = dir_ + "/KW_SelCd.DAT", persons = dir_ + "/KW_Namen.DAT";
  ASSERT_TRUE(files_.StoreEntry(Entry(1, 1994, 8, 4, "x"), added_));
  EXPECT_EQ(ModifiedMark(entries), 0);
  ASSERT_TRUE(files_.DeleteEntry(1));
  EXPECT_EQ(ModifiedMark(entries), 0);
  ASSERT_TRUE(files_.StoreSelectionCode({"AB", "x"}, added_));
  EXPECT_EQ(ModifiedMark(codes), 0);
  ASSERT_TRUE(files_.DeleteSelectionCode("AB"));
  EXPECT_EQ(ModifiedMark(codes), 0);
  ASSERT_TRUE(files_.StorePrintPerson({1, "A", "B", {}, "", false}, added_));
  EXPECT_EQ(ModifiedMark(persons), 0);
  ASSERT_TRUE(files_.DeletePrintPerson(1));
  EXPECT_EQ(ModifiedMark(persons), 0);
}

TEST_F(UserFilesTest, AnUnreadableRecordIsNeitherReplacedNorDoubled) {
  ASSERT_TRUE(files_.StoreEntry(Entry(1, 1994, 8, 4, "alt"), added_));
  ASSERT_TRUE(files_.StorePrintPerson({7, "Hans", "Meier", {}, "", true}, added_));
  // Scribble over the first section of each record: its chain can no longer be read.
  const std::vector<uint8_t> scribble(32, 0xFF);
  for (FileBlock* fb : {files_.entries(), files_.print_persons()}) {
    // Index 1 stays intact, so the number is still found while its record is not readable. That is
    // the case a store call could confuse with a new number.
    ASSERT_TRUE(StartStore().PutRecord(fb, FindKey(fb, Int32Key(fb == files_.entries() ? 1 : 7)), scribble).ok());
  }
  // Counted after the damage, so that the comparison below measures the failed store calls alone.
  const int32_t entry_records = UsedRecords(files_.entries());
  const int32_t person_records = UsedRecords(files_.print_persons());

  EXPECT_FALSE(files_.StoreEntry(Entry(1, 1994, 8, 4, "neu"), added_));
  // The failing call has to report false itself, since the stores above added new records and left
  // the flag true.
  EXPECT_FALSE(added_);
  EXPECT_FALSE(files_.StorePrintPerson({7, "Hans", "Meier", {}, "", true}, added_));
  EXPECT_FALSE(added_);
  EXPECT_EQ(UsedRecords(files_.entries()), entry_records) << "no second record for number 1";
  EXPECT_EQ(UsedRecords(files_.print_persons()), person_records) << "no second record for 7";
  EXPECT_EQ(UsedKeys(files_.entries(), 2), 1);
  EXPECT_EQ(UsedKeys(files_.print_persons(), 2), 1);
}

TEST_F(UserFilesTest, ARecordThatDoesNotUnpackIsAFailureNotAnEmptyRecord) {
  ASSERT_TRUE(files_.StoreEntry(Entry(1, 1994, 8, 4, "alt"), added_));
  ASSERT_TRUE(files_.StoreSelectionCode({"AB", "Code"}, added_));
  ASSERT_TRUE(files_.StorePrintPerson({7, "Hans", "Meier", {}, "", true}, added_));
  // Readable chains, but only an in-use mark: no record of any kind.
  const std::vector<uint8_t> mark_only(4, 0);
  StoreSession& store = StartStore();
  // PutVarRecord writes a proper chain, unlike the scribble in the test before, so the store reads
  // these records without complaint and the failure has to come from unpacking them.
  ASSERT_TRUE(store.PutVarRecord(files_.entries(), FindKey(files_.entries(), Int32Key(1)), mark_only).ok());
  ASSERT_TRUE(store.PutVarRecord(files_.codes(), FindKey(files_.codes(), "AB"), mark_only).ok());
  ASSERT_TRUE(store.PutVarRecord(files_.print_persons(), FindKey(files_.print_persons(), Int32Key(7)), mark_only).ok());

  PersonalEntry e;
  SelectionCodeRecord c;
  PrintPerson p;
  // The calls run in this order on the same damaged records. A store call that wrongly succeeded
  // would repair its record, and the delete after it would then succeed as well.
  const std::pair<const char*, std::function<bool()>> calls[] = {
      {"ReadEntry", [&] { return files_.ReadEntry(1, e); }},
      {"StoreEntry", [&] { return files_.StoreEntry(Entry(1, 1995, 1, 1, "neu"), added_); }},
      {"DeleteEntry", [&] { return files_.DeleteEntry(1); }},
      {"ReadSelectionCode", [&] { return files_.ReadSelectionCode("AB", c); }},
      {"ReadPrintPerson", [&] { return files_.ReadPrintPerson(7, p); }},
      {"StorePrintPerson",
       [&] {
         return files_.StorePrintPerson({7, "A", "B", {}, "", true}, added_);
       }},
      {"DeletePrintPerson", [&] { return files_.DeletePrintPerson(7); }},
  };
  for (const auto& [what, call] : calls) {
    EXPECT_FALSE(call()) << what;
  }
}

TEST_F(UserFilesTest, ADirectoryThatCannotBeExaminedLeavesThemClosed) {
  // A name longer than the file system allows cannot even be looked up.
  UserFiles other;
  EXPECT_FALSE(other.Open(StartStore(), dir_ + "/" + std::string(300, 'x')));
  // A null block is how a caller can tell that the files are closed.
  EXPECT_EQ(other.entries(), nullptr);
}

TEST_F(UserFilesTest, AFileThatCannotBeOpenedIsRebuiltNotEmptied) {
  ASSERT_TRUE(files_.StoreEntry(Entry(1, 1994, 8, 4, "bleibt"), added_));
  ASSERT_TRUE(files_.StoreEntry(Entry(2, 1995, 8, 4, "auch"), added_));
  ASSERT_TRUE(files_.StoreSelectionCode({"AB", "Code"}, added_));
  ASSERT_TRUE(files_.StorePrintPerson({7, "Hans", "Meier", {}, "", true}, added_));
  // Closing comes first, so the marks set below are the last thing written before the files are
  // opened again.
  files_.Close();
  // Not closed properly, and an index file lost.
  SetModifiedMark(dir_ + "/KW_PersD.DAT");
  SetModifiedMark(dir_ + "/KW_SelCd.DAT");
  std::filesystem::remove(dir_ + "/KW_Namen.IX");

  struct Recorder : RebuildObserver {
    std::vector<std::string> names;
    void Begin(const std::string& name) override { names.push_back(name); }
  } recorder;
  ASSERT_TRUE(files_.Open(StartStore(), dir_, &recorder));
  // One name for each file: two for the marks and one for the lost index.
  EXPECT_EQ(recorder.names.size(), 3u);
  PersonalEntry e;
  ASSERT_TRUE(files_.ReadEntry(1, e));
  EXPECT_EQ(e.Text, "bleibt");
  EXPECT_EQ(RefsUnder(files_.entries(), 2, std::string{8, 4}).size(), 2u);
  // Numbering goes on after the highest entry found, 2, so a rebuild does not hand out a number
  // already in use.
  EXPECT_EQ(files_.NextEntryNumber(), 3);
  SelectionCodeRecord c;
  EXPECT_TRUE(files_.ReadSelectionCode("ab", c));
  PrintPerson p;
  ASSERT_TRUE(files_.ReadPrintPerson(7, p));
  EXPECT_EQ(RefsUnder(files_.print_persons(), 2, "MEIERHANS").size(), 1u);
}

}  // namespace
}  // namespace kalvora
