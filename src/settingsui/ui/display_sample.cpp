/*
 * Paints a category's sample with a canvas: a filled field, then text pieces in two fonts, placed
 * by line and column. The positions are fixed offsets plus widths measured in the names font, so
 * that font must be set before measuring.
 */
#include "settingsui/ui/display_sample.h"

#include "dayview/ui/data_box.h"
#include "settingsui/display_samples.h"

namespace kalvora {

void DrawSampleField(Canvas& canvas, const CategoryFontStyle& style, int top, int height) {
  canvas.SetPen(PenSpec{true, ColorOf(0), 1});
  canvas.SetBrush(BrushSpec{true, ColorOf(style.fieldColor)});
  canvas.Rectangle({16, top, 522, top + height});
}

void DrawDisplaySample(Canvas& canvas, const CategoryFontStyle& style, int category, int top, int height) {
  DrawSampleField(canvas, style, top, height);
  DrawSampleText(canvas, style, category, top);
}

void DrawSampleText(Canvas& canvas, const CategoryFontStyle& style, int category, int top) {
  const Rgb field = ColorOf(style.fieldColor);

  const FontSpec nameFont = CategoryPartFont(style, style.names);
  const FontSpec textFont = CategoryPartFont(style, style.texts);
  canvas.SetFont(nameFont);
  const TextMetrics nameMetrics = canvas.Metrics();
  const int step = nameMetrics.height + nameMetrics.externalLeading;
  // The text column starts where the day display starts it: after the year column measured
  // in the names font, so the sample shows the columns as the box will.
  const int textColumn = 26 + canvas.TextExtent(SampleColumnProbe(category)).width;
  const int blank = canvas.TextExtent(" ").width;

  canvas.SetTextAlign(kAlignLeft | kAlignTop);
  canvas.SetBackColor(field);
  canvas.SetBackOpaque(true);
  int afterName = textColumn;
  for (const SamplePiece& piece : CategorySample(category)) {
    const bool names = piece.style == SamplePiece::Style::Names;
    canvas.SetFont(names ? nameFont : textFont);
    canvas.SetTextColor(ColorOf(names ? style.names.color : style.texts.color));
    int x = 26;
    if (piece.column == SamplePiece::Column::Text) x = textColumn;
    if (piece.column == SamplePiece::Column::AfterName) x = afterName;
    canvas.TextOut(x, top + 10 + piece.line * step, piece.text);
    // An AfterName piece follows the latest name drawn before it, one blank on, so the order of
    // the pieces matters; before the first name it falls back to the text column.
    if (names) {
      canvas.SetFont(nameFont);
      afterName = x + canvas.TextExtent(piece.text).width + blank;
    }
  }
  canvas.SetBackOpaque(false);
}

}  // namespace kalvora
