// The categories of the day display as the command-line day page prints them: the same
// readers and the same wrapping as the box, measured by characters.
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
};

// Width of the left column in characters: "8888:-" for categories 1 to 4, "X" for 5 and 6.
int DateColumnColumns(int category);

// The lines of the categories 1 to 6 (or only of `onlyCategory` when it is 1..6), wrapped for
// a page `width` characters wide.
std::vector<CategoryPage> BuildCategoryPages(const DaySources& sources, const SettingsRecord& settings,
                                             const DateKey& date, int width, int onlyCategory, MediaLookup& media);

// Plain text in UTF-8: each category's title, then its lines, the left column padded to its
// width and the symbols of the settings in front of an entry's first line.
std::string CategoryPagesText(const std::vector<CategoryPage>& pages, const SettingsRecord& settings);

// The JSON value of the key "categories": an object with one member per category, by its
// title, each a list of lines {"left", "text", "boldLen", "symbols"}. UTF-8.
std::string CategoryPagesJson(const std::vector<CategoryPage>& pages);

}  // namespace kalvora
