#include "dayview/sheet_texts.h"

#include "almanac/shipped_text.h"
#include "almanac/text_tables.h"
#include "calendar/calendar_texts.h"
#include "calendar/feasts.h"
#include "calendar/moon_zodiac.h"
#include "settings/settings_record.h"

namespace kalvora {
namespace {

constexpr std::array<int, 10> kDigitWidths = {51, 34, 53, 47, 53, 45, 50, 50, 47, 51};
constexpr int kSheetWidth = 144;
constexpr std::size_t kOneLineFeast = 26;
constexpr std::size_t kSecondLineLength = 30;

std::string WithoutLeadingBlanks(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

int SheetDigitWidth(int digit) { return digit >= 0 && digit <= 9 ? kDigitWidths[static_cast<std::size_t>(digit)] : 0; }

DayDigitPlaces PlaceDayDigits(int dayOfMonth) {
  DayDigitPlaces p;
  const int tens = dayOfMonth / 10 % 10;
  p.units = dayOfMonth % 10;
  if (tens != 0) {
    p.tens = tens;
    p.tensX = (kSheetWidth - SheetDigitWidth(tens) - SheetDigitWidth(p.units)) / 2;
    p.unitsX = p.tensX + SheetDigitWidth(tens);
  } else {
    p.unitsX = (kSheetWidth - SheetDigitWidth(p.units)) / 2;
  }
  return p;
}

FeastLines SplitFeastLines(const std::string& feast) {
  if (feast.size() < kOneLineFeast) return {feast, {}};
  // The last blank among positions 2..25 (counted from 1) ends the first line.
  for (std::size_t position = 25; position >= 2; --position) {
    if (feast[position - 1] == ' ') {
      return {feast.substr(0, position - 1), feast.substr(position, kSecondLineLength)};
    }
  }
  // One long word: the first line stays empty and the second starts with the first letter.
  return {{}, feast.substr(0, kSecondLineLength)};
}

SheetFront FrontOfDay(const DayValues& values, const SheetOptions& options) {
  SheetFront f;
  const DateKey& date = values.currentDate;
  f.digits = PlaceDayDigits(date.day);
  f.year = YearText(date);
  f.month = MonthName(date.month, false);
  f.weekdayIndex = WeekdayOf(values.currentDayNumber);
  f.weekday = WeekdayName(f.weekdayIndex);
  const Feast feast = FeastName(values.currentDayNumber, options.confession, options.country);
  f.feast = feast.name;
  f.feastLines = SplitFeastLines(feast.name);
  f.red = f.weekdayIndex == 1 || feast.holiday;
  f.moonPhase = values.currentMoonPhase;
  f.moonText = MoonPhaseText(values.currentMoonPhase, false, false, false);
  f.zodiacSign = values.currentZodiacSign;
  f.zodiacName = ZodiacName(values.currentZodiacSign, false);
  f.week = WithoutLeadingBlanks(WeekNumberText(date, options.mondayWeeks));
  f.dayOfYear = WithoutLeadingBlanks(DayOfYearText(date));
  f.weekAndDay = f.week + "/" + f.dayOfYear;
  return f;
}

int SayingNumber(int kind, int month, int day) {
  if (kind < 0 || kind >= kSayingTypes) return 0;
  const int dayOfLeapYear = LeapYearDay(month, day);
  return dayOfLeapYear == 0 ? 0 : dayOfLeapYear + kind * 366;
}

DaySaying SayingOfDay(const TextTables* tables, int kind, int month, int day) {
  DaySaying s;
  s.title = SayingTitle(kind);
  std::string packed;
  if (tables == nullptr || !tables->ReadSaying(kind, month, day, packed)) return s;
  const SplitSayingResult split = SplitSaying(ShippedText(packed));
  s.text = split.saying;
  s.source = split.source;
  return s;
}

SheetBack BackOfDay(const DayValues& values, int kind, const TextTables* tables) {
  SheetBack b;
  const DateKey& date = values.currentDate;
  b.saying = SayingOfDay(tables, kind, date.month, date.day);
  b.weekday = WeekdayName(WeekdayOf(values.currentDayNumber));
  b.dateLine = (DayText(date) + ". " + MonthName(date.month, false) + " " + YearText(date)).substr(0, 30);
  return b;
}

std::string DigitPictureName(int digit) { return "Bmp_Zif" + std::to_string(digit); }
std::string MoonPictureName(int phase) { return "Bmp_Mond" + std::to_string(phase); }
std::string ZodiacPictureName(int sign) {
  return std::string("Bmp_Stern") + (sign < 10 ? "0" : "") + std::to_string(sign);
}
std::string SayingKindPictureName(int kind) { return std::to_string(404 + kind); }

}  // namespace kalvora
