/*
 * Decides whether one record meets the criteria of a search. The Make functions fold the typed
 * texts into keys once per run, and the Matches functions then test record after record against
 * that query. Stored texts are unpacked and folded into per-thread buffers that are reused, so a
 * buffer's content lasts only until the next test on the same thread. Cheap comparisons mostly
 * come before folding, and an empty criterion normally lets the record pass.
 */
#include "search/match_rules.h"

#include <algorithm>
#include <utility>

#include "almanac/shipped_text.h"
#include "calendar/search_key.h"
#include "calendar/text_utils.h"
#include "search/folded_text.h"
#include "search/form_list.h"

namespace kalvora {
namespace {

// The number 0 never matches, even if the list should contain it.
bool In(const std::vector<int>& list, int number) {
  return number != 0 && std::find(list.begin(), list.end(), number) != list.end();
}

// A date part typed (not 0) must be in the date, and the date must be known.
bool DatePartsMatch(const DateKey& date, int day, int month, int year) {
  // With nothing typed even an unknown date passes. With only month 5 typed, 5 May 1900 passes,
  // but a date whose month is stored as 0 does not.
  if (day == 0 && month == 0 && year == 0) return true;
  if (date.empty()) return false;
  if (day != 0 && date.day != day) return false;
  if (month != 0 && date.month != month) return false;
  if (year != 0 && YearOf(date) != year) return false;
  return true;
}

// The key in the folded form of a stored text; the buffer is kept from record to record.
bool InShipped(std::string_view key, std::string_view packed) {
  // Tested first so that an unused criterion costs no unpacking.
  if (key.empty()) return true;
  static thread_local std::string folded;
  FoldShippedText(packed, folded);
  return folded.find(key) != std::string::npos;
}

}  // namespace

bool ContainsKey(std::string_view key, std::string_view text) {
  return key.empty() || SearchKey(text).find(key) != std::string::npos;
}

// "ANNA" is found in "ANNA MARIA" and also at the end of "HANNA", but not in "HANNA MARIA", where
// an H precedes it and the text goes on. Unlike in ContainsKey, an empty key matches nothing.
bool WordTest(std::string_view key, std::string_view text) {
  if (key.empty()) return false;
  // Moves on by one character rather than by the key's length, so overlapping occurrences are
  // tried too.
  for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    const size_t end = at + key.size();
    if (end == text.size()) return true;
    const char after = text[end];
    if ((after == ' ' || after == ',' || after == '-') && (at == 0 || text[at - 1] == ' ')) return true;
  }
  return false;
}

DiaryQuery MakeDiaryQuery(std::string_view name, std::string_view keyword) {
  return {SearchKey(name), SearchKey(keyword)};
}

bool MatchesDiary(const PersonalEntry& entry, const DiaryQuery& query) {
  return ContainsKey(query.nameKey, entry.Name) && ContainsKey(query.keywordKey, entry.Text);
}

bool PersonCriteria::Empty() const {
  return name.empty() && bornDay == 0 && bornMonth == 0 && bornYear == 0 && diedDay == 0 && diedMonth == 0 &&
         diedYear == 0 && nation.empty() && profession.empty();
}

bool MatchesPersonFields(const PersonRecord& p, const PersonQuery& q) {
  const PersonCriteria& c = q.criteria;
  if (!DatePartsMatch(p.Born, c.bornDay, c.bornMonth, c.bornYear)) return false;
  if (!DatePartsMatch(p.Died, c.diedDay, c.diedMonth, c.diedYear)) return false;
  // The typed text decides whether the test applies, not the number list. A nation found in no
  // table entry leaves the list empty and so rejects every person. Professions work the same way.
  if (!c.nation.empty() && !In(q.nations, p.Nationality1) && !In(q.nations, p.Nationality2)) return false;
  if (!c.profession.empty() && !In(q.professions, p.Profession1) && !In(q.professions, p.Profession2) &&
      !In(q.professions, p.Profession3))
    return false;
  return true;
}

std::string PersonNameTexts(const PersonRecord& p) {
  // Folding keeps the comma and blanks DisplayName turns the name around at.
  std::string folded;
  // "SS" must stay as it is until DisplayName has turned the name around, because SearchKey would
  // also join it last, on the turned text.
  FoldShippedChars(p.Name, folded);
  std::string texts = DisplayName(folded);
  FoldDoubleS(texts);
  texts += '\0';
  static thread_local std::string description;
  FoldShippedText(p.Description, description);
  texts += description;
  return texts;
}

// Expects the texts as PersonNameTexts joins them. A key that holds a NUL is refused, so a match
// lies wholly in the name or wholly in the description.
bool NameTextsMatch(std::string_view name_texts, const PersonQuery& q) {
  // A key cannot reach across the NUL between the two texts, as no typed key holds one.
  return q.nameKey.empty() ||
         (q.nameKey.find('\0') == std::string::npos && name_texts.find(q.nameKey) != std::string_view::npos);
}

bool MatchesPerson(const PersonRecord& p, const PersonQuery& q) {
  // The name texts are built only for persons who pass the field tests, and only when a name was
  // typed.
  return MatchesPersonFields(p, q) && (q.nameKey.empty() || NameTextsMatch(PersonNameTexts(p), q));
}

void NormaliseEventYears(EventCriteria& c) {
  // Must come before the swap: 1900 to 0 becomes 1900 to 9999, whereas swapping first would give 0
  // to 1900.
  if (c.toYear == 0) c.toYear = 9999;
  if (c.toYear < c.fromYear) std::swap(c.fromYear, c.toYear);
}

EventQuery MakeEventQuery(const EventCriteria& c) { return {SearchKey(c.keyword1), SearchKey(c.keyword2), c.orJoin}; }

// Takes plain text and folds it here; MatchesFoldedEventText applies the same rule to text that is
// already folded. With both keywords empty, "und" accepts every text and "oder" none.
bool MatchesEventText(std::string_view text, const EventQuery& q) {
  const std::string folded = SearchKey(text);
  // An empty keyword is neutral: true under "und", false under "oder".
  const auto match = [&](const std::string& key) {
    return key.empty() ? !q.orJoin : folded.find(key) != std::string::npos;
  };
  const bool m1 = match(q.key1);
  const bool m2 = match(q.key2);
  return q.orJoin ? (m1 || m2) : (m1 && m2);
}

bool MatchesEvent(const EventRecord& e, const EventQuery& q) {
  static thread_local std::string folded;
  FoldShippedText(e.Text, folded);
  return MatchesFoldedEventText(folded, q);
}

bool MatchesFoldedEventText(std::string_view folded, const EventQuery& q) {
  const auto match = [&](const std::string& key) {
    return key.empty() ? !q.orJoin : folded.find(key) != std::string_view::npos;
  };
  const bool m1 = match(q.key1);
  const bool m2 = match(q.key2);
  return q.orJoin ? (m1 || m2) : (m1 && m2);
}

std::string EventStartKey(int fromYear) { return DateKey::FromYmd(fromYear, 0, 0).Bytes(); }
std::string EventEndKey(int toYear) { return DateKey::FromYmd(toYear, 12, 31).Bytes(); }

PatronQuery MakePatronQuery(std::string_view name, bool male, std::string_view patronOf, bool withForms,
                            const FormList* forms) {
  PatronQuery q;
  q.male = male;
  q.nameKey = SearchKey(name);
  q.patronOfKey = SearchKey(patronOf);
  // Without a name there is nothing to expand, so the forms are ignored and MatchesPatron accepts
  // any name.
  q.withForms = withForms && !q.nameKey.empty();
  if (q.withForms && forms) {
    // The keys are copies, so the query stays valid after the form list is cleared.
    for (const std::string& f : forms->Forms()) q.formKeys.push_back(SearchKey(f));
  }
  // If the list is absent or empty, the typed name stands in as the only form; otherwise the
  // search could find nothing.
  if (q.withForms && q.formKeys.empty()) q.formKeys.push_back(q.nameKey);
  return q;
}

bool MatchesPatron(const NameRecord& r, const PatronQuery& q) {
  if (r.Male != q.male) return false;
  if (!InShipped(q.patronOfKey, r.PatronOf)) return false;
  if (q.nameKey.empty()) return true;
  std::string text, part;
  FoldShippedText(r.Name, text);
  FoldShippedText(r.Text, part);
  // The blank is added even when the second text is empty. The name therefore never ends the
  // joined text, and WordTest checks the start of its last word as well: "ANNA" does not match a
  // record named just "HANNA".
  text += ' ';
  text += part;
  if (!q.withForms) return WordTest(q.nameKey, text);
  return std::any_of(q.formKeys.begin(), q.formKeys.end(), [&](const std::string& k) { return WordTest(k, text); });
}

HolidayQuery MakeHolidayQuery(std::string_view country, std::string_view feast) {
  return {SearchKey(country), SearchKey(feast)};
}

bool MatchesHoliday(const HolidayRecord& h, const HolidayQuery& q) {
  // The feast is unpacked only when the country matches.
  return InShipped(q.countryKey, h.Country) && InShipped(q.feastKey, h.Feast);
}

}  // namespace kalvora
