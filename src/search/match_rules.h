// What each search compares: the criteria as the user typed them, folded into keys once per
// run, and the test of one record against them. Every key test folds both sides with
// SearchKey, so case and accents do not count and "ss" equals "ß".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac_records.h"
#include "almanac/user_records.h"

namespace kalvora {

class FormList;

// True when the folded key occurs anywhere in the folded text; an empty key occurs everywhere.
bool ContainsKey(std::string_view key, std::string_view text);

// The key stands in `text` as a word of its own: some occurrence either ends the text, or is
// followed by a blank, "," or "-" and starts the text or follows a blank.
bool WordTest(std::string_view key, std::string_view text);

// --- "Persönliche Daten suchen"
struct DiaryQuery {
  std::string nameKey;
  std::string keywordKey;
  bool Empty() const { return nameKey.empty() && keywordKey.empty(); }
};
DiaryQuery MakeDiaryQuery(std::string_view name, std::string_view keyword);
bool MatchesDiary(const PersonalEntry& entry, const DiaryQuery& query);

// --- "Personen suchen"
struct PersonCriteria {
  std::string name;
  int bornDay = 0, bornMonth = 0, bornYear = 0;
  int diedDay = 0, diedMonth = 0, diedYear = 0;
  std::string nation;
  std::string profession;
  bool Empty() const;
};
struct PersonQuery {
  PersonCriteria criteria;
  std::string nameKey;
  // Table numbers whose text holds the nation or profession typed; used only when typed.
  std::vector<int> nations;
  std::vector<int> professions;
};
bool MatchesPerson(const PersonRecord& person, const PersonQuery& query);
// The same in two halves: the dates, nations and professions, and the name against the
// person's folded name texts (the display name, a NUL, the description).
bool MatchesPersonFields(const PersonRecord& person, const PersonQuery& query);
std::string PersonNameTexts(const PersonRecord& person);
bool NameTextsMatch(std::string_view name_texts, const PersonQuery& query);

// --- "Weltgeschehen suchen"
struct EventCriteria {
  std::string keyword1;
  std::string keyword2;
  bool orJoin = false;  // "oder"; "und" otherwise
  int fromYear = 0;
  int toYear = 0;
  bool Empty() const { return keyword1.empty() && keyword2.empty(); }
};
// An upper year of 0 means 9999; years typed the wrong way round are swapped.
void NormaliseEventYears(EventCriteria& criteria);
struct EventQuery {
  std::string key1, key2;
  bool orJoin = false;
};
EventQuery MakeEventQuery(const EventCriteria& criteria);
bool MatchesEventText(std::string_view text, const EventQuery& query);
// The same over the record's stored text, and over its folded text.
bool MatchesEvent(const EventRecord& event, const EventQuery& query);
bool MatchesFoldedEventText(std::string_view folded, const EventQuery& query);
// The index keys (dates as stored) that bound the walk. The range starts at the year with month
// and day 0, so an event dated by its year alone is found in the first year of the range too.
std::string EventStartKey(int fromYear);
std::string EventEndKey(int toYear);

// --- "Namenspatron suchen"
struct PatronQuery {
  bool male = true;
  std::string nameKey;
  std::string patronOfKey;
  bool withForms = false;
  std::vector<std::string> formKeys;  // the folded forms, used with `withForms`
};
PatronQuery MakePatronQuery(std::string_view name, bool male, std::string_view patronOf, bool withForms,
                            const FormList* forms);
bool MatchesPatron(const NameRecord& record, const PatronQuery& query);

// --- "Feiertage suchen"
struct HolidayQuery {
  std::string countryKey;
  std::string feastKey;
  bool Empty() const { return countryKey.empty() && feastKey.empty(); }
};
HolidayQuery MakeHolidayQuery(std::string_view country, std::string_view feast);
bool MatchesHoliday(const HolidayRecord& holiday, const HolidayQuery& query);

}  // namespace kalvora
