#pragma once

#include "platform/canvas.h"
#include "settings/settings_record.h"

namespace kalvora {

// The sample of a category in its display settings window, in the fonts and colours of the
// style, on the area from (16, top) with the given height: the field outlined in black,
// then the text. A window clips the text to the area (from (16, top) to
// (512, top + height - 10)) between the two.
void DrawSampleField(Canvas& canvas, const CategoryFontStyle& style, int top, int height);
void DrawSampleText(Canvas& canvas, const CategoryFontStyle& style, int category, int top);
void DrawDisplaySample(Canvas& canvas, const CategoryFontStyle& style, int category, int top, int height);

}  // namespace kalvora
