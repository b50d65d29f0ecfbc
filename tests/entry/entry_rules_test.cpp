/*
 * Checks the entry rules without any window: the keys that sort the lists, the list with its
 * chosen line, the checks of typed input, the conversion between edit buffers and records, and the
 * record access on real files. The tests up to the buffer round trip work in memory; the later
 * ones open a UserFilesFixture, whose directory carries a name of the test's own, and share one
 * store session. There the data runs from the Store calls into the files and is read back out to
 * be compared.
 */
#include <gtest/gtest.h>

#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "entry/diary_change.h"
#include "entry/entry_buffers.h"
#include "entry/entry_validation.h"
#include "entry/list_keys.h"
#include "entry_fixture.h"

namespace kalvora {
namespace {

using testing::UserFilesFixture;

TEST(EntryListKeys, DateThenNumberWithoutZeroBytes) {
  // The year takes two bytes, both raised by one: 2000 gives 20 + 1 = 0x15 and 0 + 1 = 0x01.
  // Without that the 00 of the year would be a zero byte. Month and day follow, then the number in
  // four digits.
  const std::string key2000 = EntryListKey(DateKey::FromYmd(2000, 3, 5), 12);
  // The literal is split because a hex escape takes in every hex digit that follows; written in
  // one piece, the digits of 0012 would become part of \x05.
  EXPECT_EQ(key2000, std::string("\x15\x01\x03\x05"
                                 "0012"));
  EXPECT_EQ(key2000.find('\0'), std::string::npos);
  EXPECT_EQ(ListKeyNumber(key2000), 12);
  EXPECT_EQ(ListKeyNumber("abc"), 0);
  // A key of the right length whose last four places are not all digits gives 0, as does one that
  // is too short.
  EXPECT_EQ(ListKeyNumber("\x15\x01\x03\x05"
                          "00x2"),
            0);

  // Inserted in any order, the list shows date order and on one date number order.
  KeyedList list;
  // The dates cross a century and a year 00, and two of them share 1 January 2000. There number 2
  // must stand before 10, which holds because the digits are padded: 0002 sorts before 0010.
  const std::vector<std::string> inOrder = {
      EntryListKey(DateKey::FromYmd(1899, 12, 31), 7), EntryListKey(DateKey::FromYmd(1900, 1, 1), 3),
      EntryListKey(DateKey::FromYmd(1999, 12, 31), 9), EntryListKey(DateKey::FromYmd(2000, 1, 1), 2),
      EntryListKey(DateKey::FromYmd(2000, 1, 1), 10),  EntryListKey(DateKey::FromYmd(2000, 1, 2), 1)};
  for (int i : {4, 2, 5, 0, 3, 1}) list.Add(inOrder[static_cast<size_t>(i)]);
  EXPECT_EQ(list.Keys(), inOrder);
}

TEST(EntryListKeys, PersonsBySurnameThenFirstNamesFolded) {
  auto key = [](const char* first, const char* surname, int32_t n) {
    return PersonListKey(PrintPerson{n, Utf8ToAnsi(first), Utf8ToAnsi(surname), {}, {}, false});
  };
  // Surname and first names run together without a gap, padded with blanks to 25 places, then four
  // digits. The ü folds to a plain U, so Müller and Mueller get different keys.
  EXPECT_EQ(key("Hans", "Müller", 4), "MULLERHANS               0004");
  EXPECT_NE(key("Hans", "Müller", 4).substr(0, 25), key("Hans", "Mueller", 4).substr(0, 25));
  KeyedList list;
  // "abel" and "Abel" fold to the same surname, so the first names decide: Anna (3) before Zoe
  // (1), and Zander (2) last.
  for (const auto& k : {key("Zoe", "abel", 1), key("Anna", "Zander", 2), key("Anna", "Abel", 3)}) list.Add(k);
  EXPECT_EQ(ListKeyNumber(list.At(0)), 3);
  EXPECT_EQ(ListKeyNumber(list.At(1)), 1);
  EXPECT_EQ(ListKeyNumber(list.At(2)), 2);
}

TEST(KeyedListTest, RemovingTheChosenLineChoosesTheOneAbove) {
  struct Case {
    int lines, chosen, expected;
  };
  // With three lines, removing index 2 chooses 1 and removing 1 chooses 0. Index 0 has nothing
  // above it, so the new first line is chosen; when the last remaining line goes, the choice is
  // -1.
  for (const Case& c : {Case{3, 0, 0}, Case{3, 1, 0}, Case{3, 2, 1}, Case{1, 0, -1}}) {
    KeyedList list;
    for (int i = 0; i < c.lines; ++i) list.Add(EntryListKey(DateKey::FromYmd(2000, 1, 1), i + 1));
    list.Select(c.chosen);
    list.RemoveSelected();
    EXPECT_EQ(list.size(), c.lines - 1);
    EXPECT_EQ(list.Selected(), c.expected) << c.lines << " lines, chosen " << c.chosen;
  }
  // Adding before the chosen line keeps the same line chosen.
  KeyedList list;
  // Add returns the index of the new line, here 0. The second Add goes in front of it, so the
  // chosen index has to move to 1 to stay on the same key.
  list.Select(list.Add("b0002"));
  list.Add("a0001");
  EXPECT_EQ(*list.SelectedKey(), "b0002");
}

TEST(EntryValidation, FirstFailingCheckNamesItsField) {
  using namespace entry_field;
  // The lookup itself accepts both spellings of GEB, so CheckEntry needs no case folding of its
  // own for the lower-case code to pass.
  auto codes = [](const std::string& c) { return c == "GEB" || c == "geb" || c == "URL"; };
  EntryBuffer ok;
  ok.Date = DateKeyToFieldDay(DateKey::FromYmd(2000, 2, 29));
  ok.Text = "nur Text";
  struct Case {
    const char* what;
    EntryBuffer buffer;
    // An empty date field and one holding an impossible date both leave EmptyFieldDay in the
    // buffer. This flag tells them apart and so picks the message.
    bool dateTyped;
    int field;  // 0: accepted
    const char* message;
  };
  EntryBuffer noDate = ok;
  noDate.Date = EmptyFieldDay;
  EntryBuffer nothing = ok;
  nothing.Text.clear();
  EntryBuffer nameOnly = nothing;
  nameOnly.Name = "Anna";
  EntryBuffer unknown = ok;
  // Empty places among the codes are skipped. XYZ at index 2 is the first unknown one, so the
  // fault names kEntryFirstCode + 2 and QQQ after it is not reported.
  unknown.Codes = {"GEB", "", "XYZ", "QQQ"};
  EntryBuffer lower = ok;
  lower.Codes[7] = "geb";
  const std::vector<Case> cases = {
      {"text only", ok, false, 0, ""},
      {"name only", nameOnly, false, 0, ""},
      {"lower-case code", lower, false, 0, ""},
      {"no date", noDate, false, kEntryDate, "Die Eingabe des Datums ist erforderlich!"},
      {"impossible date", noDate, true, kEntryDate, "Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)."},
      {"neither name nor text", nothing, false, kEntryName, "Die Eingabe eines Namens oder Textes ist erforderlich!"},
      {"first unknown code", unknown, false, kEntryFirstCode + 2, "Dieser Selektionscode ist nicht erfaßt!"},
  };
  for (const Case& c : cases) {
    const auto fault = CheckEntry(c.buffer, c.dateTyped, codes);
    if (c.field == 0) {
      EXPECT_FALSE(fault) << c.what;
    } else {
      // ASSERT leaves the test here when there is no fault, since the next lines dereference it.
      ASSERT_TRUE(fault) << c.what;
      EXPECT_EQ(fault->field, c.field) << c.what;
      EXPECT_EQ(AnsiToUtf8(fault->message), c.message) << c.what;
    }
  }
}

TEST(EntryValidation, CodesAndPersons) {
  using namespace entry_field;
  EXPECT_EQ(CheckCode({"", "x"})->field, kCode);
  EXPECT_EQ(CheckCode({"", "x"})->message, "Die Eingabe des Kurzzeichens ist erforderlich!");
  EXPECT_EQ(CheckCode({"A", ""})->message, "Die Eingabe des Textes ist erforderlich!");
  EXPECT_FALSE(CheckCode({"A", "x"}));

  PersonBuffer p;
  // An empty person lacks both name and birth date. The name is checked first, and its fault
  // points to the surname although first names would also do.
  EXPECT_EQ(CheckPerson(p, false)->field, kSurname);
  EXPECT_EQ(CheckPerson(p, false)->message, "Die Eingabe von Vor- oder Nachname ist erforderlich!");
  p.FirstNames = "Anna";
  EXPECT_EQ(CheckPerson(p, false)->field, kBirthDate);
  EXPECT_EQ(CheckPerson(p, false)->message, "Die Eingabe des Geburtsdatums ist erforderlich!");
  p.BirthDate = DateKeyToFieldDay(DateKey::FromYmd(1950, 6, 1));
  EXPECT_FALSE(CheckPerson(p, false)) << "first names alone are enough";
}

TEST(EntryBuffers, DiaryChangeShowsOnItsCalendarDay) {
  const DateKey shown = DateKey::FromYmd(2026, 8, 4);
  // Day and month must agree while the year does not count: a change on 4 August 1994 shows on 4
  // August 2026. A first argument of 2, another day or an empty date gives false.
  EXPECT_TRUE(DiaryChangeIsShown(1, shown, DateKey::FromYmd(1994, 8, 4)));
  EXPECT_FALSE(DiaryChangeIsShown(2, shown, DateKey::FromYmd(1994, 8, 4)));
  EXPECT_FALSE(DiaryChangeIsShown(1, shown, DateKey::FromYmd(2026, 8, 5)));
  EXPECT_FALSE(DiaryChangeIsShown(1, shown, DateKey()));
}

TEST(EntryBuffers, RoundTripAndCuts) {
  EntryBuffer b;
  b.Number = 5;
  b.Date = DateKeyToFieldDay(DateKey::FromYmd(1994, 8, 4));
  // Forty letters are cut to the 30 the record holds, and a code of four letters to three. The
  // line break is stored as CR LF and comes back as a plain newline.
  b.Name = std::string(40, 'n');
  b.Text = TextToStored("eins\nzwei");
  b.Codes[0] = "ABCD";
  const PersonalEntry e = EntryFromBuffer(b);
  EXPECT_EQ(e.Date, DateKey::FromYmd(1994, 8, 4));
  EXPECT_EQ(e.Name.size(), 30u);
  EXPECT_EQ(e.Text, "eins\r\nzwei");
  EXPECT_EQ(e.Codes[0], "ABC");
  EXPECT_EQ(TextFromStored(BufferFromEntry(e).Text), "eins\nzwei");
  EXPECT_EQ(FieldDayToDateKey(NewEntryBuffer(3).Date), DateKey());
}

TEST(UserRecordAccessTest, NextNumberStaysWithinFourPlaces) {
  UserFilesFixture f("next");
  ASSERT_TRUE(f.opened);
  int32_t n = 0;
  ASSERT_TRUE(f.records.NextEntryNumber(n).ok);
  EXPECT_EQ(n, 1);
  PersonalEntry e;
  e.Date = DateKey::FromYmd(2000, 1, 1);
  e.Text = "x";
  // One above the highest number would be 10000, which has five digits, so the search falls back
  // to the gap at 3.
  for (int32_t number : {1, 2, 9999}) {
    e.Number = number;
    ASSERT_TRUE(f.records.StoreEntry(e, true).ok);
  }
  ASSERT_TRUE(f.records.NextEntryNumber(n).ok);
  EXPECT_EQ(n, 3) << "after 9999 the lowest free number";

  // Every number taken: index 1 filled directly, as the file would stand after years of use.
  FileBlock* fb = f.files.entries();
  // These keys run from 3 to 9998; with the stored 1, 2 and 9999 no number is left. The keys alone
  // are enough for NextEntryNumber, so no records are written for them.
  for (int32_t number = 3; number < 9999; ++number)
    ASSERT_TRUE(f.files.store()->AddKey(fb, 1, Int32Key(number), 1).ok());
  const RecordOutcome full = f.records.NextEntryNumber(n);
  EXPECT_FALSE(full.ok);
  EXPECT_TRUE(NoNumberLeft(full));
  EXPECT_EQ(AnsiToUtf8(NoFreeNumberMessage()),
            "Es ist keine Nummer mehr frei: alle Nummern von 1 bis 9999 sind vergeben.");
}

TEST(UserRecordAccessTest, NewRecordNeverReplacesOne) {
  UserFilesFixture f("new");
  ASSERT_TRUE(f.opened);
  PersonalEntry e;
  e.Number = 4;
  e.Date = DateKey::FromYmd(2000, 1, 1);
  e.Text = "erster";
  ASSERT_TRUE(f.records.StoreEntry(e, true).ok);
  e.Text = "zweiter";
  // With true as second argument the number must still be free. The refused call must also leave
  // the first text in place, which the read below proves.
  EXPECT_FALSE(f.records.StoreEntry(e, true).ok);
  PersonalEntry back;
  ASSERT_TRUE(f.records.ReadEntry(4, back).ok);
  EXPECT_EQ(back.Text, "erster");
  // The range is checked even when replacing is allowed, because a list key has just four digits
  // for the number.
  e.Number = 10000;
  EXPECT_FALSE(f.records.StoreEntry(e, false).ok) << "beyond the four places";

  PrintPerson p{7, "Anna", "Abel", DateKey::FromYmd(1950, 1, 1), "", false};
  ASSERT_TRUE(f.records.StorePerson(p, true).ok);
  EXPECT_FALSE(f.records.StorePerson(p, true).ok);
  EXPECT_TRUE(f.records.StorePerson(p, false).ok);
}

TEST(UserRecordAccessTest, DeletedCodeStillUsedIsRefusedAtTheNextSave) {
  UserFilesFixture f("codes");
  ASSERT_TRUE(f.opened);
  ASSERT_TRUE(f.records.StoreCode({"GEB", "Geburtstag"}).ok);
  EntryBuffer b;
  b.Date = DateKeyToFieldDay(DateKey::FromYmd(2000, 1, 1));
  b.Name = "Anna";
  b.Codes[1] = "geb";
  // The lookup asks the file at each check and keeps no copy of the codes, so the same unchanged
  // buffer passes before the delete and fails after it.
  const CodeLookup lookup = [&](const std::string& c) { return f.records.CodeExists(c); };
  EXPECT_FALSE(CheckEntry(b, false, lookup));
  ASSERT_TRUE(f.records.DeleteCode("GEB").ok);
  EXPECT_TRUE(f.records.DeleteCode("GEB").missing);
  const auto fault = CheckEntry(b, false, lookup);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->field, entry_field::kEntryFirstCode + 1);
}

TEST(UserRecordAccessTest, FailedStoreSaysWhyAndLeavesTheFileAsItWas) {
  UserFilesFixture f("fail");
  ASSERT_TRUE(f.opened);
  PersonalEntry e;
  e.Number = 1;
  e.Date = DateKey::FromYmd(2000, 1, 1);
  e.Text = std::string(200, 't');
  RecordOutcome outcome;
  {
    // The limit holds for the whole process, so the block ends right after the store. The
    // destructor lifts it before anything else has to write, above all the second store further
    // down.
    testing::FilesCannotGrow full;
    outcome = f.records.StoreEntry(e, true);
  }
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(outcome.missing);
  const std::string message = AnsiToUtf8(StoreFailureMessage("Der Eintrag", false, outcome));
  EXPECT_NE(message.find("Der Eintrag konnte nicht gespeichert werden:\n"), std::string::npos) << message;
  // An error number of 0 in the message would mean that the real cause was lost on the way from
  // the failed write.
  EXPECT_EQ(message.find("Fehler 0"), std::string::npos) << message;
  std::vector<std::string> keys;
  // Both ways to the record are tried, the list of keys and the read by number, since a store that
  // stopped halfway could leave one without the other.
  EXPECT_TRUE(f.records.EntryKeys(keys).ok);
  EXPECT_TRUE(keys.empty());
  PersonalEntry none;
  EXPECT_TRUE(f.records.ReadEntry(1, none).missing);
  // The same input stored again once there is room.
  EXPECT_TRUE(f.records.StoreEntry(e, true).ok);
  EXPECT_TRUE(f.records.EntryKeys(keys).ok);
  EXPECT_EQ(keys.size(), 1u);
}

TEST(UserRecordAccessTest, EveryStoreAndDeleteIsOnDiskWhenItReturns) {
  UserFilesFixture f("durable");
  ASSERT_TRUE(f.opened);
  PersonalEntry e;
  e.Number = 1;
  e.Date = DateKey::FromYmd(1994, 8, 4);
  e.Name = "Anna";
  ASSERT_TRUE(f.records.StoreEntry(e, true).ok);
  e.Number = 2;
  ASSERT_TRUE(f.records.StoreEntry(e, true).ok);
  ASSERT_TRUE(f.records.DeleteEntry(1).ok);
  ASSERT_TRUE(f.records.StoreCode({"GEB", "Geburtstag"}).ok);
  ASSERT_TRUE(f.records.StorePerson({3, "Hans", "Abel", DateKey::FromYmd(1950, 1, 1), "", true}, true).ok);

  // A copy of the files as they lie on disk now, while this run still holds them open, opens
  // as cleanly closed files with exactly these records.
  const auto copy = testing::EntryScratch("durable-copy");
  // The fixture's files stay open during the copy, so data still held in memory would be absent
  // from it. No Close may come before this loop.
  for (const auto& file : std::filesystem::directory_iterator(f.dir))
    std::filesystem::copy(file.path(), copy / file.path().filename());
  StoreSession& store = testing::EntryStore();
  for (const char* name : {"KW_PersD", "KW_SelCd", "KW_Namen"}) {
    FileBlock* fb = nullptr;
    const Status opened = store.OpenFileBlock((copy / name).string(), fb);
    EXPECT_TRUE(opened.ok()) << name << " would need a rebuild: " << opened.code();
    // Each file is closed again before UserFiles opens the same three below.
    if (fb) (void)store.CloseFileBlock(fb);
  }
  UserFiles reopened;
  ASSERT_TRUE(reopened.Open(store, copy.string()));
  UserRecordAccess again(&reopened);
  std::vector<std::string> keys;
  ASSERT_TRUE(again.EntryKeys(keys).ok);
  // Entry 1 was deleted and number 2 was the last one given to e, so one key remains.
  EXPECT_EQ(keys, std::vector<std::string>{EntryListKey(e.Date, 2)});
  EXPECT_TRUE(again.CodeExists("geb"));
  PrintPerson p;
  EXPECT_TRUE(again.ReadPerson(3, p).ok);
  reopened.Close();
  std::filesystem::remove_all(copy);
}

}  // namespace
}  // namespace kalvora
