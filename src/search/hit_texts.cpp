/*
 * Builds the heading and body shown for a found record, one function for each kind of record.
 * Almanac fields are stored packed and pass through ShippedText first, whereas diary fields are
 * used as they stand. Unknown or empty parts are left out together with their line breaks, so each
 * function decides on its breaks as it appends. The bodies are not cut to length here; HitCopyText
 * does that for the clipboard alone.
 */
#include "search/hit_texts.h"

#include "almanac/person_description.h"
#include "almanac/shipped_text.h"
#include "almanac/holiday_rule_text.h"
#include "calendar/calendar_texts.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

constexpr char kBreak = '\r';

// "*" or "+" with the date and the place where they are known; just the sign otherwise.
std::string LifeLine(char sign, const DateKey& date, uint16_t place, const TextTables& tables) {
  // With neither date nor place known the result keeps length 1, which PersonHitTexts takes as the
  // signal to omit the line.
  std::string line(1, sign);
  if (!date.empty()) line += " " + LongDateText(date, true);
  if (place != 0) {
    const std::string text = tables.PlaceText(place);
    if (!text.empty()) line += " " + text;
  }
  return line;
}

std::string Subject(SearchKind kind, bool male) {
  switch (kind) {
    case SearchKind::kDiary:
      return "Eintrag";
    case SearchKind::kPerson:
    case SearchKind::kPersonAlso:
      return "Person";
    case SearchKind::kEvent:
      return "Ereignis";
    case SearchKind::kNamePatron:
      return male ? "Namenspatron" : "Namenspatronin";
    case SearchKind::kHoliday:
      return "Feiertag";
  }
  return {};
}

}  // namespace

HitTexts DiaryHitTexts(const PersonalEntry& entry) {
  HitTexts t;
  t.heading = LongDateText(entry.Date, false);
  if (!entry.Name.empty()) t.body = entry.Name + kBreak;
  t.body += entry.Text;
  return t;
}

HitTexts PersonHitTexts(const PersonRecord& person, const TextTables& tables) {
  HitTexts t;
  t.heading = DisplayName(ShippedText(person.Name));
  t.body = PersonDescription(person, tables) + kBreak;
  const std::string birth = LifeLine('*', person.Born, person.BirthPlace, tables);
  const bool has_birth = birth.size() > 1;
  if (has_birth) t.body += kBreak + birth + kBreak;
  const std::string death = LifeLine('+', person.Died, person.DeathPlace, tables);
  if (death.size() > 1) {
    // The birth and death lines form one block with a single blank line above it. Birth normally
    // brings that extra break, so death adds it only when there is no birth line.
    if (!has_birth) t.body += kBreak;
    t.body += death + kBreak;
  }
  const std::string description = ShippedText(person.Description);
  if (!description.empty()) t.body += kBreak + description + kBreak;
  return t;
}

HitTexts EventHitTexts(const EventRecord& event) { return {LongDateText(event.Date, false), ShippedText(event.Text)}; }

HitTexts PatronHitTexts(const NameRecord& name) {
  HitTexts t;
  // The first byte is the month and the second the day; a missing byte counts as 0. The unsigned
  // cast keeps values above 127 from turning negative.
  const int month = name.Day.size() > 0 ? static_cast<uint8_t>(name.Day[0]) : 0;
  const int day = name.Day.size() > 1 ? static_cast<uint8_t>(name.Day[1]) : 0;
  t.heading = std::to_string(day) + ". " + MonthName(month, false);
  t.body = ShippedText(name.Name) + kBreak;
  // The pairs point into `name` rather than copying its packed texts. Their order is the order of
  // the lines in the body.
  const std::pair<const char*, const std::string*> parts[] = {
      {"", &name.Text}, {"* ", &name.BornText}, {"+ ", &name.DiedText}, {"gelebt ", &name.LivedText}};
  for (const auto& [prefix, packed] : parts) {
    const std::string text = ShippedText(*packed);
    if (!text.empty()) t.body += kBreak + std::string(prefix) + text;
  }
  const std::string patronOf = ShippedText(name.PatronOf);
  if (!patronOf.empty()) {
    // The body does not end in a break at this point, so two are needed to leave a blank line.
    t.body += std::string(2, kBreak) + (name.Male ? "Patron " : "Patronin ") + patronOf + ".";
  }
  return t;
}

HitTexts HolidayHitTexts(const HolidayRecord& holiday) {
  return {HolidayRuleText(holiday.RuleType, holiday.Rule),
          ShippedText(holiday.Country) + ":" + kBreak + ShippedText(holiday.Feast)};
}

std::string HitCopyText(const HitTexts& texts) {
  // Heading and body are cut separately, so a long heading takes no room from the body: at 255
  // characters each, the copy has at most 514 with the two line ends.
  return texts.heading.substr(0, MaxTextLength) + "\r\n\r\n" + texts.body.substr(0, MaxTextLength);
}

std::string ProgressTitle(SearchKind kind, bool male) { return Subject(kind, male) + " wird gesucht..."; }
std::string ResultTitle(SearchKind kind, bool male) { return Subject(kind, male) + " gefunden!"; }

}  // namespace kalvora
