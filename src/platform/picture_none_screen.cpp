// The three pictures the day display shows when no category is chosen: the program's name
// plate (it opens the information about the program), the portrait of Pope Gregory XIII,
// whose reform of 1582 gave us the calendar the almanac counts in, and the plate of the data
// stock.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "platform/picture_painters.h"
#include "platform/dialog_grey.h"

namespace kalvora::pictures {
namespace {

// A raised grey plate with a thin dark border, as the program's buttons have.
void Plate(QPainter& p, const QRectF& r) {
  p.fillRect(r, DialogGrey());
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(r.topLeft() + QPointF(1, 1), r.topRight() + QPointF(-1, 1));
  p.drawLine(r.topLeft() + QPointF(1, 1), r.bottomLeft() + QPointF(1, -1));
  p.setPen(QPen(QColor(128, 128, 128), 2));
  p.drawLine(r.bottomLeft() + QPointF(1, -1), r.bottomRight() + QPointF(-1, -1));
  p.drawLine(r.topRight() + QPointF(-1, 1), r.bottomRight() + QPointF(-1, -1));
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void Label(QPainter& p, const QRectF& r, const QString& s, int px, bool bold, const QColor& c,
           int flags = Qt::AlignCenter) {
  QFont f("Times New Roman");
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(px);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, flags, s);
}

QImage NamePlate() {
  QImage image(193, 40, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Plate(p, QRectF(0, 0, 193, 40));
  // A small tear-off sheet at the left.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9.5, 7.5, 22, 25));
  p.fillRect(QRectF(10, 8, 21, 7), QColor(176, 0, 0));
  Label(p, QRectF(10, 15, 21, 17), "7", 14, true, Qt::black);
  Label(p, QRectF(38, 2, 150, 24), "KALVORA", 22, true, QColor(128, 0, 0), Qt::AlignLeft | Qt::AlignVCenter);
  Label(p, QRectF(38, 23, 150, 15), QString::fromUtf8("Version 3.01 \u2013 Info"), 11, false, Qt::black,
        Qt::AlignLeft | Qt::AlignVCenter);
  return image;
}

QImage Portrait() {
  const int w = 204, h = 208;
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(DialogGrey());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Gilt frame round a dark oval.
  const QRectF frame(14, 4, w - 28, h - 36);
  QLinearGradient gold(frame.topLeft(), frame.bottomRight());
  gold.setColorAt(0, QColor(222, 184, 92));
  gold.setColorAt(0.5, QColor(150, 110, 40));
  gold.setColorAt(1, QColor(230, 196, 110));
  p.setPen(QPen(QColor(90, 60, 20), 1));
  p.setBrush(gold);
  p.drawEllipse(frame);
  const QRectF field = frame.adjusted(9, 9, -9, -9);
  QRadialGradient dark(field.center() - QPointF(0, 20), field.width() * 0.7);
  dark.setColorAt(0, QColor(92, 70, 52));
  dark.setColorAt(1, QColor(34, 24, 18));
  p.setBrush(dark);
  p.drawEllipse(field);

  p.save();
  QPainterPath clip;
  clip.addEllipse(field);
  p.setClipPath(clip);
  const double cx = field.center().x();
  // Red cape over the white choir robe.
  QPainterPath robe;
  robe.moveTo(cx - 70, field.bottom() + 2);
  robe.cubicTo(cx - 62, 128, cx - 40, 116, cx, 114);
  robe.cubicTo(cx + 40, 116, cx + 62, 128, cx + 70, field.bottom() + 2);
  robe.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 232, 220));
  p.drawPath(robe);
  QPainterPath cape;
  cape.moveTo(cx - 66, field.bottom() + 2);
  cape.cubicTo(cx - 58, 126, cx - 36, 112, cx, 110);
  cape.cubicTo(cx + 36, 112, cx + 58, 126, cx + 66, field.bottom() + 2);
  cape.lineTo(cx + 18, field.bottom() + 2);
  cape.lineTo(cx + 10, 128);
  cape.lineTo(cx - 10, 128);
  cape.lineTo(cx - 18, field.bottom() + 2);
  cape.closeSubpath();
  QLinearGradient red(cx - 60, 0, cx + 60, 0);
  red.setColorAt(0, QColor(120, 10, 14));
  red.setColorAt(0.5, QColor(196, 30, 34));
  red.setColorAt(1, QColor(110, 8, 12));
  p.setBrush(red);
  p.drawPath(cape);
  // Face, long white beard, red cap.
  const QRectF face(cx - 21, 56, 42, 52);
  QRadialGradient skin(face.center() - QPointF(6, 8), 34);
  skin.setColorAt(0, QColor(240, 204, 170));
  skin.setColorAt(1, QColor(190, 140, 106));
  p.setBrush(skin);
  p.drawEllipse(face);
  QPainterPath beard;
  beard.moveTo(cx - 21, 84);
  beard.cubicTo(cx - 22, 118, cx - 10, 134, cx, 138);
  beard.cubicTo(cx + 10, 134, cx + 22, 118, cx + 21, 84);
  beard.cubicTo(cx + 12, 96, cx - 12, 96, cx - 21, 84);
  p.setBrush(QColor(226, 224, 218));
  p.drawPath(beard);
  p.setPen(QPen(QColor(170, 166, 160), 1));
  for (int i = -2; i <= 2; ++i) p.drawLine(QPointF(cx + i * 6, 98), QPointF(cx + i * 3, 130));
  p.setPen(QPen(QColor(60, 40, 30), 2));
  p.drawLine(QPointF(cx - 12, 75), QPointF(cx - 5, 75));
  p.drawLine(QPointF(cx + 5, 75), QPointF(cx + 12, 75));
  p.setPen(QPen(QColor(150, 100, 80), 1.5));
  p.drawLine(QPointF(cx, 78), QPointF(cx - 2, 88));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(180, 20, 26));
  p.drawChord(QRectF(cx - 22, 46, 44, 28), 0, 180 * 16);
  p.restore();

  // The name on a plaque below the frame.
  const QRectF plaque(24, h - 30, w - 48, 24);
  p.setPen(QPen(QColor(90, 60, 20), 1));
  p.setBrush(gold);
  p.drawRoundedRect(plaque, 3, 3);
  Label(p, plaque, "GREGOR XIII.", 15, true, QColor(50, 30, 10));
  return image;
}

QImage StockPlate() {
  QImage image(204, 40, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Plate(p, QRectF(0, 0, 204, 40));
  // Three books lying on each other.
  const QColor books[3] = {QColor(0, 0, 128), QColor(0, 128, 0), QColor(128, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    const QRectF b(10 + (i % 2) * 3, 27 - i * 8, 26, 7);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(books[i]);
    p.drawRect(b);
    p.fillRect(QRectF(b.right() - 4, b.top() + 1, 3, b.height() - 1), QColor(240, 236, 220));
  }
  Label(p, QRectF(44, 2, 156, 24), "Datenbestand", 20, true, QColor(0, 0, 128), Qt::AlignLeft | Qt::AlignVCenter);
  Label(p, QRectF(44, 23, 156, 15), "des Almanachs", 11, false, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
  return image;
}

}  // namespace

QImage DrawNoneScreenPicture(int number) {
  switch (number) {
    case 401:
      return NamePlate();
    case 402:
      return Portrait();
    case 403:
      return StockPlate();
    default:
      return {};
  }
}

}  // namespace kalvora::pictures
