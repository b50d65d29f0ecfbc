#include <gtest/gtest.h>

#include "settingsui/display_layout.h"
#include "settingsui/display_samples.h"
#include "settingsui/display_style_editor.h"

namespace kalvora {
namespace {

const std::vector<FontDescription> kFonts = {
    {"Times New Roman", 400, false}, {"Arial Black", 900, false}, {"Z003", 400, true},
    {"Liberation Sans", 400, false}, {"Arial", 400, false},       {"Arial Narrow", 400, false},
};

CategoryFontStyle Style() { return DefaultSettings().Darstellung[1]; }

// A bold face takes over both "Fett" boxes and an italic one both "Kursiv" boxes; the next
// normal face gives back what the user had chosen, including choices made meanwhile.
TEST(DisplayStyleEditor, BoldAndItalicFacesHoldTheirBoxesAndGiveTheChoicesBack) {
  CategoryFontStyle style = Style();
  style.names.bold = 1;
  style.texts.italic = 1;
  DisplayStyleEditor editor(style, kFonts);

  EXPECT_TRUE(editor.ChooseFace("Arial Black"));
  for (int box : {kNamesBold, kTextsBold}) EXPECT_EQ(editor.Box(box), (StyleBox{false, true})) << box;
  EXPECT_EQ(style.texts.bold, 1);
  EXPECT_FALSE(editor.ClickBox(kTextsBold));  // disabled: a click changes nothing
  EXPECT_EQ(style.texts.bold, 1);
  EXPECT_TRUE(editor.ClickBox(kNamesItalic));  // still free on this face
  EXPECT_EQ(style.names.italic, 1);

  EXPECT_TRUE(editor.ChooseFace("Z003"));
  for (int box : {kNamesItalic, kTextsItalic}) EXPECT_EQ(editor.Box(box), (StyleBox{false, true})) << box;
  for (int box : {kNamesBold, kTextsBold}) EXPECT_TRUE(editor.Box(box).enabled) << box;
  EXPECT_EQ(style.texts.bold, 0);  // the remembered choice, back on a face of normal weight

  EXPECT_TRUE(editor.ChooseFace("Arial"));
  EXPECT_EQ(style.faceName, "Arial");
  EXPECT_EQ(editor.Box(kNamesBold), (StyleBox{true, true}));
  EXPECT_EQ(editor.Box(kTextsBold), (StyleBox{true, false}));
  EXPECT_EQ(editor.Box(kNamesItalic), (StyleBox{true, true}));  // chosen while on Arial Black
  EXPECT_EQ(editor.Box(kTextsItalic), (StyleBox{true, true}));
  EXPECT_FALSE(editor.ChooseFace("Arial"));  // the same face again: nothing to draw

  // A face the list does not hold is taken, and the boxes stay as they are.
  EXPECT_TRUE(editor.ChooseFace("Arial Black"));
  EXPECT_TRUE(editor.ChooseFace("Nowhere Sans"));
  EXPECT_EQ(style.faceName, "Nowhere Sans");
  EXPECT_FALSE(editor.Box(kNamesBold).enabled);
}

TEST(DisplayStyleEditor, UnderlineQualitySizeAndColours) {
  CategoryFontStyle style = Style();
  DisplayStyleEditor editor(style, kFonts);
  EXPECT_TRUE(editor.ClickBox(kNamesUnderline));
  EXPECT_TRUE(editor.ClickBox(kTextsQuality));
  EXPECT_EQ(style.names.underline, 1);
  EXPECT_EQ(style.texts.quality, 0);  // the default is proof quality
  EXPECT_FALSE(editor.ClickBox(kTextsColorList));

  EXPECT_FALSE(editor.ChooseSize("10"));  // unchanged
  EXPECT_TRUE(editor.ChooseSize("14"));
  EXPECT_FALSE(editor.ChooseSize("x"));
  EXPECT_EQ(style.size, 14);

  EXPECT_TRUE(editor.ChooseColor(kFieldColorList, 8));
  EXPECT_FALSE(editor.ChooseColor(kFieldColorList, 8));
  EXPECT_TRUE(editor.ChooseColor(kNamesColorList, 2));
  EXPECT_TRUE(editor.ChooseColor(kTextsColorList, 0));
  EXPECT_FALSE(editor.ChooseColor(kTextsColorList, 16));
  EXPECT_EQ(style.fieldColor, 8);
  EXPECT_EQ(style.names.color, 2);
  EXPECT_EQ(style.texts.color, 0);
}

TEST(DisplayStyleEditor, FaceListSelectsByPrefixInSortedOrder) {
  const std::vector<std::string> names = SortedFaceNames(kFonts);
  EXPECT_EQ(names, (std::vector<std::string>{"Arial", "Arial Black", "Arial Narrow", "Liberation Sans",
                                             "Times New Roman", "Z003"}));
  // An installed name is chosen although longer names begin with it; a stored beginning
  // chooses the first full name; letter case does not count.
  EXPECT_EQ(SelectByPrefix(names, "Arial"), 0);
  EXPECT_EQ(SelectByPrefix(names, "Arial N"), 2);
  EXPECT_EQ(SelectByPrefix(names, "lib"), 3);
  EXPECT_EQ(SelectByPrefix(names, "Courier New"), -1);

  const std::vector<std::string> sizes = SizeItems();
  ASSERT_EQ(sizes.size(), 17u);
  EXPECT_EQ(sizes.front(), "4");
  EXPECT_EQ(sizes.back(), "20");
  EXPECT_EQ(SelectByPrefix(sizes, "10"), 6);
}

// OK commits the styles of the open windows and nothing else: a country chosen or a window
// moved meanwhile stays as it is, and a window that was cancelled commits nothing.
TEST(DisplayStyleEdits, OkCommitsOnlyTheOpenStyles) {
  SettingsRecord live = DefaultSettings();
  DisplayStyleEdits edits;
  ASSERT_TRUE(edits.Open(2, live));
  ASSERT_TRUE(edits.Open(3, live));
  ASSERT_TRUE(edits.Open(5, live));
  EXPECT_FALSE(edits.Open(7, live));
  edits.Working(2).size = 14;
  edits.Working(3).fieldColor = 8;
  edits.Working(5).names.color = 2;
  edits.Close(5);  // cancelled

  live.Land = 2;
  live.SpruchTyp = 6;
  live.Position(PositionSlot::Land) = {300, 200, 0, 0};
  SettingsRecord expected = live;
  EXPECT_EQ(edits.Commit(live), (std::vector<int>{2, 3}));
  expected.Darstellung[1].size = 14;
  expected.Darstellung[2].fieldColor = 8;
  EXPECT_EQ(live, expected);
}

// Opening a second window keeps what the first one has not yet committed.
TEST(DisplayStyleEdits, OpeningAnotherWindowKeepsUnconfirmedChanges) {
  SettingsRecord live = DefaultSettings();
  DisplayStyleEdits edits;
  edits.Open(4, live);
  edits.Working(4).texts.bold = 1;
  live.Darstellung[5].size = 12;  // committed elsewhere meanwhile
  edits.Open(6, live);
  edits.Open(4, live);  // the command again for the open one
  EXPECT_EQ(edits.Working(4).texts.bold, 1);
  EXPECT_EQ(edits.Working(6).size, 12);
  edits.Commit(live);
  EXPECT_EQ(live.Darstellung[3].texts.bold, 1);
  edits.Close(4);
  EXPECT_FALSE(edits.IsOpen(4));
  EXPECT_TRUE(edits.IsOpen(6));
}

TEST(DisplayLayout, PlacesFollowTheFontNumbers) {
  const DisplayLayout l = ComputeDisplayLayout(16, 0, 372);
  EXPECT_EQ(l.rowY, 32);
  EXPECT_EQ(l.listHeight, 128);
  EXPECT_EQ(l.sampleTop, 194);
  EXPECT_EQ(l.sampleHeight, 162);
  EXPECT_EQ(l.Control(kFaceList), (LayoutRect{16, 32, 135, 128}));
  EXPECT_EQ(l.Control(kNamesQuality), (LayoutRect{338, 112, 100, 20}));  // one box left free
  EXPECT_EQ(l.Control(kTextsBold), (LayoutRect{499, 52, 100, 20}));
  EXPECT_EQ(l.Control(998).y, 220);
  const std::vector<LayoutFrame> frames = l.Frames();
  ASSERT_EQ(frames.size(), 6u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(frames[i].frame.y, 10);
    EXPECT_EQ(frames[i].frame.height, 128 + 16 + 12);
    EXPECT_EQ(frames[i].labelBottom, 29);
  }
  EXPECT_EQ(frames[4].frame, (LayoutRect{450, 10, 155, 156}));
  EXPECT_EQ(frames[5].frame, (LayoutRect{10, 194 - 22, 518, 162 + 28}));
  EXPECT_EQ(frames[5].labelBottom, 191);
}

TEST(DisplaySamples, EveryCategoryHasItsSampleAndTheLiteralParts) {
  for (int c = 1; c <= 6; ++c) EXPECT_FALSE(CategorySample(c).empty()) << c;
  EXPECT_TRUE(CategorySample(0).empty());
  EXPECT_EQ(CategorySample(2)[0].text, "1879:");
  EXPECT_EQ(CategorySample(3)[0].text, "1990:");
  const std::vector<SamplePiece> events = CategorySample(4);
  EXPECT_EQ(events[0].text, "1975:");
  EXPECT_EQ(events[3].text, "1912:");
  EXPECT_EQ(events[4].text, "Vor 80 Jahren");
  for (std::size_t i = 3; i < events.size(); ++i) EXPECT_EQ(events[i].style, SamplePiece::Style::Names) << i;
  EXPECT_EQ(CategorySample(5)[2].text.substr(0, 2), "* ");
  EXPECT_EQ(CategorySample(5)[3].text.substr(0, 2), "\x86 ");  // the dagger in Windows-1252
  EXPECT_EQ(CategorySample(6)[0].text, "Deutschland:");
  EXPECT_EQ(CategorySample(6)[1].text, "Tag der deutschen Einheit");
  EXPECT_EQ(SampleColumnProbe(4), "8888:-");
  EXPECT_EQ(SampleColumnProbe(5), "X");
}

}  // namespace
}  // namespace kalvora
