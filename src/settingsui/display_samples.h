// The sample of each category in the display settings window: a few entries that look as
// the day display shows them, so a change of face, size or colour shows at once.
#pragma once

#include <string>
#include <vector>

namespace kalvora {

struct SamplePiece {
  enum class Column {
    Left,       // the left column (x 26)
    Text,       // the text column
    AfterName,  // on the same line after the piece before it, which is in the name style, and one blank
  };
  enum class Style { Names, Texts };
  int line = 0;  // 0 is the first line of the sample
  Column column = Column::Left;
  Style style = Style::Texts;
  std::string text;  // Windows-1252
};

// Category 1..6; nothing for any other.
std::vector<SamplePiece> CategorySample(int category);

// Where the text column starts counts from this piece of the name font: "8888:-" for the
// categories with a year column (1..4), "X" for the others.
std::string SampleColumnProbe(int category);

}  // namespace kalvora
