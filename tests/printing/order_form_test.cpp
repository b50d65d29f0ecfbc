/*
 * Checks the order form as text on a recording canvas: which lines land on a page, at what height,
 * and how many pages they need. Each test attaches the device, asks for the page count, then
 * clears the canvas so that only what RenderPage draws is counted.
 */
#include "printing/order_form.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "printing/builtin_texts.h"

namespace kalvora {
namespace {

TEST(OrderForm, SixtyFourLinesFromTheTopLeftWithTheVersionFilledIn) {
  RecordingCanvas canvas;
  OrderForm form;
  form.AttachDevice(&canvas, {2400, 3400}, {300, 300});
  int pages = 0;
  EXPECT_FALSE(form.QueryPageCount(pages));  // no options dialog
  EXPECT_EQ(pages, 1);
  EXPECT_FALSE(form.HasPage(2));
  canvas.Clear();
  form.RenderPage(1, {0, 0, 2400, 3400}, 3);
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 64u);
  // The step between lines is taken from the fake's own measure of this font, so line i is
  // expected at i times that height.
  const int lineHeight = RecordingCanvas::FakeMetrics(FontSpec{"Arial", -13}).height;
  int versions = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].x, 0);
    // Empty lines advance too, so every line keeps its place.
    EXPECT_EQ(drawn[i].y, static_cast<int>(i) * lineHeight);
    EXPECT_EQ(drawn[i].text.substr(0, 3), "   ");
    EXPECT_EQ(drawn[i].text.find("#Version"), std::string::npos);
    for (std::size_t at = drawn[i].text.find(kVersionText); at != std::string::npos;
         at = drawn[i].text.find(kVersionText, at + 1))
      ++versions;
  }
  EXPECT_EQ(drawn[0].text, "   KalvoraW - Bestellung einer Update-Version");
  EXPECT_GE(versions, 3);
  EXPECT_EQ(OrderForm::Line(24), "   [ ] Update von Version 3.01 / 4.8.1994 auf die neueste Version");
}

// The 3400 pixels hold 34 lines of 100, so 64 lines need two pages, 34 and then 30. Line counts
// from 1 and drawn from 0, so drawn[34] is Line(35).
TEST(OrderForm, AFormTallerThanThePageContinuesOnASecondPage) {
  RecordingCanvas canvas;
  canvas.SetFont(FontSpec{"Courier New", 100});  // a printer with a large default font
  OrderForm form;
  form.AttachDevice(&canvas, {2400, 3400}, {300, 300});
  int pages = 0;
  form.QueryPageCount(pages);
  EXPECT_EQ(form.LinesPerPage(), 34);
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(form.HasPage(2));
  canvas.Clear();
  form.RenderPage(1, {}, 3);
  form.RenderPage(2, {}, 3);
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 64u);
  EXPECT_EQ(drawn[33].y, 33 * 100);
  EXPECT_EQ(drawn[34].y, 0);  // line 35 starts the second page
  EXPECT_EQ(drawn[34].text, OrderForm::Line(35));
  EXPECT_EQ(drawn[63].text, OrderForm::Line(64));
}

}  // namespace
}  // namespace kalvora
