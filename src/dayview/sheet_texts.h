// What the two sides of the calendar sheet show for a day, worked out without drawing, so
// the sheet, the day page of the command line and the tests share one source of truth.
#pragma once

#include <array>
#include <string>

#include "dayview/day_values.h"

namespace kalvora {

class TextTables;

// The settings that decide what the sheet shows.
struct SheetOptions {
  int country = 0;           // Land: 0 Deutschland, 1 Oesterreich, 2 Schweiz
  int confession = 0;        // Konfession: 0 katholisch, 1 reformiert
  bool mondayWeeks = false;  // Wochenbeginn: weeks from Monday
};

// The sheet's digit pictures are this wide (digits 0..9); the day is centred by them.
int SheetDigitWidth(int digit);

// Where the day digits go on the 144 pixels of the sheet: one centred digit for 1..9, two
// side by side otherwise. tens is -1 when there is no tens digit.
struct DayDigitPlaces {
  int tens = -1;
  int tensX = 0;
  int units = 0;
  int unitsX = 0;
};
DayDigitPlaces PlaceDayDigits(int dayOfMonth);

// A feast name as the sheet writes it: one line below 26 characters, otherwise split at the
// last blank among positions 2..25; the second line holds at most 30 characters.
struct FeastLines {
  std::string first;
  std::string second;
};
FeastLines SplitFeastLines(const std::string& feast);

struct SheetFront {
  DayDigitPlaces digits;
  std::string year;      // four digits
  std::string month;     // full name
  std::string weekday;   // full name
  int weekdayIndex = 0;  // 0 = Saturday
  std::string feast;     // as the feast rules give it
  FeastLines feastLines;
  bool red = false;  // Sunday or holiday: digits, weekday and feast in red
  int moonPhase = 1;
  std::string moonText;
  int zodiacSign = 0;
  std::string zodiacName;
  std::string week;        // week number, no leading blanks
  std::string dayOfYear;   // no leading blanks
  std::string weekAndDay;  // "14/95"
};
SheetFront FrontOfDay(const DayValues& values, const SheetOptions& options);

// The saying of a day of one kind, unpacked and split; all empty when there is none.
struct DaySaying {
  std::string title;  // "Spruch des Tages:"
  std::string text;
  std::string source;
};
// The number of the saying of a kind (0..8) for a day: one per day of a leap year and kind,
// 1 + 366 * kind .. 366 + 366 * kind; 0 for a kind or date outside the table.
int SayingNumber(int kind, int month, int day);
DaySaying SayingOfDay(const TextTables* tables, int kind, int month, int day);

struct SheetBack {
  DaySaying saying;
  std::string weekday;
  std::string dateLine;  // "5. März 1994"
};
SheetBack BackOfDay(const DayValues& values, int kind, const TextTables* tables);

// The names of the sheet's pictures.
std::string DigitPictureName(int digit);      // "Bmp_Zif7"
std::string MoonPictureName(int phase);       // "Bmp_Mond3"
std::string ZodiacPictureName(int sign);      // "Bmp_Stern04"
std::string SayingKindPictureName(int kind);  // "404" .. "412"

}  // namespace kalvora
