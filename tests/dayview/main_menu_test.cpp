#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calendar/code_pages.h"
#include "dayview/main_menu.h"

namespace kalvora {
namespace {

// The menu written as one line per popup: items by number, "|" for a separator, a popup
// by its title and its own line.
void Describe(const std::vector<MenuNode>& nodes, const std::string& path, std::map<std::string, std::string>& out) {
  std::string line;
  for (const MenuNode& n : nodes) {
    if (!line.empty()) line += " ";
    if (n.kind == MenuNode::Kind::Separator) {
      line += "|";
    } else if (n.kind == MenuNode::Kind::Popup) {
      const std::string title = AnsiToUtf8(n.text);
      line += "[" + title + "]";
      Describe(n.children, path + "/" + title, out);
    } else {
      line += std::to_string(n.command);
    }
  }
  out[path] = line;
}

TEST(MainMenu, StructureOfTheMenuBar) {
  std::map<std::string, std::string> menu;
  Describe(MainMenu(), "", menu);
  const std::map<std::string, std::string> expected = {
      {"", "[&Datei] [&Rubrik] [D&atum] [&Lexikon] [&Eingabe] [E&instellungen] [Dr&ucken] [&Hilfe]"},
      {"/&Datei", "523 524 525 [&Index aufbauen] | [&Drucken] 526 | 522"},
      {"/&Datei/&Index aufbauen", "590 591 592"},
      {"/&Datei/&Drucken", "450 451 452 453"},
      {"/&Rubrik", "533 534 535 536 537 538 539"},
      {"/D&atum", "510 511 512 513 514 515 516 517"},
      {"/&Lexikon", "420 421 422 423 424 425 427 | 428 429 430"},
      {"/&Eingabe", "440 441 | 442"},
      {"/E&instellungen", "[&Kalender] [&Auswahl] [&Darstellung] | [&Start-Optionen] 310"},
      {"/E&instellungen/&Kalender", "300 301 302 303"},
      {"/E&instellungen/&Auswahl", "304 305"},
      {"/E&instellungen/&Darstellung", "311 312 313 314 315 316 | 317"},
      {"/E&instellungen/&Start-Optionen", "306 307 308 309"},
      {"/Dr&ucken", "450 451 452 453"},
      {"/&Hilfe", "521 520"},
  };
  EXPECT_EQ(menu, expected);
  EXPECT_TRUE(MainMenu().back().rightAligned);
  for (std::size_t i = 0; i + 1 < MainMenu().size(); ++i) EXPECT_FALSE(MainMenu()[i].rightAligned);
}

TEST(MainMenu, ItemTextsNameTheKeysAsTheMenuAlwaysDid) {
  std::map<int, std::string> texts;
  std::function<void(const std::vector<MenuNode>&)> walk = [&](const std::vector<MenuNode>& nodes) {
    for (const MenuNode& n : nodes) {
      if (n.kind == MenuNode::Kind::Item) texts[n.command] = AnsiToUtf8(n.text);
      walk(n.children);
    }
  };
  walk(MainMenu());
  EXPECT_EQ(texts[510], "1 Tag +\tAb");
  EXPECT_EQ(texts[513], "1 Tag -\tAuf");
  EXPECT_EQ(texts[516], "&Heute\tStrg+Pos1");
  EXPECT_EQ(texts[534], "&Persönliche Daten\tF4");
  EXPECT_EQ(texts[424], "Namens&formen\tAlt+F8");
  EXPECT_EQ(texts[306], "&Begrüssungsfenster");
  EXPECT_EQ(texts[520], "&Über...");
}

TEST(MainMenu, SearchOfTheShownCategory) {
  const int expected[] = {0, 420, 421, 421, 422, 423, 425, 0};
  for (int c = 0; c <= 7; ++c) EXPECT_EQ(SearchCommandForCategory(c), expected[c]) << c;
}

}  // namespace
}  // namespace kalvora
