#include "dayview/category_page.h"

namespace kalvora {

int DateColumnColumns(int category) {
  if (category >= 1 && category <= 4) return 6;
  if (category == 5 || category == 6) return 1;
  return 0;
}

namespace {

void BuildCategoryPage(CategoryPage& page, int c, const DaySources& sources, const SettingsRecord& settings,
                       const DateKey& date, int width, MediaLookup& media) {
  ColumnMeasure measure;
  // The text starts one blank after the left column.
  LineBuilder builder(measure, media, width - DateColumnColumns(c) - 1, settings.NurEinSymbol);
  builder.Recycle(std::move(page.lines));
  page.whole = ReadCategoryDay(c, sources, settings, date, builder);
  if (page.category != c) page.title = CategoryTitle(c);
  page.category = c;
  page.lines = builder.TakeLines();
}

}  // namespace

void BuildCategoryPagesInto(std::vector<CategoryPage>& pages, const std::vector<int>& categories,
                            const DaySources& sources, const SettingsRecord& settings, const DateKey& date, int width,
                            MediaLookup& media) {
  pages.resize(categories.size());
  for (size_t i = 0; i < categories.size(); ++i)
    BuildCategoryPage(pages[i], categories[i], sources, settings, date, width, media);
}

std::vector<CategoryPage> BuildCategoryPages(const DaySources& sources, const SettingsRecord& settings,
                                             const DateKey& date, int width, int onlyCategory, MediaLookup& media) {
  std::vector<int> categories;
  for (int c = 1; c <= kCategoryCount; ++c) {
    if (onlyCategory >= 1 && onlyCategory <= kCategoryCount && c != onlyCategory) continue;
    categories.push_back(c);
  }
  std::vector<CategoryPage> pages;
  BuildCategoryPagesInto(pages, categories, sources, settings, date, width, media);
  return pages;
}

}  // namespace kalvora
