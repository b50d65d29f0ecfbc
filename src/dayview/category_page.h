// The categories of the day display as a printed page shows them (the command line's day
// page): the same readers and the same wrapping as the box, measured by characters.
#pragma once

#include <string>
#include <vector>

#include "dayview/category_readers.h"
#include "dayview/display_lines.h"

namespace kalvora {

struct CategoryPage {
  int category = 0;
  std::string title;  // Windows-1252
  std::vector<DisplayLine> lines;
  bool whole = true;  // false when a record of the day could not be read
};

// Width of the left column in characters: "8888:-" for categories 1 to 4, "X" for 5 and 6.
int DateColumnColumns(int category);

// The lines of the categories 1 to 6 (or only of `onlyCategory` when it is 1..6), wrapped for
// a page `width` characters wide.
std::vector<CategoryPage> BuildCategoryPages(const DaySources& sources, const SettingsRecord& settings,
                                             const DateKey& date, int width, int onlyCategory, MediaLookup& media);

// The lines of `categories` (each 1..6, in this order) into `pages`, the lines already there
// (an earlier day's) written over: a range of days builds its lines in the strings of the day
// before.
void BuildCategoryPagesInto(std::vector<CategoryPage>& pages, const std::vector<int>& categories,
                            const DaySources& sources, const SettingsRecord& settings, const DateKey& date, int width,
                            MediaLookup& media);

}  // namespace kalvora
