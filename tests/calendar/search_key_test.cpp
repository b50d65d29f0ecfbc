/*
 * Checks that spellings differing in case, accents or ß against SS come to one search key, and
 * pins where the three single-character mappings part ways.
 */
#include "calendar/search_key.h"

#include <gtest/gtest.h>

#include "calendar/code_pages.h"

namespace kalvora {
namespace {

std::string A(std::string_view utf8) { return Utf8ToAnsi(utf8); }

TEST(SearchKey, EqualKeys) {
  const std::pair<const char*, const char*> same[] = {
      {"Straße", "STRASSE"}, {"strasse", "Straße"},    {"Jürgen", "JURGEN"},
      {"Müller", "MULLER"},  {"Ångström", "angstrom"}, {"Ñandú", "nandu"},
      {"Çelik", "CELIK"},    {"Île", "ile"},           {"Hélène", "HELENE"},
  };
  for (const auto& [a, b] : same) EXPECT_EQ(SearchKey(A(a)), SearchKey(A(b))) << a << " / " << b;
  // The key turns SS into ß and not ß into SS, so Strasse and Straße both become STRAßE, six
  // characters long.
  EXPECT_EQ(SearchKey(A("Straße")), A("STRAßE"));
  EXPECT_NE(SearchKey(A("Müller")), SearchKey("MILLER"));
  EXPECT_EQ(SearchKey("Maria-Anna 2"), "MARIA-ANNA 2");
}

TEST(SearchKey, CharacterTables) {
  struct Case {
    const char* in;
    const char* fold;
    const char* upperChar;
    const char* upperAnsi;
  };
  // The three mappings differ on á, for example: FoldChar drops the accent, UpperChar gives A
  // although it keeps the accent of é, and UpperAnsiChar gives Á.
  const Case cases[] = {
      {"a", "A", "A", "A"}, {"z", "Z", "Z", "Z"}, {"ä", "A", "Ä", "Ä"}, {"Ä", "A", "Ä", "Ä"}, {"å", "A", "Å", "Å"},
      {"á", "A", "A", "Á"}, {"é", "E", "É", "É"}, {"è", "E", "E", "È"}, {"ö", "O", "Ö", "Ö"}, {"ü", "U", "Ü", "Ü"},
      {"Ú", "U", "Ú", "Ú"}, {"ç", "C", "Ç", "Ç"}, {"ñ", "N", "Ñ", "Ñ"}, {"ÿ", "Ÿ", "Y", "Ÿ"}, {"ß", "ß", "ß", "ß"},
      {"ø", "Ø", "ø", "Ø"}, {"1", "1", "1", "1"}, {"÷", "÷", "÷", "÷"}, {"µ", "µ", "µ", "µ"}, {"œ", "Œ", "œ", "Œ"},
  };
  for (const Case& c : cases) {
    const char in = A(c.in)[0];
    EXPECT_EQ(std::string(1, FoldChar(in)), A(c.fold)) << c.in;
    EXPECT_EQ(std::string(1, UpperChar(in)), A(c.upperChar)) << c.in;
    EXPECT_EQ(std::string(1, UpperAnsiChar(in)), A(c.upperAnsi)) << c.in;
  }
}

}  // namespace
}  // namespace kalvora
