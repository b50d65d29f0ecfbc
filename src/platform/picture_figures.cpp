#include <QPainter>
#include <QPainterPath>

#include "platform/picture_painters.h"
#include "platform/dialog_grey.h"

namespace kalvora::pictures {

// A standing figure on the grey of the dialogs: trousers for a man, a skirt for a woman.
QImage DrawPersonFigure(bool male) {
  QImage img(16, 35, QImage::Format_ARGB32_Premultiplied);
  img.fill(DialogGrey());
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor skin(240, 190, 150), ink(0, 0, 0);
  const QColor clothes = male ? QColor(0, 0, 160) : QColor(192, 0, 0);
  p.setPen(QPen(ink, 0.8));
  p.setBrush(skin);
  p.drawEllipse(QRectF(5, 1, 6, 6));  // head
  p.setBrush(clothes);
  QPainterPath body;
  if (male) {
    body.addRoundedRect(QRectF(4, 8, 8, 12), 1.5, 1.5);  // jacket
    p.drawPath(body);
    p.fillRect(QRectF(4.5, 20, 3, 13), QColor(60, 60, 60));  // legs
    p.fillRect(QRectF(8.5, 20, 3, 13), QColor(60, 60, 60));
  } else {
    body.moveTo(6, 8);
    body.lineTo(10, 8);
    body.lineTo(14, 24);
    body.lineTo(2, 24);
    body.closeSubpath();
    p.drawPath(body);  // dress
    p.fillRect(QRectF(5.5, 24, 1.5, 9), skin);
    p.fillRect(QRectF(9, 24, 1.5, 9), skin);
  }
  p.setPen(QPen(skin, 1.5));
  p.drawLine(QPointF(4, 10), QPointF(2, 18));  // arms
  p.drawLine(QPointF(12, 10), QPointF(14, 18));
  p.fillRect(QRectF(3.5, 33, 4, 2), ink);  // shoes
  p.fillRect(QRectF(8.5, 33, 4, 2), ink);
  return img;
}

}  // namespace kalvora::pictures
