// The search page of the command line: `kalvoraw --suche KIND ...` runs one lexicon search with
// the criteria of its dialog and prints every hit, as text or as one JSON object per line,
// without a window or a progress bar.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace kalvora {

enum class SearchPageKind { kPersons, kEvents, kPatrons, kNameForms, kHolidays, kMovableFeasts, kDiary };

// What a call asks for; texts in program text (Windows-1252).
struct SearchPageRequest {
  bool help = false;
  bool json = false;
  std::optional<SearchPageKind> kind;
  std::string name, nation, profession, keyword1, keyword2, keyword, patronOf, country, feast;
  int born[3] = {0, 0, 0};  // day, month, year; 0 = not given
  int died[3] = {0, 0, 0};
  bool orJoin = false;
  int fromYear = 0, toYear = 0;
  std::optional<bool> male;
  bool withForms = false;
  std::optional<int> year;
  std::optional<int> feastCountry;  // the movable feasts' country and confession
  std::optional<int> confession;
};

// "TT.MM.JJJJ" where any part may be 0 or left out ("14.3", ".3.", "0.0.1879"); false on
// anything else.
bool ParseDateParts(std::string_view text, int parts[3]);

// Reads the arguments; on a fault gives nothing and the German line for the user (UTF-8).
std::optional<SearchPageRequest> ParseSearchPageArguments(const std::vector<std::string>& args, std::string& error);

std::string SearchPageHelp();

// The whole call: 0 done, 1 the data cannot be used or a record could not be read, 2 a wrong
// option or value.
int RunSearchPage(const CommandLineCall& call);

}  // namespace kalvora
