#include "dayview/day_page.h"

#include "calendar/calendar_texts.h"

namespace kalvora {

DayPage BuildDayPage(const DateKey& date, const DayPageOptions& options, const TextTables* tables) {
  DayValues values;
  values.currentDate = date;
  ComputeDayValues(values, options.signAtEndOfDay);
  const SheetFront front = FrontOfDay(values, options.sheet);
  const SheetBack back = BackOfDay(values, options.sayingKind, tables);
  DayPage p;
  p.date = date;
  p.dayNumber = values.currentDayNumber;
  p.weekday = front.weekdayIndex;
  p.weekdayName = front.weekday;
  p.day = DayText(date);
  p.month = front.month;
  p.year = front.year;
  p.feast = front.feast;
  p.red = front.red;
  p.moonPhase = front.moonPhase;
  p.moonText = front.moonText;
  p.zodiac = front.zodiacSign;
  p.zodiacName = front.zodiacName;
  p.week = front.week;
  p.dayOfYear = front.dayOfYear;
  p.sayingTitle = back.saying.title;
  p.saying = back.saying.text;
  p.sayingSource = back.saying.source;
  return p;
}

}  // namespace kalvora
