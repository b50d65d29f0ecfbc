#include "search/form_list.h"

#include <gtest/gtest.h>

#include "calendar/code_pages.h"
#include "search/searches.h"
#include "search_fixture.h"

namespace kalvora {
namespace {

using testing::Fixture;
using testing::RecordingObserver;
using Forms = std::vector<std::string>;

TEST(FormList, SortedByFoldedKeyWithoutDuplicates) {
  FormList list;
  for (const char* f : {"Zoe", "\xC4nne", "anna", "Berta", "Anna", "Zoe"}) list.Insert(f);
  // "Änne" folds to ANNE, after both ANNA; equal keys keep the later one first.
  EXPECT_EQ(list.Forms(), (Forms{"Anna", "anna", "\xC4nne", "Berta", "Zoe"}));
  EXPECT_EQ(list.Count(), 5);
  EXPECT_TRUE(list.Contains("anna"));
  EXPECT_FALSE(list.Contains("ANNA"));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

Forms Expand(const std::string& name, bool male) {
  RecordingObserver o;
  EXPECT_TRUE(CollectNameForms(Fixture().almanac, name, male, o));
  Forms out = TheFormList().Forms();
  ClearFormList();
  return out;
}

TEST(FormList, ClosureOfTheLinksWithinOneSex) {
  EXPECT_EQ(Expand("Jan", true), (Forms{"Hans", "Jan", "Johannes"}));  // Jan -> Johannes -> Hans
  EXPECT_EQ(Expand("Hans", true), (Forms{"Hans", "Johannes"}));        // a cycle ends
  EXPECT_EQ(Expand("Johannes", false), (Forms{"Johannes"}));           // the links are male
  EXPECT_EQ(Expand("Georg", true), (Forms{"Georg", "J\xF6rg, J\xFCrgen"}));
  EXPECT_EQ(Expand("Anna", false), (Forms{"Anna"}));  // links lead to Anna only
  EXPECT_EQ(Expand("HANS", true), (Forms{"HANS"}));   // names compare exactly
}

TEST(FormList, ExpansionProgressAndCancel) {
  RecordingObserver o;
  EXPECT_TRUE(CollectNameForms(Fixture().almanac, "Jan", true, o));
  EXPECT_EQ(o.opened, Forms{"Suche Kurzformen..."});
  EXPECT_EQ(o.totals[0], 70);
  EXPECT_EQ(o.steps, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(o.closes, 1);

  RecordingObserver cancel;
  cancel.cancelAfter = 0;
  EXPECT_FALSE(CollectNameForms(Fixture().almanac, "Jan", true, cancel));
  EXPECT_EQ(TheFormList().Count(), 1);
  ClearFormList();
}

TEST(GuessSex, FromTheFormEntries) {
  const AlmanacFiles& names = Fixture().almanac;
  EXPECT_EQ(GuessSex(names, "Hans"), NameSex::kMale);
  EXPECT_EQ(GuessSex(names, "Elisabeth"), NameSex::kFemale);
  EXPECT_EQ(GuessSex(names, "Anna"), NameSex::kUnknown);  // only a related form, never a name
  EXPECT_EQ(GuessSex(names, "hans"), NameSex::kUnknown);
  EXPECT_EQ(GuessSex(AlmanacFiles{}, "Hans"), NameSex::kUnknown);  // files not open
}

}  // namespace
}  // namespace kalvora
