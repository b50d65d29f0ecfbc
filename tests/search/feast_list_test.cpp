/*
 * Checks the feast list of one year, 1994 for a Reformed reader in Germany, and the text made from
 * it for copying. Known feasts are looked up by name and compared in label and colour. The names
 * in the list are ANSI, so the UTF-8 literals are converted before comparing.
 */
#include "search/feast_list.h"

#include <gtest/gtest.h>

#include "calendar/code_pages.h"
#include "calendar/feasts.h"

namespace kalvora {
namespace {

const FeastListItem* Find(const std::vector<FeastListItem>& items, const std::string& name) {
  for (const FeastListItem& i : items)
    if (i.name == name) return &i;
  // Null for an absent name; otherwise the pointer is valid only as long as the vector.
  return nullptr;
}

TEST(FeastList, Germany1994Reformed) {
  const auto items = FeastListOfYear(1994, ConfessionReformiert, CountryDeutschland);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().name, "Neujahr");
  EXPECT_TRUE(items.front().red);
  EXPECT_EQ(items.front().label, "Sa, 1. Jan.");
  struct Case {
    const char* name;
    const char* label;
    bool red;
  } cases[] = {
      {"Rosenmontag", "Mo, 14. Feb.", false}, {"Karfreitag", "Fr, 1. Apr.", true},
      {"Ostern", "So, 3. Apr.", true},        {"Buß- und Bettag", "Mi, 16. Nov.", false},
      {"Totensonntag", "So, 20. Nov.", true}, {"1. Advent", "So, 27. Nov.", true},
  };
  for (const Case& c : cases) {
    const FeastListItem* item = Find(items, Utf8ToAnsi(c.name));
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->label, Utf8ToAnsi(c.label)) << c.name;
    EXPECT_EQ(item->red, c.red) << c.name;
  }
  for (size_t i = 1; i < items.size(); ++i) {
    // Strictly less, so no two entries may share a date.
    EXPECT_LT(items[i - 1].date, items[i].date);
    EXPECT_LT(FeastListItemText(items[i - 1]), FeastListItemText(items[i]));
    EXPECT_FALSE(items[i].name.empty());
  }
}

TEST(FeastList, CopyTextPadsTheLabelAndStopsAtTheLimit) {
  const auto items = FeastListOfYear(1994, ConfessionReformiert, CountryDeutschland);
  const std::string text = FeastListCopyText(items);
  EXPECT_EQ(text.substr(0, 23), "Sa, 1. Jan.   Neujahr\r\n");
  // 400 lines of 23 bytes would take 9200; within 4096 at most 178 fit, 4094 bytes.
  std::vector<FeastListItem> many(400, items.front());
  const std::string cut = FeastListCopyText(many);
  EXPECT_LE(cut.size(), 4096u);
  EXPECT_EQ(cut.size() % 23, 0u);  // whole lines only
}

}  // namespace
}  // namespace kalvora
