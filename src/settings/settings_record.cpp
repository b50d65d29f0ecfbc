/*
 * Turns the program's settings into typed fields and back into the text of an INI file. One
 * template walks the record field by field, and its visitor decides the direction: one parses text
 * from a ProfileDocument into the fields, the other formats the fields into it. Loading runs
 * defaults through the same parsers as stored text, so a missing file simply yields the defaults.
 * Saving to a path first reads the current file, then changes the keys in memory and replaces the
 * file. Printer margins bypass the record and go through single-key calls, while Settings() holds
 * the record shared by the whole run.
 */
#include "settings/settings_record.h"

#include <algorithm>

#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "settings/profile_document.h"

namespace kalvora {

// The index of a name is the number the record holds, while the file stores the name itself. A
// changed spelling makes stored values unrecognised, and they then load as index 0; a changed
// order gives other meanings to the numbers used in code.
const std::array<std::string_view, 7> RubrikNames = {"Keine",         "PersDaten",     "Geburtstage", "Todestage",
                                                     "Weltgeschehen", "Namenspatrone", "Feiertage"};
const std::array<std::string_view, 3> LandNames = {"Deutschland", "Oesterreich", "Schweiz"};
const std::array<std::string_view, 2> KonfessionNames = {"Katholisch", "Reformiert"};
// SayingTitle keeps its headings in this same order, so index 4 is "Aphorismen" here and "Zitat
// des Tages" there. Both lists have to change together.
const std::array<std::string_view, 9> SayingKindNames = {
    "Heiter", "Ferbly", "Kindermund", "Stilblueten", "Aphorismen", "Bauernregeln", "Bibel", "Wendauer", "Hadrel"};
// These names serve as INI keys, not as values: each is a Ja/Nein key in PERSONEN, and its index
// selects the element of SettingsRecord::Personen. EventGroupNames does the same for
// WELTGESCHEHEN.
const std::array<std::string_view, 18> PersonGroupNames = {
    "Architektur", "Philosophie", "Medizin", "Physik",     "Natur", "Theater", "Gesellschaft", "Handwerk", "Kirche",
    "Literatur",   "Musik",       "Kunst",   "Mathematik", "Sport", "Technik", "Industrie",    "Militaer", "Politik"};
const std::array<std::string_view, 8> EventGroupNames = {"Allgemeines", "Kirche",   "Kultur",       "Sport",
                                                         "Politik",     "Unglueck", "Wissenschaft", "Technik"};

namespace {

// Must stay in the order of the enum PositionSlot, because slots are cast to an index here and
// indexes are cast back to slots. The array size is fixed, so a forgotten name would still compile
// and leave an empty key at the end.
constexpr std::array<std::string_view, PositionSlotCount> SlotKeys = {
    "Hauptfenster",     "SpruchZoom",       "FontWahlPers",   "FontWahlPGeb",     "FontWahlPTod",
    "FontWahlWelt",     "FontWahlName",     "FontWahlFTag",   "SuchPersDaten",    "SuchPersonen",
    "SuchEreignisse",   "SuchPatrone",      "SuchNamen",      "SuchFeiertage",    "SuchVarFeiertage",
    "DispVarFeiertage", "SuchProzente",     "DatenGefunden",  "NamenGefunden",    "DatumEingabe",
    "Schriften1",       "Schriften2",       "DruckerAuswahl", "DruckerRaender",   "DruckOptionen",
    "DruckAbort",       "DruckSelektion",   "Land",           "Konfession",       "Berechnungen",
    "Spruch",           "Personen",         "Weltgeschehen",  "PersDatenListe",   "PersDatenErfassen",
    "SelCodesListe",    "SelCodesErfassen", "PersonenListe",  "PersonenErfassen", "Geburtstagsblatt",
    "Jubilaeumsblatt",  "Namensblatt",      "Tagebuch",       "MMediaSymbole",    "MMediaListTon",
    "MMediaListBild",   "MMediaListText",   "MMediaTon",      "MMediaBild1",      "MMediaBild2",
    "MMediaText1",      "MMediaText2",
};

// Runs parallel to SlotKeys, each text being x,y,width,height. The first entry, for Hauptfenster,
// is the one with a size: 628 by 475 at 2,2.
constexpr std::array<std::string_view, PositionSlotCount> SlotDefaults = {
    "2,2,628,475", "98,92,0,0",   "5,5,0,0",    "5,5,0,0",     "5,5,0,0",    "5,5,0,0",    "5,5,0,0",     "5,5,0,0",
    "20,25,0,0",   "20,25,0,0",   "20,85,0,0",  "20,85,0,0",   "20,85,0,0",  "20,85,0,0",  "20,85,0,0",   "35,100,0,0",
    "85,225,0,0",  "165,45,0,0",  "215,60,0,0", "170,120,0,0", "40,40,0,0",  "50,50,0,0",  "200,170,0,0", "60,60,0,0",
    "200,160,0,0", "210,170,0,0", "20,20,0,0",  "135,90,0,0",  "125,95,0,0", "145,90,0,0", "200,100,0,0", "50,55,0,0",
    "40,95,0,0",   "10,10,0,0",   "20,20,0,0",  "30,30,0,0",   "40,40,0,0",  "10,10,0,0",  "40,40,0,0",   "30,20,0,0",
    "30,20,0,0",   "30,20,0,0",   "30,20,0,0",  "110,90,0,0",  "15,75,0,0",  "15,75,0,0",  "15,75,0,0",   "60,90,0,0",
    "55,85,0,0",   "35,65,0,0",   "55,85,0,0",  "35,65,0,0",
};

// Has one entry fewer than PrintStyleDefaults. The loops over stored styles are bounded by this
// array, which keeps the sixth style out of the file; adding a key here would make that style a
// stored one.
constexpr std::array<std::string_view, 5> PrintStyleKeys = {"Haupttitel", "Titeltext", "Rubriktitel", "Rubriktext",
                                                            "Seitennummern"};
// Each text is the face name, then size, colour, bold, italic, underline, line spacing, space
// before and space after. The third, "Times New Roman, 8,0,0,1,0,0,30,10", is therefore 8 mm high
// and italic, with 3 mm before it and 1 mm after it.
constexpr std::array<std::string_view, 6> PrintStyleDefaults = {
    "Times New Roman, 18,0,1,0,0,0,0,10", "Times New Roman, 12,0,0,0,0,0,0,10", "Times New Roman, 8,0,0,1,0,0,30,10",
    "Times New Roman, 5,0,0,0,0,0,0,10",  "Times New Roman, 5,0,0,0,0,0,0,10",  "Times New Roman, 3,0,0,0,0,0,0,0"};
// Face name, size 10 and field colour 15, followed by two groups of five: colour, bold, italic,
// underline and quality, for the names part (colour 1) and then for the texts part (colour 4).
constexpr std::string_view CategoryStyleDefault = "Times New Roman,10,15, 1,0,0,0,1, 4,0,0,0,1";
constexpr std::array<std::string_view, 4> SymbolKeys = {"TonSymbol", "BildSymbol", "TextSymbol", "AllgemeinSymbol"};
constexpr std::array<std::string_view, 4> SymbolDefaults = {"Wingdings, 37", "Wingdings, 111", "Wingdings, 63",
                                                            "Wingdings, 38"};
constexpr std::array<std::string_view, 3> TextFontNames = {"OEM", "ANSI", "System"};
// The order has to match ChoiceAlle, ChoiceAuswahl and ChoiceKeine in the header, since the index
// found here is stored as that number.
constexpr std::array<std::string_view, 3> SheetChoiceNames = {"Alle", "Auswahl", "Keine"};
constexpr std::array<std::string_view, 6> SheetCategoryKeys = {"Geburtstage",    "Todestage",     "Weltgeschehen1",
                                                               "Weltgeschehen2", "Namenspatrone", "Feiertage"};
constexpr std::size_t FaceNameLength = 31;

// The items of a list value, each read up to the next "," with leading blanks removed.
class ListReader {
 public:
  // Takes its own copy of the text, so a temporary string can be passed in and the reader can use
  // it up item by item.
  explicit ListReader(std::string value) : rest_(std::move(value)) {}
  // Meant for face names: an item longer than `capacity` is cut, not rejected.
  std::string Text(std::size_t capacity) {
    std::string item = NextToken(rest_, ',');
    if (item == " ") item.clear();  // a blank item is an empty name
    if (item.size() > capacity) item.resize(capacity);
    return item;
  }
  uint8_t Byte() { return TextToByte(NextToken(rest_, ',')); }
  int16_t Int16() { return TextToInt16(NextToken(rest_, ',')); }

 private:
  // What is still unread. Each read takes one item off the front, so the order of the calls in a
  // parser is the file format; a call added or moved shifts every later item.
  std::string rest_;
};

// The reads follow the stored order, not the order of the struct: size comes before colour in the
// text, but after it in PrintFontStyle.
PrintFontStyle ParsePrintStyle(const std::string& value) {
  ListReader list(value);
  PrintFontStyle s;
  s.faceName = list.Text(FaceNameLength);
  s.size = list.Int16();
  s.color = list.Byte();
  s.bold = list.Int16();
  s.italic = list.Int16();
  s.underline = list.Int16();
  s.lineSpacing = list.Int16();
  s.spaceBefore = list.Int16();
  s.spaceAfter = list.Int16();
  return s;
}

// Taking int makes bytes such as colours come out as decimal numbers, not as characters. No number
// formats to an empty text, so `out` is empty just before the first one and the separator never
// leads: 2, 2, 628, 475 with "," gives "2,2,628,475".
std::string JoinNumbers(std::initializer_list<int> numbers, std::string_view separator) {
  std::string out;
  for (int n : numbers) {
    if (!out.empty()) out += separator;
    out += std::to_string(n);
  }
  return out;
}

// Writes the items in the order ParsePrintStyle reads them. The blank after the first comma
// matches the form of the defaults and is dropped again on reading.
std::string FormatPrintStyle(const PrintFontStyle& s) {
  return s.faceName + ", " +
         JoinNumbers({s.size, s.color, s.bold, s.italic, s.underline, s.lineSpacing, s.spaceBefore, s.spaceAfter}, ",");
}

// The two parts share one layout, so a single loop reads both; names has to come before texts, as
// in the stored text.
CategoryFontStyle ParseCategoryStyle(const std::string& value) {
  ListReader list(value);
  CategoryFontStyle s;
  s.faceName = list.Text(FaceNameLength);
  s.size = list.Int16();
  s.fieldColor = list.Byte();
  for (CategoryFontStyle::Part* part : {&s.names, &s.texts}) {
    part->color = list.Byte();
    part->bold = list.Int16();
    part->italic = list.Int16();
    part->underline = list.Int16();
    part->quality = list.Int16();
  }
  return s;
}

// Rebuilds the exact form of CategoryStyleDefault, blanks before both groups included, so saving
// an untouched default gives the same text.
std::string FormatCategoryStyle(const CategoryFontStyle& s) {
  auto part = [](const CategoryFontStyle::Part& p) {
    return JoinNumbers({p.color, p.bold, p.italic, p.underline, p.quality}, ",");
  };
  return s.faceName + "," + std::to_string(s.size) + "," + std::to_string(s.fieldColor) + ", " + part(s.names) + ", " +
         part(s.texts);
}

SymbolStyle ParseSymbol(const std::string& value) {
  ListReader list(value);
  SymbolStyle s;
  s.faceName = list.Text(FaceNameLength);
  s.symbol = list.Byte();
  return s;
}

WindowPosition ParsePosition(const std::string& value) {
  ListReader list(value);
  WindowPosition p;
  p.x = list.Int16();
  p.y = list.Int16();
  p.width = list.Int16();
  p.height = list.Int16();
  return p;
}

// Goes through every stored key of the record once, in file order; the loader and the saver
// below are the two visitors, so that a key, its section, form and default are written down
// in one place.
template <typename Visitor>
void VisitSettings(SettingsRecord& s, Visitor& v) {
  // The calls from here on are the file format. Both visitors must offer the same set of methods
  // with matching parameters, and a key listed here is both loaded and saved. In a new file the
  // keys are added in this order.
  v.Boolean("FENSTER", "Startfenster", "Ja", s.Startfenster);
  v.Boolean("FENSTER", "Maximiert", "Nein", s.Maximiert);
  v.Boolean("FENSTER", "Mehrfach", "Nein", s.Mehrfach);
  v.Boolean("FENSTER", "ShareHinweis", "Ja", s.ShareHinweis);
  v.Boolean("FENSTER", "Hinweise", "Ja", s.Hinweise);
  v.Choice("FENSTER", "Rubrik", RubrikNames, "Keine", s.Rubrik);

  // One key for each slot; the loop index links the key, its default and the element of Positions.
  for (int i = 0; i < PositionSlotCount; ++i) v.Position("POSITIONEN", SlotKeys[i], SlotDefaults[i], s.Positions[i]);

  v.Choice("KALENDER", "Land", LandNames, "Deutschland", s.Land);
  v.Choice("KALENDER", "Konfession", KonfessionNames, "Reformiert", s.Konfession);
  v.Choice("KALENDER", "SpruchTyp", SayingKindNames, "Heiter", s.SpruchTyp);
  v.Boolean("KALENDER", "SpruchBeibehalten", "Nein", s.SpruchBeibehalten);
  v.Choice("KALENDER", "Sternzeichen", std::array<std::string_view, 2>{"12Uhr", "24Uhr"}, "12Uhr", s.Sternzeichen);
  v.Choice("KALENDER", "Wochenbeginn", std::array<std::string_view, 2>{"Sonntag", "Montag"}, "Sonntag", s.Wochenbeginn);

  for (std::size_t i = 0; i < PersonGroupNames.size(); ++i)
    v.Boolean("PERSONEN", PersonGroupNames[i], "Ja", s.Personen[i]);
  for (std::size_t i = 0; i < EventGroupNames.size(); ++i)
    v.Boolean("WELTGESCHEHEN", EventGroupNames[i], "Ja", s.Weltgeschehen[i]);

  // The offset of 1 skips "Keine", which is no category: Darstellung[0] is stored under
  // "PersDaten" and Darstellung[5] under "Feiertage".
  for (std::size_t i = 0; i < s.Darstellung.size(); ++i)
    v.CategoryStyle("DARSTELLUNG", RubrikNames[i + 1], CategoryStyleDefault, s.Darstellung[i]);
  v.Boolean("DARSTELLUNG", "NurEinSymbol", "Ja", s.NurEinSymbol);
  for (std::size_t i = 0; i < SymbolKeys.size(); ++i)
    v.Symbol("DARSTELLUNG", SymbolKeys[i], SymbolDefaults[i], s.Symbole[i]);
  v.Choice("DARSTELLUNG", "MMediaTextFont", TextFontNames, "ANSI", s.MMediaTextFont);
  v.Byte("DARSTELLUNG", "MMediaTextZeilen", "18", s.MMediaTextZeilen);

  v.Text("LEXIKON", "PersDatenName", "", 30, s.PersDatenName);
  v.Text("LEXIKON", "PersDatenStichW", "", 30, s.PersDatenStichW);
  v.Text("LEXIKON", "PersonenName", "", 30, s.PersonenName);
  v.Byte("LEXIKON", "PersonenGebT", "", s.PersonenGebT);
  v.Byte("LEXIKON", "PersonenGebM", "", s.PersonenGebM);
  v.Int16("LEXIKON", "PersonenGestJ", "", s.PersonenGeburtsjahr);  // crossed keys: stored files rely on it
  v.Byte("LEXIKON", "PersonenGestT", "", s.PersonenGestT);
  v.Byte("LEXIKON", "PersonenGestM", "", s.PersonenGestM);
  v.Int16("LEXIKON", "PersonenGebJ", "", s.PersonenTodesjahr);
  v.Text("LEXIKON", "PersonenNation", "", 30, s.PersonenNation);
  v.Text("LEXIKON", "PersonenBeruf", "", 30, s.PersonenBeruf);
  v.Text("LEXIKON", "WeltStichwort1", "", 30, s.WeltStichwort1);
  v.Text("LEXIKON", "WeltStichwort2", "", 30, s.WeltStichwort2);
  // The texts are the one for true, the one for false and the default, in that order. The default
  // repeats one of the two, so here a missing key gives true, while the Geschlecht flags below
  // default to false.
  v.Flag("LEXIKON", "WeltVerknuepfung", "Oder", "Und", "Oder", s.WeltVerknuepfung);
  v.Int16("LEXIKON", "WeltJahrVon", "0", s.WeltJahrVon);
  v.Int16("LEXIKON", "WeltJahrBis", "9999", s.WeltJahrBis);
  v.Text("LEXIKON", "PatroneName", "", 30, s.PatroneName);
  v.Flag("LEXIKON", "PatroneGeschlecht", "Maennlich", "Weiblich", "Weiblich", s.PatroneGeschlecht);
  v.Text("LEXIKON", "PatroneVon", "", 30, s.PatroneVon);
  v.Boolean("LEXIKON", "PatroneKurzForm", "Ja", s.PatroneKurzForm);
  v.Text("LEXIKON", "NamenName", "", 30, s.NamenName);
  v.Flag("LEXIKON", "NamenGeschlecht", "Maennlich", "Weiblich", "Weiblich", s.NamenGeschlecht);
  v.Text("LEXIKON", "FeiertageLand", "", 30, s.FeiertageLand);
  v.Text("LEXIKON", "FeiertageFest", "", 30, s.FeiertageFest);
  v.Choice("LEXIKON", "VarFeiertageLand", LandNames, "Deutschland", s.VarFeiertageLand);
  v.Choice("LEXIKON", "VarFeiertageKonf", KonfessionNames, "Reformiert", s.VarFeiertageKonf);
  v.Boolean("LEXIKON", "VarFeiertageAlle", "Nein", s.VarFeiertageAlle);
  v.Int16("LEXIKON", "VarFeiertageJahr", "1994", s.VarFeiertageJahr);
  v.Int16("LEXIKON", "BereichWahlTon", "0", s.BereichWahlTon);
  v.Int16("LEXIKON", "BereichWahlBild", "0", s.BereichWahlBild);
  v.Int16("LEXIKON", "BereichWahlText", "0", s.BereichWahlText);

  // No default is passed, since it is known only at run time: the loader puts in the printer it
  // was constructed with.
  v.Device("DRUCKEN", "Device", 128, s.Device);
  v.Int32("DRUCKEN", "PersonNummer", "1", s.PersonNummer);

  // The birthday and jubilee sheets have the same keys under different section names, so this part
  // is written once. What belongs to one sheet alone, such as ZumGeburtstag, follows its call.
  auto sheet = [&](std::string_view section, PrintStyles& styles, SheetChoices& choices) {
    for (std::size_t i = 0; i < PrintStyleKeys.size(); ++i)
      v.PrintStyle(section, PrintStyleKeys[i], PrintStyleDefaults[i], styles[i]);
    for (std::size_t i = 0; i < SheetCategoryKeys.size(); ++i)
      v.Choice(section, SheetCategoryKeys[i], SheetChoiceNames, "Alle", choices.categories[i]);
    v.Boolean(section, "Namenstage", "Nein", choices.Namenstage);
    v.Boolean(section, "Kurzformen", "Nein", choices.Kurzformen);
    v.Boolean(section, "Namensformen", "Nein", choices.Namensformen);
    v.Boolean(section, "Sternzeichen", "Nein", choices.Sternzeichen);
    v.Boolean(section, "Mondphase", "Nein", choices.Mondphase);
  };
  sheet("GEBURTSTAGSBLATT", s.GeburtstagsblattStile, s.Geburtstagsblatt);
  v.Int16("GEBURTSTAGSBLATT", "ZumGeburtstag", "20", s.ZumGeburtstag);
  sheet("JUBILAEUMSBLATT", s.JubilaeumsblattStile, s.Jubilaeumsblatt);
  v.Int32("JUBILAEUMSBLATT", "ZumLebenstag", "10000", s.ZumLebenstag);

  for (std::size_t i = 0; i < PrintStyleKeys.size(); ++i)
    v.PrintStyle("NAMENSBLATT", PrintStyleKeys[i], PrintStyleDefaults[i], s.NamensblattStile[i]);
  v.Text("NAMENSBLATT", "Vorname", "", 30, s.Vorname);
  v.Flag("NAMENSBLATT", "Geschlecht", "Maennlich", "Weiblich", "Weiblich", s.Geschlecht);
  v.Boolean("NAMENSBLATT", "Namenstage", "Ja", s.NamensblattNamenstage);
  v.Boolean("NAMENSBLATT", "Namensformen", "Ja", s.NamensblattNamensformen);
  v.Boolean("NAMENSBLATT", "Kurzformen", "Ja", s.NamensblattKurzformen);

  for (std::size_t i = 0; i < PrintStyleKeys.size(); ++i)
    v.PrintStyle("TAGEBUCH", PrintStyleKeys[i], PrintStyleDefaults[i], s.TagebuchStile[i]);
  v.Text("TAGEBUCH", "Titel", "Tagebuch", 50, s.Titel);
  v.Date("TAGEBUCH", "DatumVon", "01011900", s.DatumVon);
  v.Date("TAGEBUCH", "DatumBis", "31121999", s.DatumBis);
  v.Text("TAGEBUCH", "Selektion", "", 3, s.Selektion);
  v.Flag("TAGEBUCH", "Sortiert", "Absteigend", "Aufsteigend", "Absteigend", s.Sortiert);
}

// The reading visitor. A default replaces a missing section or key, not a bad value; what unusable
// text turns into is settled separately by each method.
class Loader {
 public:
  Loader(const ProfileDocument& ini, std::string_view defaultDevice) : ini_(ini), defaultDevice_(defaultDevice) {}

  void Boolean(std::string_view sec, std::string_view key, std::string_view def, bool& field) {
    // Compared exactly, so "ja", "1" or an empty value all count as false, even for a key whose
    // default is "Ja".
    field = Get(sec, key, def) == "Ja";
  }
  void Flag(std::string_view sec, std::string_view key, std::string_view trueText, std::string_view,
            std::string_view def, bool& field) {
    // The text for false is not needed here, because anything but an exact `trueText` reads as
    // false.
    field = Get(sec, key, def) == trueText;
  }
  template <std::size_t N>
  void Choice(std::string_view sec, std::string_view key, const std::array<std::string_view, N>& names,
              std::string_view def, uint8_t& field) {
    // Compared exactly, with case; no match (or an empty value) leaves the first choice.
    const std::string value = Get(sec, key, def);
    // The fallback is index 0, not the default of the key. For Konfession a missing key gives
    // "Reformiert" (1), but an unknown text such as "reformiert" gives 0, "Katholisch".
    field = 0;
    for (std::size_t i = 0; i < N; ++i)
      if (value == names[i]) {
        field = static_cast<uint8_t>(i);
        break;
      }
  }
  void Byte(std::string_view sec, std::string_view key, std::string_view def, uint8_t& field) {
    field = TextToByte(Get(sec, key, def));
    // The one byte with a range check on loading: 12 to 20 lines are kept, and a stored 11 or 21
    // becomes 18, the same number as its default.
    if (key == "MMediaTextZeilen" && (field < 12 || field > 20)) field = 18;
  }
  void Int16(std::string_view sec, std::string_view key, std::string_view def, int16_t& field) {
    field = TextToInt16(Get(sec, key, def));
  }
  void Int32(std::string_view sec, std::string_view key, std::string_view def, int32_t& field) {
    field = TextToInt32(Get(sec, key, def));
  }
  void Text(std::string_view sec, std::string_view key, std::string_view def, std::size_t capacity,
            std::string& field) {
    field = Get(sec, key, def);
    // The limit applies to a default as well, which matters for Device, where the default comes
    // from the caller.
    if (field.size() > capacity) field.resize(capacity);
  }
  void Device(std::string_view sec, std::string_view key, std::size_t capacity, std::string& field) {
    Text(sec, key, defaultDevice_, capacity, field);
  }
  void Date(std::string_view sec, std::string_view key, std::string_view def, DateKey& field) {
    // The digits are day, month and four-digit year, as the default "31121999" for the end of 1999
    // shows.
    field = DigitsToDateKey(Get(sec, key, def));
  }
  void Position(std::string_view sec, std::string_view key, std::string_view def, WindowPosition& field) {
    const std::string value = Get(sec, key, def);
    // A key that is present but empty gives 0,0,0,0 and not the default of the slot, because Get
    // supplies the default only for a missing key.
    field = value.empty() ? WindowPosition{} : ParsePosition(value);
  }
  void PrintStyle(std::string_view sec, std::string_view key, std::string_view def, PrintFontStyle& field) {
    field = ParsePrintStyle(Get(sec, key, def));
  }
  void CategoryStyle(std::string_view sec, std::string_view key, std::string_view def, CategoryFontStyle& field) {
    field = ParseCategoryStyle(Get(sec, key, def));
  }
  void Symbol(std::string_view sec, std::string_view key, std::string_view def, SymbolStyle& field) {
    field = ParseSymbol(Get(sec, key, def));
  }

 private:
  std::string Get(std::string_view sec, std::string_view key, std::string_view def) const {
    return ini_.Get(sec, key, def);
  }
  // Held by reference, as the device name is held by a view, so both must outlive the loader. The
  // loader lives only inside one LoadSettings call, and the record it fills owns its strings.
  const ProfileDocument& ini_;
  std::string_view defaultDevice_;
};

// The writing visitor. It ignores the defaults and writes every key it is given, so after a save
// the file holds all visited settings, including those that equal their default. Fields arrive as
// non-const references only because VisitSettings is shared with the loader.
class Saver {
 public:
  explicit Saver(ProfileDocument& ini) : ini_(ini) {}

  void Boolean(std::string_view sec, std::string_view key, std::string_view, bool& field) {
    ini_.Set(sec, key, field ? "Ja" : "Nein");
  }
  void Flag(std::string_view sec, std::string_view key, std::string_view trueText, std::string_view falseText,
            std::string_view, bool& field) {
    ini_.Set(sec, key, field ? trueText : falseText);
  }
  template <std::size_t N>
  void Choice(std::string_view sec, std::string_view key, const std::array<std::string_view, N>& names,
              std::string_view, uint8_t& field) {
    // A choice out of range (set by a caller) is written as the first one, as it would read.
    ini_.Set(sec, key, names[field < N ? field : 0]);
  }
  void Byte(std::string_view sec, std::string_view key, std::string_view, uint8_t& field) {
    ini_.Set(sec, key, ByteToText(field));
  }
  void Int16(std::string_view sec, std::string_view key, std::string_view, int16_t& field) {
    ini_.Set(sec, key, Int16ToText(field));
  }
  void Int32(std::string_view sec, std::string_view key, std::string_view, int32_t& field) {
    ini_.Set(sec, key, Int32ToText(field));
  }
  void Text(std::string_view sec, std::string_view key, std::string_view, std::size_t, std::string& field) {
    // Written at full length; the capacity takes effect when the value is next loaded.
    ini_.Set(sec, key, field);
  }
  void Device(std::string_view sec, std::string_view key, std::size_t, std::string& field) {
    ini_.Set(sec, key, field);
  }
  void Date(std::string_view sec, std::string_view key, std::string_view, DateKey& field) {
    ini_.Set(sec, key, DateKeyToDigits(field));
  }
  void Position(std::string_view sec, std::string_view key, std::string_view, WindowPosition& p) {
    ini_.Set(sec, key, JoinNumbers({p.x, p.y, p.width, p.height}, ","));
  }
  void PrintStyle(std::string_view sec, std::string_view key, std::string_view, PrintFontStyle& field) {
    ini_.Set(sec, key, FormatPrintStyle(field));
  }
  void CategoryStyle(std::string_view sec, std::string_view key, std::string_view, CategoryFontStyle& field) {
    ini_.Set(sec, key, FormatCategoryStyle(field));
  }
  void Symbol(std::string_view sec, std::string_view key, std::string_view, SymbolStyle& field) {
    // Writes "Wingdings,37" where the default reads "Wingdings, 37". Both load alike, since blanks
    // before an item are dropped.
    ini_.Set(sec, key, field.faceName + "," + std::to_string(field.symbol));
  }

 private:
  ProfileDocument& ini_;
};

// Margins are kept for each pair of printer and port, so "Printer A" on "LPT1:" has the key
// "Printer A LPT1:". Loading and saving both build the key here, which keeps them on the same line
// of the file.
std::string MarginKey(std::string_view printerName, std::string_view port) {
  return std::string(printerName) + " " + std::string(port);
}

}  // namespace

// A number outside the enum, possible through a cast, gives an empty view. Otherwise the view
// points at static text and stays valid.
std::string_view PositionSlotKey(PositionSlot slot) {
  const int i = static_cast<int>(slot);
  if (i < 0 || i >= PositionSlotCount) return {};
  return SlotKeys[i];
}

// The reverse of PositionSlotKey. The comparison respects letter case, unlike the key lookup in
// ProfileDocument, so "land" finds nothing.
std::optional<PositionSlot> PositionSlotByKey(std::string_view key) {
  const auto it = std::find(SlotKeys.begin(), SlotKeys.end(), key);
  if (it == SlotKeys.end()) return std::nullopt;
  return static_cast<PositionSlot>(it - SlotKeys.begin());
}

SettingsRecord LoadSettings(const ProfileDocument& ini, std::string_view defaultDevice) {
  SettingsRecord s;
  Loader loader(ini, defaultDevice);
  VisitSettings(s, loader);
  s.SheetFront = true;
  // The sixth style has no key, so the visitor leaves it blank in all four print-outs. It is
  // filled from its default here; without this step it would have no face name and size 0.
  for (PrintStyles* styles : {&s.GeburtstagsblattStile, &s.JubilaeumsblattStile, &s.NamensblattStile, &s.TagebuchStile})
    (*styles)[5] = ParsePrintStyle(std::string(PrintStyleDefaults[5]));
  return s;
}

SettingsRecord LoadSettings(const std::filesystem::path& iniFile, std::string_view defaultDevice) {
  // The temporary document lives until the inner call returns, which is long enough because the
  // result is a record of its own. An unreadable file gives the defaults here, while saving to the
  // same path would refuse.
  return LoadSettings(ProfileDocument::Load(iniFile), defaultDevice);
}

// Loads from an empty document, so every lookup yields its default text. A plain SettingsRecord{}
// is not the same: its Startfenster is false, whereas the default here is "Ja".
SettingsRecord DefaultSettings(std::string_view defaultDevice) {
  return LoadSettings(ProfileDocument{}, defaultDevice);
}

void SaveSettings(const SettingsRecord& settings, ProfileDocument& ini) {
  SettingsRecord copy = settings;  // the visitor takes fields by reference
  Saver saver(ini);
  VisitSettings(copy, saver);
}

bool SaveSettings(const SettingsRecord& settings, const std::filesystem::path& iniFile, std::string* error) {
  // Read is used and not Load, because Load would turn an unreadable file into an empty document
  // and the save would then replace it. A missing file is no failure and is created by the save.
  std::optional<ProfileDocument> ini = ProfileDocument::Read(iniFile);
  if (!ini) {
    if (error) *error = "cannot read " + iniFile.string() + "; it is left as it is";
    return false;
  }
  // The keys go into the document just read, so margin entries and comments already in the file
  // survive, while visited keys edited there since loading are overwritten.
  SaveSettings(settings, *ini);
  return ini->Save(iniFile, error);
}

Margins LoadMargins(const std::filesystem::path& iniFile, std::string_view printerName, std::string_view port) {
  // The order is left, right, top, bottom, and SaveMargins writes the same. A printer without an
  // entry gets 10 mm on each side.
  ListReader list(GetPrivateProfileText(iniFile, "DRUCKEN", MarginKey(printerName, port), "10, 10, 10, 10"));
  Margins m;
  m.left = list.Int16();
  m.right = list.Int16();
  m.top = list.Int16();
  m.bottom = list.Int16();
  return m;
}

bool SaveMargins(const std::filesystem::path& iniFile, std::string_view printerName, std::string_view port,
                 const Margins& m) {
  return WritePrivateProfileText(iniFile, "DRUCKEN", MarginKey(printerName, port),
                                 JoinNumbers({m.left, m.right, m.top, m.bottom}, ", "));
}

std::string SayingTitle(int sayingKind) {
  // Built once, on the first call. The literals are UTF-8 and are converted to the ANSI text used
  // for settings and display strings, which matters for the umlaut in "Stilblüte"; the colon is
  // added in the same pass.
  static const std::array<std::string, 9> titles = [] {
    std::array<std::string, 9> t = {"Spruch des Tages",    "Ferbly's Gesetz",  "Kindermund",
                                    "Stilblüte des Tages", "Zitat des Tages",  "Bauernregel",
                                    "Bibelspruch",         "Wendauer zum Tag", "Hadrel zum Tag"};
    for (auto& title : t) title = Utf8ToAnsi(title) + ":";
    return t;
  }();
  if (sayingKind < 0 || sayingKind > 8) return {};
  return titles[sayingKind];
}

WindowPosition SavedPosition(const SettingsRecord& settings, PositionSlot slot) {
  // The size is left out for every slot, so Hauptfenster with 2,2,628,475 comes back as 2,2,0,0.
  // The slot is used as an index without a range check and must be a real enum value.
  const WindowPosition& p = settings.Position(slot);
  return WindowPosition{p.x, p.y, 0, 0};
}

void StorePosition(SettingsRecord& settings, PositionSlot slot, int16_t x, int16_t y) {
  // Replaces the whole entry, so a stored size is reset to 0. Using this for Hauptfenster would
  // lose the size of the main window.
  settings.Position(slot) = WindowPosition{x, y, 0, 0};
}

SettingsRecord& Settings() {
  // Created on first use with the defaults and an empty Device, so the record is usable before any
  // file is loaded. Callers get a reference to the same object, and a change by one is seen by the
  // others; nothing reaches the file until SaveSettings is called.
  static SettingsRecord record = DefaultSettings();
  return record;
}

}  // namespace kalvora
