/*
 * Lays out a diary from a small store of personal entries and compares the texts it draws, page by
 * page, on a recording canvas. The fixture stores four entries, three of them inside the range its
 * options ask for. A case makes a DiaryPrint from the store, attaches the canvas with a page size,
 * and then calls StartDocument before rendering pages; the list of entries and the mark for unread
 * ones can be asked without a device.
 */
#include "printing/diary_print.h"

#include <gtest/gtest.h>

#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "platform/recording_canvas.h"
#include "../support/fixture_set.h"
#include "print_fixture.h"

namespace kalvora {
namespace {

struct DiaryFixture : ::testing::Test {
  void SetUp() override {
    styles = testing::FiveMillimetreStyles();
    dir = testing::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()).string();
    ASSERT_TRUE(user.Open(testing::StartStore(), dir));
    // Stored out of date order, so the order on paper cannot come from the order of storing. The
    // last entry lies one day past the end of the range and must not be printed.
    Add(DateKey::FromYmd(1994, 3, 5), "Anna", "Geburtstag", "geb");
    Add(DateKey::FromYmd(1900, 1, 1), "", "Neujahr 1900", "");
    Add(DateKey::FromYmd(1999, 12, 31), "Silvester", "", "GEB");
    Add(DateKey::FromYmd(2000, 1, 1), "Danach", "", "");
  }
  void Add(const DateKey& date, const std::string& name, const std::string& text, const std::string& code) {
    PersonalEntry e;
    e.Number = user.NextEntryNumber();
    e.Date = date;
    e.Name = name;
    e.Text = text;
    e.Codes[0] = code;
    bool added = false;
    // A failed ASSERT leaves only this helper; the calling case goes on and fails later on the
    // missing entry.
    ASSERT_TRUE(user.StoreEntry(e, added));
  }
  // Both ends belong to the range: the entries of 1.1.1900 and 31.12.1999 are expected in print.
  DiaryOptions Range(bool ascending, std::string code = {}) {
    return DiaryOptions{"Mein Tagebuch", DateKey::FromYmd(1900, 1, 1), DateKey::FromYmd(1999, 12, 31), code, ascending};
  }
  std::vector<std::string> Texts() { return testing::DrawnTexts(canvas); }
  // Renders from `first` until HasPage refuses the next page, which is asked only after the page
  // before it has been rendered. Clearing the canvas each time keeps the pages apart, and the
  // limit of 60 ends a job that would never stop.
  std::vector<std::vector<std::string>> Pages(DiaryPrint& diary, int first) {
    std::vector<std::vector<std::string>> pages;
    diary.StartDocument(first, 99, 0);
    int page = first;
    do {
      canvas.Clear();
      diary.RenderPage(page, {}, 0);
      pages.push_back(Texts());
      ++page;
    } while (diary.HasPage(page) && page < 60);
    return pages;
  }
  using V = std::vector<std::string>;
  PrintStyles styles{};
  RecordingCanvas canvas;
  std::string dir;
  UserFiles user;
};

TEST_F(DiaryFixture, TheRangeAscendingAndDescendingWithItsDates) {
  DiaryPrint up(styles, Margins{}, user, Range(true));
  up.AttachDevice(&canvas, {2400, 3400}, {300, 300});
  // Name and text are joined by a comma only where both are filled; an entry with just one of them
  // prints that one alone.
  EXPECT_EQ(Pages(up, 1), (std::vector<V>{{"Mein Tagebuch", "1.1.1900:", "Neujahr 1900",
                                           "5.3.1994:", "Anna, Geburtstag", "31.12.1999:", "Silvester"}}));
  DiaryPrint down(styles, Margins{}, user, Range(false));
  down.AttachDevice(&canvas, {2400, 3400}, {300, 300});
  EXPECT_EQ(Pages(down, 1), (std::vector<V>{{"Mein Tagebuch", "31.12.1999:", "Silvester",
                                             "5.3.1994:", "Anna, Geburtstag", "1.1.1900:", "Neujahr 1900"}}));
  // A code in any case picks the entries carrying it in any case.
  DiaryPrint coded(styles, Margins{}, user, Range(true, "Geb"));
  EXPECT_EQ(coded.Entries().size(), 2u);
}

TEST_F(DiaryFixture, ADamagedEntryMarksTheDiaryIncomplete) {
  EXPECT_FALSE(DiaryPrint(styles, Margins{}, user, Range(true)).UnreadEntries());
  // The entry of 31.12.1999, found by its date in the date index.
  int32_t reference = 0;
  std::string key;
  ASSERT_TRUE(
      testing::StartStore().SeekKey(user.entries(), 4, DateKey::FromYmd(1999, 12, 31).Bytes(), reference, key).ok());
  ASSERT_TRUE(testing::DamageRecord(user.entries(), reference));
  Status status;
  // Two entries still come back along with the failed status, so a caller that looks only at the
  // list would take it for complete.
  EXPECT_EQ(user.EntriesBetween(DateKey::FromYmd(1900, 1, 1), DateKey::FromYmd(2000, 1, 1), &status).size(), 2u);
  EXPECT_FALSE(status.ok());
  const DiaryPrint diary(styles, Margins{}, user, Range(true));
  EXPECT_EQ(diary.Entries().size(), 2u);
  EXPECT_TRUE(diary.UnreadEntries());
}

TEST_F(DiaryFixture, AnEntryTallerThanAPageIsCutAndContinued) {
  std::string longText;
  for (int i = 0; i < 25; ++i) longText += "Zeile" + std::to_string(i) + "\n";
  Add(DateKey::FromYmd(1950, 6, 1), "Lang", longText, "");
  DiaryPrint diary(styles, Margins{}, user, Range(true));
  diary.AttachDevice(&canvas, {2400, 1200}, {300, 300});
  const auto full = Pages(diary, 1);
  ASSERT_GE(full.size(), 3u);
  std::vector<std::string> all;
  for (const auto& p : full) all.insert(all.end(), p.begin(), p.end());
  // The name is joined to the first line of the text, so "Zeile0" is checked here and the loop
  // starts at 1. A count of exactly one shows that no line is lost or repeated at a page break,
  // and that the date is not printed again on the continuation.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Lang, Zeile0"), 1);
  for (int i = 1; i < 25; ++i) EXPECT_EQ(std::count(all.begin(), all.end(), "Zeile" + std::to_string(i)), 1) << i;
  EXPECT_EQ(std::count(all.begin(), all.end(), "1.6.1950:"), 1);
  // Later pages carry the title in the title style, no page number; a partial print breaks
  // its pages as the full one.
  EXPECT_EQ(full[1][0], "Mein Tagebuch");
  const auto part = Pages(diary, 2);
  ASSERT_EQ(part.size(), full.size() - 1);
  // The same object runs a second time, now from page 2, so its first page has to equal full[1].
  for (std::size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i], full[i + 1]);
  canvas.Clear();
  diary.StartDocument(50, 50, 0);
  diary.RenderPage(50, {}, 0);
  EXPECT_EQ(Texts(), (V{"Seite 50: Das Tagebuch hat nur " + std::to_string(full.size()) + " Seiten."}));
}

}  // namespace
}  // namespace kalvora
