#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "platform/picture_painters.h"
#include "platform/pictures.h"

namespace kalvora::pictures {

// A heavy serif digit, like the numbers on a tear-off calendar, filling its cell with a
// pixel of paper at the sides and two above and below. The glyph is scaled from its outline
// so every digit has the same height whatever the font's own proportions.
QImage DrawDigit(int digit) {
  const int width = DigitWidth(digit);
  if (width == 0) return {};
  QImage ink(width, kDigitHeight, QImage::Format_ARGB32);
  ink.fill(Qt::white);
  QFont font("Liberation Serif");
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setPixelSize(200);
  QPainterPath path;
  path.addText(0, 0, font, QString::number(digit));
  const QRectF box = path.boundingRect();
  if (!box.isEmpty()) {
    const double targetH = kDigitHeight - 4.0;
    const double scaleY = targetH / box.height();
    double scaleX = scaleY;
    if (box.width() * scaleX > width - 2.0) scaleX = (width - 2.0) / box.width();
    QPainter p(&ink);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate((width - box.width() * scaleX) / 2.0, 2.0);
    p.scale(scaleX, scaleY);
    p.translate(-box.left(), -box.top());
    p.fillPath(path, Qt::black);
  }
  // Index 0 is the ink, index 1 the paper; the canvas colours them at drawing time.
  QImage mono(width, kDigitHeight, QImage::Format_Mono);
  mono.setColor(0, qRgb(0, 0, 0));
  mono.setColor(1, qRgb(255, 255, 255));
  for (int y = 0; y < kDigitHeight; ++y) {
    for (int x = 0; x < width; ++x) mono.setPixel(x, y, qGray(ink.pixel(x, y)) < 128 ? 0 : 1);
  }
  return mono;
}

}  // namespace kalvora::pictures
