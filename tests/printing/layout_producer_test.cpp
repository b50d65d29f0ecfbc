#include "printing/layout_producer.h"

#include <gtest/gtest.h>

#include "almanac/almanac_records.h"
#include "almanac/user_records.h"
#include "calendar/code_pages.h"
#include "calendar/packed_text.h"
#include "platform/recording_canvas.h"
#include "print_fixture.h"

namespace kalvora {
namespace {

// The engine alone, without a print-out's own page loop.
using testing::BareLayout;

// At 300 dpi a millimetre is 12 pixels. Every style is 5 mm (a 60-pixel cell: the fake
// canvas then measures ascent 48, descent 12, characters 24 wide) unless a test says other.
struct LayoutFixture : ::testing::Test {
  LayoutFixture() { styles = testing::FiveMillimetreStyles(); }
  LayoutProducer& Attach(Margins margins = {}) {
    producer = std::make_unique<BareLayout>("Probe", styles, margins);
    producer->AttachDevice(&canvas, {2400, 3400}, {300, 300});
    canvas.Clear();
    return *producer;
  }
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> out;
    for (const LineRecord& l : producer->Lines()) out.push_back(l.text);
    return out;
  }
  PrintStyles styles{};
  RecordingCanvas canvas;
  std::unique_ptr<LayoutProducer> producer;
};

TEST_F(LayoutFixture, StylesAreMeasuredInPrinterPixels) {
  styles[0] = PrintFontStyle{"Times New Roman", 4, 18, 1, 1, 0, 15, 30, 5};
  LayoutProducer& p = Attach(Margins{10, 20, 5, 15});
  canvas.Clear();
  p.SelectStyle(0, kAlignLeft);
  const FontSpec font = canvas.Calls().back().font;
  EXPECT_EQ(font, (FontSpec{"Times New Roman", 216, 700, true, false, false, kCharSetAnsi, 0}));
  EXPECT_EQ(canvas.Calls().back().textColor, ColorTable[4]);
  // The measured values plus one; the spacings from tenths of a millimetre.
  EXPECT_EQ(p.Metrics(0), (StyleMetrics{217, 173, 45, 1, 18, 36, 6}));
  EXPECT_EQ(p.Metrics(3), (StyleMetrics{61, 49, 13, 1, 0, 0, 0}));
  EXPECT_EQ(p.LeftMargin(), 120);
  EXPECT_EQ(p.RightMargin(), 240);
  EXPECT_EQ(p.TopMargin(), 60);
  EXPECT_EQ(p.BottomMargin(), 180);
  p.SetY(1000);
  EXPECT_EQ(p.RemainingHeight(), 3400 - 180 - 1000 - 2 * 61);
}

TEST_F(LayoutFixture, WrappingKeepsADayNumberWithItsMonth) {
  LayoutProducer& p = Attach();
  struct Case {
    const char* text;
    int chars;  // width in characters
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Geboren am 5. März 1994 in Rom", 16, {"Geboren am", "5. März 1994 in", "Rom"}},
      {"Geboren am 12. März 1994", 16, {"Geboren am", "12. März 1994"}},
      // Only one or two digits make a day number; a year before a full stop may end a line.
      {"Im Jahr 1994. Danach", 16, {"Im Jahr 1994.", "Danach"}},
      {"Ein Wort", 8, {"Ein Wort"}},
      // A word wider than the line stands alone on its line.
      {"ab Donaudampfschiff zu", 6, {"ab", "Donaudampfschiff", "zu"}},
  };
  for (const Case& c : cases) {
    p.ClearLines();
    int height = 0;
    p.AddParagraph(0, Utf8ToAnsi(c.text), kStyleText, kAlignH_Left, kAlignV_Baseline, 24 * c.chars, height);
    std::vector<std::string> expected;
    for (const std::string& l : c.lines) expected.push_back(Utf8ToAnsi(l));
    EXPECT_EQ(LineTexts(), expected) << c.text;
    EXPECT_EQ(height, 62 * static_cast<int>(c.lines.size())) << c.text;
  }
}

TEST_F(LayoutFixture, CarriageReturnsStartLinesAndSpacingBelongsToTheWholeParagraph) {
  styles[kStyleText].spaceBefore = 20;  // 24 pixels
  styles[kStyleText].spaceAfter = 10;   // 12 pixels
  styles[kStyleText].lineSpacing = 5;   // 6 pixels
  LayoutProducer& p = Attach();
  int height = 100;
  p.AddParagraph(30, "eins\rzwei drei\rvier", kStyleText, kAlignH_Left, kAlignV_Baseline, 24 * 40, height);
  ASSERT_EQ(LineTexts(), (std::vector<std::string>{"eins", "zwei drei", "vier"}));
  const auto& lines = p.Lines();
  EXPECT_TRUE(lines[0].first && !lines[0].last);
  EXPECT_TRUE(!lines[1].first && !lines[1].last);
  EXPECT_TRUE(!lines[2].first && lines[2].last);
  EXPECT_EQ(height, 100 + 24 + 3 * (61 + 1 + 6) + 12);
  int empty = 0;
  p.AddParagraph(0, "", kStyleText, kAlignH_Left, kAlignV_Baseline, 100, empty);
  EXPECT_EQ(empty, 0);

  // Baseline lines: the caller stands y on the first baseline; the lines are one line
  // advance apart, and space before and after are added once.
  p.SetY(500);
  p.FlushLines();
  const int advance = 13 + 1 + 6 + 49;
  EXPECT_EQ(canvas.DrawnLines(),
            (std::vector<std::string>{"text 150 524 eins", "text 150 593 zwei drei", "text 150 662 vier"}));
  EXPECT_EQ(593 - 524, advance);
  EXPECT_EQ(p.Y(), 662 + 12 + advance);
}

TEST_F(LayoutFixture, TopAlignedLinesStartBelowY) {
  LayoutProducer& p = Attach();
  int height = 0;
  p.AddParagraph(0, "oben", kStyleText, kAlignH_Center, kAlignV_Top, 1000, height);
  p.SetY(200);
  p.FlushLines();
  ASSERT_EQ(canvas.DrawnLines(), std::vector<std::string>{"text 120 249 oben"});
  EXPECT_EQ(canvas.Drawn()[0].flags, unsigned{kAlignCenter | kAlignBaseline});
  EXPECT_EQ(p.Y(), 249 + 13 + 1);
}

TEST_F(LayoutFixture, ContinuationHeaderPutsThePageNumberAtWidthLessLeftMargin) {
  styles[kStyleTitle] = PrintFontStyle{"Arial", 0, 10, 0, 0, 0, 0, 10, 20};
  LayoutProducer& p = Attach(Margins{10, 25, 10, 10});
  p.PrintContinuationHeader("Anna Muster", 12);
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  // The larger ascent (10 mm title: 97) and the larger space before (12) of styles 1 and 3.
  EXPECT_EQ(canvas.DrawnLines(), (std::vector<std::string>{"text 120 229 Anna Muster", "text 2280 229 Seite 12"}));
  EXPECT_EQ(drawn[0].font.height, 120);
  EXPECT_EQ(drawn[1].flags, unsigned{kAlignRight | kAlignBaseline});
  EXPECT_EQ(drawn[1].font.height, 60);
  EXPECT_EQ(p.Y(), 229 + 25 + 1 + 24);
}

TEST_F(LayoutFixture, FooterStandsJustBelowTheTextAreaAndMeasuringDrawsNothing) {
  LayoutProducer& p = Attach();
  p.PrintFooter();
  ASSERT_EQ(canvas.Drawn().size(), 1u);
  EXPECT_EQ(canvas.DrawnLines()[0], "text 120 3280 " + LayoutProducer::FooterText());
  EXPECT_EQ(canvas.Drawn()[0].flags, unsigned{kAlignLeft | kAlignTop});
  EXPECT_NE(LayoutProducer::FooterText().find("KalvoraW"), std::string::npos);
  canvas.Clear();
  p.SetMeasuring(true);
  p.PrintFooter();
  p.PrintContinuationHeader("x", 2);
  EXPECT_TRUE(canvas.Drawn().empty());
}

std::string Packed(const std::string& text) {
  std::string packed;
  EXPECT_TRUE(PackText(text, CurrentUnpackTable(), packed));
  return packed;
}

TEST_F(LayoutFixture, EntryParagraphs) {
  LayoutProducer& p = Attach();
  const auto text = [&] {
    std::string all;
    for (const LineRecord& l : p.Lines()) all += (all.empty() ? "" : "|") + l.text;
    return all;
  };
  NameRecord name;
  name.Name = Packed("Hildegard");
  name.BornText = Packed("1098");
  name.LivedText = Packed("in Bingen");
  name.PatronOf = Packed("der Sprachforscher");
  const int height = p.PatronParagraph(0, name);
  EXPECT_EQ(text(), "Hildegard|geboren 1098, gelebt in Bingen|Patronin der Sprachforscher.");
  EXPECT_EQ(height, 3 * 62);
  EXPECT_EQ(p.Lines()[0].valign, kAlignV_Baseline);
  name.BornText = name.LivedText = name.PatronOf = {};
  name.Male = true;
  p.PatronParagraph(0, name);
  EXPECT_EQ(text(), "Hildegard");

  PersonalEntry entry;
  entry.Name = "Umzug";
  entry.Text = "nach Bonn\r\nmit Kindern";
  p.DiaryParagraph(0, entry);
  EXPECT_EQ(text(), "Umzug, nach Bonn|mit Kindern");
  entry.Name.clear();
  p.DiaryParagraph(0, entry);
  EXPECT_EQ(text(), "nach Bonn|mit Kindern");

  EventRecord event;
  event.Text = Packed("Erster Flug");
  p.EventParagraph(0, event);
  EXPECT_EQ(text(), "Erster Flug");
  // The width is what is left of the page right of x.
  EXPECT_EQ(p.TextWidth(100), 2400 - 240 - 100);
}

}  // namespace
}  // namespace kalvora
