#include <gtest/gtest.h>

#include "dayview/display_lines.h"

namespace kalvora {
namespace {

// Name characters twice as wide as text characters, so a test sees which font measured.
class WideNames final : public TextMeasure {
 public:
  int NameWidth(std::string_view t) override { return 2 * static_cast<int>(t.size()); }
  int TextWidth(std::string_view t) override { return static_cast<int>(t.size()); }
  int SymbolWidth(int i) override { return 10 + i; }
};

class AllDocuments final : public MediaLookup {
 public:
  MediaFlags Lookup(const MediaRefs& keys) override {
    return {!keys.Sound.empty(), !keys.Pictures.empty(), !keys.Texts.empty()};
  }
};

std::vector<std::string> Texts(const LineBuilder& b) {
  std::vector<std::string> out;
  for (const auto& l : b.Lines()) out.push_back(l.text);
  return out;
}

TEST(MeasureText, NamePartInNameFontRestInTextFontSymbolsInFront) {
  WideNames m;
  struct Case {
    size_t n;
    int bold;
    MediaFlags symbols;
    bool one;
    int width;
  };
  const Case cases[] = {
      {6, 0, {}, false, 6},
      {6, 2, {}, false, 2 * 2 + 4},
      {4, 10, {}, false, 2 * 4},
      {6, 0, {true, true, true}, false, 10 + 11 + 12 + 6},
      {6, 0, {false, true, false}, true, 13 + 6},
      {0, 0, {}, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeasureText(m, c.one, "abcdef", c.n, c.bold, c.symbols), c.width) << c.n << " " << c.bold;
}

TEST(LineBuilder, BreaksAtTheLastBlankThatFits) {
  ColumnMeasure m;
  NoMediaLookup none;
  struct Case {
    int available;
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {20, "Albert Einstein", {"Albert Einstein"}},
      {10, "aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
      // A birth or death sign moves to the next line together with its year.
      {12, "aaaa bbbb (* 1879)", {"aaaa bbbb", "(* 1879)"}},
      {12, "aaaa bbbb (\x86 1955)", {"aaaa bbbb", "(\x86 1955)"}},
      {17, "aaaa bbbb (* 1879)", {"aaaa bbbb", "(* 1879)"}},
      {18, "aaaa bbbb (* 1879)", {"aaaa bbbb (* 1879)"}},
  };
  for (const Case& c : cases) {
    LineBuilder b(m, none, c.available, false);
    b.AddEntryText({}, 0, c.text, 0, {}, false);
    EXPECT_EQ(Texts(b), c.lines) << c.text;
    EXPECT_FALSE(b.FontTooLarge());
  }
}

TEST(LineBuilder, LeftColumnAndNamePartGoWithTheirLines) {
  ColumnMeasure m;
  NoMediaLookup none;
  LineBuilder b(m, none, 20, false);
  b.AddEntryText("1749:", 0, "Johann Wolfgang von Goethe (Frankfurt am Main)", 26, {}, false);
  ASSERT_EQ(b.Lines().size(), 3u);
  EXPECT_EQ(b.Lines()[0].leftText, "1749:");
  EXPECT_EQ(b.Lines()[0].text, "Johann Wolfgang von");
  EXPECT_EQ(b.Lines()[0].boldLen, 26);
  // "Goethe" is what is left of the name: the blank at the break belonged to it as well.
  EXPECT_EQ(b.Lines()[1].leftText, "");
  EXPECT_EQ(b.Lines()[1].text, "Goethe (Frankfurt am");
  EXPECT_EQ(b.Lines()[1].boldLen, 6);
  EXPECT_EQ(b.Lines()[2].boldLen, 0);
}

TEST(LineBuilder, EmptyTextWithLeftTextGivesOneLineEmptyEntryNone) {
  ColumnMeasure m;
  NoMediaLookup none;
  LineBuilder b(m, none, 20, false);
  b.AddEntryText("1879:", kAllBold, {}, kAllBold, {}, false);
  b.AddEntryText({}, 0, {}, 0, {}, true);
  ASSERT_EQ(b.Lines().size(), 1u);
  EXPECT_EQ(b.Lines()[0].leftText, "1879:");
  EXPECT_EQ(b.Lines()[0].leftBold, kAllBold);
  EXPECT_EQ(b.Lines()[0].text, "");
  EXPECT_EQ(b.Lines()[0].boldLen, 0);
}

TEST(LineBuilder, NothingFitsGivesOneCharacterPerLineAndTheWarning) {
  ColumnMeasure m;
  NoMediaLookup none;
  {
    // A box narrower than its left column: every line is a single character.
    LineBuilder b(m, none, -5, false);
    b.AddEntryText("1900:", 0, "ab cd", 0, {}, false);
    EXPECT_EQ(Texts(b), (std::vector<std::string>{"a", "b", " ", "c", "d"}));
    EXPECT_EQ(b.Lines()[0].leftText, "1900:");
    EXPECT_EQ(b.Lines()[1].leftText, "");
    EXPECT_TRUE(b.FontTooLarge());
  }
  // A word longer than the line is cut short of the width; the rest wraps as usual.
  LineBuilder b(m, none, 4, false);
  b.AddEntryText({}, 0, "abcdefgh ij", 0, {}, false);
  EXPECT_EQ(Texts(b), (std::vector<std::string>{"abc", "def", "gh", "ij"}));
  EXPECT_TRUE(b.FontTooLarge());
}

TEST(LineBuilder, SymbolsOnTheFirstLineOnlyKeysOnEveryLine) {
  ColumnMeasure m;  // a symbol with its blank is two columns
  AllDocuments docs;
  const MediaRefs keys{"A01", "B01", "T01"};
  LineBuilder three(m, docs, 11, false);
  three.AddEntryText({}, 0, "aaaa bbbb cccc", 0, keys, true);
  EXPECT_EQ(Texts(three), (std::vector<std::string>{"aaaa", "bbbb cccc"}));
  LineBuilder one(m, docs, 11, true);
  one.AddEntryText({}, 0, "aaaa bbbb cccc", 0, keys, true);
  EXPECT_EQ(Texts(one), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
  for (const LineBuilder* b : {&three, &one}) {
    ASSERT_EQ(b->Lines().size(), 2u);
    EXPECT_TRUE(b->Lines()[0].showSymbols);
    EXPECT_FALSE(b->Lines()[1].showSymbols);
    EXPECT_EQ(b->Lines()[1].media, (MediaFlags{true, true, true}));
    EXPECT_EQ(b->Lines()[1].keys.Pictures, "B01");
  }
  // Without documents, or when the caller asks for none, no symbols are drawn or measured.
  LineBuilder off(m, docs, 9, false);
  off.AddEntryText({}, 0, "aaaa bbbb", 0, keys, false);
  off.AddEntryText({}, 0, "aaaa bbbb", 0, {}, true);
  for (const auto& l : off.Lines()) {
    EXPECT_FALSE(l.showSymbols);
    EXPECT_EQ(l.text, "aaaa bbbb");
  }
}

}  // namespace
}  // namespace kalvora
