#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/day_numbers.h"

namespace kalvora {

class ProfileDocument;

// The place of a window: x, y, width, height. Only the main window uses the size; every
// other slot stores 0 for width and height.
struct WindowPosition {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// One paragraph style of a print-out. Sizes are font heights in millimetres, spacings in
// tenths of a millimetre; colour is an index into ColorTable.
struct PrintFontStyle {
  std::string faceName;  // at most 31 characters
  uint8_t color = 0;
  int16_t size = 0;
  int16_t bold = 0;
  int16_t italic = 0;
  int16_t underline = 0;
  int16_t lineSpacing = 0;
  int16_t spaceBefore = 0;
  int16_t spaceAfter = 0;
  friend bool operator==(const PrintFontStyle&, const PrintFontStyle&) = default;
};

// The font of the day display for one category: the names part and the texts part of an entry.
struct CategoryFontStyle {
  struct Part {
    uint8_t color = 0;
    int16_t bold = 0;
    int16_t italic = 0;
    int16_t underline = 0;
    int16_t quality = 0;  // not 0: proof quality
    friend bool operator==(const Part&, const Part&) = default;
  };
  std::string faceName;  // at most 31 characters
  int16_t size = 0;
  uint8_t fieldColor = 0;  // background of the box
  Part names;
  Part texts;
  friend bool operator==(const CategoryFontStyle&, const CategoryFontStyle&) = default;
};

// The symbol that marks an entry with attached multimedia documents.
struct SymbolStyle {
  std::string faceName;  // at most 31 characters
  uint8_t symbol = 0;    // character code in that font
  friend bool operator==(const SymbolStyle&, const SymbolStyle&) = default;
};

// The position slots of windows and dialogs, in stored order; the name of each is its INI key.
enum class PositionSlot : int {
  Hauptfenster,
  SpruchZoom,
  FontWahlPers,
  FontWahlPGeb,
  FontWahlPTod,
  FontWahlWelt,
  FontWahlName,
  FontWahlFTag,
  SuchPersDaten,
  SuchPersonen,
  SuchEreignisse,
  SuchPatrone,
  SuchNamen,
  SuchFeiertage,
  SuchVarFeiertage,
  DispVarFeiertage,
  SuchProzente,
  DatenGefunden,
  NamenGefunden,
  DatumEingabe,
  Schriften1,
  Schriften2,
  DruckerAuswahl,
  DruckerRaender,
  DruckOptionen,
  DruckAbort,
  DruckSelektion,
  Land,
  Konfession,
  Berechnungen,
  Spruch,
  Personen,
  Weltgeschehen,
  PersDatenListe,
  PersDatenErfassen,
  SelCodesListe,
  SelCodesErfassen,
  PersonenListe,
  PersonenErfassen,
  Geburtstagsblatt,
  Jubilaeumsblatt,
  Namensblatt,
  Tagebuch,
  MMediaSymbole,
  MMediaListTon,
  MMediaListBild,
  MMediaListText,
  MMediaTon,
  MMediaBild1,
  MMediaBild2,
  MMediaText1,
  MMediaText2,
};
inline constexpr int PositionSlotCount = 52;

std::string_view PositionSlotKey(PositionSlot slot);
std::optional<PositionSlot> PositionSlotByKey(std::string_view key);

// Choice of the print-outs for one category of entries.
inline constexpr uint8_t ChoiceAlle = 0;
inline constexpr uint8_t ChoiceAuswahl = 1;
inline constexpr uint8_t ChoiceKeine = 2;

// The six paragraph styles of a print-out: Haupttitel, Titeltext, Rubriktitel, Rubriktext,
// Seitennummern, and a sixth one that is never stored and always has its default.
using PrintStyles = std::array<PrintFontStyle, 6>;

// What the birthday and the jubilee sheet print.
struct SheetChoices {
  // ChoiceAlle/Auswahl/Keine for Geburtstage, Todestage, Weltgeschehen1, Weltgeschehen2,
  // Namenspatrone, Feiertage, in this order.
  std::array<uint8_t, 6> categories{};
  bool Namenstage = false;
  bool Kurzformen = false;
  bool Namensformen = false;
  bool Sternzeichen = false;
  bool Mondphase = false;
  friend bool operator==(const SheetChoices&, const SheetChoices&) = default;
};

struct SettingsRecord {
  bool SheetFront = true;  // not stored

  // FENSTER
  bool Startfenster = false;
  bool Maximiert = false;
  bool Mehrfach = false;
  bool ShareHinweis = false;
  bool Hinweise = false;
  uint8_t Rubrik = 0;  // 0 none, 1 PersDaten ... 6 Feiertage

  // POSITIONEN, indexed by PositionSlot
  std::array<WindowPosition, PositionSlotCount> Positions{};

  // KALENDER
  bool SpruchBeibehalten = false;
  uint8_t Land = 0;          // 0 Deutschland, 1 Oesterreich, 2 Schweiz
  uint8_t Konfession = 0;    // 0 Katholisch, 1 Reformiert
  uint8_t SpruchTyp = 0;     // 0..8, see SayingKindNames
  uint8_t Sternzeichen = 0;  // 0 sign at noon, 1 at the end of the day
  uint8_t Wochenbeginn = 0;  // 0 Sunday, 1 Monday

  // PERSONEN and WELTGESCHEHEN: which person and event groups the day display lists,
  // in the order of PersonGroupNames and EventGroupNames.
  std::array<bool, 18> Personen{};
  std::array<bool, 8> Weltgeschehen{};

  // DARSTELLUNG: index 0 is category 1 (PersDaten) ... index 5 category 6 (Feiertage).
  std::array<CategoryFontStyle, 6> Darstellung{};
  bool NurEinSymbol = false;
  // Sound, picture, text, general.
  std::array<SymbolStyle, 4> Symbole{};
  uint8_t MMediaTextFont = 0;  // 0 OEM, 1 ANSI, 2 System
  uint8_t MMediaTextZeilen = 0;
  int16_t BereichWahlTon = 0;
  int16_t BereichWahlBild = 0;
  int16_t BereichWahlText = 0;

  // LEXIKON: the last input of the search dialogs.
  std::string PersDatenName;
  std::string PersDatenStichW;
  std::string PersonenName;
  uint8_t PersonenGebT = 0;
  uint8_t PersonenGebM = 0;
  int16_t PersonenGeburtsjahr = 0;  // stored under the key PersonenGestJ
  uint8_t PersonenGestT = 0;
  uint8_t PersonenGestM = 0;
  int16_t PersonenTodesjahr = 0;  // stored under the key PersonenGebJ
  std::string PersonenNation;
  std::string PersonenBeruf;
  std::string WeltStichwort1;
  std::string WeltStichwort2;
  bool WeltVerknuepfung = false;  // true: "Oder"
  int16_t WeltJahrVon = 0;
  int16_t WeltJahrBis = 0;
  std::string PatroneName;
  bool PatroneGeschlecht = false;  // true: "Maennlich"
  std::string PatroneVon;
  bool PatroneKurzForm = false;
  std::string NamenName;
  bool NamenGeschlecht = false;  // true: "Maennlich"
  std::string FeiertageLand;
  std::string FeiertageFest;
  uint8_t VarFeiertageLand = 0;
  uint8_t VarFeiertageKonf = 0;
  bool VarFeiertageAlle = false;
  int16_t VarFeiertageJahr = 0;

  // DRUCKEN
  std::string Device;  // "printer name,driver,port", at most 128 characters
  int32_t PersonNummer = 0;

  // GEBURTSTAGSBLATT
  PrintStyles GeburtstagsblattStile{};
  int16_t ZumGeburtstag = 0;
  SheetChoices Geburtstagsblatt;

  // JUBILAEUMSBLATT
  PrintStyles JubilaeumsblattStile{};
  int32_t ZumLebenstag = 0;
  SheetChoices Jubilaeumsblatt;

  // NAMENSBLATT
  PrintStyles NamensblattStile{};
  std::string Vorname;
  bool Geschlecht = false;  // true: "Maennlich"
  bool NamensblattNamenstage = false;
  bool NamensblattNamensformen = false;
  bool NamensblattKurzformen = false;

  // TAGEBUCH
  PrintStyles TagebuchStile{};
  std::string Titel;  // at most 50 characters
  DateKey DatumVon;
  DateKey DatumBis;
  std::string Selektion;  // at most 3 characters
  bool Sortiert = false;  // true: "Absteigend"

  WindowPosition& Position(PositionSlot slot) { return Positions[static_cast<std::size_t>(slot)]; }
  const WindowPosition& Position(PositionSlot slot) const { return Positions[static_cast<std::size_t>(slot)]; }

  friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

// Names of the choices as the INI file writes them.
extern const std::array<std::string_view, 7> RubrikNames;        // "Keine", "PersDaten", ...
extern const std::array<std::string_view, 3> LandNames;          // "Deutschland", "Oesterreich", "Schweiz"
extern const std::array<std::string_view, 2> KonfessionNames;    // "Katholisch", "Reformiert"
extern const std::array<std::string_view, 9> SayingKindNames;    // "Heiter" ... "Hadrel"
extern const std::array<std::string_view, 18> PersonGroupNames;  // "Architektur" ... "Politik"
extern const std::array<std::string_view, 8> EventGroupNames;    // "Allgemeines" ... "Technik"

// The record as a fresh start without an INI file has it.
SettingsRecord DefaultSettings(std::string_view defaultDevice = {});

// Reads every key. `defaultDevice` is the default printer of the system ("name,driver,port"),
// the default of the key Device.
SettingsRecord LoadSettings(const ProfileDocument& ini, std::string_view defaultDevice = {});
SettingsRecord LoadSettings(const std::filesystem::path& iniFile, std::string_view defaultDevice = {});

// Writes every key into the document, keeping all other lines.
void SaveSettings(const SettingsRecord& settings, ProfileDocument& ini);
// Reads the file, writes every key and replaces the file atomically. A file that exists but
// cannot be read is not replaced. Returns false (and the reason) when nothing was written.
bool SaveSettings(const SettingsRecord& settings, const std::filesystem::path& iniFile, std::string* error = nullptr);

// The page margins of one printer in millimetres, in the order of the margin dialog.
struct Margins {
  int16_t left = 10;
  int16_t right = 10;
  int16_t top = 10;
  int16_t bottom = 10;
  friend bool operator==(const Margins&, const Margins&) = default;
};
Margins LoadMargins(const std::filesystem::path& iniFile, std::string_view printerName, std::string_view port);
bool SaveMargins(const std::filesystem::path& iniFile, std::string_view printerName, std::string_view port,
                 const Margins& margins);

// The heading above the saying of the day, with ":" ("Spruch des Tages:"); empty for an
// index outside 0..8.
std::string SayingTitle(int sayingKind);

// The slot side of opening a window at its saved place and of remembering it: the saved
// top-left corner, and storing a window's normal top-left corner (width and height 0).
// The main window keeps all four values of Hauptfenster through Position() directly.
WindowPosition SavedPosition(const SettingsRecord& settings, PositionSlot slot);
void StorePosition(SettingsRecord& settings, PositionSlot slot, int16_t x, int16_t y);

// The one settings record of the run, filled by the program start.
SettingsRecord& Settings();

// The settings file in the data directory.
inline constexpr std::string_view SettingsFileName = "KalvoraW.Ini";

}  // namespace kalvora
