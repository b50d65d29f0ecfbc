#include "field_parsers.h"

#include <cctype>

#include "calendar/day_numbers.h"

namespace kalvora::mkdata {
namespace {

bool Digits(const std::string& s, size_t pos, size_t count, int& value) {
  if (pos + count > s.size()) return false;
  value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// Weekday abbreviations in the program's numbering, 0 = Saturday.
const char* const kWeekdays[] = {"Sa", "So", "Mo", "Di", "Mi", "Do", "Fr"};

int WeekdayNumber(const std::string& s) {
  for (int i = 0; i < 7; ++i)
    if (s == kWeekdays[i]) return i;
  return -1;
}

bool DayMonthFrom(const std::string& s, uint8_t& month, uint8_t& day) {
  int d = 0, m = 0;
  if (s.size() != 5 || s[2] != '.' || !Digits(s, 0, 2, d) || !Digits(s, 3, 2, m)) return false;
  // 2000 is a leap year, so 29 February exists.
  if (m < 1 || m > 12 || d < 1 || !IsValidDate(DateKey::FromYmd(2000, m, d), YearCheck::None)) return false;
  month = static_cast<uint8_t>(m);
  day = static_cast<uint8_t>(d);
  return true;
}

bool SignedNumber(const std::string& s, char& sign, int& value) {
  if (s.size() < 2 || (s[0] != '+' && s[0] != '-')) return false;
  sign = s[0];
  if (s.size() > 4 || !Digits(s, 1, s.size() - 1, value)) return false;
  return value <= 255;
}

}  // namespace

bool ParseDate(const std::string& text, DateKey& key, std::string& error) {
  key = DateKey();
  if (text.empty()) return true;
  int d = 0, m = 0, y = 0;
  if (text.size() != 10 || text[2] != '.' || text[5] != '.' || !Digits(text, 0, 2, d) || !Digits(text, 3, 2, m) ||
      !Digits(text, 6, 4, y)) {
    error = "date '" + text + "' is not of the form TT.MM.JJJJ";
    return false;
  }
  if (y < 1) {
    error = "year 0000 does not exist";
    return false;
  }
  if (m > 12 || (m == 0 && d != 0)) {
    error = "date '" + text + "' has no valid month";
    return false;
  }
  if (d != 0 && !IsValidDate(DateKey::FromYmd(y, m, d), YearCheck::None)) {
    error = "day '" + text + "' does not exist in the calendar";
    return false;
  }
  key = DateKey::FromYmd(y, m, d);
  return true;
}

bool ParseDayMonth(const std::string& text, uint8_t& month, uint8_t& day, std::string& error) {
  if (DayMonthFrom(text, month, day)) return true;
  error = "'" + text + "' is not a day of the year of the form TT.MM";
  return false;
}

bool ParseHolidayRule(const std::string& text, uint8_t& type, std::string& rule, std::string& error) {
  error = "rule '" + text +
          "' is none of the forms TT.MM, 'n. WT im MM', 'WT nach TT.MM', "
          "'Ostern +N', 'Vollmond +N'";
  uint8_t month = 0, day = 0;
  // Split at blanks.
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size();) {
    size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  if (words.size() == 1 && DayMonthFrom(words[0], month, day)) {
    type = 1;
    rule = {static_cast<char>(month), static_cast<char>(day)};
    return true;
  }
  if (words.size() == 4 && words[2] == "im") {
    int n = 0, m = 0, w = WeekdayNumber(words[1]);
    const std::string& nth = words[0];
    bool last = nth == "L.";
    if (!last && !(nth.size() == 2 && nth[1] == '.' && Digits(nth, 0, 1, n) && n >= 1 && n <= 5)) return false;
    if (w < 0 || words[3].size() != 2 || !Digits(words[3], 0, 2, m) || m < 1 || m > 12) return false;
    type = 2;
    rule = {static_cast<char>(m), static_cast<char>(w), static_cast<char>(last ? 0 : n)};
    return true;
  }
  if (words.size() == 3 && words[1] == "nach") {
    int w = WeekdayNumber(words[0]);
    if (w < 0 || !DayMonthFrom(words[2], month, day)) return false;
    type = 3;
    rule = {static_cast<char>(month), static_cast<char>(day), static_cast<char>(w)};
    return true;
  }
  if (words.size() == 2 && (words[0] == "Ostern" || words[0] == "Vollmond")) {
    char sign = 0;
    int days = 0;
    if (!SignedNumber(words[1], sign, days)) return false;
    type = words[0] == "Ostern" ? 4 : 5;
    rule = {sign, static_cast<char>(days)};
    return true;
  }
  return false;
}

bool ParseGroups(const std::string& text, const std::vector<std::string>& names, uint32_t& bits, std::string& error) {
  bits = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string name = text.substr(start, comma - start);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    size_t i = 0;
    while (i < names.size() && names[i] != name) ++i;
    if (i == names.size()) {
      error = "unknown group '" + name + "'";
      return false;
    }
    bits |= 1u << i;
    start = comma + 1;
  }
  return true;
}

bool ParseMediaCodes(const std::string& text, size_t count_max, std::vector<std::string>& codes, std::string& error) {
  codes.clear();
  if (text.size() % 3 != 0 || text.size() / 3 > count_max) {
    error = "'" + text + "' is not " + (count_max == 1 ? "one code" : "up to two codes") + " of 3 characters";
    return false;
  }
  for (size_t i = 0; i < text.size(); i += 3) {
    std::string code = text.substr(i, 3);
    for (char c : code) {
      if (!std::isalnum(static_cast<unsigned char>(c))) {
        error = "document code '" + code + "' may hold only letters A-Z, a-z and digits";
        return false;
      }
    }
    codes.push_back(code);
  }
  return true;
}

bool DiedBeforeBorn(const DateKey& born, const DateKey& died) {
  if (born.empty() || died.empty()) return false;
  if (YearOf(died) != YearOf(born)) return YearOf(died) < YearOf(born);
  uint8_t bm = born.month, dm = died.month, bd = born.day, dd = died.day;
  if (bm == 0 || dm == 0 || bm != dm) return bm && dm && dm < bm;
  return bd && dd && dd < bd;
}

}  // namespace kalvora::mkdata
