// What the calendar sheet shows for a day, gathered into one record for the pages that print
// it (the command line's day page): BuildDayPage gathers the day's texts into a DayPage.
#pragma once

#include <string>

#include "calendar/day_numbers.h"
#include "dayview/sheet_texts.h"

namespace kalvora {

class TextTables;

// The settings the day page depends on.
struct DayPageOptions {
  SheetOptions sheet;
  bool signAtEndOfDay = false;  // Sternzeichen "24Uhr"
  int sayingKind = 0;           // SpruchTyp 0..8
};

// Everything of one day, in program text (Windows-1252).
struct DayPage {
  DateKey date;
  DayNumber dayNumber = 0;
  int weekday = 0;  // 0 = Saturday
  std::string weekdayName;
  std::string day;    // without leading zero
  std::string month;  // full name
  std::string year;   // four digits
  std::string feast;
  bool red = false;
  int moonPhase = 1;
  std::string moonText;
  int zodiac = 0;
  std::string zodiacName;
  std::string week;
  std::string dayOfYear;
  std::string sayingTitle;
  std::string saying;
  std::string sayingSource;
};

DayPage BuildDayPage(const DateKey& date, const DayPageOptions& options, const TextTables* tables);

}  // namespace kalvora
