// The day page of the command line: the calendar sheet of a day and the categories of the day
// display, printed as text or JSON without opening a window. The writers turn a DayPage into
// text lines or one JSON object.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "dayview/category_page.h"
#include "dayview/day_page.h"

namespace kalvora {

// Writers; all output is UTF-8. The block form is for one day, the line form (fields
// separated by tabs) and the JSON form (one object per line) for ranges as well.
void WriteDayPageBlock(std::ostream& out, const DayPage& page);
void WriteDayPageLine(std::ostream& out, const DayPage& page);
// `categories`, when not empty, is the JSON value of the member "categories".
void WriteDayPageJson(std::ostream& out, const DayPage& page, std::string_view categories = {});
// The same object and its line break appended to `out`, with `categories` (when given) written
// in place as the member "categories": a range's days go into one buffer.
void AppendDayPageJson(std::string& out, const DayPage& page, const std::vector<CategoryPage>* categories);

// Plain text in UTF-8: each category's title, then its lines, the left column padded to its
// width and the symbols of the settings in front of an entry's first line.
std::string CategoryPagesText(const std::vector<CategoryPage>& pages, const SettingsRecord& settings);

// The JSON value of the key "categories": an object with one member per category, by its
// title, each a list of lines {"left", "text", "boldLen", "symbols"}. UTF-8.
std::string CategoryPagesJson(const std::vector<CategoryPage>& pages);

// What a call asks for. Settings left unset come from the INI file.
struct DayPageRequest {
  bool help = false;
  bool json = false;
  std::optional<DateKey> day;
  std::optional<DateKey> from;
  std::optional<DateKey> to;
  std::optional<int> country;
  std::optional<int> confession;
  std::optional<bool> signAtEndOfDay;
  std::optional<bool> mondayWeeks;
  std::optional<int> sayingKind;
  int width = 80;  // --breite: the width the categories are wrapped to
  // --rubrik: the chosen categories ([1..6]; "alle" chooses all). A day without a choice shows all
  // six; a range without one shows only the sheet.
  std::array<bool, 7> categories{};
  bool AnyCategory() const;
  // The chosen categories in their order, or all six for a day without a choice.
  std::vector<int> CategoriesShown() const;
};

// Reads the arguments after the program name; on a fault gives nothing and the German
// message for the user (UTF-8, one line).
std::optional<DayPageRequest> ParseDayPageArguments(const std::vector<std::string>& args, std::string& error);

// The German help text (UTF-8).
std::string DayPageHelp();

// The whole call: 0 done, 1 the data directory cannot be used, 2 a wrong option or date.
int RunDayPage(const CommandLineCall& call);

}  // namespace kalvora
