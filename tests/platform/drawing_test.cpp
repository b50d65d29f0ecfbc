/*
 * Checks the drawing helpers against a canvas that records calls instead of painting, so results
 * compare as exact strings, colours and rectangles. A test sets font, colour or alignment on a
 * RecordingCanvas, draws, then reads the calls back through Drawn() or DrawnLines(). Widths follow
 * from the fake metrics: a character is half the font height wide, 5 pixels at height 10 and 10
 * pixels at height 20.
 */
#include <gtest/gtest.h>

#include "platform/drawing.h"
#include "platform/recording_canvas.h"

namespace kalvora {
namespace {

TEST(Drawing, FamilyFontsPickTheirFaceAndAskForACharacterHeight) {
  const struct {
    // 0x40 stands for a family without a face of its own: the name stays empty, yet the family
    // bits still reach pitchAndFamily.
    int family;
    const char* face;
  } cases[] = {{kFamilyRoman, "Times New Roman"}, {kFamilySwiss, "Arial"}, {kFamilyModern, "Courier New"}, {0x40, ""}};
  for (const auto& c : cases) {
    const FontSpec f = CreateFamilyFont(kCharSetAnsi, 14, 600, true, c.family);
    EXPECT_EQ(f.face, c.face);
    // The height 14 comes back negated, the Windows convention for a height without internal
    // leading.
    EXPECT_EQ(f.height, -14);
    EXPECT_EQ(f.weight, 600);
    EXPECT_TRUE(f.italic);
    EXPECT_EQ(f.pitchAndFamily, c.family | kVariablePitch);
  }
}

TEST(Drawing, ShadedFrameIsGreyOverWhitePlainFrameBlack) {
  RecordingCanvas shaded;
  // The arguments are left, top, width and height: 10 + 30 gives the right edge 40, and 20 + 40
  // the bottom 60. Order and direction of the four lines are part of the expectation.
  DrawFrame(shaded, true, 10, 20, 30, 40);
  EXPECT_EQ(shaded.DrawnLines(),
            (std::vector<std::string>{"line 10 60 10 20 128,128,128", "line 10 20 40 20 128,128,128",
                                      "line 40 20 40 60 255,255,255", "line 40 60 10 60 255,255,255"}));
  RecordingCanvas plain;
  DrawFrame(plain, false, 0, 0, 5, 5);
  for (const auto& call : plain.Drawn()) EXPECT_EQ(call.pen.color, ColorOf(0));
}

TEST(Drawing, FitWithEllipsisCutsAtTheLastBlank) {
  RecordingCanvas canvas;
  canvas.SetFont(FontSpec{"Arial", -10});  // every character 5 pixels wide
  const struct {
    const char* text;
    int width;
    const char* expected;
  } cases[] = {
      {"Geburtstage", 55, "Geburtstage"},              // fits exactly
      {"Rubrik Feiertage anzeigen", 80, "Rubrik..."},  // 13 characters fit beside "..."
      {"Rubrik Feiertage anzeigen", 115, "Rubrik Feiertage..."},
      {"Donaudampfschifffahrt", 60, "..."},  // one long word
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FitWithEllipsis(canvas, c.text, c.width), c.expected) << c.text;
}

TEST(RecordingCanvas, RecordsStateWithEachCallAndMeasuresWithFakeMetrics) {
  RecordingCanvas canvas;
  canvas.SetFont(CreateFamilyFont(0, 20, 500, false, kFamilyRoman));
  canvas.SetTextColor(ColorOf(9));
  canvas.SetTextAlign(kAlignCenter);
  canvas.TextOut(72, 124, "Sonntag");
  // Must stop the test on failure, since the next line indexes element 0.
  ASSERT_EQ(canvas.Drawn().size(), 1u);
  const RecordingCanvas::Call call = canvas.Drawn()[0];  // a copy: Drawn() gives a new vector
  EXPECT_EQ(call.textColor, ColorOf(9));
  EXPECT_EQ(call.font.face, "Times New Roman");
  EXPECT_EQ(call.flags, kAlignCenter);
  const TextMetrics m = canvas.Metrics();
  EXPECT_EQ(m.height, 25);
  EXPECT_EQ(m.internalLeading, 5);
  EXPECT_EQ(canvas.TextExtent("abc").width, 30);

  CanvasRect r{0, 0, 50, 100};
  // At 10 pixels a character the 50 pixel width holds five characters, so the 110 pixel text must
  // wrap. The calculation writes the needed height back into r, from 100 to 50.
  canvas.DrawTextIn(r, kFormatWordBreak | kFormatCalcRect | kFormatCenter, "ab cd ef gh");
  EXPECT_EQ(r, (CanvasRect{0, 0, 50, 50}));  // "ab cd" and "ef gh", two lines of 25
  EXPECT_EQ(canvas.Drawn().size(), 1u);      // measuring draws nothing
}

}  // namespace
}  // namespace kalvora
