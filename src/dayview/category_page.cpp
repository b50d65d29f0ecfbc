#include "dayview/category_page.h"

#include "calendar/code_pages.h"
#include "dayview/day_page.h"
#include "dayview/symbol_chars.h"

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

namespace {

std::string Json(const std::string& ansi) { return JsonString(AnsiToUtf8(ansi)); }

std::string Symbols(const DisplayLine& line, const SettingsRecord& settings) {
  if (!line.showSymbols) return {};
  std::string out;
  auto add = [&](int i) {
    const SymbolStyle& s = settings.Symbole[static_cast<size_t>(i)];
    out += SymbolGlyphFor(s.faceName, s.symbol).utf8 + " ";
  };
  if (settings.NurEinSymbol) {
    if (line.media.Any()) add(3);
  } else {
    if (line.media.sound) add(0);
    if (line.media.picture) add(1);
    if (line.media.text) add(2);
  }
  return out;
}

}  // namespace

std::string CategoryPagesText(const std::vector<CategoryPage>& pages, const SettingsRecord& settings) {
  std::string out;
  for (const CategoryPage& page : pages) {
    out += "\n" + AnsiToUtf8(page.title) + "\n";
    const size_t column = static_cast<size_t>(DateColumnColumns(page.category));
    for (const DisplayLine& line : page.lines) {
      std::string left = line.leftText;
      if (left.size() < column) left.append(column - left.size(), ' ');
      std::string text = AnsiToUtf8(left) + " " + Symbols(line, settings) + AnsiToUtf8(line.text);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out += text + "\n";
    }
  }
  return out;
}

std::string CategoryPagesJson(const std::vector<CategoryPage>& pages) {
  std::string out = "{";
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p) out += ",";
    out += Json(pages[p].title) + ":[";
    for (size_t i = 0; i < pages[p].lines.size(); ++i) {
      const DisplayLine& line = pages[p].lines[i];
      if (i) out += ",";
      out += "{\"left\":" + Json(line.leftText) + ",\"text\":" + Json(line.text) +
             ",\"boldLen\":" + std::to_string(line.boldLen) + ",\"symbols\":[";
      std::string symbols;
      if (line.showSymbols) {
        if (line.media.sound) symbols += "\"sound\",";
        if (line.media.picture) symbols += "\"picture\",";
        if (line.media.text) symbols += "\"text\",";
      }
      if (!symbols.empty()) symbols.pop_back();
      out += symbols + "]}";
    }
    out += "]";
  }
  return out + "}";
}

}  // namespace kalvora
