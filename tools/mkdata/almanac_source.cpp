/*
 * Reads the source tables into one AlmanacSource, checking each row and turning names of places,
 * nationalities and professions into numbers. The media documents come first because rows are
 * checked against their codes, then the links, then the text tables that persons refer to. Errors
 * are collected in the Diagnostics and reading goes on, so one run can report many of them. Texts
 * are converted but not packed here: each leaves a pack job with the address of its string, so the
 * lists in the result must not grow or move their entries afterwards.
 */
#include "almanac_source.h"

#include <map>
#include <set>

#include "almanac/text_tables.h"
#include "field_parsers.h"
#include "source_table.h"
#include "text_encoding.h"

namespace kalvora::mkdata {
namespace fs = std::filesystem;

namespace {

// Optional columns of persons, events, name days and holidays. Context::Media asks for the same
// three names, so a change here must be made there too.
const std::vector<std::string> kMedia = {"ton", "bilder", "texte"};

// Packed capacities of the plain tables.
constexpr size_t kNationalityCapacity = 12, kProfessionCapacity = 20, kPlaceCapacity = 40;
constexpr size_t kSayingCapacity = 161;
// The limits follow from the fields of PersonRecord: a nationality number is kept in 8 bits,
// places and professions in 16, and 0 is taken for "none". That leaves 1 to 255 and 1 to 65535.
constexpr size_t kMaxNationalities = 255, kMaxTableRows = 65535;

// Ending each field with a tab keeps the borders visible: "ab", "c" and "a", "bc" get different
// keys. Media columns count too, so two rows that differ only in a code are not duplicates.
std::string RowKey(const SourceRow& row) {
  std::string key;
  for (const std::string& f : row.fields) key += f + '\t';
  return key;
}

// Reads a table and reports rows that occur twice.
class TableReader {
 public:
  TableReader(const std::vector<fs::path>& dirs, Diagnostics& diag) : dirs_(dirs), diag_(diag) {}

  // A missing table is reported, but the empty table is still returned, so the caller can loop
  // over it and go on to the next. Tables that may be absent have to be read with ReadSourceTable
  // directly.
  SourceTable Read(const std::string& name, const std::vector<std::string>& required,
                   const std::vector<std::string>& optional, bool check_duplicates = true) {
    SourceTable t = ReadSourceTable(dirs_, name, required, optional, diag_);
    if (!t.present) diag_.Error(name + ".tsv", "missing in every source directory");
    if (!check_duplicates) return t;
    std::map<std::string, const SourceRow*> seen;
    for (const SourceRow& row : t.rows) {
      // The map keeps the first row under its key, so a row that occurs three times gives two
      // errors, both pointing at the first. The stored pointers hold because t.rows does not
      // change during the loop.
      auto [it, added] = seen.emplace(RowKey(row), &row);
      if (!added)
        diag_.Error(SourcePlace{row.file, row.line, 0, {}},
                    "row occurs twice (first at " + it->second->file + ":" + std::to_string(it->second->line) + ")");
    }
    return t;
  }

 private:
  const std::vector<fs::path>& dirs_;
  Diagnostics& diag_;
};

// The row being read, with everything needed to check it and to name its place in an error. Result
// and diagnostics are set once; table and row are moved on by the `each` loop, and the methods may
// be called only while both are set.
struct Context {
  const SourceTable* table = nullptr;
  const SourceRow* row = nullptr;
  AlmanacSource* out = nullptr;
  Diagnostics* diag = nullptr;

  const std::string& Field(const std::string& column) const { return table->Field(*row, column); }
  SourcePlace Place(const std::string& column) const { return table->Place(*row, column); }
  void Error(const std::string& column, const std::string& message) const { diag->Error(Place(column), message); }

  // DOS text of a column, registered for packing into `field`.
  void Packed(const std::string& column, std::string& field, size_t capacity) const {
    // The job keeps a pointer to `field`, which must stay where it is until the packing is done;
    // this is why each list reserves its full size before its first entry. The job is queued even
    // when the conversion fails, but the error then makes the whole read fail.
    std::string error;
    if (!Utf8ToDos(Field(column), field, error)) Error(column, error);
    out->pack_jobs.push_back({&field, capacity, Place(column)});
  }

  // Only reports. The caller carries on with the row, so its other columns are checked in the same
  // run.
  void Required(const std::string& column) const {
    if (Field(column).empty()) Error(column, "must not be empty");
  }

  DateKey Date(const std::string& column) const {
    DateKey key;
    std::string error;
    if (!ParseDate(Field(column), key, error)) Error(column, error);
    return key;
  }

  // Record number (from 1) of a referenced text, 0 for an empty field.
  int Reference(const std::string& column, const std::map<std::string, int>& texts, const char* what) const {
    const std::string& text = Field(column);
    if (text.empty()) return 0;
    // The text must match exactly, capitals and blanks included. An unknown text is reported and
    // then treated as "none", so the record never holds a number that has no entry.
    auto it = texts.find(text);
    if (it == texts.end()) {
      Error(column, std::string("unknown ") + what + " '" + text + "'");
      return 0;
    }
    return it->second;
  }

  // Anything but "m" gives false, also a faulty value; the error reported for it keeps the result
  // from being used.
  bool Male(const std::string& column) const {
    const std::string& s = Field(column);
    if (s != "m" && s != "w") Error(column, "must be m or w");
    return s == "m";
  }

  // Allows one sound, two pictures and two texts. The codes are taken apart only to check them
  // against the documents already read; what is stored is the column as written. A list that
  // cannot be parsed leaves its target untouched.
  void Media(MediaRefs& m) const {
    auto refs = [&](const char* column, size_t count, MediaKind kind, std::string& target) {
      std::vector<std::string> codes;
      std::string error;
      if (!ParseMediaCodes(Field(column), count, codes, error)) {
        Error(column, error);
        return;
      }
      for (const std::string& c : codes)
        if (!out->media.Has(kind, c)) Error(column, "no document with code '" + c + "'");
      target = Field(column);
    };
    refs("ton", 1, MediaKind::Sound, m.Sound);
    refs("bilder", 2, MediaKind::Picture, m.Pictures);
    refs("texte", 2, MediaKind::Text, m.Texts);
  }
};

}  // namespace

// The position of a name is its group number in the stored data, so names may not be reordered or
// inserted in the middle without changing the readers as well.
const std::vector<std::string>& PersonGroupNames() {
  static const std::vector<std::string> names = {
      "Architektur", "Philosophie", "Medizin", "Physik",     "Natur", "Theater", "Gesellschaft", "Handwerk", "Kirche",
      "Literatur",   "Musik",       "Kunst",   "Mathematik", "Sport", "Technik", "Industrie",    "Militaer", "Politik"};
  return names;
}

// Here too the position is the bit: "Kultur,Politik" sets bits 2 and 4, value 20. Eight names fill
// the 8 bits of EventRecord::Groups, and a ninth would be cut off by the cast when events are
// read.
const std::vector<std::string>& EventGroupNames() {
  static const std::vector<std::string> names = {"Allgemeines", "Kirche",   "Kultur",       "Sport",
                                                 "Politik",     "Unglueck", "Wissenschaft", "Technik"};
  return names;
}

bool ReadAlmanacSource(const std::vector<fs::path>& dirs, const ReadOptions& options, AlmanacSource& out,
                       Diagnostics& diag) {
  // Clears what an earlier call left in the result. The diagnostics are not cleared.
  out = AlmanacSource{};
  ReadMediaSource(dirs, out.media, diag);
  TableReader reader(dirs, diag);
  Context cx;
  cx.out = &out;
  cx.diag = &diag;
  // Runs `body` once per row with the context pointing at it. A `return` inside a body therefore
  // skips only the rest of that row, not the table.
  auto each = [&](const SourceTable& t, auto body) {
    cx.table = &t;
    for (const SourceRow& row : t.rows) {
      cx.row = &row;
      body();
    }
  };

  // Links from the multimedia folder to entries of the tables (persons by name, holidays by
  // country and, where given, feast), so the documents need no column in the tables
  // themselves. A row's own codes win; a link that meets no entry is an error.
  struct MediaLink {
    MediaRefs refs;
    SourcePlace place;
    bool used = false;
  };
  // The key is table, name and feast joined by tabs. A link without a feast ends in a tab, such as
  // "feiertage<tab>Deutschland<tab>", and stands for all holidays of the country.
  std::map<std::string, MediaLink> links;
  // Read without TableReader, since the link table is optional and its absence is no error.
  // Repeated links are caught below by their key, even when their codes differ.
  SourceTable link_table =
      ReadSourceTable(dirs, "medienverweise", {"tabelle", "schluessel"}, {"fest", "ton", "bilder", "texte"}, diag);
  each(link_table, [&] {
    const std::string& table = cx.Field("tabelle");
    if (table != "personen" && table != "feiertage") return cx.Error("tabelle", "must be personen or feiertage");
    if (table == "personen" && !cx.Field("fest").empty()) cx.Error("fest", "only holidays have a feast");
    MediaLink link;
    cx.Media(link.refs);
    link.place = cx.Place("schluessel");
    const std::string key = table + '\t' + cx.Field("schluessel") + '\t' + cx.Field("fest");
    if (!links.emplace(key, link).second) cx.Error("schluessel", "linked twice");
  });
  // Fills only the kinds of media that are still empty, so whatever is applied first wins. The
  // link counts as used once its entry is found, even if the entry had all its codes already.
  auto apply_link = [&](const std::string& key, MediaRefs& refs) {
    auto it = links.find(key);
    if (it == links.end()) return false;
    it->second.used = true;
    if (refs.Sound.empty()) refs.Sound = it->second.refs.Sound;
    if (refs.Pictures.empty()) refs.Pictures = it->second.refs.Pictures;
    if (refs.Texts.empty()) refs.Texts = it->second.refs.Texts;
    return true;
  };

  // Text tables: the text of a row is its reference name; its number is its place + 1.
  std::map<std::string, int> nationality_no, profession_no, place_no;
  SourceTable nat = reader.Read("nationalitaeten", {"nationalitaet"}, {});
  // Reserving one place per row is needed for the pack jobs: if the vector grew while rows are
  // added, its strings would move and the queued pointers would dangle. The same holds for the
  // reserve calls further down.
  out.nationalities.reserve(nat.rows.size());
  each(nat, [&] {
    cx.Required("nationalitaet");
    // The number is the size before the entry is added, plus 1, so the first text gets 1 and 0
    // stays free for "none". A repeated text is refused before it takes a number.
    if (!nationality_no.emplace(cx.Field("nationalitaet"), out.nationalities.size() + 1).second)
      return cx.Error("nationalitaet", "occurs twice");
    out.nationalities.emplace_back();
    cx.Packed("nationalitaet", out.nationalities.back(), kNationalityCapacity);
  });
  if (out.nationalities.size() > kMaxNationalities) diag.Error("nationalitaeten.tsv", "more than 255 nationalities");

  SourceTable prof = reader.Read("berufe", {"beruf", "gruppen"}, {});
  out.professions.reserve(prof.rows.size());
  each(prof, [&] {
    cx.Required("beruf");
    // Goes by the name alone. "Maler" listed once with Kunst and once with Handwerk passes the
    // check for equal rows but is caught here, since a person could not say which one is meant.
    if (!profession_no.emplace(cx.Field("beruf"), out.professions.size() + 1).second)
      return cx.Error("beruf", "occurs twice");
    out.professions.emplace_back();
    Profession& p = out.professions.back();
    cx.Packed("beruf", p.text, kProfessionCapacity);
    std::string error;
    if (!ParseGroups(cx.Field("gruppen"), PersonGroupNames(), p.groups, error)) cx.Error("gruppen", error);
  });

  // The check for equal rows is off because several files may bring the same place; the loop below
  // sorts out which repeats are allowed.
  SourceTable plc = reader.Read("orte", {"ort"}, {}, false);
  out.places.reserve(plc.rows.size());
  std::map<std::string, std::string> place_file;  // the file that brought each place
  each(plc, [&] {
    cx.Required("ort");
    auto [it, added] = place_no.emplace(cx.Field("ort"), out.places.size() + 1);
    if (!added) {
      // The same place in two files is one place; twice in one file is a slip.
      if (place_file[cx.Field("ort")] == cx.row->file) cx.Error("ort", "occurs twice");
      return;
    }
    place_file[cx.Field("ort")] = cx.row->file;
    out.places.emplace_back();
    cx.Packed("ort", out.places.back(), kPlaceCapacity);
  });
  if (out.professions.size() > kMaxTableRows || out.places.size() > kMaxTableRows)
    diag.Error("berufe.tsv/orte.tsv", "more than 65535 rows");

  // Persons.
  SourceTable per = reader.Read("personen",
                                {"name", "geboren", "gestorben", "geburtsort", "sterbeort", "nationalitaet1",
                                 "nationalitaet2", "beruf1", "beruf2", "beruf3", "bemerkung"},
                                kMedia);
  out.persons.reserve(per.rows.size());
  each(per, [&] {
    out.persons.emplace_back();
    PersonRecord& p = out.persons.back();
    cx.Required("name");
    cx.Packed("name", p.Name, capacity::kPersonName);
    cx.Packed("bemerkung", p.Description, capacity::kPersonDescription);
    p.Born = cx.Date("geboren");
    p.Died = cx.Date("gestorben");
    if (DiedBeforeBorn(p.Born, p.Died)) cx.Error("gestorben", "death before birth");
    // The casts cannot cut off a number in a result that is accepted: tables too long for these
    // fields were reported above.
    p.BirthPlace = static_cast<uint16_t>(cx.Reference("geburtsort", place_no, "place"));
    p.DeathPlace = static_cast<uint16_t>(cx.Reference("sterbeort", place_no, "place"));
    p.Nationality1 = static_cast<uint8_t>(cx.Reference("nationalitaet1", nationality_no, "nationality"));
    p.Nationality2 = static_cast<uint8_t>(cx.Reference("nationalitaet2", nationality_no, "nationality"));
    p.Profession1 = static_cast<uint16_t>(cx.Reference("beruf1", profession_no, "profession"));
    p.Profession2 = static_cast<uint16_t>(cx.Reference("beruf2", profession_no, "profession"));
    p.Profession3 = static_cast<uint16_t>(cx.Reference("beruf3", profession_no, "profession"));
    // Gaps are refused, so a reader may stop at the first 0. An unknown first entry also counts as
    // 0 and can bring this second message along with its own.
    if (p.Nationality1 == 0 && p.Nationality2 != 0)
      cx.Error("nationalitaet2", "a second nationality needs a first one");
    if ((p.Profession1 == 0 && p.Profession2 != 0) || (p.Profession2 == 0 && p.Profession3 != 0))
      cx.Error("beruf2", "professions are filled from beruf1 on");
    cx.Media(p.media);
    // Has to follow cx.Media, which overwrites the codes with the row's columns, empty ones
    // included. Applied earlier, the link would be lost.
    apply_link("personen\t" + cx.Field("name") + '\t', p.media);
  });

  // Events.
  SourceTable evt = reader.Read("ereignisse", {"datum", "gruppen", "text"}, kMedia);
  out.events.reserve(evt.rows.size());
  each(evt, [&] {
    out.events.emplace_back();
    EventRecord& e = out.events.back();
    cx.Required("datum");
    e.Date = cx.Date("datum");
    uint32_t groups = 0;
    std::string error;
    if (!ParseGroups(cx.Field("gruppen"), EventGroupNames(), groups, error)) cx.Error("gruppen", error);
    e.Groups = static_cast<uint8_t>(groups);
    cx.Required("text");
    cx.Packed("text", e.Text, capacity::kEventText);
    cx.Media(e.media);
  });

  // Name-day patrons, then name forms, into one file.
  SourceTable nd = reader.Read(
      "namenstage", {"tag", "geschlecht", "name", "beschreibung", "geboren", "gestorben", "lebte", "patron"}, kMedia);
  SourceTable nf = reader.Read("namensformen", {"geschlecht", "name", "form"}, {});
  // One reserve for both tables, because both loops append to the same list and the pack jobs of
  // the patrons must survive the adding of the forms.
  out.names.reserve(nd.rows.size() + nf.rows.size());
  each(nd, [&] {
    out.names.emplace_back();
    NameRecord& n = out.names.back();
    uint8_t month = 0, day = 0;
    std::string error;
    if (!ParseDayMonth(cx.Field("tag"), month, day, error)) cx.Error("tag", error);
    // Month first, then day, each as one raw byte: 24.06 becomes 6 and 24.
    n.Day = {static_cast<char>(month), static_cast<char>(day)};
    n.Male = cx.Male("geschlecht");
    cx.Required("name");
    cx.Packed("name", n.Name, capacity::kName);
    cx.Packed("beschreibung", n.Text, capacity::kNameText);
    cx.Packed("geboren", n.BornText, capacity::kBornText);
    cx.Packed("gestorben", n.DiedText, capacity::kDiedText);
    cx.Packed("lebte", n.LivedText, capacity::kLivedText);
    cx.Packed("patron", n.PatronOf, capacity::kPatronOf);
    cx.Media(n.media);
  });
  each(nf, [&] {
    out.names.emplace_back();
    NameRecord& n = out.names.back();
    // The flag tells the two kinds of record apart. A form has no day, and its text goes into the
    // field that holds the description of a patron.
    n.IsNameForm = true;
    n.Male = cx.Male("geschlecht");
    cx.Required("name");
    cx.Required("form");
    cx.Packed("name", n.Name, capacity::kName);
    cx.Packed("form", n.Text, capacity::kNameText);
  });

  // Holidays.
  SourceTable hol = reader.Read("feiertage", {"land", "fest", "regel"}, kMedia);
  out.holidays.reserve(hol.rows.size());
  each(hol, [&] {
    out.holidays.emplace_back();
    HolidayRecord& h = out.holidays.back();
    cx.Required("land");
    cx.Required("fest");
    cx.Packed("land", h.Country, capacity::kCountry);
    cx.Packed("fest", h.Feast, capacity::kFeast);
    std::string error;
    if (!ParseHolidayRule(cx.Field("regel"), h.RuleType, h.Rule, error)) cx.Error("regel", error);
    cx.Media(h.media);
    // The link for the feast goes before the one for the country, because the first code stays.
    // Both are tried, so a feast link with only a picture can still get its sound from the
    // country.
    apply_link("feiertage\t" + cx.Field("land") + '\t' + cx.Field("fest"), h.media);
    apply_link("feiertage\t" + cx.Field("land") + '\t', h.media);
  });
  // Must wait until persons and holidays are both read, as only they mark links as used.
  for (const auto& [key, link] : links)
    if (!link.used) diag.Error(link.place, "the link meets no entry of its table");

  // Sayings: one per kind and day of the leap year.
  SourceTable say = reader.Read("sprueche", {"typ", "tag", "text"}, {});
  out.sayings.reserve(say.rows.size());
  // Keyed by kind and day number, with the row that came first, so that the error for a second
  // saying can name its line.
  std::map<std::pair<int, int>, const SourceRow*> saying_days;
  each(say, [&] {
    const std::string& type = cx.Field("typ");
    // One digit only, so "10" or an empty field is refused before the subtraction below. The range
    // has to agree with kSayingTypes.
    if (type.size() != 1 || type[0] < '0' || type[0] > '8') return cx.Error("typ", "saying kind must be 0 to 8");
    uint8_t month = 0, day = 0;
    std::string error;
    if (!ParseDayMonth(cx.Field("tag"), month, day, error)) return cx.Error("tag", error);
    int t = type[0] - '0';
    // Days are numbered as in a leap year, so 29.02 has its own number, 60, and 01.03 is 61.
    auto [it, added] = saying_days.emplace(std::make_pair(t, LeapYearDay(month, day)), cx.row);
    if (!added)
      return cx.Error(
          "tag", "kind " + type + " has a saying for this day already (line " + std::to_string(it->second->line) + ")");
    cx.Required("text");
    out.sayings.push_back({t, month, day, {}});
    cx.Packed("text", out.sayings.back().text, kSayingCapacity);
  });
  // The keys are distinct and within range, so the count alone shows whether the set is full: nine
  // kinds make 3294 sayings. A missing table has been reported already and is not counted again.
  if (!options.partial_sayings && saying_days.size() != size_t{366} * kSayingTypes && say.present) {
    for (int t = 0; t < kSayingTypes; ++t) {
      int missing = 0;
      // Adds 1 for each day without an entry, giving one message per kind and not one per day.
      for (int d = 1; d <= 366; ++d) missing += saying_days.count({t, d}) == 0;
      if (missing)
        diag.Error("sprueche.tsv", "kind " + std::to_string(t) + " lacks sayings for " + std::to_string(missing) +
                                       " days (use --partial-sayings to leave them empty)");
    }
  }

  // Text documents: every line is packed.
  for (MediaDocumentSource& doc : out.media.documents)
    for (size_t i = 0; i < doc.lines.size(); ++i) out.pack_jobs.push_back({&doc.lines[i], 255, doc.line_places[i]});
  // False after any reported error. The result may then be half filled and its pack jobs should
  // not be run.
  return !diag.failed();
}

}  // namespace kalvora::mkdata
