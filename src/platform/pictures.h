#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <string>

namespace kalvora {

// The program's pictures, drawn by our own code on first use and kept for the run.
// Names are those of the resources, case-insensitive: "BMP_ZIF0".."BMP_ZIF9" (1 bit),
// "BMP_MOND1".."BMP_MOND8", "BMP_STERN00".."BMP_STERN11", the button faces "1510"..,
// "3510".. (pressed), "5510".. (focused), "395"/"396" (man, woman), "400" (splash), "404".."412" (the kinds of saying). An unknown name gives a
// null image.
const QImage& Picture(const std::string& name);

// Widths of the day digits 0..9; the sheet centres the digits by this table.
int DigitWidth(int digit);
constexpr int kDigitHeight = 73;

QIcon ProgramIcon();             // "Ico_Kalvora7" and its smaller forms
QPixmap InfoIcon(int variant);   // "ico_Kalvora1" (1) and "ico_Kalvora2" (2), 32 x 32
QCursor HandCursor(int number);  // 390 and 391

}  // namespace kalvora
