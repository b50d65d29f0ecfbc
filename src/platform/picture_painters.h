#pragma once

#include <QImage>

class QPainter;

// The painters behind Picture(); each draws one kind of the program's pictures.
namespace kalvora::pictures {

QImage DrawDigit(int digit);                   // 1 bit, 73 high, the digit's own width
QImage DrawMoonPhase(int phase);               // 1..8, 10 x 10
QImage DrawZodiacSign(int sign);               // 0..11, 10 x 10
QImage DrawButtonFace(int command, int form);  // form 0 normal, 1 pressed, 2 focused; 25 x 25
QImage DrawSayingKind(int kind);               // 0..8: pictures 404..412, 100 wide
QImage DrawSplash();                           // 320 x 400
QImage DrawCalendarIcon(int size, int digit);  // the program icon
// The program icon on any painter (an image, or the SVG of the installed icon), size x size.
void PaintCalendarIcon(QPainter& p, int size, int digit);
QImage DrawStockIcon(int size);                // the data stock: a pile of books
QImage DrawHand(int size);                     // the pointing hand of the cursors
QImage DrawNoneScreenPicture(int number);      // 401 193 x 40, 402 204 x 208, 403 204 x 40
QImage DrawPersonFigure(bool male);            // 395 man, 396 woman, 16 x 35

}  // namespace kalvora::pictures
