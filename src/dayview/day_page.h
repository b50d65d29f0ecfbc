// The day page of the command line: what the calendar sheet shows for a day (and, later,
// the categories of the day display), printed as text or JSON without opening a window.
// Built in two steps: BuildDayPage gathers the day's texts into a DayPage, and the writers
// turn a DayPage into text lines or one JSON object.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_numbers.h"
#include "dayview/sheet_texts.h"
#include "settings/data_directory.h"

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

// Writers; all output is UTF-8. The block form is for one day, the line form (fields
// separated by tabs) and the JSON form (one object per line) for ranges as well.
void WriteDayPageBlock(std::ostream& out, const DayPage& page);
void WriteDayPageLine(std::ostream& out, const DayPage& page);
// `categories`, when not empty, is the JSON value of the member "categories".
void WriteDayPageJson(std::ostream& out, const DayPage& page, std::string_view categories = {});

// A UTF-8 text as a JSON string literal, quotes included.
std::string JsonString(std::string_view utf8);

// "TT.MM.JJJJ" (day and month with one or two digits) within 1583..2299; nothing otherwise.
std::optional<DateKey> ParseDayPageDate(std::string_view text);

// What a call asks for. Settings left unset come from the INI file.
struct DayPageRequest {
  bool help = false;
  bool json = false;
  std::optional<DateKey> day;
  std::optional<DateKey> from;
  std::optional<DateKey> to;
  std::optional<int> country;
  std::optional<int> confession;
  std::optional<bool> signAtEndOfDay;
  std::optional<bool> mondayWeeks;
  std::optional<int> sayingKind;
  int width = 80;    // --breite: the width the categories are wrapped to
  int category = 0;  // --rubrik: only this category (1..6); 0 all
};

// Reads the arguments after the program name; on a fault gives nothing and the German
// message for the user (UTF-8, one line).
std::optional<DayPageRequest> ParseDayPageArguments(const std::vector<std::string>& args, std::string& error);

// True when the program was started for the day page (an argument beginning with "--").
bool IsDayPageCall(const std::vector<std::string>& args);

// The German help text (UTF-8).
std::string DayPageHelp();

// The directory of the running program file, where a portable installation keeps its data.
std::filesystem::path ProgramDirectory();

// The whole call: 0 done, 1 the data directory cannot be used, 2 a wrong option or date.
int RunDayPage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const DataDirectoryInputs& inputs);

}  // namespace kalvora
