// iCalendar (RFC 5545) as the almanac export writes it: all-day events, texts escaped and lines
// folded at 75 octets, CRLF line ends. Pure functions over UTF-8 texts, so that the format is
// tested without data files.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_numbers.h"

namespace kalvora {

// One all-day event (UTF-8 texts).
struct IcsEvent {
  DateKey date;
  std::string uid;
  std::string summary;
  std::string description;
  std::string category;
};

// A TEXT value: backslash, semicolon and comma escaped, line breaks as "\n".
std::string IcsText(std::string_view utf8);

// A content line folded into lines of at most 75 octets, each ended by CRLF; a continuation line
// starts with one blank, and a UTF-8 character is never split.
std::string FoldIcsLine(std::string_view line);

// "YYYYMMDD".
std::string IcsDate(const DateKey& date);

// A UID that stays the same for the same entry on every export: a hash of what identifies the
// entry (its category, date and text), so that a calendar that subscribes updates instead of
// doubling the entries.
std::string StableIcsUid(std::string_view category, const DateKey& date, std::string_view text);

// The whole calendar. `stamp` is the DTSTAMP of every event ("YYYYMMDDTHHMMSSZ").
void WriteIcsCalendar(std::ostream& out, const std::vector<IcsEvent>& events, std::string_view stamp,
                      std::string_view product);

}  // namespace kalvora
