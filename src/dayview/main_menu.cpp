#include "dayview/main_menu.h"

#include "calendar/code_pages.h"

namespace kalvora {
namespace {

MenuNode Item(const char* utf8, int command) { return {MenuNode::Kind::Item, Utf8ToAnsi(utf8), command, false, {}}; }
MenuNode Popup(const char* utf8, std::vector<MenuNode> children) {
  return {MenuNode::Kind::Popup, Utf8ToAnsi(utf8), 0, false, std::move(children)};
}
MenuNode Separator() { return {MenuNode::Kind::Separator, {}, 0, false, {}}; }

std::vector<MenuNode> PrintItems() {
  return {Item("&Geburtstagsblatt", 450), Item("&Jubiläumsblatt", 451), Item("&Namensblatt", 452),
          Item("&Tagebuch", 453)};
}

std::vector<MenuNode> Build() {
  std::vector<MenuNode> bar;
  bar.push_back(Popup(
      "&Datei",
      {Item("Daten&bestand", 523), Item("&Shareware", 524), Item("&Update bestellen", 525),
       Popup("&Index aufbauen", {Item("&Tondokumente", 590), Item("&Bilddokumente", 591), Item("&Zusatztexte", 592)}),
       Separator(), Popup("&Drucken", PrintItems()), Item("Drucker-&Auswahl", 526), Separator(), Item("&Ende", 522)}));
  bar.push_back(
      Popup("&Rubrik", {Item("&Keine\tEntf", 533), Item("&Persönliche Daten\tF4", 534), Item("&Geburtstage\tF5", 535),
                        Item("&Todestage\tF6", 536), Item("&Weltgeschehen\tF7", 537), Item("&Namenspatrone\tF8", 538),
                        Item("&Feiertage\tF9", 539)}));
  // The key texts are those of the menu as it always was; the keys themselves follow the
  // keyboard table (the Up arrow is one day forward).
  bar.push_back(Popup("D&atum", {Item("1 Tag +\tAb", 510), Item("1 Monat +\tRechts", 511), Item("1 Jahr +\t+", 512),
                                 Item("1 Tag -\tAuf", 513), Item("1 Monat -\tLinks", 514), Item("1 Jahr -\t-", 515),
                                 Item("&Heute\tStrg+Pos1", 516), Item("&Eingeben\tPos1", 517)}));
  bar.push_back(Popup("&Lexikon", {Item("Persönliche &Daten\tUmschalt+F4", 420), Item("&Personen\tUmschalt+F5", 421),
                                   Item("&Weltgeschehen\tUmschalt+F7", 422), Item("&Namenspatrone\tUmschalt+F8", 423),
                                   Item("Namens&formen\tAlt+F8", 424), Item("&Feiertage\tUmschalt+F9", 425),
                                   Item("&Variable Feiertage\tAlt+F9", 427), Separator(), Item("&Tondokumente", 428),
                                   Item("&Bilddokumente", 429), Item("&Zusatztexte", 430)}));
  bar.push_back(Popup("&Eingabe", {Item("&Persönliche Daten", 440), Item("&Selektionscodes", 441), Separator(),
                                   Item("P&ersonendaten", 442)}));
  bar.push_back(
      Popup("E&instellungen",
            {Popup("&Kalender", {Item("&Land", 300), Item("&Konfession", 301), Item("&Spruch des Tages", 302),
                                 Item("&Berechnungen", 303)}),
             Popup("&Auswahl", {Item("&Personen", 304), Item("&Weltgeschehen", 305)}),
             Popup("&Darstellung", {Item("&Persönliche Daten", 311), Item("&Geburtstage", 312), Item("&Todestage", 313),
                                    Item("&Weltgeschehen", 314), Item("&Namenspatrone", 315), Item("&Feiertage", 316),
                                    Separator(), Item("&Multimedia-Symbole", 317)}),
             Separator(),
             Popup("&Start-Optionen", {Item("&Begrüssungsfenster", 306), Item("&Fenster maximiert", 307),
                                       Item("&Mehrfach aufrufbar", 308), Item("&Share-Hinweise", 309)}),
             Item("&Bedienungshinweise", 310)}));
  bar.push_back(Popup("Dr&ucken", PrintItems()));
  MenuNode help = Popup("&Hilfe", {Item("&Index", 521), Item("&Über...", 520)});
  help.rightAligned = true;
  bar.push_back(help);
  return bar;
}

}  // namespace

const std::vector<MenuNode>& MainMenu() {
  static const std::vector<MenuNode> menu = Build();
  return menu;
}

int SearchCommandForCategory(int category) {
  switch (category) {
    case 1:
      return 420;
    case 2:
    case 3:
      return 421;
    case 4:
      return 422;
    case 5:
      return 423;
    case 6:
      return 425;
    default:
      return 0;
  }
}

}  // namespace kalvora
