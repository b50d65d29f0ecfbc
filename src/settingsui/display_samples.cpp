/*
 * Supplies fixed sample entries for the six categories as pieces of text, each with a line, a
 * column and a style. The literals are written in UTF-8 and pass through Piece, which converts
 * them for display. SampleColumnProbe gives the text whose width sets the start of the text
 * column, so it belongs with the Column::Text pieces.
 */
#include "settingsui/display_samples.h"

#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "calendar/day_numbers.h"

namespace kalvora {
namespace {

using Column = SamplePiece::Column;
using Style = SamplePiece::Style;

// Expects UTF-8 throughout; text already in the ANSI code page must go through AnsiToUtf8 first,
// as Died and Born do with their dates.
SamplePiece Piece(int line, Column column, Style style, std::string_view utf8) {
  return {line, column, style, Utf8ToAnsi(utf8)};
}

// The dates in the form the birthday and death-day lists give them.
std::string Died(int year, int month, int day) {
  // The escapes are the UTF-8 bytes of the dagger. The blank after them also ends the last escape,
  // which would otherwise take in following hex digits.
  return " (\xE2\x80\xA0 " + AnsiToUtf8(LongDateText(DateKey::FromYmd(year, month, day), true)) + ")";
}
std::string Born(int year, int month, int day) {
  return " (* " + AnsiToUtf8(LongDateText(DateKey::FromYmd(year, month, day), true)) + ")";
}

}  // namespace

std::vector<SamplePiece> CategorySample(int category) {
  switch (category) {
    case 1:
      return {
          Piece(0, Column::Left, Style::Names, "Lena"),
          Piece(1, Column::Left, Style::Texts, "Drei Tage nach ihrem ersten Geburtstag läuft Lena heute"),
          Piece(2, Column::Left, Style::Texts, "zum ersten Mal ganz allein vom Sofa bis zur Balkontür."),
      };
    case 2:
      // The left column holds the birth year, so the text adds the date of death; category 3 does
      // the reverse.
      return {
          Piece(0, Column::Left, Style::Texts, "1879:"),
          Piece(0, Column::Text, Style::Names, "Otto Hahn"),
          Piece(0, Column::AfterName, Style::Texts, "(Frankfurt am Main) dt. Chemiker"),
          Piece(1, Column::Text, Style::Texts, "Nobelpreis für Chemie 1944" + Died(1968, 7, 28)),
      };
    case 3:
      return {
          Piece(0, Column::Left, Style::Texts, "1990:"),
          Piece(0, Column::Text, Style::Names, "Leonard Bernstein"),
          Piece(0, Column::AfterName, Style::Texts, "(Lawrence) amerik. Dirigent, Komponist"),
          Piece(1, Column::Text, Style::Texts, "genannt »Lenny«" + Born(1918, 8, 25)),
      };
    case 4:
      return {
          Piece(0, Column::Left, Style::Texts, "1975:"),
          Piece(0, Column::Text, Style::Texts, "Das Musical »A Chorus Line« wird im New Yorker"),
          Piece(1, Column::Text, Style::Texts, "Public Theater uraufgeführt und zieht bald an den Broadway."),
          Piece(2, Column::Left, Style::Names, "1912:"),
          Piece(2, Column::Text, Style::Names, "Vor 80 Jahren"),
          Piece(3, Column::Text, Style::Names, "Die »Titanic« stößt auf ihrer ersten Fahrt von Southampton"),
          Piece(4, Column::Text, Style::Names, "nach New York mit einem Eisberg zusammen und sinkt;"),
          Piece(5, Column::Text, Style::Names, "mehr als 1500 Menschen kommen ums Leben."),
      };
    case 5:
      return {
          Piece(0, Column::Left, Style::Names, "Hildegard von Bingen"),
          Piece(1, Column::Text, Style::Texts, "Äbtissin, Mystikerin und Heilkundige"),
          Piece(2, Column::Text, Style::Texts, "* 1098 in Bermersheim vor der Höhe"),
          Piece(3, Column::Text, Style::Texts, "\xE2\x80\xA0 17. September 1179 im Kloster Rupertsberg"),
      };
    case 6:
      return {
          Piece(0, Column::Left, Style::Names, "Deutschland:"),
          Piece(1, Column::Text, Style::Texts, "Tag der deutschen Einheit"),
      };
    default:
      return {};
  }
}

// Category 1 also gets the year probe, though its sample has only left-column pieces.
std::string SampleColumnProbe(int category) { return category >= 1 && category <= 4 ? "8888:-" : "X"; }

}  // namespace kalvora
