#include "dayview/category_readers.h"

#include <algorithm>
#include <charconv>

#include "almanac/almanac_files.h"
#include "almanac/holiday_rule_text.h"
#include "almanac/holiday_rules.h"
#include "almanac/person_description.h"
#include "almanac/shipped_text.h"
#include "almanac/user_files.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "calendar/feasts.h"
#include "calendar/moon_zodiac.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

constexpr char kDagger = '\x86';  // in Windows-1252

uint8_t Capped(size_t length) { return static_cast<uint8_t>(std::min<size_t>(length, 255)); }

// The jubilee line goes first as an entry of its own and takes the year column with it.
// Returns true when there was one.
bool AddJubilee(EntrySink& sink, std::string& yearColumn, int shownYear, int entryYear, const MediaRefs& keys) {
  const std::string jubilee = YearDistanceText(shownYear, entryYear);
  if (jubilee.empty()) return false;
  sink.AddEntryText(yearColumn, kAllBold, jubilee, kAllBold, keys, false);
  yearColumn.clear();
  return true;
}

bool PersonShown(const PersonRecord& p, const TextTables& tables, const SettingsRecord& settings) {
  if (p.Profession1 == 0) return false;
  for (uint16_t profession : {p.Profession1, p.Profession2, p.Profession3}) {
    if (profession == 0) continue;
    std::array<bool, kPersonGroups> groups{};
    if (!tables.ReadProfessionGroups(profession, groups)) continue;
    for (int i = 0; i < kPersonGroups; ++i)
      if (groups[static_cast<size_t>(i)] && settings.Personen[static_cast<size_t>(i)]) return true;
  }
  return false;
}

bool EventShown(const EventRecord& e, const SettingsRecord& settings) {
  for (int i = 0; i < 8; ++i)
    if ((e.Groups >> i & 1) && settings.Weltgeschehen[static_cast<size_t>(i)]) return true;
  return false;
}

}  // namespace

std::string CategoryTitle(int category) {
  static const std::string titles[] = {
      Utf8ToAnsi("Persönliche Daten"), "Geburtstage", "Todestage", "Weltgeschehen", "Namenspatrone", "Feiertage"};
  if (category < 1 || category > kCategoryCount) return {};
  return titles[category - 1];
}

std::string YearColumnText(int year) {
  char digits[16];
  const auto length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, year).ptr - digits);
  std::string column(length < 4 ? 4 - length : 0, ' ');
  column.append(digits, length).push_back(':');
  return column;
}

bool ReadPersonalDay(const UserFiles& user, const DateKey& date, EntrySink& sink) {
  const int shownYear = YearOf(date);
  Status status;
  for (const PersonalEntry& entry : user.EntriesOfDay(date.month, date.day, &status)) {
    std::string yearColumn = YearColumnText(YearOf(entry.Date));
    const uint8_t mode = AddJubilee(sink, yearColumn, shownYear, YearOf(entry.Date), {}) ? kAllBold : 0;
    if (!entry.Name.empty()) {
      sink.AddEntryText(yearColumn, mode, entry.Name, kAllBold, {}, false);
      yearColumn.clear();
    }
    // The text keeps the line breaks typed in the entry dialog: each line an entry line of its
    // own, instead of the lines run together.
    bool anyLine = false;
    size_t from = 0;
    while (from < entry.Text.size()) {
      size_t end = entry.Text.find_first_of("\r\n", from);
      if (end == std::string::npos) end = entry.Text.size();
      sink.AddEntryText(yearColumn, mode, entry.Text.substr(from, end - from), mode, {}, false);
      yearColumn.clear();
      anyLine = true;
      from = end;
      if (from < entry.Text.size() && entry.Text[from] == '\r') ++from;
      if (from < entry.Text.size() && entry.Text[from] == '\n') ++from;
    }
    if (!anyLine && !yearColumn.empty()) sink.AddEntryText(yearColumn, mode, {}, 0, {}, false);
  }
  return status.ok();
}

bool ReadPersonDay(const AlmanacFiles& files, const SettingsRecord& settings, const DateKey& date, bool deathDays,
                   EntrySink& sink) {
  const int shownYear = YearOf(date);
  const TextTables& tables = files.tables();
  Status status;
  for (const auto& stored : files.PersonsOfDay(date.month, date.day, deathDays, &status)) {
    const PersonRecord& p = stored.record;
    if (!PersonShown(p, tables, settings)) continue;
    const DateKey& when = deathDays ? p.Died : p.Born;
    const int place = deathDays ? p.DeathPlace : p.BirthPlace;
    std::string yearColumn = YearColumnText(YearOf(when));
    AddJubilee(sink, yearColumn, shownYear, YearOf(when), p.media);

    std::string text = DisplayName(ShippedText(p.Name));
    const size_t nameLength = text.size();
    text.reserve(MaxTextLength);  // grown once, not at every part
    if (place != 0) {
      if (const std::string& placeText = tables.PlaceText(place); !placeText.empty())
        text.append(" (").append(placeText).append(")");
    }
    if (const std::string description = PersonDescription(p, tables); !description.empty())
      text.append(" ").append(description);
    if (const std::string remark = ShippedText(p.Description); !remark.empty()) text.append(", ").append(remark);
    if (const std::string other = LongDateText(deathDays ? p.Born : p.Died, true); !other.empty()) {
      text.append(" (").push_back(deathDays ? '*' : kDagger);
      text.append(" ").append(other).append(")");
    }
    sink.AddEntryText(yearColumn, 0, text, Capped(nameLength), p.media, true);
  }
  return status.ok();
}

bool ReadEventDay(const AlmanacFiles& files, const SettingsRecord& settings, const DateKey& date, EntrySink& sink) {
  const int shownYear = YearOf(date);
  Status status;
  for (const auto& stored : files.EventsOfDay(date.month, date.day, &status)) {
    const EventRecord& e = stored.record;
    if (!EventShown(e, settings)) continue;
    std::string yearColumn = YearColumnText(YearOf(e.Date));
    const uint8_t mode = AddJubilee(sink, yearColumn, shownYear, YearOf(e.Date), e.media) ? kAllBold : 0;
    sink.AddEntryText(yearColumn, mode, ShippedText(e.Text), mode, e.media, true);
  }
  return status.ok();
}

bool ReadPatronDay(const AlmanacFiles& files, const DateKey& date, EntrySink& sink) {
  const DateKey leapDay = DateKey::FromYmd(YearOf(date), 2, 29);
  const bool withLeapDay = date.month == 2 && date.day == 28 && !IsValidDate(leapDay, YearCheck::InRange);
  Status status;
  auto patrons = files.NamePatronsOfDay(date.month, date.day, &status);
  const size_t ownDay = patrons.size();
  bool whole = status.ok();
  if (withLeapDay) {
    auto more = files.NamePatronsOfDay(2, 29, &status);
    whole = whole && status.ok();
    patrons.insert(patrons.end(), more.begin(), more.end());
  }
  for (size_t i = 0; i < patrons.size(); ++i) {
    const NameRecord& n = patrons[i].record;
    auto line = [&](const std::string& text) { sink.AddEntryText({}, 0, text, 0, {}, false); };
    sink.AddEntryText(ShippedText(n.Name), kAllBold, {}, 0, {}, false);
    std::string text = ShippedText(n.Text);
    if (!text.empty()) {
      if (i >= ownDay) text += " (eigentlich 29. Februar)";
      line(text);
    }
    if (const std::string born = ShippedText(n.BornText); !born.empty()) line("* " + born);
    if (const std::string died = ShippedText(n.DiedText); !died.empty()) line(std::string(1, kDagger) + " " + died);
    if (const std::string lived = ShippedText(n.LivedText); !lived.empty()) line("gelebt " + lived);
    if (const std::string of = ShippedText(n.PatronOf); !of.empty())
      line(std::string("Patron") + (n.Male ? "" : "in") + " " + of + ".");
  }
  return whole;
}

bool ReadHolidayDay(const AlmanacFiles& files, const SettingsRecord& settings, const DateKey& date, EntrySink& sink) {
  Status status;
  for (const auto& stored : HolidaysOfDay(files, date, settings.Sternzeichen != 0, &status)) {
    const HolidayRecord& h = stored.record;
    sink.AddEntryText(ShippedText(h.Country), kAllBold, {}, 0, h.media, false);
    sink.AddEntryText({}, 0, ShippedText(h.Feast), 0, h.media, true);
    if (h.RuleType != 1) {
      // A rule with nothing to say (Easter Sunday itself, "Ostern +0") gets no line, not "()".
      const std::string rule = HolidayRuleText(h.RuleType, h.Rule);
      if (!rule.empty()) sink.AddEntryText({}, 0, "(" + rule + ")", 0, h.media, false);
    }
  }
  return status.ok();
}

bool ReadCategoryDay(int category, const DaySources& sources, const SettingsRecord& settings, const DateKey& date,
                     EntrySink& sink) {
  // A file that is not there has been told at opening; its day is not "cut short".
  if (category == 1) return sources.user == nullptr || ReadPersonalDay(*sources.user, date, sink);
  if (!sources.almanac) return true;
  switch (category) {
    case 2:
      return ReadPersonDay(*sources.almanac, settings, date, false, sink);
    case 3:
      return ReadPersonDay(*sources.almanac, settings, date, true, sink);
    case 4:
      return ReadEventDay(*sources.almanac, settings, date, sink);
    case 5:
      return ReadPatronDay(*sources.almanac, date, sink);
    case 6:
      return ReadHolidayDay(*sources.almanac, settings, date, sink);
    default:
      return true;
  }
}

std::string UnreadEntriesText() {
  return Utf8ToAnsi("(Nicht alle Einträge dieses Tages konnten aus den Datendateien gelesen werden.)");
}

}  // namespace kalvora
