#include "app/search_command.h"

#include <ostream>

#include "almanac/holiday_rule_text.h"
#include "almanac/shipped_text.h"
#include "almanac/user_files.h"
#include "app/json_writer.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "calendar/day_numbers.h"
#include "calendar/feasts.h"
#include "calendar/search_key.h"
#include "calendar/text_utils.h"
#include "search/feast_list.h"
#include "search/searches.h"
#include "settings/settings_record.h"

namespace kalvora {
namespace {

constexpr CommandLineOption kSearchOptions[] = {
    {"--suche", true},
    {"--help"},
    {"-h"},
    {"--json"},
    {"--name", true},
    {"--geboren", true},
    {"--gestorben", true},
    {"--nation", true},
    {"--beruf", true},
    {"--stichwort1", true},
    {"--stichwort2", true},
    {"--oder"},
    {"--von-jahr", true},
    {"--bis-jahr", true},
    {"--weiblich"},
    {"--maennlich"},
    {"--patron-von", true},
    {"--kurzformen"},
    {"--land", true},
    {"--fest", true},
    {"--jahr", true},
    {"--konfession", true},
    {"--stichwort", true},
};

struct KindName {
  const char* name;
  SearchPageKind kind;
  // The criteria options the kind takes (besides --suche, --json and --help).
  std::vector<std::string_view> options;
};

const std::vector<KindName>& Kinds() {
  static const std::vector<KindName> kinds = {
      {"personen", SearchPageKind::kPersons, {"--name", "--geboren", "--gestorben", "--nation", "--beruf"}},
      {"ereignisse", SearchPageKind::kEvents, {"--stichwort1", "--stichwort2", "--oder", "--von-jahr", "--bis-jahr"}},
      {"namenspatrone",
       SearchPageKind::kPatrons,
       {"--name", "--weiblich", "--maennlich", "--patron-von", "--kurzformen"}},
      {"namensformen", SearchPageKind::kNameForms, {"--name", "--weiblich", "--maennlich"}},
      {"feiertage", SearchPageKind::kHolidays, {"--land", "--fest"}},
      {"variable-feiertage", SearchPageKind::kMovableFeasts, {"--jahr", "--land", "--konfession"}},
      {"tagebuch", SearchPageKind::kDiary, {"--name", "--stichwort"}},
  };
  return kinds;
}

const KindName* KindOf(SearchPageKind kind) {
  for (const KindName& k : Kinds())
    if (k.kind == kind) return &k;
  return nullptr;
}

bool Number(std::string_view text, int max_digits, int& value) {
  if (text.empty() || static_cast<int>(text.size()) > max_digits) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::string TakeOption(SearchPageRequest& r, std::vector<std::string>& given, std::string_view option,
                       const std::string& value) {
  const std::string text = Utf8ToAnsi(value);
  given.emplace_back(option);
  if (option == "--help" || option == "-h") {
    r.help = true;
  } else if (option == "--json") {
    r.json = true;
  } else if (option == "--suche") {
    for (const KindName& k : Kinds())
      if (AsciiLower(value) == k.name) r.kind = k.kind;
    if (!r.kind)
      return "--suche erwartet personen, ereignisse, namenspatrone, namensformen, feiertage, variable-feiertage "
             "oder tagebuch, nicht " +
             Quoted(value);
  } else if (option == "--geboren" || option == "--gestorben") {
    if (!ParseDateParts(value, option == "--geboren" ? r.born : r.died))
      return std::string(option) + " erwartet TT.MM.JJJJ (Teile dürfen 0 sein oder fehlen), nicht " + Quoted(value);
  } else if (option == "--von-jahr" || option == "--bis-jahr") {
    int year = 0;
    if (!Number(value, 4, year))
      return std::string(option) + " erwartet ein Jahr von 0 bis 9999, nicht " + Quoted(value);
    (option == "--von-jahr" ? r.fromYear : r.toYear) = year;
  } else if (option == "--jahr") {
    int year = 0;
    if (!Number(value, 4, year) || year < EarliestYear || year > LatestYear)
      return "--jahr erwartet ein Jahr von 1583 bis 2299, nicht " + Quoted(value);
    r.year = year;
  } else if (option == "--konfession") {
    const std::string v = AsciiLower(value);
    if (v != "katholisch" && v != "reformiert")
      return "--konfession erwartet katholisch oder reformiert, nicht " + Quoted(value);
    r.confession = v == "reformiert" ? ConfessionReformiert : ConfessionKatholisch;
  } else if (option == "--weiblich" || option == "--maennlich") {
    if (r.male && *r.male != (option == "--maennlich")) return "--weiblich und --maennlich schließen einander aus";
    r.male = option == "--maennlich";
  } else if (option == "--oder") {
    r.orJoin = true;
  } else if (option == "--kurzformen") {
    r.withForms = true;
  } else {
    // A text criterion; the texts of the dialogs hold at most 30 characters.
    if (text.size() > 30) return std::string(option) + " nimmt höchstens 30 Zeichen";
    std::string* field = option == "--name"         ? &r.name
                         : option == "--nation"     ? &r.nation
                         : option == "--beruf"      ? &r.profession
                         : option == "--stichwort1" ? &r.keyword1
                         : option == "--stichwort2" ? &r.keyword2
                         : option == "--stichwort"  ? &r.keyword
                         : option == "--patron-von" ? &r.patronOf
                         : option == "--land"       ? &r.country
                                                    : &r.feast;
    *field = text;
  }
  return {};
}

// Dates as "JJJJ-MM-TT", unknown parts 00; the empty date is null.
void DateValue(JsonWriter& j, const DateKey& d) {
  if (d.empty()) {
    j.Raw("null");
    return;
  }
  j.String(ZeroPadded(YearOf(d), 4) + "-" + ZeroPadded(d.month, 2) + "-" + ZeroPadded(d.day, 2));
}

void RecordFields(JsonWriter& j, const HitRecord& record, const TextTables& tables) {
  j.Key("record").BeginObject();
  if (const auto* e = std::get_if<PersonalEntry>(&record)) {
    j.Key("number").Number(e->Number).Key("date");
    DateValue(j, e->Date);
    j.Key("name").Text(e->Name).Key("text").Text(e->Text).Key("codes").BeginArray();
    for (const std::string& c : e->Codes)
      if (!c.empty()) j.Text(c);
    j.EndArray();
  } else if (const auto* p = std::get_if<PersonRecord>(&record)) {
    j.Key("name").Text(ShippedText(p->Name)).Key("born");
    DateValue(j, p->Born);
    j.Key("died");
    DateValue(j, p->Died);
    j.Key("birthPlace").Text(tables.PlaceText(p->BirthPlace)).Key("deathPlace").Text(tables.PlaceText(p->DeathPlace));
    j.Key("nationalities").BeginArray();
    for (int n : {p->Nationality1, p->Nationality2})
      if (n != 0) j.Text(tables.NationalityText(n));
    j.EndArray().Key("professions").BeginArray();
    for (int n : {p->Profession1, p->Profession2, p->Profession3})
      if (n != 0) j.Text(tables.ProfessionText(n));
    j.EndArray().Key("description").Text(ShippedText(p->Description));
  } else if (const auto* ev = std::get_if<EventRecord>(&record)) {
    j.Key("date");
    DateValue(j, ev->Date);
    j.Key("groups").Number(ev->Groups).Key("text").Text(ShippedText(ev->Text));
  } else if (const auto* n = std::get_if<NameRecord>(&record)) {
    const int month = n->Day.size() > 0 ? static_cast<uint8_t>(n->Day[0]) : 0;
    const int day = n->Day.size() > 1 ? static_cast<uint8_t>(n->Day[1]) : 0;
    j.Key("day").String(ZeroPadded(month, 2) + "-" + ZeroPadded(day, 2)).Key("male").Bool(n->Male);
    j.Key("name").Text(ShippedText(n->Name)).Key("text").Text(ShippedText(n->Text));
    j.Key("born").Text(ShippedText(n->BornText)).Key("died").Text(ShippedText(n->DiedText));
    j.Key("lived").Text(ShippedText(n->LivedText)).Key("patronOf").Text(ShippedText(n->PatronOf));
  } else if (const auto* h = std::get_if<HolidayRecord>(&record)) {
    j.Key("rule").Text(HolidayRuleText(h->RuleType, h->Rule)).Key("ruleType").Number(h->RuleType);
    j.Key("country").Text(ShippedText(h->Country)).Key("feast").Text(ShippedText(h->Feast));
  }
  j.EndObject();
}

// The result dialog's texts with the line breaks of a terminal.
std::string Lines(const std::string& ansi) {
  std::string out;
  for (size_t i = 0; i < ansi.size(); ++i) {
    if (ansi[i] == '\r') {
      out += '\n';
      if (i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
    } else {
      out += ansi[i];
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return AnsiToUtf8(out);
}

const char* KindWord(SearchKind kind) {
  switch (kind) {
    case SearchKind::kDiary:
      return "tagebuch";
    case SearchKind::kPerson:
    case SearchKind::kPersonAlso:
      return "person";
    case SearchKind::kEvent:
      return "ereignis";
    case SearchKind::kNamePatron:
      return "namenspatron";
    case SearchKind::kHoliday:
      return "feiertag";
  }
  return "";
}

// Every hit goes to the terminal at once; the run never waits for anyone.
class PrintingObserver final : public SearchObserver {
 public:
  PrintingObserver(std::ostream& out, bool json, const TextTables& tables) : out_(out), json_(json), tables_(tables) {}
  int ShowHit(const std::string&, const SearchHit& hit) override {
    if (json_) {
      JsonWriter j;
      j.BeginObject().Key("kind").String(KindWord(hit.kind));
      j.Key("heading").Text(hit.texts.heading).Key("body").String(Lines(hit.texts.body));
      RecordFields(j, hit.record, tables_);
      out_ << j.EndObject().Json() << "\n";
    } else {
      if (hits_ > 0) out_ << "\n";
      out_ << AnsiToUtf8(hit.texts.heading) << "\n" << Lines(hit.texts.body) << "\n";
    }
    ++hits_;
    return 1;
  }

 private:
  std::ostream& out_;
  bool json_;
  const TextTables& tables_;
  int hits_ = 0;
};

bool HasCriteria(const SearchPageRequest& r) {
  switch (*r.kind) {
    case SearchPageKind::kPersons:
      for (int i = 0; i < 3; ++i)
        if (r.born[i] != 0 || r.died[i] != 0) return true;
      return !r.name.empty() || !r.nation.empty() || !r.profession.empty();
    case SearchPageKind::kEvents:
      return !r.keyword1.empty() || !r.keyword2.empty();
    case SearchPageKind::kPatrons:
      return true;  // without a name and patronage: every patron of the sex
    case SearchPageKind::kNameForms:
      return !r.name.empty();
    case SearchPageKind::kHolidays:
      return !r.country.empty() || !r.feast.empty();
    case SearchPageKind::kMovableFeasts:
      return true;
    case SearchPageKind::kDiary:
      return !r.name.empty() || !r.keyword.empty();
  }
  return false;
}

void PrintFeasts(std::ostream& out, bool json, const std::vector<FeastListItem>& items) {
  for (const FeastListItem& item : items) {
    if (json) {
      JsonWriter j;
      j.BeginObject().Key("date");
      DateValue(j, item.date);
      j.Key("label").Text(item.label).Key("name").Text(item.name).Key("red").Bool(item.red);
      out << j.EndObject().Json() << "\n";
    } else {
      std::string line = item.label;
      PadRight(line, 13);
      out << AnsiToUtf8(line + " " + item.name) << (item.red ? "  (rot)" : "") << "\n";
    }
  }
}

}  // namespace

bool ParseDateParts(std::string_view text, int parts[3]) {
  int values[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int part = 0;
  for (const char c : text) {
    if (c == '.') {
      if (++part > 2) return false;
    } else if (c >= '0' && c <= '9') {
      if (++digits[part] > (part == 2 ? 4 : 2)) return false;
      values[part] = values[part] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  if (values[0] > 31 || values[1] > 12) return false;
  for (int i = 0; i < 3; ++i) parts[i] = values[i];
  return true;
}

std::optional<SearchPageRequest> ParseSearchPageArguments(const std::vector<std::string>& args, std::string& error) {
  SearchPageRequest r;
  std::vector<std::string> given;
  // "--suche --help" asks for this page's help, although --help stands where the kind belongs.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      r.help = true;
      return r;
    }
  }
  const auto take = [&](std::string_view option, const std::string& value) {
    return TakeOption(r, given, option, value);
  };
  if (!ParseCommandLineOptions(args, kSearchOptions, take, error, "kalvoraw --suche --help")) return std::nullopt;
  const auto fail = [&error](const std::string& message) {
    error = "kalvoraw: " + message + " (Hilfe: kalvoraw --suche --help)";
    return std::nullopt;
  };
  if (!r.kind) return fail("--suche erwartet die Art der Suche");
  const KindName* kind = KindOf(*r.kind);
  for (const std::string& option : given) {
    if (option == "--suche" || option == "--json") continue;
    bool allowed = false;
    for (std::string_view o : kind->options) allowed = allowed || o == option;
    if (!allowed) return fail(option + " gilt nicht für die Suche " + kind->name);
  }
  if (r.kind == SearchPageKind::kMovableFeasts && !r.country.empty()) {
    const std::string v = AsciiLower(r.country);
    if (v != "deutschland" && v != "oesterreich" && v != "schweiz")
      return fail("--land erwartet deutschland, oesterreich oder schweiz, nicht " + Quoted(AnsiToUtf8(r.country)));
    r.feastCountry = v == "deutschland" ? CountryDeutschland : v == "oesterreich" ? CountryOesterreich : CountrySchweiz;
  }
  if (!HasCriteria(r)) return fail(std::string("zur Suche ") + kind->name + " fehlt ein Suchbegriff");
  return r;
}

std::string SearchPageHelp() {
  return "Aufruf: kalvoraw --suche ART [Suchbegriffe] [--json]\n"
         "\n"
         "Durchsucht das Lexikon wie die Suchdialoge des Menüs \"Lexikon\" und gibt jeden Treffer aus,\n"
         "ohne ein Fenster zu öffnen: die Überschrift und den Text des Fundes, Treffer durch eine\n"
         "Leerzeile getrennt; mit --json ein JSON-Objekt je Treffer und Zeile (UTF-8) mit \"heading\",\n"
         "\"body\" und den Feldern des Eintrags unter \"record\". Groß- und Kleinschreibung und Akzente\n"
         "zählen nicht, \"ss\" und \"ß\" gelten als gleich.\n"
         "\n"
         "  --suche personen            --name T, --geboren TT.MM.JJJJ, --gestorben TT.MM.JJJJ\n"
         "                              (Teile dürfen 0 sein oder fehlen: 0.3.0, .3., 14.3),\n"
         "                              --nation T, --beruf T\n"
         "  --suche ereignisse          --stichwort1 T, --stichwort2 T, --oder (sonst \"und\"),\n"
         "                              --von-jahr J, --bis-jahr J (0 bis 9999)\n"
         "  --suche namenspatrone       --name T, --weiblich oder --maennlich, --patron-von T,\n"
         "                              --kurzformen (mit Kurz- und Nebenformen des Namens)\n"
         "  --suche namensformen        --name T, --weiblich oder --maennlich\n"
         "  --suche feiertage           --land T, --fest T\n"
         "  --suche variable-feiertage  --jahr J (1583 bis 2299, sonst das laufende Jahr),\n"
         "                              --land deutschland|oesterreich|schweiz,\n"
         "                              --konfession katholisch|reformiert\n"
         "  --suche tagebuch            --name T, --stichwort T (Ihre persönlichen Daten)\n"
         "  --json                      ein JSON-Objekt je Treffer und Zeile\n"
         "  --help                      diese Hilfe\n"
         "\n"
         "Ohne --weiblich und --maennlich gilt das Geschlecht, das die Namensformen des Namens\n"
         "ergeben, sonst männlich. Ohne --land und --konfession gelten bei variable-feiertage die\n"
         "Einstellungen des Programms. Exit-Code: 0 fertig (auch ohne Treffer), 1 die Daten lassen\n"
         "sich nicht öffnen oder ein Eintrag war nicht lesbar und wurde übersprungen, 2 falscher Aufruf.\n";
}

int RunSearchPage(const CommandLineCall& call) {
  std::string error;
  const std::optional<SearchPageRequest> request = ParseSearchPageArguments(call.args, error);
  if (!request) {
    call.err << error << "\n";
    return 2;
  }
  if (request->help) {
    call.out << SearchPageHelp();
    return 0;
  }
  const std::optional<std::filesystem::path> directory = UsableDataDirectory(call);
  if (!directory) return 1;
  const SettingsRecord settings = LoadSettings(DataFilePath(*directory, SettingsFileName));
  const SearchPageRequest& r = *request;

  if (r.kind == SearchPageKind::kMovableFeasts) {
    const int year = r.year.value_or(YearOf(TodayKey()));
    PrintFeasts(
        call.out, r.json,
        FeastListOfYear(year, r.confession.value_or(settings.Konfession), r.feastCountry.value_or(settings.Land)));
    call.out.flush();
    return 0;
  }

  CommandLineData data(*directory, call.err);
  const AlmanacFiles* almanac = data.Files().AlmanacIfOpen();
  const UserFiles* user = data.Files().UserFilesIfOpen();
  if (!almanac || (r.kind == SearchPageKind::kDiary && !user)) {
    call.err << "kalvoraw: Die Dateien im Datenverzeichnis " << Quoted(directory->string())
             << " lassen sich nicht öffnen.\n";
    return 1;
  }
  PrintingObserver printer(call.out, r.json, almanac->tables());
  SearchOutcome outcome;
  switch (*r.kind) {
    case SearchPageKind::kPersons: {
      PersonCriteria c;
      c.name = r.name;
      c.bornDay = r.born[0], c.bornMonth = r.born[1], c.bornYear = r.born[2];
      c.diedDay = r.died[0], c.diedMonth = r.died[1], c.diedYear = r.died[2];
      c.nation = r.nation;
      c.profession = r.profession;
      outcome = RunPersonSearch(*almanac, c, printer);
      break;
    }
    case SearchPageKind::kEvents: {
      EventCriteria c{r.keyword1, r.keyword2, r.orJoin, r.fromYear, r.toYear};
      NormaliseEventYears(c);
      outcome = RunEventSearch(*almanac, c, printer);
      break;
    }
    case SearchPageKind::kPatrons:
    case SearchPageKind::kNameForms: {
      std::string name = r.name;
      bool male = r.male.value_or(true);
      if (!r.male) PrepareName(*almanac, name, male);
      if (r.male && !name.empty()) name[0] = UpperChar(name[0]);
      if (r.kind == SearchPageKind::kPatrons) {
        outcome = RunPatronSearch(*almanac, {name, male, r.patronOf, r.withForms}, printer);
        break;
      }
      CollectNameForms(*almanac, name, male, printer);
      if (TheFormList().Count() < 2) call.err << "Keine Kurz- und Nebenformen bekannt.\n";
      for (const std::string& form : TheFormList().Forms()) {
        if (r.json) {
          call.out << JsonWriter().BeginObject().Key("form").Text(form).EndObject().Json() << "\n";
        } else {
          call.out << AnsiToUtf8(form) << "\n";
        }
      }
      ClearFormList();
      break;
    }
    case SearchPageKind::kHolidays:
      outcome = RunHolidaySearch(*almanac, r.country, r.feast, printer);
      break;
    case SearchPageKind::kDiary:
      outcome = RunDiarySearch(*user, r.name, r.keyword, printer);
      break;
    case SearchPageKind::kMovableFeasts:
      break;
  }
  call.out.flush();
  if (outcome.skipped > 0) {
    call.err << "kalvoraw: " << outcome.skipped
             << (outcome.skipped == 1 ? " Eintrag war nicht lesbar und wurde"
                                      : " Einträge waren nicht lesbar und wurden")
             << " übersprungen.\n";
    return 1;
  }
  return 0;
}

}  // namespace kalvora
