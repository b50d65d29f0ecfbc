// The five searches that walk an index, each from the criteria the user typed to the run of
// RunSearch: "Persönliche Daten", "Personen", "Weltgeschehen", "Namenspatron", "Feiertage".
// The dialogs, the command line and the tests all call these.
#pragma once

#include <string>

#include "search/form_list.h"
#include "search/match_rules.h"
#include "search/search_walk.h"

namespace kalvora {

class AlmanacFiles;
class UserFiles;
class TextTables;
class SearchTextCache;

// Each returns the outcome of the walk; criteria that are all empty run nothing (no progress
// window) and give an empty outcome.
SearchOutcome RunDiarySearch(const UserFiles& user, const std::string& name, const std::string& keyword,
                             SearchObserver& observer);

// Persons born on a day come in index order (by month and day of birth, the latest year first,
// partial birth dates last); the persons without a birth date follow in the order of the death
// days. A person with neither date is in no index and is not found.
// With a text cache (kept by the caller for the files' open time), a repeated search by name
// reads only the persons whose kept texts hold the name.
SearchOutcome RunPersonSearch(const AlmanacFiles& files, const PersonCriteria& criteria, SearchObserver& observer,
                              SearchTextCache* cache = nullptr);

// The table numbers whose text holds the typed key, under the progress window `title`.
// False when the user cancelled.
bool MatchTableTexts(const TextTables& tables, bool professions, const std::string& typed, SearchObserver& observer,
                     std::vector<int>& numbers);

// The criteria must have gone through NormaliseEventYears.
SearchOutcome RunEventSearch(const AlmanacFiles& files, const EventCriteria& criteria, SearchObserver& observer,
                             SearchTextCache* cache = nullptr);

struct PatronCriteria {
  std::string name;
  bool male = true;
  std::string patronOf;
  bool withForms = false;
};
// What a patron or name-form search does to the typed name before it runs: the first letter
// upper-cased, and the sex taken from the name-form entries where they settle it.
void PrepareName(const AlmanacFiles& files, std::string& name, bool& male);
// Runs the form expansion first when asked for; the form list is cleared before and after.
SearchOutcome RunPatronSearch(const AlmanacFiles& files, const PatronCriteria& criteria, SearchObserver& observer);

SearchOutcome RunHolidaySearch(const AlmanacFiles& files, const std::string& country, const std::string& feast,
                               SearchObserver& observer);

// The forms of a name into the program's form list (cleared first); false when cancelled.
// The caller shows the list and clears it.
bool CollectNameForms(const AlmanacFiles& files, const std::string& name, bool male, SearchObserver& observer);

}  // namespace kalvora
