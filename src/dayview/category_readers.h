// The readers of the six categories of the day display: which records of the current day each
// category shows, in which order, with which filters, and the texts of every entry. Each hands
// its entries to an EntrySink; they keep no state between calls.
#pragma once

#include <string>

#include "calendar/day_numbers.h"
#include "dayview/display_lines.h"
#include "settings/settings_record.h"

namespace kalvora {

class AlmanacFiles;
class UserFiles;

inline constexpr int kCategoryNone = 0;
inline constexpr int kCategoryCount = 6;

// "Persönliche Daten", "Geburtstage", ... for 1..6 (Windows-1252); empty for anything else.
std::string CategoryTitle(int category);

// The year right-aligned in four characters and ":" ("1879:", " 800:").
std::string YearColumnText(int year);

// Each reader gives false when a record it should have read could not be read (a damaged
// file): the entries before it are handed on, and the caller tells the user that the day is
// not complete instead of showing a shorter day as if it were all.

// Category 1: the diary entries of the day, any year.
bool ReadPersonalDay(const UserFiles& user, const DateKey& date, EntrySink& sink);
// Categories 2 and 3: birthdays or death days of the persons whose groups are switched on.
bool ReadPersonDay(const AlmanacFiles& files, const SettingsRecord& settings, const DateKey& date, bool deathDays,
                   EntrySink& sink);
// Category 4: events of the groups switched on.
bool ReadEventDay(const AlmanacFiles& files, const SettingsRecord& settings, const DateKey& date, EntrySink& sink);
// Category 5: the name patrons; on 28 February of a common year those of 29 February follow.
bool ReadPatronDay(const AlmanacFiles& files, const DateKey& date, EntrySink& sink);
// Category 6: the holidays whose rules fall on the date, full-moon rules first, fixed dates last.
bool ReadHolidayDay(const AlmanacFiles& files, const SettingsRecord& settings, const DateKey& date, EntrySink& sink);

// The files a reading needs; a file that is not there yields no entries.
struct DaySources {
  const AlmanacFiles* almanac = nullptr;
  const UserFiles* user = nullptr;
};
bool ReadCategoryDay(int category, const DaySources& sources, const SettingsRecord& settings, const DateKey& date,
                     EntrySink& sink);

// The line the day display adds under a category whose day could not be read whole.
std::string UnreadEntriesText();

}  // namespace kalvora
