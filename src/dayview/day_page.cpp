#include "dayview/day_page.h"

#include <cstdio>
#include <iostream>
#include <ostream>

#include "almanac/text_tables.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "dayview/category_page.h"
#include "dayview/data_files.h"
#include "settings/settings_record.h"

namespace kalvora {
namespace {

// Messages and help go straight to the terminal, so unlike program texts they are kept in
// UTF-8 from start to end.

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The index of `value` among `names`, compared without regard to ASCII case.
std::optional<int> Choice(std::string_view value, std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* name : names) {
    if (Lower(value) == name) return i;
    ++i;
  }
  return std::nullopt;
}

// One line of the block or line form: tabs and line breaks in a text would split it.
std::string Flat(const std::string& ansi) {
  std::string out = AnsiToUtf8(ansi);
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

// The title above the saying and the saying; a day without one keeps only the title.
std::string SayingLine(const DayPage& p) {
  return p.saying.empty() ? Flat(p.sayingTitle) : Flat(p.sayingTitle) + " " + Flat(p.saying);
}

std::string IsoDate(const DateKey& d) {
  return ZeroPadded(YearOf(d), 4) + "-" + ZeroPadded(d.month, 2) + "-" + ZeroPadded(d.day, 2);
}

std::string Quoted(std::string_view text) { return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C"; }

// Writes a rebuild as one line on the error stream, so a first run from the command line
// does not sit silent while the indexes are built.
class RebuildNote final : public RebuildObserver {
 public:
  explicit RebuildNote(std::ostream& err) : err_(err) {}
  void Begin(const std::string& name) override {
    err_ << "Die Indizes der " << AnsiToUtf8(name) << "-Datei werden aufgebaut.\n";
  }

 private:
  std::ostream& err_;
};

}  // namespace

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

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

void WriteDayPageLine(std::ostream& out, const DayPage& p) {
  out << ShortDateText(p.date) << '\t' << Flat(p.weekdayName) << '\t' << Flat(p.feast) << '\t'
      << (p.red ? "rot" : "schwarz") << '\t' << Flat(p.moonText) << '\t' << Flat(p.zodiacName) << '\t' << p.week << "/"
      << p.dayOfYear << '\t' << SayingLine(p) << '\t' << Flat(p.sayingSource) << '\n';
}

std::string JsonString(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out.push_back('"');
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
  return out;
}

void WriteDayPageJson(std::ostream& out, const DayPage& p, std::string_view categories) {
  const auto text = [](const std::string& ansi) { return JsonString(AnsiToUtf8(ansi)); };
  out << "{\"date\":\"" << IsoDate(p.date) << "\",\"dayNumber\":" << p.dayNumber << ",\"weekday\":" << p.weekday
      << ",\"weekdayName\":" << text(p.weekdayName) << ",\"feast\":" << text(p.feast)
      << ",\"red\":" << (p.red ? "true" : "false") << ",\"moonPhase\":" << p.moonPhase
      << ",\"moonText\":" << text(p.moonText) << ",\"zodiac\":" << p.zodiac << ",\"zodiacName\":" << text(p.zodiacName)
      << ",\"week\":" << text(p.week) << ",\"dayOfYear\":" << text(p.dayOfYear)
      << ",\"sayingTitle\":" << text(p.sayingTitle) << ",\"saying\":" << text(p.saying)
      << ",\"sayingSource\":" << text(p.sayingSource);
  if (!categories.empty()) out << ",\"categories\":" << categories;
  out << "}\n";
}

std::optional<DateKey> ParseDayPageDate(std::string_view text) {
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int part = 0;
  for (const char c : text) {
    if (c == '.') {
      if (++part > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      if (++digits[part] > 4) return std::nullopt;
      parts[part] = parts[part] * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
    return std::nullopt;
  const DateKey date = DateKey::FromYmd(parts[2], parts[1], parts[0]);
  if (parts[1] < 1 || parts[1] > 12 || parts[0] < 1 || parts[0] > DaysInMonth(date)) return std::nullopt;
  if (date < EarliestDate || date > LatestDate) return std::nullopt;
  return date;
}

bool IsDayPageCall(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a.rfind("--", 0) == 0) return true;
  }
  return false;
}

std::optional<DayPageRequest> ParseDayPageArguments(const std::vector<std::string>& args, std::string& error) {
  DayPageRequest r;
  const auto fail = [&error](std::string message) {
    error = "kalvoraw: " + std::move(message);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::optional<std::string> inlineValue;
    if (const std::size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = option.substr(eq + 1);
      option.resize(eq);
    }
    const auto flag = [&]() -> bool {
      if (inlineValue) {
        error = "kalvoraw: " + option + " nimmt keinen Wert";
        return false;
      }
      return true;
    };
    if (option == "--help" || option == "-h") {
      if (!flag()) return std::nullopt;
      r.help = true;
      continue;
    }
    if (option == "--json") {
      if (!flag()) return std::nullopt;
      r.json = true;
      continue;
    }
    const bool known = option == "--tag" || option == "--von" || option == "--bis" || option == "--land" ||
                       option == "--konfession" || option == "--sternzeichen" || option == "--wochenbeginn" ||
                       option == "--spruch" || option == "--breite" || option == "--rubrik";
    if (!known) {
      if (option.rfind("-", 0) == 0) return fail("unbekannte Option " + Quoted(option) + " (Hilfe: kalvoraw --help)");
      return fail("unerwartetes Argument " + Quoted(option) + " (Hilfe: kalvoraw --help)");
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return fail("zu " + option + " fehlt der Wert (Hilfe: kalvoraw --help)");
    }
    if (option == "--tag" || option == "--von" || option == "--bis") {
      const std::optional<DateKey> date = ParseDayPageDate(value);
      if (!date) {
        return fail(Quoted(value) + " ist kein Datum TT.MM.JJJJ zwischen 01.01.1583 und 31.12.2299");
      }
      (option == "--tag" ? r.day : option == "--von" ? r.from : r.to) = date;
    } else if (option == "--land") {
      r.country = Choice(value, {"deutschland", "oesterreich", "schweiz"});
      if (!r.country) return fail("--land erwartet deutschland, oesterreich oder schweiz, nicht " + Quoted(value));
    } else if (option == "--konfession") {
      r.confession = Choice(value, {"katholisch", "reformiert"});
      if (!r.confession) return fail("--konfession erwartet katholisch oder reformiert, nicht " + Quoted(value));
    } else if (option == "--sternzeichen") {
      const std::optional<int> c = Choice(value, {"12", "24"});
      if (!c) return fail("--sternzeichen erwartet 12 oder 24, nicht " + Quoted(value));
      r.signAtEndOfDay = *c == 1;
    } else if (option == "--wochenbeginn") {
      const std::optional<int> c = Choice(value, {"sonntag", "montag"});
      if (!c) return fail("--wochenbeginn erwartet sonntag oder montag, nicht " + Quoted(value));
      r.mondayWeeks = *c == 1;
    } else if (option == "--breite") {
      const bool digits =
          !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos;
      r.width = digits ? std::stoi(value) : 0;
      if (r.width < 20 || r.width > 1000)
        return fail("--breite erwartet eine Zahl von 20 bis 1000, nicht " + Quoted(value));
    } else if (option == "--rubrik") {
      const std::optional<int> c = Choice(value, {"1", "2", "3", "4", "5", "6"});
      if (!c) return fail("--rubrik erwartet eine Zahl von 1 bis 6, nicht " + Quoted(value));
      r.category = *c + 1;
    } else if (option == "--spruch") {
      r.sayingKind = Choice(value, {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
      if (!r.sayingKind) return fail("--spruch erwartet eine Zahl von 0 bis 8, nicht " + Quoted(value));
    }
  }
  if (r.help) return r;
  if (r.day && (r.from || r.to)) return fail("--tag und --von/--bis schließen einander aus");
  if (r.from.has_value() != r.to.has_value()) return fail("--von und --bis gehören zusammen");
  if (r.from && *r.from > *r.to) return fail("--von liegt nach --bis");
  // A range prints one category per day only as JSON lines; its text lines have no room for one.
  if (r.from && !r.json && (r.category != 0 || r.width != 80))
    return fail("--rubrik und --breite gelten für --von/--bis nur mit --json");
  if (r.from && r.category == 0 && r.width != 80)
    return fail("--breite gilt für --von/--bis nur zusammen mit --rubrik");
  return r;
}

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
         "                         5 Namenspatrone, 6 Feiertage (ohne --rubrik: alle sechs)\n"
         "  --breite N             Breite der Rubrikzeilen in Zeichen (20 bis 1000, sonst 80)\n"
         "  --help                 diese Hilfe\n"
         "  --version              Name und Version des Programms\n"
         "\n"
         "Daten zwischen 01.01.1583 und 31.12.2299. Nicht angegebene Einstellungen kommen aus\n"
         "KalvoraW.Ini im Datenverzeichnis. Eine Zeile des Zeitraums enthält, durch Tabulatoren\n"
         "getrennt: Datum, Wochentag, Fest, rot/schwarz, Mondphase, Sternzeichen, Woche/Tag,\n"
         "Spruch und Quelle. Mit --json und --rubrik N trägt jede Zeile des Zeitraums diese\n"
         "Rubrik.\n"
         "\n"
         "Rückgabewert: 0 fertig, 1 Datenverzeichnis nicht nutzbar, 2 falsche Option oder Datum.\n";
}

int RunDayPage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const DataDirectoryInputs& inputs) {
  std::string error;
  const std::optional<DayPageRequest> request = ParseDayPageArguments(args, error);
  if (!request) {
    err << error << "\n";
    return 2;
  }
  if (request->help) {
    out << DayPageHelp();
    return 0;
  }
  const DataDirectory directory = ChooseDataDirectory(inputs);
  if (!directory.ok()) {
    err << "kalvoraw: " << AnsiToUtf8(directory.error) << "\n";
    return 1;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(directory.path, ec)) {
    err << "kalvoraw: Das Datenverzeichnis " << Quoted(directory.path.string()) << " gibt es nicht.\n";
    return 1;
  }
  const SettingsRecord settings = LoadSettings(DataFilePath(directory.path, SettingsFileName));
  DayPageOptions options;
  options.sheet.country = request->country.value_or(settings.Land);
  options.sheet.confession = request->confession.value_or(settings.Konfession);
  options.sheet.mondayWeeks = request->mondayWeeks.value_or(settings.Wochenbeginn == 1);
  options.signAtEndOfDay = request->signAtEndOfDay.value_or(settings.Sternzeichen == 1);
  options.sayingKind = request->sayingKind.value_or(settings.SpruchTyp);

  RebuildNote note(err);
  DataFiles files(directory.path.string());
  files.SetRebuildObserver(&note);
  files.OpenAll();
  const TextTables* tables = files.Tables();

  // The categories of the day display, wrapped by characters as the box wraps by pixels.
  SettingsRecord shown = settings;
  shown.Sternzeichen = options.signAtEndOfDay ? 1 : 0;
  DirectoryMediaLookup media(files.Directory());
  const auto categoriesOf = [&](const DateKey& date) {
    return BuildCategoryPages({files.AlmanacIfOpen(), files.UserFilesIfOpen()}, shown, date, request->width,
                              request->category, media);
  };

  if (request->from) {
    const DayNumber last = DayNumberOf(*request->to);
    for (DayNumber n = DayNumberOf(*request->from); n <= last; ++n) {
      const DayPage page = BuildDayPage(DateKeyOf(n), options, tables);
      if (request->json && request->category != 0) {
        WriteDayPageJson(out, page, CategoryPagesJson(categoriesOf(page.date)));
      } else if (request->json) {
        WriteDayPageJson(out, page);
      } else {
        WriteDayPageLine(out, page);
      }
    }
  } else {
    const DayPage page = BuildDayPage(request->day.value_or(TodayKey()), options, tables);
    const std::vector<CategoryPage> categories = categoriesOf(page.date);
    if (request->json) {
      WriteDayPageJson(out, page, CategoryPagesJson(categories));
    } else {
      WriteDayPageBlock(out, page);
      out << CategoryPagesText(categories, shown);
    }
  }
  out.flush();
  return 0;
}

}  // namespace kalvora
