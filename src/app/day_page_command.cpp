/*
 * Prints the calendar page of one day or of a range of days as a labelled block, as tab-separated
 * lines or as JSON. RunDayPage leads the way: it parses and checks the arguments, finds the data
 * directory, fills what was not asked for from the settings, opens the files and builds each day
 * before one of the writers prints it. Program texts arrive in Windows-1252 and leave in UTF-8.
 * Categories are built into one list that is reused from day to day, so a day must be written out
 * before the next one is built.
 */
#include "app/day_page_command.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "almanac/text_tables.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "app/data_problems.h"
#include "app/json_writer.h"
#include "dayview/symbol_chars.h"
#include "settings/settings_record.h"

namespace kalvora {
namespace {

// Messages and help go straight to the terminal, so unlike program texts they are kept in
// UTF-8 from start to end.

// One line of the block or line form: tabs and line breaks in a text would split it.
std::string Flat(const std::string& ansi) {
  std::string out = AnsiToUtf8(ansi);
  // Replacing single bytes after the conversion cannot hit part of a character: in UTF-8 the bytes
  // of a multi-byte character are all 0x80 or above.
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

// The title above the saying and the saying; a day without one keeps only the title.
std::string SayingLine(const DayPage& p) {
  return p.saying.empty() ? Flat(p.sayingTitle) : Flat(p.sayingTitle) + " " + Flat(p.saying);
}

// Fixed widths, such as 1994-01-05, so the dates sort correctly as plain text.
std::string IsoDate(const DateKey& d) {
  return ZeroPadded(YearOf(d), 4) + "-" + ZeroPadded(d.month, 2) + "-" + ZeroPadded(d.day, 2);
}

std::string Symbols(const DisplayLine& line, const SettingsRecord& settings) {
  if (!line.showSymbols) return {};
  std::string out;
  // Each glyph brings its own trailing space, which separates it from the next glyph or from the
  // text of the line.
  auto add = [&](int i) {
    const SymbolStyle& s = settings.Symbole[static_cast<size_t>(i)];
    out += SymbolGlyphFor(s.faceName, s.symbol).utf8 + " ";
  };
  // With NurEinSymbol a single glyph from slot 3 stands for whatever media there are; otherwise
  // slots 0, 1 and 2 stand for sound, picture and text, in that order.
  if (settings.NurEinSymbol) {
    if (line.media.Any()) add(3);
  } else {
    if (line.media.sound) add(0);
    if (line.media.picture) add(1);
    if (line.media.text) add(2);
  }
  return out;
}

}  // namespace

// The labels are padded to 14 characters so that the values line up. Feast and source are dropped
// when empty, so the number of lines varies from day to day.
void WriteDayPageBlock(std::ostream& out, const DayPage& p) {
  out << "Tag:          " << Flat(p.weekdayName) << ", " << p.day << ". " << Flat(p.month) << " " << p.year << "\n";
  if (!p.feast.empty()) out << "Fest:         " << Flat(p.feast) << "\n";
  out << "Rot:          " << (p.red ? "ja" : "nein") << "\n";
  out << "Mondphase:    " << Flat(p.moonText) << "\n";
  out << "Sternzeichen: " << Flat(p.zodiacName) << "\n";
  out << "Woche/Tag:    " << p.week << "/" << p.dayOfYear << "\n";
  out << SayingLine(p) << "\n";
  if (!p.sayingSource.empty()) out << "Quelle:       " << Flat(p.sayingSource) << "\n";
}

// Writes nine fields with eight tabs. Unlike the block, empty fields stay in place, so a script
// can rely on the position of each; Flat keeps tabs inside the texts from shifting them.
void WriteDayPageLine(std::ostream& out, const DayPage& p) {
  out << ShortDateText(p.date) << '\t' << Flat(p.weekdayName) << '\t' << Flat(p.feast) << '\t'
      << (p.red ? "rot" : "schwarz") << '\t' << Flat(p.moonText) << '\t' << Flat(p.zodiacName) << '\t' << p.week << "/"
      << p.dayOfYear << '\t' << SayingLine(p) << '\t' << Flat(p.sayingSource) << '\n';
}

namespace {

// The members of the day's object before "categories".
void DayPageMembers(JsonWriter& json, const DayPage& p) {
  // Only adds members: the caller has begun the object, may add "categories" and must end it. An
  // empty feast or saying still gets its key, so the objects of all days have the same members
  // here. week and dayOfYear go through Text, not Number like weekday or zodiac.
  json.Key("date")
      .String(IsoDate(p.date))
      .Key("dayNumber")
      .Number(p.dayNumber)
      .Key("weekday")
      .Number(p.weekday)
      .Key("weekdayName")
      .Text(p.weekdayName)
      .Key("feast")
      .Text(p.feast)
      .Key("red")
      .Bool(p.red)
      .Key("moonPhase")
      .Number(p.moonPhase)
      .Key("moonText")
      .Text(p.moonText)
      .Key("zodiac")
      .Number(p.zodiac)
      .Key("zodiacName")
      .Text(p.zodiacName)
      .Key("week")
      .Text(p.week)
      .Key("dayOfYear")
      .Text(p.dayOfYear)
      .Key("sayingTitle")
      .Text(p.sayingTitle)
      .Key("saying")
      .Text(p.saying)
      .Key("sayingSource")
      .Text(p.sayingSource);
}

// Each category by its title, each a list of its lines. A year of every category writes some
// hundred thousand lines of the same form, so their names and brackets go in as fixed pieces.
void AppendCategoryPages(std::string& out, const std::vector<CategoryPage>& pages) {
  // Appends one complete JSON value, with the titles as keys in the order of `pages`. The commas
  // are set by hand, so a new member needs its own comma in the fixed pieces. A page without lines
  // gives an empty list.
  out.push_back('{');
  bool firstPage = true;
  for (const CategoryPage& page : pages) {
    if (!firstPage) out.push_back(',');
    firstPage = false;
    AppendJsonString(out, AnsiToUtf8(page.title));
    out.append(":[");
    bool firstLine = true;
    for (const DisplayLine& line : page.lines) {
      out.append(firstLine ? "{\"left\":" : ",{\"left\":");
      firstLine = false;
      AppendJsonText(out, line.leftText);
      out.append(",\"text\":");
      AppendJsonText(out, line.text);
      // Room for values from 0 to 9999. to_chars writes no terminating zero, so the length comes
      // from the pointer it returns.
      char number[4];
      const char* end = std::to_chars(number, number + sizeof number, line.boldLen).ptr;
      out.append(",\"boldLen\":").append(number, static_cast<size_t>(end - number)).append(",\"symbols\":[");
      if (line.showSymbols) {
        // The separator is empty until a first name is written: sound and text without picture
        // give "sound","text". The media are named here whatever glyphs the settings choose, and
        // NurEinSymbol has no effect.
        const char* comma = "";
        for (const auto& [shown, name] :
             {std::pair{line.media.sound, "\"sound\""}, std::pair{line.media.picture, "\"picture\""},
              std::pair{line.media.text, "\"text\""}}) {
          if (!shown) continue;
          out.append(comma).append(name);
          comma = ",";
        }
      }
      out.append("]}");
    }
    out.push_back(']');
  }
  out.push_back('}');
}

}  // namespace

// `categories` must already be finished JSON, such as the result of CategoryPagesJson, because it
// goes in raw. When it is empty the key is left out altogether.
void WriteDayPageJson(std::ostream& out, const DayPage& p, std::string_view categories) {
  JsonWriter json;
  // The 1024 bytes are an allowance for the day's own members beside the categories; it is a
  // reservation, not a limit.
  json.Reserve(categories.size() + 1024).BeginObject();
  DayPageMembers(json, p);
  if (!categories.empty()) json.Key("categories").Raw(categories);
  json.EndObject();
  out << json.Json() << "\n";
}

// Writes straight into the caller's buffer behind what is already there, which lets RunDayPage
// gather many days in one string. A null `categories` leaves the key out, while an empty list
// gives an empty object. The closing newline makes each day one line.
void AppendDayPageJson(std::string& out, const DayPage& p, const std::vector<CategoryPage>* categories) {
  JsonWriter json(out);
  json.BeginObject();
  DayPageMembers(json, p);
  // RawValue hands out the buffer itself for the value of the key just written, so exactly one
  // complete JSON value has to be appended to it.
  if (categories) AppendCategoryPages(json.Key("categories").RawValue(), *categories);
  json.EndObject();
  out.push_back('\n');
}

std::string CategoryPagesText(const std::vector<CategoryPage>& pages, const SettingsRecord& settings) {
  std::string out;
  for (const CategoryPage& page : pages) {
    out += "\n" + AnsiToUtf8(page.title) + "\n";
    const size_t column = static_cast<size_t>(DateColumnColumns(page.category));
    for (const DisplayLine& line : page.lines) {
      std::string left = line.leftText;
      // Padded while still in Windows-1252, where a byte is a character. After the conversion an
      // umlaut takes two bytes, and a line with one would come out a column short. With column 6
      // and a left text of "1901", two spaces are added.
      if (left.size() < column) left.append(column - left.size(), ' ');
      // The glyphs are already UTF-8 and must not go through AnsiToUtf8 with the other two parts.
      std::string text = AnsiToUtf8(left) + " " + Symbols(line, settings) + AnsiToUtf8(line.text);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out += text + "\n";
    }
  }
  return out;
}

std::string CategoryPagesJson(const std::vector<CategoryPage>& pages) {
  std::string out;
  AppendCategoryPages(out, pages);
  return out;
}

namespace {

// The options of the day page.
constexpr CommandLineOption kDayPageOptions[] = {
    {"--help"},
    {"-h"},
    {"--json"},
    {"--tag", true},
    {"--von", true},
    {"--bis", true},
    {"--land", true},
    {"--konfession", true},
    {"--sternzeichen", true},
    {"--wochenbeginn", true},
    {"--spruch", true},
    {"--breite", true},
    {"--rubrik", true},
};

// Takes one option of the day page into `r`; gives the fault, or "".
std::string TakeDayPageOption(DayPageRequest& r, std::string_view option, const std::string& value) {
  // An option that is in kDayPageOptions but has no branch here falls through to the end and is
  // accepted without effect, so the table and this chain must be extended together. A repeated
  // option overwrites its earlier value, except --rubrik, which collects.
  if (option == "--help" || option == "-h") {
    r.help = true;
  } else if (option == "--json") {
    r.json = true;
  } else if (option == "--tag" || option == "--von" || option == "--bis") {
    return TakeDate(value, option == "--tag" ? r.day : option == "--von" ? r.from : r.to);
  } else if (option == "--land") {
    return TakeCountry(value, r.country);
  } else if (option == "--konfession") {
    return TakeConfession(value, r.confession);
  } else if (option == "--sternzeichen") {
    // OptionChoice gives the position in the list, not the number: "12" is 0 and "24" is 1. The
    // same 0 and 1 are compared with the Sternzeichen setting in RunDayPage.
    const std::optional<int> c = OptionChoice(value, {"12", "24"});
    if (!c) return "--sternzeichen erwartet 12 oder 24, nicht " + Quoted(value);
    r.signAtEndOfDay = *c == 1;
  } else if (option == "--wochenbeginn") {
    const std::optional<int> c = OptionChoice(value, {"sonntag", "montag"});
    if (!c) return "--wochenbeginn erwartet sonntag oder montag, nicht " + Quoted(value);
    r.mondayWeeks = *c == 1;
  } else if (option == "--breite") {
    // At most four digits are let through, so stoi can neither throw nor overflow. Anything else
    // becomes 0 and is caught by the range test below: "80" passes, while "19", "-5" and an empty
    // value are faults.
    const bool digits =
        !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos;
    r.width = digits ? std::stoi(value) : 0;
    if (r.width < 20 || r.width > 1000) return "--breite erwartet eine Zahl von 20 bis 1000, nicht " + Quoted(value);
  } else if (option == "--rubrik") {
    if (value == "alle") {
      r.categories.fill(true);
      // Slot 0 belongs to no category; the categories count from 1.
      r.categories[0] = false;
      return {};
    }
    const std::optional<int> c = OptionChoice(value, {"1", "2", "3", "4", "5", "6"});
    if (!c) return "--rubrik erwartet eine Zahl von 1 bis 6 oder alle, nicht " + Quoted(value);
    // The list begins with "1", so its position is one less than the category: "4" is found at 3
    // and sets slot 4.
    r.categories[static_cast<std::size_t>(*c + 1)] = true;
  } else if (option == "--spruch") {
    // This list begins with "0", so position and number agree and need no shift.
    r.sayingKind = OptionChoice(value, {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    if (!r.sayingKind) return "--spruch erwartet eine Zahl von 0 bis 8, nicht " + Quoted(value);
  }
  return {};
}

}  // namespace

bool DayPageRequest::AnyCategory() const {
  return std::find(categories.begin() + 1, categories.end(), true) != categories.end();
}

// No choice at all means every category. The result follows the numbers, not the order of the
// options: --rubrik 4 --rubrik 2 gives 2, 4.
std::vector<int> DayPageRequest::CategoriesShown() const {
  std::vector<int> shown;
  for (int c = 1; c <= kCategoryCount; ++c)
    if (categories[static_cast<std::size_t>(c)] || !AnyCategory()) shown.push_back(c);
  return shown;
}

// First each option is checked by itself, then the combinations, which can only be judged once all
// arguments are read. Nothing comes back on a fault, and `error` then holds the whole line with
// the program's name.
std::optional<DayPageRequest> ParseDayPageArguments(const std::vector<std::string>& args, std::string& error) {
  DayPageRequest r;
  const auto fail = [&error](std::string message) {
    error = "kalvoraw: " + std::move(message);
    return std::nullopt;
  };
  const auto take = [&r](std::string_view option, const std::string& value) {
    return TakeDayPageOption(r, option, value);
  };
  if (!ParseCommandLineOptions(args, kDayPageOptions, take, error)) return std::nullopt;
  // Help skips the checks of combinations, so --help together with a lone --von still prints it. A
  // faulty option has already ended the parse above.
  if (r.help) return r;
  if (r.day && (r.from || r.to)) return fail("--tag und --von/--bis schließen einander aus");
  // RunDayPage relies on this: it looks only at `from` and then reads `to` without asking.
  if (r.from.has_value() != r.to.has_value()) return fail("--von und --bis gehören zusammen");
  // Equal dates pass and give a range of one day, printed in the form of a range.
  if (r.from && *r.from > *r.to) return fail("--von liegt nach --bis");
  // A range prints one category per day only as JSON lines; its text lines have no room for one.
  if (r.from && !r.json && (r.AnyCategory() || r.width != 80))
    return fail("--rubrik und --breite gelten für --von/--bis nur mit --json");
  // Reached for JSON ranges only. Without --rubrik their objects carry no categories, so a width
  // would have nothing to act on.
  if (r.from && !r.AnyCategory() && r.width != 80)
    return fail("--breite gilt für --von/--bis nur zusammen mit --rubrik");
  return r;
}

// The limits named here (20 to 1000, 0 to 8, 1 to 6) repeat the checks in TakeDayPageOption and
// must be changed along with them.
std::string DayPageHelp() {
  return "Aufruf: kalvoraw [--tag TT.MM.JJJJ | --von TT.MM.JJJJ --bis TT.MM.JJJJ] [--json]\n"
         "                 [--land deutschland|oesterreich|schweiz] [--konfession katholisch|reformiert]\n"
         "                 [--sternzeichen 12|24] [--wochenbeginn sonntag|montag] [--spruch 0..8]\n"
         "\n"
         "Gibt das Kalenderblatt eines Tages aus, ohne ein Fenster zu öffnen: Wochentag und Datum,\n"
         "das Fest des Tages und ob der Tag rot gedruckt ist, die Mondphase, das Sternzeichen,\n"
         "Kalenderwoche und Tag des Jahres sowie den Spruch des Tages mit Überschrift und Quelle;\n"
         "für einen Tag danach die Rubriken der Tagesanzeige mit ihren Zeilen.\n"
         "Ohne Optionen startet das Programm wie gewohnt mit seinem Fenster.\n"
         "\n"
         "  --tag TT.MM.JJJJ       dieser Tag (ohne --tag und --von: heute)\n"
         "  --von TT.MM.JJJJ       erster Tag eines Zeitraums, eine Zeile je Tag\n"
         "  --bis TT.MM.JJJJ       letzter Tag des Zeitraums\n"
         "  --json                 ein JSON-Objekt je Tag und Zeile (UTF-8)\n"
         "  --land L               Land der Feiertage: deutschland, oesterreich, schweiz\n"
         "  --konfession K         Konfession der Feiertage: katholisch, reformiert\n"
         "  --sternzeichen S       Sternzeichen der Sonne um 12 Uhr (12) oder am Tagesende (24)\n"
         "  --wochenbeginn W       Wochen beginnen am sonntag oder montag (Kalenderwoche)\n"
         "  --spruch N             Art des Spruchs: 0 Heiter, 1 Ferbly, 2 Kindermund,\n"
         "                         3 Stilblüten, 4 Aphorismen, 5 Bauernregeln, 6 Bibel,\n"
         "                         7 Wendauer, 8 Hadrel\n"
         "  --rubrik N             nur diese Rubrik der Tagesanzeige: 1 Persönliche Daten,\n"
         "                         2 Geburtstage, 3 Todestage, 4 Weltgeschehen,\n"
         "                         5 Namenspatrone, 6 Feiertage (ohne --rubrik: alle sechs);\n"
         "                         mehrfach möglich, alle: jede Rubrik\n"
         "  --breite N             Breite der Rubrikzeilen in Zeichen (20 bis 1000, sonst 80)\n"
         "  --help                 diese Hilfe\n"
         "  --version              Name und Version des Programms\n"
         "\n"
         "Daten zwischen 01.01.1583 und 31.12.2299. Nicht angegebene Einstellungen kommen aus\n"
         "KalvoraW.Ini im Datenverzeichnis. Eine Zeile des Zeitraums enthält, durch Tabulatoren\n"
         "getrennt: Datum, Wochentag, Fest, rot/schwarz, Mondphase, Sternzeichen, Woche/Tag,\n"
         "Spruch und Quelle. Mit --json und --rubrik trägt jede Zeile des Zeitraums die gewählten\n"
         "Rubriken (--rubrik alle: alle sechs in einem Objekt je Tag).\n"
         "\n"
         "Rückgabewert: 0 fertig, 1 Datenverzeichnis nicht nutzbar, 2 falsche Option oder Datum.\n";
}

// The arguments are settled before the data directory is looked for, so help works without one and
// a wrong option gives 2 whatever state the directory is in.
int RunDayPage(const CommandLineCall& call) {
  std::ostream& out = call.out;
  std::ostream& err = call.err;
  std::string error;
  const std::optional<DayPageRequest> request = ParseDayPageArguments(call.args, error);
  if (!request) {
    err << error << "\n";
    return 2;
  }
  if (request->help) {
    out << DayPageHelp();
    return 0;
  }
  const std::optional<std::filesystem::path> directory = UsableDataDirectory(call);
  if (!directory) return 1;
  const SettingsRecord settings = LoadSettings(DataFilePath(*directory, SettingsFileName));
  DayPageOptions options;
  // An option given in the call wins over the stored setting; the settings are only read, not
  // changed.
  options.sheet.country = request->country.value_or(settings.Land);
  options.sheet.confession = request->confession.value_or(settings.Konfession);
  options.sheet.mondayWeeks = request->mondayWeeks.value_or(settings.Wochenbeginn == 1);
  options.signAtEndOfDay = request->signAtEndOfDay.value_or(settings.Sternzeichen == 1);
  options.sayingKind = request->sayingKind.value_or(settings.SpruchTyp);

  // `data` owns the open files and `tables` points into them, so it has to live until the last day
  // is written. Tables() gives null if the files are not open.
  CommandLineData data(*directory, err);
  DataFiles& files = data.Files();
  const TextTables* tables = files.Tables();

  // The categories of the day display, wrapped by characters as the box wraps by pixels.
  SettingsRecord shown = settings;
  // The category builder takes its settings as a record, so the sign of the zodiac chosen for this
  // call is put into a copy to reach it.
  shown.Sternzeichen = options.signAtEndOfDay ? 1 : 0;
  DirectoryMediaLookup media(files.Directory());
  const std::vector<int> chosen = request->CategoriesShown();
  // One list of pages for every day: each day's lines are written into the strings of the day
  // before.
  std::vector<CategoryPage> pages;
  std::vector<std::string> unread;  // the days and categories cut short by a damaged record
  // Returns the shared `pages`, which the next call overwrites; both users below write the day out
  // before asking for another. Each page that is not whole is noted as date and title, for
  // instance "14.07.2023 Weltgeschehen".
  const auto categoriesOf = [&](const DateKey& date) -> const std::vector<CategoryPage>& {
    const DaySources sources{files.AlmanacIfOpen(), files.UserFilesIfOpen()};
    BuildCategoryPagesInto(pages, chosen, sources, shown, date, request->width, media);
    for (const CategoryPage& page : pages)
      if (!page.whole) unread.push_back(AnsiToUtf8(ShortDateText(date) + " " + page.title));
    return pages;
  };

  if (request->from) {
    // The JSON of a range is gathered in one buffer and handed on in large pieces, not a
    // string per day copied into the stream.
    constexpr std::size_t kHandOnAt = 1 << 16;
    std::string json;
    // The size is tested only after a day has been added, so the buffer runs past 65536 bytes
    // before it is handed on. The extra quarter, 81920 in all, takes up that overrun without a new
    // allocation unless a day is larger still.
    if (request->json) json.reserve(kHandOnAt + (kHandOnAt >> 2));
    const DayNumber last = DayNumberOf(*request->to);
    // Counting in day numbers steps over the ends of months and years by itself; `last` is
    // included.
    for (DayNumber n = DayNumberOf(*request->from); n <= last; ++n) {
      const DayPage page = BuildDayPage(DateKeyOf(n), options, tables);
      // A range builds categories only when --rubrik asks for them, unlike a single day, which
      // shows all of them by default.
      if (request->json && request->AnyCategory()) {
        AppendDayPageJson(json, page, &categoriesOf(page.date));
      } else if (request->json) {
        AppendDayPageJson(json, page, nullptr);
      } else {
        WriteDayPageLine(out, page);
      }
      // In the text form `json` stays empty, so neither this test nor the write after the loop
      // puts anything out.
      if (json.size() >= kHandOnAt) {
        out << json;
        json.clear();
      }
    }
    out << json;
  } else {
    const DayPage page = BuildDayPage(request->day.value_or(TodayKey()), options, tables);
    const std::vector<CategoryPage>& categories = categoriesOf(page.date);
    if (request->json) {
      std::string json;
      AppendDayPageJson(json, page, &categories);
      out << json;
    } else {
      WriteDayPageBlock(out, page);
      out << CategoryPagesText(categories, shown);
    }
  }
  // Flushed before the error line, so that on a shared terminal the message comes after the pages
  // it speaks of.
  out.flush();
  // The pages are written as far as they could be read; a script must not take them for whole.
  if (!unread.empty()) {
    err << UnreadEntriesLine(unread) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kalvora
