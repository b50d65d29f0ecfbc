/*
 * Turns a list of all-day events into iCalendar text. WriteIcsCalendar sends each property through
 * FoldIcsLine, which also adds the line end, and escapes summary, description and category with
 * IcsText before the folding, so that the added backslashes count towards the line length. The
 * UID, stamp and product are written unescaped, as the caller gives them.
 */
#include "app/icalendar.h"

#include <cstdio>
#include <ostream>

namespace kalvora {

std::string IcsText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ';':
        out += "\\;";
        break;
      case ',':
        out += "\\,";
        break;
      case '\n':
        out += "\\n";
        break;
      // Dropped, so that a CRLF in a text becomes one escaped line break and not two.
      case '\r':
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string FoldIcsLine(std::string_view line) {
  constexpr std::size_t kOctets = 75;
  std::string out;
  std::size_t used = 0;  // octets on the current line, the leading blank of a continuation included
  for (std::size_t i = 0; i < line.size();) {
    // The octets of the UTF-8 character at i: a lead byte and its continuation bytes.
    std::size_t n = 1;
    while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
    if (used + n > kOctets) {
      out += "\r\n ";
      // The leading blank counts, so a continuation holds 74 octets of text: 80 ASCII characters
      // become a line of 75 and one of a blank and 5.
      used = 1;
    }
    out.append(line.substr(i, n));
    used += n;
    i += n;
  }
  out += "\r\n";
  return out;
}

std::string IcsDate(const DateKey& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", YearOf(date), date.month, date.day);
  return text;
}

std::string StableIcsUid(std::string_view category, const DateKey& date, std::string_view text) {
  // FNV-1a over the parts with a separator that no text holds, so "ab"+"c" and "a"+"bc" differ.
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&](std::string_view part) {
    for (unsigned char c : part) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ 0xFFu) * 1099511628211ull;
  };
  // Changing these parts, their order or the hash gives entries already imported new UIDs, and the
  // next import would double them.
  mix(category);
  mix(IcsDate(date));
  mix(text);
  char uid[64];
  std::snprintf(uid, sizeof uid, "%s-%016llx@kalvoraw", IcsDate(date).c_str(), static_cast<unsigned long long>(hash));
  return uid;
}

void WriteIcsCalendar(std::ostream& out, const std::vector<IcsEvent>& events, std::string_view stamp,
                      std::string_view product) {
  auto line = [&](std::string_view text) { out << FoldIcsLine(text); };
  line("BEGIN:VCALENDAR");
  line("VERSION:2.0");
  line(std::string("PRODID:") + std::string(product));
  line("CALSCALE:GREGORIAN");
  line("METHOD:PUBLISH");
  line("X-WR-CALNAME:KalvoraW");
  for (const IcsEvent& e : events) {
    // DTEND is exclusive, so a one-day event ends on the next day. The day number carries over
    // months and years: 20271231 ends at 20280101.
    DateKey next = DateKeyOf(DayNumberOf(e.date) + 1);
    line("BEGIN:VEVENT");
    line("UID:" + e.uid);
    line("DTSTAMP:" + std::string(stamp));
    line("DTSTART;VALUE=DATE:" + IcsDate(e.date));
    line("DTEND;VALUE=DATE:" + IcsDate(next));
    line("SUMMARY:" + IcsText(e.summary));
    if (!e.description.empty()) line("DESCRIPTION:" + IcsText(e.description));
    if (!e.category.empty()) line("CATEGORIES:" + IcsText(e.category));
    line("TRANSP:TRANSPARENT");
    line("END:VEVENT");
  }
  line("END:VCALENDAR");
}

}  // namespace kalvora
