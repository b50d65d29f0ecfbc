#include "dayview/category_page.h"

namespace kalvora {

int DateColumnColumns(int category) {
  if (category >= 1 && category <= 4) return 6;
  if (category == 5 || category == 6) return 1;
  return 0;
}

std::vector<CategoryPage> BuildCategoryPages(const DaySources& sources, const SettingsRecord& settings,
                                             const DateKey& date, int width, int onlyCategory, MediaLookup& media) {
  std::vector<CategoryPage> pages;
  for (int c = 1; c <= kCategoryCount; ++c) {
    if (onlyCategory >= 1 && onlyCategory <= kCategoryCount && c != onlyCategory) continue;
    ColumnMeasure measure;
    // The text starts one blank after the left column.
    LineBuilder builder(measure, media, width - DateColumnColumns(c) - 1, settings.NurEinSymbol);
    ReadCategoryDay(c, sources, settings, date, builder);
    pages.push_back({c, CategoryTitle(c), builder.TakeLines()});
  }
  return pages;
}

}  // namespace kalvora
