/*
 * Checks the text side of the media code without any window: wrapping descriptions to a pixel
 * width, copying a selection, loading a packed text document and looking up symbol faces. Lines
 * and columns are counted from 1 throughout. Stored texts stay in DOS characters until a line is
 * asked for in the Windows set.
 */
#include <gtest/gtest.h>

#include "calendar/packed_text.h"
#include "media/description_lines.h"
#include "media/media_symbols.h"
#include "media/text_document.h"
#include "media_fixture.h"

namespace kalvora {
namespace {

// Ten pixels a character.
int Width(std::string_view s) { return static_cast<int>(s.size()) * 10; }

TEST(SplitDescription, BreaksAtBlanksBackslashesAndInsideLongWords) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // Width 100 holds ten characters: "eins zwei" needs 90, and with " drei" it would need 140. A
  // blank used as a break is dropped, and two backslashes give an empty line. At width 0 each line
  // still takes one character, so the splitting moves on.
  const Case cases[] = {
      {"", 100, {}},
      {"kurz", 100, {"kurz"}},
      {"eins zwei drei vier", 100, {"eins zwei", "drei vier"}},
      {"eins\\zwei", 100, {"eins", "zwei"}},
      {"eins\\\\zwei", 100, {"eins", "", "zwei"}},
      {"Donaudampfschiff", 50, {"Donau", "dampf", "schif", "f"}},
      {"ab Donaudampf", 50, {"ab", "Donau", "dampf"}},
      {"x", 0, {"x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitDescription(c.text, c.width, Width), c.lines) << c.text;
}

TEST(LineSelection, CopiesByLineAndColumnInEitherDirection) {
  const std::vector<std::string> lines = {"Hans Meier", "geboren 1900", "", "Ende"};
  // The end column is exclusive: "Meier" fills columns 6 to 10, so the selection ends at 11.
  EXPECT_EQ(SelectedText(lines, {1, 6, 1, 11}), "Meier");
  // Start and end are put in order first, so dragging backwards copies the same text.
  EXPECT_EQ(SelectedText(lines, {2, 9, 1, 6}), "Meier\ngeboren ");
  // Column 61 lies past every line and is cut to the line's length.
  EXPECT_EQ(SelectedText(lines, {1, 1, 4, 61}), "Hans Meier\ngeboren 1900\n\nEnde") << "select all";
  EXPECT_EQ(SelectedText(lines, {3, 1, 3, 1}), "");
  EXPECT_EQ(SelectedText(lines, {4, 1, 9, 5}), "Ende") << "past the last line";
}

TEST(TextDocument, FirstLineIsTurnedAndMissingCodesSaySo) {
  const std::string dir = testing::FreshMediaDir("text").string();
  std::string name, body;
  // Lines must be packed with the table the loader unpacks with.
  ASSERT_TRUE(PackText(std::string("M") + '\x81' + "ller, Hans", CurrentUnpackTable(), name));
  ASSERT_TRUE(PackText("Maler", CurrentUnpackTable(), body));
  testing::WriteFile(dir + "/KalvoraB.PTx", testing::Container(2, {{"B01", "", "", "", {"BM"}, {name, body}}}));
  TextWindowDocument doc = LoadTextDocument(dir, "B01");
  ASSERT_TRUE(doc.found);
  // The stored "surname, first name" is turned round at the comma for display.
  EXPECT_EQ(doc.title, std::string("Hans M") + '\x81' + "ller");
  EXPECT_EQ(TextLineFor(doc, 1, false), doc.title) << "OEM font: stored DOS characters";
  EXPECT_EQ(TextLineFor(doc, 1, true), "Hans M\xFCller");
  EXPECT_EQ(TextLineFor(doc, 2, true), "Maler");
  // Line numbers outside 1 to 2 give an empty text.
  EXPECT_EQ(TextLineFor(doc, 0, true), "");
  EXPECT_EQ(TextLineFor(doc, 3, true), "");
  TextWindowDocument none = LoadTextDocument(dir, "B02");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.title, "Text-Datei fehlerhaft");
  EXPECT_TRUE(none.lines.empty());
}

TEST(MediaSymbols, FacesAndCodes) {
  const std::vector<std::string> faces = SymbolFaces();
  EXPECT_EQ(faces, (std::vector<std::string>{"Wingdings"}));
  EXPECT_EQ(SymbolFaceIndex(faces, "wingdings"), 0);
  EXPECT_EQ(SymbolFaceIndex(faces, "Marlett"), 0) << "a face no longer there: the first";
  // Only an empty list gives -1; otherwise there is an index to select.
  EXPECT_EQ(SymbolFaceIndex({}, "Wingdings"), -1);
  EXPECT_EQ(SymbolCode("a"), 97);
  EXPECT_EQ(SymbolCode(""), 0);
  // The byte is read as unsigned; a signed char would give -1 here.
  EXPECT_EQ(SymbolCode("\xFF"), 255);
}

}  // namespace
}  // namespace kalvora
