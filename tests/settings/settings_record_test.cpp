/*
 * Checks how the program's settings travel between a SettingsRecord and the INI file. LoadSettings
 * builds a record from a ProfileDocument or a file path, and SaveSettings writes one back. Some
 * tests work on a document in memory, others on a real file in a TempDir, where line ends, foreign
 * lines and failures to read matter. Page margins take their own way, through LoadMargins and
 * SaveMargins, but share the same file, so the tests also check that the two ways do not disturb
 * each other.
 */
#include "settings/settings_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "calendar/code_pages.h"
#include "settings/profile_document.h"
#include "../support/temp_dir.h"

namespace kalvora {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// Takes the numbers in the order of the stored text, size before color, while PrintFontStyle is
// initialized with the color first. So "Courier New, 7,4,1,1,1,20,5,6" corresponds to
// Style("Courier New", 7, 4, 1, 1, 1, 20, 5, 6), with size 7 and color 4.
PrintFontStyle Style(const char* face, int size, int color, int bold, int italic, int underline, int spacing,
                     int before, int after) {
  // The casts are needed because brace initialization does not accept an int variable for a
  // narrower field. They also drop high bits without a message, so a color has to stay within 0 to
  // 255 and the other numbers within 16 bits.
  return PrintFontStyle{face,
                        static_cast<uint8_t>(color),
                        static_cast<int16_t>(size),
                        static_cast<int16_t>(bold),
                        static_cast<int16_t>(italic),
                        static_cast<int16_t>(underline),
                        static_cast<int16_t>(spacing),
                        static_cast<int16_t>(before),
                        static_cast<int16_t>(after)};
}

// The file is not created here, so each value below is what a key reads as when it is missing.
// That differs from a key that is present but empty or malformed, which MalformedAndEdgeValues
// covers.
TEST(Settings, DefaultsWithoutAnIniFile) {
  TempDir dir;
  // The second argument is the device to use when the file names none; it comes back unchanged in
  // s.Device below.
  const SettingsRecord s = LoadSettings(dir / "KalvoraW.Ini", "PDF-Datei,PDF,Datei");
  EXPECT_TRUE(s.SheetFront);
  EXPECT_TRUE(s.Startfenster);
  EXPECT_FALSE(s.Maximiert);
  EXPECT_FALSE(s.Mehrfach);
  EXPECT_TRUE(s.ShareHinweis);
  EXPECT_TRUE(s.Hinweise);
  EXPECT_EQ(s.Rubrik, 0);
  EXPECT_EQ(s.Land, 0);
  EXPECT_EQ(s.Konfession, 1);
  EXPECT_EQ(s.SpruchTyp, 0);
  EXPECT_EQ(s.Sternzeichen, 0);
  EXPECT_EQ(s.Wochenbeginn, 0);
  EXPECT_FALSE(s.SpruchBeibehalten);
  EXPECT_EQ(s.Position(PositionSlot::Hauptfenster), (WindowPosition{2, 2, 628, 475}));
  EXPECT_EQ(s.Position(PositionSlot::DruckSelektion), (WindowPosition{20, 20, 0, 0}));
  EXPECT_EQ(s.Position(PositionSlot::Land), (WindowPosition{135, 90, 0, 0}));
  EXPECT_EQ(s.Position(PositionSlot::MMediaText2), (WindowPosition{35, 65, 0, 0}));
  for (bool on : s.Personen) EXPECT_TRUE(on);
  for (bool on : s.Weltgeschehen) EXPECT_TRUE(on);
  const CategoryFontStyle category{"Times New Roman", 10, 15, {1, 0, 0, 0, 1}, {4, 0, 0, 0, 1}};
  for (const auto& style : s.Darstellung) EXPECT_EQ(style, category);
  EXPECT_TRUE(s.NurEinSymbol);
  EXPECT_EQ(s.Symbole[0], (SymbolStyle{"Wingdings", 37}));
  EXPECT_EQ(s.Symbole[1], (SymbolStyle{"Wingdings", 111}));
  EXPECT_EQ(s.Symbole[3], (SymbolStyle{"Wingdings", 38}));
  EXPECT_EQ(s.MMediaTextFont, 1);
  EXPECT_EQ(s.MMediaTextZeilen, 18);
  EXPECT_TRUE(s.WeltVerknuepfung);
  EXPECT_EQ(s.WeltJahrVon, 0);
  EXPECT_EQ(s.WeltJahrBis, 9999);
  EXPECT_FALSE(s.PatroneGeschlecht);
  EXPECT_TRUE(s.PatroneKurzForm);
  EXPECT_EQ(s.VarFeiertageKonf, 1);
  EXPECT_EQ(s.VarFeiertageJahr, 1994);
  EXPECT_EQ(s.Device, "PDF-Datei,PDF,Datei");
  EXPECT_EQ(s.PersonNummer, 1);
  EXPECT_EQ(s.ZumGeburtstag, 20);
  EXPECT_EQ(s.ZumLebenstag, 10000);
  // The four printed sheets share one set of default styles. Pointers are used so that the loop
  // looks at the records' own arrays without copying them.
  for (const PrintStyles* styles :
       {&s.GeburtstagsblattStile, &s.JubilaeumsblattStile, &s.NamensblattStile, &s.TagebuchStile}) {
    EXPECT_EQ((*styles)[0], Style("Times New Roman", 18, 0, 1, 0, 0, 0, 0, 10));
    EXPECT_EQ((*styles)[2], Style("Times New Roman", 8, 0, 0, 1, 0, 0, 30, 10));
    EXPECT_EQ((*styles)[4], Style("Times New Roman", 5, 0, 0, 0, 0, 0, 0, 10));
    EXPECT_EQ((*styles)[5], Style("Times New Roman", 3, 0, 0, 0, 0, 0, 0, 0));
  }
  EXPECT_EQ(s.Geburtstagsblatt, SheetChoices{});
  EXPECT_TRUE(s.NamensblattNamenstage && s.NamensblattNamensformen && s.NamensblattKurzformen);
  EXPECT_EQ(s.Titel, "Tagebuch");
  EXPECT_EQ(s.DatumVon, DateKey::FromYmd(1900, 1, 1));
  EXPECT_EQ(s.DatumBis, DateKey::FromYmd(1999, 12, 31));
  EXPECT_TRUE(s.Sortiert);
  // Ties the fallbacks used while loading to DefaultSettings, so a default changed in only one of
  // the two places fails here, even for entries not spelled out above, such as Symbole[2].
  EXPECT_EQ(s, DefaultSettings("PDF-Datei,PDF,Datei"));
}

// One stored value and what it reads as.
struct ValueCase {
  const char* section;
  const char* key;
  // A std::string rather than a char pointer, because some cases build their value, such as 100
  // times 'd'.
  std::string value;
  // Looks only at the field under test. The cases pass generic lambdas, whose auto& becomes a
  // const SettingsRecord& here.
  std::function<bool(const SettingsRecord&)> reads;
  const char* what;
};

// A key that is present but wrong mostly does not fall back to its default: WeltJahrBis defaults
// to 9999, yet "9x" reads as 0, and Konfession defaults to 1, yet "reformiert" reads as 0.
// MMediaTextZeilen is different, since 11 and 25 lie outside 12 to 20 and give the default 18.
// Numbers are cut to the width of their field before they are converted, so "123456" becomes
// "12345" and then 12345.
TEST(Settings, MalformedAndEdgeValues) {
  const ValueCase cases[] = {
      {"KALENDER", "Konfession", "reformiert", [](auto& s) { return s.Konfession == 0; }, "choices compare with case"},
      {"KALENDER", "Konfession", "", [](auto& s) { return s.Konfession == 0; }, "empty choice is the first"},
      {"KALENDER", "Land", "Schweiz", [](auto& s) { return s.Land == 2; }, "choice"},
      {"DARSTELLUNG", "MMediaTextFont", "Truetype", [](auto& s) { return s.MMediaTextFont == 0; }, "OEM by mistake"},
      {"DARSTELLUNG", "MMediaTextZeilen", "25", [](auto& s) { return s.MMediaTextZeilen == 18; }, "above 20"},
      {"DARSTELLUNG", "MMediaTextZeilen", "12", [](auto& s) { return s.MMediaTextZeilen == 12; }, "12 stays"},
      {"DARSTELLUNG", "MMediaTextZeilen", "11", [](auto& s) { return s.MMediaTextZeilen == 18; }, "below 12"},
      {"FENSTER", "Startfenster", "", [](auto& s) { return !s.Startfenster; }, "empty boolean is false"},
      {"FENSTER", "Startfenster", "ja", [](auto& s) { return !s.Startfenster; }, "only Ja is true"},
      {"FENSTER", "Maximiert", "Ja", [](auto& s) { return s.Maximiert; }, "Ja"},
      {"LEXIKON", "WeltJahrBis", "9x", [](auto& s) { return s.WeltJahrBis == 0; }, "malformed number"},
      {"LEXIKON", "WeltJahrBis", "", [](auto& s) { return s.WeltJahrBis == 0; }, "empty number"},
      {"LEXIKON", "WeltJahrBis", "123456", [](auto& s) { return s.WeltJahrBis == 12345; }, "cut to 5"},
      {"LEXIKON", "PersonenGebT", "1234", [](auto& s) { return s.PersonenGebT == 123; }, "byte cut to 3"},
      {"LEXIKON", "PersonenGestJ", "1900", [](auto& s) { return s.PersonenGeburtsjahr == 1900; }, "crossed"},
      {"LEXIKON", "PersonenGebJ", "1950", [](auto& s) { return s.PersonenTodesjahr == 1950; }, "crossed"},
      {"LEXIKON", "WeltVerknuepfung", "Und", [](auto& s) { return !s.WeltVerknuepfung; }, "Und"},
      {"LEXIKON", "PatroneGeschlecht", "Maennlich", [](auto& s) { return s.PatroneGeschlecht; }, "Maennlich"},
      {"LEXIKON", "PersonenName", std::string(40, 'n'), [](auto& s) { return s.PersonenName == std::string(30, 'n'); },
       "text cut to its field"},
      {"DRUCKEN", "Device", std::string(100, 'd'), [](auto& s) { return s.Device == std::string(79, 'd'); },
       "79 characters count"},
      {"DRUCKEN", "PersonNummer", "2147483647", [](auto& s) { return s.PersonNummer == 2147483647; }, "int32"},
      {"GEBURTSTAGSBLATT", "Haupttitel", "Arial",
       [](auto& s) { return s.GeburtstagsblattStile[0] == PrintFontStyle{"Arial"}; }, "face alone"},
      {"GEBURTSTAGSBLATT", "Haupttitel", "", [](auto& s) { return s.GeburtstagsblattStile[0] == PrintFontStyle{}; },
       "empty style"},
      {"TAGEBUCH", "Rubriktext", "Courier New, 7,4,1,1,1,20,5,6,99",
       [](auto& s) { return s.TagebuchStile[3] == Style("Courier New", 7, 4, 1, 1, 1, 20, 5, 6); }, "full style"},
      {"DARSTELLUNG", "Feiertage", "Arial,12,7, 9,1,0,1,0, 2,0,1,0,1",
       [](auto& s) {
         // After face, size and color come two groups of five numbers, which fill the two arrays
         // in order. The blanks before 9 and 2 do not count.
         return s.Darstellung[5] == CategoryFontStyle{"Arial", 12, 7, {9, 1, 0, 1, 0}, {2, 0, 1, 0, 1}};
       },
       "category style"},
      {"DARSTELLUNG", "TonSymbol", "Symbol,x",
       [](auto& s) {
         // One bad number does not reject the whole value: the face is kept and only the code
         // becomes 0.
         return s.Symbole[0] == SymbolStyle{"Symbol", 0};
       },
       "bad code"},
      {"POSITIONEN", "Hauptfenster", "", [](auto& s) { return s.Positions[0] == WindowPosition{}; }, "empty slot"},
      {"POSITIONEN", "Hauptfenster", "7,8",
       [](auto& s) {
         // Numbers missing at the end read as 0, not as the default size 628 by 475.
         return s.Positions[0] == WindowPosition{7, 8, 0, 0};
       },
       "short list"},
      {"POSITIONEN", "MMediaText2", "-5, 3,0,0",
       [](auto& s) {
         // Negative coordinates are kept, and the blank after the comma is skipped.
         return s.Position(PositionSlot::MMediaText2) == WindowPosition{-5, 3, 0, 0};
       },
       "last slot"},
      {"GEBURTSTAGSBLATT", "Feiertage", "Keine", [](auto& s) { return s.Geburtstagsblatt.categories[5] == 2; },
       "sheet choice"},
      {"JUBILAEUMSBLATT", "Weltgeschehen2", "keine", [](auto& s) { return s.Jubilaeumsblatt.categories[3] == 0; },
       "sheet choice with case"},
      {"TAGEBUCH", "DatumVon", "24121994", [](auto& s) { return s.DatumVon == DateKey::FromYmd(1994, 12, 24); },
       "date"},
      {"TAGEBUCH", "DatumBis", "", [](auto& s) { return s.DatumBis.empty(); }, "empty date"},
      {"TAGEBUCH", "Sortiert", "Aufsteigend", [](auto& s) { return !s.Sortiert; }, "Aufsteigend"},
  };
  for (const ValueCase& c : cases) {
    // A new document for each case keeps earlier keys out, so all other settings read as missing.
    ProfileDocument ini;
    ini.Set(c.section, c.key, c.value);
    EXPECT_TRUE(c.reads(LoadSettings(ini))) << c.section << "/" << c.key << "=" << c.value << ": " << c.what;
  }
}

// The fields are moved off their defaults on purpose: one that saving or loading forgot would come
// back as its default and make the comparison at the end fail.
TEST(Settings, SaveAndLoadGiveTheSameRecord) {
  SettingsRecord s = DefaultSettings();
  s.SheetFront = false;
  s.Maximiert = true;
  s.Rubrik = 6;
  s.Konfession = 0;
  s.SpruchTyp = 8;
  s.Wochenbeginn = 1;
  s.Personen[17] = false;
  s.Weltgeschehen[0] = false;
  s.Darstellung[2] = CategoryFontStyle{"Arial", 14, 3, {1, 1, 1, 1, 0}, {5, 0, 0, 0, 0}};
  s.Symbole[2] = SymbolStyle{"Wingdings", 200};
  s.MMediaTextFont = 2;
  // Text in the record is in the ANSI code page, so the UTF-8 literal has to be converted first;
  // the umlaut is then one byte.
  s.PersonenName = Utf8ToAnsi("Müller");
  // Two different years are needed because the keys PersonenGestJ and PersonenGebJ are crossed
  // with these fields. If saving and loading disagreed about the crossing, 1756 and 1791 would
  // come back swapped.
  s.PersonenGeburtsjahr = 1756;
  s.PersonenTodesjahr = 1791;
  s.WeltVerknuepfung = false;
  s.WeltJahrVon = -500;
  s.Device = "HP LaserJet,CUPS,hp";
  // Too large for 16 bits, so a narrower conversion on either way would show.
  s.PersonNummer = 70000;
  s.TagebuchStile[1] = Style("Courier New", 9, 12, 0, 1, 0, 5, 6, 7);
  s.Jubilaeumsblatt.categories = {2, 1, 0, 2, 1, 0};
  s.Jubilaeumsblatt.Mondphase = true;
  s.ZumLebenstag = 20000;
  s.Titel = "Mein Jahr";
  s.DatumVon = DateKey::FromYmd(1583, 1, 1);
  // An empty date has to come back empty and not turn into the default end date, 31 December 1999.
  s.DatumBis = DateKey{};
  s.Selektion = "ABC";
  s.Sortiert = false;
  StorePosition(s, PositionSlot::MMediaBild1, 300, -20);
  s.Position(PositionSlot::Hauptfenster) = WindowPosition{10, 20, 800, 600};

  ProfileDocument ini;
  SaveSettings(s, ini);
  SettingsRecord back = LoadSettings(ini);
  // Loading sets the front side whatever was saved: the record went in with false and comes back
  // with true. The field is therefore put back by hand before the whole records are compared.
  EXPECT_TRUE(back.SheetFront);
  back.SheetFront = false;
  EXPECT_EQ(back, s);
}

// Pins the exact text, since the reader is strict about it: "ja" would load as false, and
// "reformiert" as choice 0. Blanks are part of the form too, such as the one after the face in a
// print style and those before each group of five in a category style.
TEST(Settings, WrittenForms) {
  SettingsRecord s = DefaultSettings();
  ProfileDocument ini;
  SaveSettings(s, ini);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"FENSTER", "Startfenster", "Ja"},
      {"FENSTER", "Rubrik", "Keine"},
      {"POSITIONEN", "Hauptfenster", "2,2,628,475"},
      {"KALENDER", "Konfession", "Reformiert"},
      {"DARSTELLUNG", "PersDaten", "Times New Roman,10,15, 1,0,0,0,1, 4,0,0,0,1"},
      {"DARSTELLUNG", "TonSymbol", "Wingdings,37"},
      {"LEXIKON", "WeltVerknuepfung", "Oder"},
      {"LEXIKON", "PatroneGeschlecht", "Weiblich"},
      {"LEXIKON", "PersonenGebT", "0"},
      {"GEBURTSTAGSBLATT", "Haupttitel", "Times New Roman, 18,0,1,0,0,0,0,10"},
      {"JUBILAEUMSBLATT", "Weltgeschehen1", "Alle"},
      {"TAGEBUCH", "DatumVon", "01011900"},
      {"TAGEBUCH", "Sortiert", "Absteigend"},
  };
  // No expected value is "?", so a key that was not written shows up as a mismatch.
  for (const Case& c : cases) EXPECT_EQ(ini.Get(c.section, c.key, "?"), c.value) << c.key;
  // The margins are not written by SaveSettings.
  EXPECT_EQ(ini.Serialize().find("10, 10, 10, 10"), std::string::npos);
}

// The user's file, written by hand under Windows, is loaded, changed and saved: every line the
// program does not own stays as it was.
TEST(Settings, SavingKeepsTheUsersOtherLines) {
  TempDir dir;
  const auto file = dir / "KalvoraW.Ini";
  WriteAll(file,
           "; Meine Einstellungen\r\n"
           "[fenster]\r\n"
           "MAXIMIERT=Ja\r\n"
           "Eigenes=bleibt\r\n"
           "\r\n"
           "[Drucken]\r\n"
           "HP LaserJet hp=5, 6, 7, 8\r\n");
  // The section and key are in another letter case than the program writes, and still have to be
  // found.
  SettingsRecord s = LoadSettings(file);
  EXPECT_TRUE(s.Maximiert);
  // The key of the margins is the printer's name, a blank and the port, here "HP LaserJet hp".
  EXPECT_EQ(LoadMargins(file, "HP LaserJet", "hp"), (Margins{5, 6, 7, 8}));
  s.Maximiert = false;
  ASSERT_TRUE(SaveSettings(s, file));
  const std::string text = ReadAll(file);
  // rfind with position 0 can match only at the very start, which makes this a prefix test. The
  // key keeps the user's spelling MAXIMIERT, and keys added to the section go behind Eigenes, its
  // last key, so these four lines stay together.
  EXPECT_EQ(text.rfind("; Meine Einstellungen\r\n[fenster]\r\nMAXIMIERT=Nein\r\nEigenes=bleibt\r\n", 0), 0u);
  EXPECT_NE(text.find("HP LaserJet hp=5, 6, 7, 8\r\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
            std::count(text.begin(), text.end(), '\r'));  // CR LF throughout
  // The whole records can be compared here because s was loaded itself and so already has
  // SheetFront true.
  EXPECT_EQ(LoadSettings(file), s);
  // Saving again changes nothing.
  ASSERT_TRUE(SaveSettings(s, file));
  // Compares byte for byte: a second save may not add blank lines or repeat keys.
  EXPECT_EQ(ReadAll(file), text);
}

// A missing file and a printer without an entry both give Margins{}, so a caller cannot tell the
// two apart from the result.
TEST(Settings, Margins) {
  TempDir dir;
  const auto file = dir / "KalvoraW.Ini";
  EXPECT_EQ(LoadMargins(file, "PDF-Datei", "PDF"), Margins{});
  ASSERT_TRUE(SaveMargins(file, "PDF-Datei", "PDF", Margins{15, 20, 25, 30}));
  EXPECT_EQ(GetPrivateProfileText(file, "DRUCKEN", "PDF-Datei PDF", ""), "15, 20, 25, 30");
  EXPECT_EQ(LoadMargins(file, "PDF-Datei", "PDF"), (Margins{15, 20, 25, 30}));
  EXPECT_EQ(LoadMargins(file, "Other", "lp0"), Margins{});
  // A printer name the file cannot hold as it is still finds its margins again.
  ASSERT_TRUE(SaveMargins(file, "[Etage=2]", "lp1", Margins{1, 2, 3, 4}));
  // An opening bracket at the start of a key, or an equals sign within it, would be read as
  // something else, so the document stores them as "-", here "-Etage-2] lp1". Looking the key up
  // applies the same change, which is why the original name still works.
  EXPECT_EQ(LoadMargins(file, "[Etage=2]", "lp1"), (Margins{1, 2, 3, 4}));
  // SaveSettings leaves the margin keys alone.
  ASSERT_TRUE(SaveSettings(DefaultSettings(), file));
  EXPECT_EQ(LoadMargins(file, "PDF-Datei", "PDF"), (Margins{15, 20, 25, 30}));
}

// A directory stands in for a file that exists but cannot be read. A missing file is another
// matter: it counts as empty, and saving creates it. Here saving has to fail, give a reason and
// leave the directory in place.
TEST(Settings, SaveNeverReplacesAFileItCannotRead) {
  TempDir dir;
  std::filesystem::create_directory(dir / "KalvoraW.Ini");
  std::string error;
  EXPECT_FALSE(SaveSettings(DefaultSettings(), dir / "KalvoraW.Ini", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "KalvoraW.Ini"));
}

TEST(Settings, SlotsAndTitles) {
  EXPECT_EQ(PositionSlotKey(PositionSlot::Hauptfenster), "Hauptfenster");
  EXPECT_EQ(PositionSlotKey(PositionSlot::DruckSelektion), "DruckSelektion");
  EXPECT_EQ(PositionSlotKey(PositionSlot::Land), "Land");
  EXPECT_EQ(PositionSlotKey(PositionSlot::MMediaText2), "MMediaText2");
  // The count has to follow the last slot. A slot added behind MMediaText2 changes this check as
  // well as the count.
  EXPECT_EQ(static_cast<int>(PositionSlot::MMediaText2), PositionSlotCount - 1);
  EXPECT_EQ(PositionSlotByKey("Tagebuch"), PositionSlot::Tagebuch);
  EXPECT_EQ(PositionSlotByKey("Nichts"), std::nullopt);

  SettingsRecord s = DefaultSettings();
  StorePosition(s, PositionSlot::SuchNamen, 77, 88);
  // Only the two coordinates are stored and returned; the size comes back as 0.
  EXPECT_EQ(SavedPosition(s, PositionSlot::SuchNamen), (WindowPosition{77, 88, 0, 0}));
  // The record holds 628 by 475 for the main window, yet SavedPosition still returns 0 for both.
  EXPECT_EQ(SavedPosition(s, PositionSlot::Hauptfenster), (WindowPosition{2, 2, 0, 0}));

  EXPECT_EQ(SayingTitle(0), "Spruch des Tages:");
  EXPECT_EQ(SayingTitle(3), Utf8ToAnsi("Stilblüte des Tages:"));
  EXPECT_EQ(SayingTitle(8), "Hadrel zum Tag:");
  EXPECT_EQ(SayingTitle(9), "");
  // The limit is 20 bytes in the ANSI code page. "Stilblüte des Tages:" just fits with 20, but
  // would take 21 in UTF-8. Index 9, one past the last title, gives an empty text.
  for (int i = 0; i < 9; ++i) EXPECT_LE(SayingTitle(i).size(), 20u);
}

}  // namespace
}  // namespace kalvora
