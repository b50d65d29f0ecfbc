/*
 * Walks a range of dates and writes the entries of the chosen categories as one iCalendar file.
 * RunIcalPage reads the options, fills the gaps from the settings and lets ReadCategoryDay deliver
 * each category of each day into a fresh EntryCollector. SummaryOf and DescriptionOf then make the
 * title and the full text of each entry. These helpers work on Windows-1252, one byte per
 * character; RunIcalPage converts their results to UTF-8 as it builds the events. Entries cut
 * short by an unreadable record do not stop the export: the calendar is written first, then the
 * days concerned are named and the call gives 1.
 */
#include "app/icalendar_command.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "app/data_problems.h"
#include "app/day_page_command.h"
#include "app/icalendar.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "dayview/category_readers.h"
#include "settings/settings_record.h"

namespace kalvora {

namespace {

constexpr CommandLineOption kIcalOptions[] = {
    {"--ical"},         {"--help"},         {"-h"},           {"--von", true},
    {"--bis", true},    {"--rubrik", true}, {"--land", true}, {"--konfession", true},
    {"--alle-laender"},
};

// Both dates must be set before the walk starts; an empty country or confession means the value of
// the settings.
struct IcalRequest {
  bool help = false;
  std::optional<DateKey> from;
  std::optional<DateKey> to;
  std::array<bool, kCategoryCount + 1> categories{};  // [1..6]; none chosen: all
  std::optional<int> country;
  std::optional<int> confession;
  bool allCountries = false;  // the holidays of every country of the table, not only of --land
};

// The holiday table's name of the countries of --land (Windows-1252).
constexpr const char* kCountryNames[] = {"Deutschland", "\xD6sterreich", "Schweiz"};

// Gives the message for the user, or an empty string when the option was taken.
std::string TakeIcalOption(IcalRequest& r, std::string_view option, const std::string& value) {
  if (option == "--help" || option == "-h") {
    r.help = true;
  } else if (option == "--alle-laender") {
    r.allCountries = true;
  } else if (option == "--von" || option == "--bis") {
    return TakeDate(value, option == "--von" ? r.from : r.to);
  } else if (option == "--rubrik") {
    const std::optional<int> c = OptionChoice(value, {"1", "2", "3", "4", "5", "6"});
    if (!c) return "--rubrik erwartet eine Zahl von 1 bis 6, nicht " + Quoted(value);
    // OptionChoice counts from 0 and the categories from 1, so "3" gives 2 and sets slot 3. A
    // repeated --rubrik adds a category and does not replace the one before.
    r.categories[static_cast<std::size_t>(*c + 1)] = true;
  } else if (option == "--land") {
    return TakeCountry(value, r.country);
  } else if (option == "--konfession") {
    return TakeConfession(value, r.confession);
  }
  return {};
}

// The entries of one category of one day, as the readers give them (unwrapped). A reader hands an
// entry as one call with its left column (a year, a name, a country) and its text, and may add
// further lines without a left column (the name patrons' and holidays' details): those belong to
// the entry before them.
class EntryCollector final : public EntrySink {
 public:
  struct Entry {
    std::string left;  // Windows-1252, as the day display's left column
    std::string text;  // the first line's text
    std::size_t boldLen = 0;
    std::vector<std::string> more;  // the lines after the first
    std::string heading;            // a round anniversary's heading above the entry ("Vor 150 Jahren")
  };
  void AddEntryText(const std::string& left, uint8_t, const std::string& text, uint8_t boldLen, const MediaRefs&,
                    bool) override {
    // A line without a left column still opens an entry when there is none yet, so entries.back()
    // below has something to refer to.
    if (!left.empty() || entries.empty()) {
      entries.push_back({left, text, boldLen, {}, {}});
      return;
    }
    Entry& e = entries.back();
    // A first line that is bold throughout, with nothing after it yet, is taken for a heading.
    // "Vor 150 Jahren" with boldLen 14 moves to `heading` when the next line "Name, Maler" with
    // boldLen 4 arrives, and that line becomes the text. As `heading` must still be empty, this
    // happens once per entry; later lines go to `more`.
    const bool headingOnly = !e.text.empty() && e.boldLen >= e.text.size() && e.more.empty() && e.heading.empty();
    if (e.text.empty() || headingOnly) {
      if (headingOnly) e.heading = e.text;
      e.text = text;
      // boldLen counts characters of `text` and has to change together with it, since SummaryOf
      // cuts the name out by it.
      e.boldLen = boldLen;
    } else {
      e.more.push_back(text);
    }
  }
  std::vector<Entry> entries;
};

std::string WithoutOuterBlanks(std::string text) {
  TrimLeadingBlanks(text);
  while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
  return text;
}

// At most about 70 characters, cut at a blank, for a calendar's day cell.
std::string Shortened(std::string text) {
  constexpr std::size_t kLength = 70;
  if (text.size() > kLength) {
    // Looks for the last blank at or before position 70. Where there is none, or only one in the
    // first half, the text is cut hard at 70, so that a long word does not leave a mere stub.
    std::size_t cut = text.rfind(' ', kLength);
    if (cut == std::string::npos || cut < kLength / 2) cut = kLength;
    text = text.substr(0, cut) + "\x85";  // "…"
  }
  return text;
}

// The year of the left column ("1905:" → "1905"), empty where the column holds no year.
std::string YearOfColumn(const std::string& left) {
  const std::string year = WithoutOuterBlanks(left);
  // Digits only: a name or a country in the left column gives an empty string, and the title then
  // carries no year.
  return !year.empty() && year.find_first_not_of("0123456789") == std::string::npos ? year : std::string();
}

// The title of an entry in a calendar (Windows-1252).
std::string SummaryOf(int category, const EntryCollector::Entry& e) {
  const std::string year = YearOfColumn(e.left);
  std::string inYear = year.empty() ? std::string() : " (" + year + ")";
  // Gives " (1877, Vor 150 Jahren)" with a heading and " (1877)" without one. A heading without a
  // year does not get into the title.
  if (!e.heading.empty() && !year.empty()) inYear = " (" + year + ", " + WithoutOuterBlanks(e.heading) + ")";
  // The bold start of the text is the name. When nothing or everything is bold, it marks no part,
  // and the whole text is used.
  const std::string name = e.boldLen > 0 && e.boldLen < e.text.size() ? e.text.substr(0, e.boldLen) : e.text;
  switch (category) {
    case 2:
      return "Geburtstag: " + WithoutOuterBlanks(name) + inYear;
    case 3:
      return "Todestag: " + WithoutOuterBlanks(name) + inYear;
    case 5:
      // For the name patrons the left column holds the name, so the title comes from there and not
      // from the text.
      return "Namenstag: " + WithoutOuterBlanks(e.left);
    case 6:
      // The country goes behind the holiday, which tells equal holidays apart when several
      // countries are exported.
      return WithoutOuterBlanks(e.text) + " (" + WithoutOuterBlanks(e.left) + ")";
    default:
      return year.empty() ? Shortened(e.text) : year + ": " + Shortened(e.text);
  }
}

// The whole entry (Windows-1252): its first line after the year, the further lines below.
std::string DescriptionOf(int category, const EntryCollector::Entry& e) {
  // Categories 5 and 6 leave out the left column, which their titles already show. For the others
  // it goes in front, without a stray blank when it is empty.
  std::string text = category == 5 || category == 6 ? e.text : e.left.empty() ? e.text : e.left + " " + e.text;
  for (const std::string& line : e.more) text += "\n" + line;
  return WithoutOuterBlanks(text);
}

// DTSTAMP: now, or SOURCE_DATE_EPOCH where a reproducible output is wanted.
std::string StampNow() {
  std::time_t now = std::time(nullptr);
  // An empty variable counts as unset.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) now = std::strtoll(epoch, nullptr, 10);
  std::tm utc{};
  // The Z in the format below is a fixed letter that declares the time to be UTC, so local time
  // must not be used here.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

std::string IcalPageHelp() {
  return "Aufruf: kalvoraw --ical --von TT.MM.JJJJ --bis TT.MM.JJJJ [--rubrik N]...\n"
         "                 [--land deutschland|oesterreich|schweiz] [--konfession katholisch|reformiert]\n"
         "\n"
         "Schreibt die Einträge der Tagesanzeige für jeden Tag des Zeitraums als iCalendar-Datei\n"
         "(RFC 5545, UTF-8) auf die Standardausgabe: ganztägige Termine, die jedes Kalenderprogramm\n"
         "importieren oder abonnieren kann. Beispiel:\n"
         "  kalvoraw --ical --von 01.01.2027 --bis 31.12.2027 --rubrik 2 --rubrik 6 > almanach.ics\n"
         "\n"
         "  --von TT.MM.JJJJ       erster Tag\n"
         "  --bis TT.MM.JJJJ       letzter Tag\n"
         "  --rubrik N             diese Rubrik (mehrfach möglich; ohne --rubrik: alle sechs):\n"
         "                         1 Persönliche Daten (das eigene Tagebuch), 2 Geburtstage,\n"
         "                         3 Todestage, 4 Weltgeschehen, 5 Namenspatrone,\n"
         "                         6 Feiertage (mit dem Fest des Kalenderblatts)\n"
         "  --land L, --konfession K   Land und Konfession der Feste und Feiertage\n"
         "  --alle-laender         die Feiertage aller Länder der Tabelle, nicht nur des Landes\n"
         "  --help                 diese Hilfe\n"
         "\n"
         "Nicht angegebene Einstellungen (Land, Konfession, Personen- und Ereignisgruppen) kommen\n"
         "aus KalvoraW.Ini im Datenverzeichnis. Jeder Termin hat eine feste UID, so dass ein\n"
         "erneuter Import ihn ersetzt statt ihn zu verdoppeln.\n"
         "\n"
         "Rückgabewert: 0 fertig, 1 Datenverzeichnis nicht nutzbar, 2 falsche Option oder Datum.\n";
}

int RunIcalPage(const CommandLineCall& call) {
  IcalRequest request;
  std::string error;
  const auto take = [&request](std::string_view option, const std::string& value) {
    return TakeIcalOption(request, option, value);
  };
  if (!ParseCommandLineOptions(call.args, kIcalOptions, take, error, "kalvoraw --ical --help")) {
    call.err << error << "\n";
    return 2;
  }
  if (request.help) {
    call.out << IcalPageHelp();
    return 0;
  }
  if (!request.from || !request.to) {
    call.err << "kalvoraw: --ical braucht --von und --bis (Hilfe: kalvoraw --ical --help)\n";
    return 2;
  }
  // Equal dates pass and give a calendar of one day.
  if (*request.from > *request.to) {
    call.err << "kalvoraw: --von liegt nach --bis\n";
    return 2;
  }
  bool any = false;
  for (bool chosen : request.categories) any = any || chosen;
  // Fills the unused slot 0 too, which the loop over the categories never reads, as it starts at
  // 1.
  if (!any) request.categories.fill(true);

  const std::optional<std::filesystem::path> directory = UsableDataDirectory(call);
  if (!directory) return 1;
  SettingsRecord settings = LoadSettings(DataFilePath(*directory, SettingsFileName));
  DayPageOptions options;
  options.sheet.country = request.country.value_or(settings.Land);
  options.sheet.confession = request.confession.value_or(settings.Konfession);
  options.sheet.mondayWeeks = settings.Wochenbeginn == 1;
  // BuildDayPage goes by `options` and ReadCategoryDay by `settings`. Writing the values back
  // keeps both on the same country and confession; only this local copy changes.
  settings.Land = static_cast<uint8_t>(options.sheet.country);
  settings.Konfession = static_cast<uint8_t>(options.sheet.confession);

  CommandLineData data(*directory, call.err);
  DataFiles& files = data.Files();
  const DaySources sources{files.AlmanacIfOpen(), files.UserFilesIfOpen()};

  std::vector<IcsEvent> events;
  std::vector<std::string> unread;  // the days and categories cut short by a damaged record
  const DayNumber last = DayNumberOf(*request.to);
  // Counting day numbers leaves month ends and leap years to DateKeyOf; the last day is included.
  for (DayNumber n = DayNumberOf(*request.from); n <= last; ++n) {
    const DateKey date = DateKeyOf(n);
    // The feast of the calendar sheet comes from the day page and not from the category's reader.
    // It is hashed under the word "Fest", apart from the title used for the holidays below.
    if (request.categories[6]) {
      const DayPage page = BuildDayPage(date, options, nullptr);
      if (!page.feast.empty()) {
        const std::string feast = AnsiToUtf8(page.feast);
        events.push_back({date, StableIcsUid("Fest", date, feast), feast, {}, "Feste"});
      }
    }
    for (int category = 1; category <= kCategoryCount; ++category) {
      if (!request.categories[static_cast<std::size_t>(category)]) continue;
      // A new collector each time: with a shared one, a first line without a left column would be
      // attached to the last entry of another day or category.
      EntryCollector collector;
      const bool whole = ReadCategoryDay(category, sources, settings, date, collector);
      const std::string title = AnsiToUtf8(CategoryTitle(category));
      // What was collected before the fault is still exported below; this only notes the day and
      // category for the closing message.
      if (!whole) unread.push_back(AnsiToUtf8(ShortDateText(date)) + " " + title);
      for (const EntryCollector::Entry& e : collector.entries) {
        // The country may come from the settings file, so it is clamped to the three names. The
        // comparison is made in Windows-1252, the encoding of both sides.
        const bool ownCountry = WithoutOuterBlanks(e.left) == kCountryNames[std::clamp(options.sheet.country, 0, 2)];
        if (category == 6 && !request.allCountries && !ownCountry) continue;
        const std::string description = AnsiToUtf8(DescriptionOf(category, e));
        // The left column goes into the hash because the description of a holiday lacks the
        // country: the same holiday text in two countries would otherwise give one UID twice on
        // that day. The full description is hashed, not the shortened title.
        events.push_back({date, StableIcsUid(title, date, AnsiToUtf8(e.left) + description),
                          AnsiToUtf8(SummaryOf(category, e)), description, title});
      }
    }
  }
  WriteIcsCalendar(call.out, events, StampNow(), "-//KalvoraW-Team//KalvoraW//DE");
  // Flushed so that the calendar is out before a message follows on the error stream.
  call.out.flush();
  if (!unread.empty()) {
    call.err << UnreadEntriesLine(unread) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kalvora
