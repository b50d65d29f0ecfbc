#include <QPainter>
#include <QPainterPath>

#include "platform/picture_painters.h"

namespace kalvora::pictures {
namespace {

const QColor kInk(40, 40, 40);

void Face(QPainter& p, QPointF centre, double r, bool laughing) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(255, 214, 60));
  p.drawEllipse(centre, r, r);
  p.setBrush(kInk);
  p.drawEllipse(centre + QPointF(-r * 0.35, -r * 0.25), r * 0.09, r * 0.12);
  p.drawEllipse(centre + QPointF(r * 0.35, -r * 0.25), r * 0.09, r * 0.12);
  p.setBrush(laughing ? QColor(170, 40, 40) : Qt::NoBrush);
  const QRectF mouth(centre.x() - r * 0.5, centre.y() - r * 0.2, r, r * 0.85);
  if (laughing) {
    QPainterPath smile;
    smile.moveTo(mouth.left(), centre.y() + r * 0.15);
    smile.arcTo(mouth, 180, 180);
    smile.closeSubpath();
    p.drawPath(smile);
  } else {
    p.drawArc(mouth, 200 * 16, 140 * 16);
  }
}

// 0 "Heiter": a laughing face.
void Cheerful(QPainter& p) { Face(p, {50, 50}, 38, true); }

// 1 "Ferbly's Gesetz": the slice of bread that falls butter side down.
void Ferbly(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(150, 110, 60));
  p.drawRect(10, 84, 80, 6);  // the floor
  p.save();
  p.translate(52, 48);
  p.rotate(-25);
  p.setBrush(QColor(225, 180, 110));
  p.drawRoundedRect(QRectF(-26, -20, 52, 40), 10, 10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 235, 120));
  p.drawRoundedRect(QRectF(-22, 10, 44, 8), 3, 3);  // butter, underneath of course
  p.restore();
  p.setPen(QPen(kInk, 2, Qt::DashLine));
  p.drawLine(20, 20, 28, 34);
  p.drawLine(80, 18, 74, 32);
}

// 2 "Kindermund": a child's face with a speech bubble.
void ChildsMouth(QPainter& p) {
  Face(p, {38, 60}, 28, false);
  p.setPen(QPen(kInk, 2));
  p.setBrush(Qt::white);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(52, 8, 44, 30), 12, 12);
  QPainterPath tail;
  tail.moveTo(60, 34);
  tail.lineTo(54, 46);
  tail.lineTo(70, 36);
  tail.closeSubpath();
  p.drawPath(bubble.united(tail));
  p.setBrush(kInk);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(64 + 10 * i, 23), 2.2, 2.2);
}

// 3 "Stilblüten": a flower with an ink line for a stem.
void Flower(QPainter& p) {
  p.setPen(QPen(QColor(40, 120, 40), 3));
  p.drawLine(50, 50, 50, 94);
  p.setBrush(QColor(60, 150, 60));
  p.drawEllipse(QRectF(50, 68, 20, 9));
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(230, 90, 140));
  for (int i = 0; i < 6; ++i) {
    p.save();
    p.translate(50, 38);
    p.rotate(60 * i);
    p.drawEllipse(QRectF(-9, -30, 18, 26));
    p.restore();
  }
  p.setBrush(QColor(255, 214, 60));
  p.drawEllipse(QPointF(50, 38), 9, 9);
}

// 4 "Aphorismen": a quill over quotation marks.
void Quotation(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  for (int i = 0; i < 2; ++i) {
    const double x = 14 + i * 22;
    p.drawEllipse(QPointF(x, 70), 8, 8);
    QPainterPath tail;
    tail.moveTo(x + 6, 72);
    tail.quadTo(x + 4, 88, x - 6, 92);
    tail.quadTo(x, 84, x - 2, 76);
    tail.closeSubpath();
    p.drawPath(tail);
  }
  QPainterPath feather;
  feather.moveTo(58, 92);
  feather.cubicTo(60, 60, 78, 26, 94, 6);
  feather.cubicTo(90, 34, 78, 62, 58, 92);
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(240, 240, 250));
  p.drawPath(feather);
  p.drawLine(QPointF(58, 92), QPointF(86, 24));
}

// 5 "Bauernregeln": sun and cloud over a ploughed field (97 high).
void Farmer(QPainter& p) {
  p.setPen(QPen(QColor(200, 140, 0), 2));
  p.setBrush(QColor(255, 214, 60));
  p.drawEllipse(QPointF(32, 28), 14, 14);
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.translate(32, 28);
    p.rotate(45 * i);
    p.drawLine(0, -18, 0, -24);
    p.restore();
  }
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(220, 225, 235));
  QPainterPath a, b, c;
  a.addEllipse(QRectF(50, 22, 26, 20));
  b.addEllipse(QRectF(62, 14, 28, 26));
  c.addEllipse(QRectF(72, 24, 22, 18));
  p.drawPath(a.united(b).united(c));
  p.setBrush(QColor(140, 100, 50));
  p.drawRect(4, 62, 92, 31);
  p.setPen(QPen(QColor(90, 60, 30), 2));
  for (int i = 0; i < 6; ++i) p.drawLine(10 + 16 * i, 92, 30 + 12 * i, 64);
}

// 6 "Bibel": a closed book with a cross.
void Bible(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(245, 240, 220));
  p.drawRect(24, 14, 58, 76);
  p.setBrush(QColor(110, 40, 40));
  p.drawRect(18, 10, 58, 76);
  p.setPen(QPen(QColor(230, 190, 70), 5));
  p.drawLine(47, 24, 47, 70);
  p.drawLine(35, 38, 59, 38);
}

// 7 "Wendauer": an hourglass, for the turning of the day.
void Hourglass(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(150, 110, 60));
  p.drawRect(22, 8, 56, 8);
  p.drawRect(22, 84, 56, 8);
  p.setBrush(QColor(235, 245, 250));
  QPainterPath glass;
  glass.moveTo(28, 16);
  glass.lineTo(72, 16);
  glass.cubicTo(72, 40, 54, 44, 54, 50);
  glass.cubicTo(54, 56, 72, 60, 72, 84);
  glass.lineTo(28, 84);
  glass.cubicTo(28, 60, 46, 56, 46, 50);
  glass.cubicTo(46, 44, 28, 40, 28, 16);
  p.drawPath(glass);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 190, 90));
  QPainterPath sand;
  sand.moveTo(36, 28);
  sand.lineTo(64, 28);
  sand.lineTo(50, 46);
  sand.closeSubpath();
  sand.moveTo(32, 82);
  sand.lineTo(68, 82);
  sand.lineTo(50, 66);
  sand.closeSubpath();
  p.drawPath(sand);
  p.drawRect(QRectF(49, 46, 2, 22));
}

// 8 "Hadrel": a wise owl on a branch (120 high).
void Owl(QPainter& p) {
  p.setPen(QPen(QColor(90, 60, 30), 5));
  p.drawLine(8, 104, 92, 100);
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(150, 110, 70));
  p.drawEllipse(QRectF(22, 30, 56, 72));
  QPainterPath ears;
  ears.moveTo(28, 40);
  ears.lineTo(30, 18);
  ears.lineTo(44, 34);
  ears.moveTo(72, 40);
  ears.lineTo(70, 18);
  ears.lineTo(56, 34);
  p.drawPath(ears);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(39, 52), 10, 10);
  p.drawEllipse(QPointF(61, 52), 10, 10);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(40, 53), 4, 4);
  p.drawEllipse(QPointF(60, 53), 4, 4);
  p.setBrush(QColor(230, 170, 40));
  QPainterPath beak;
  beak.moveTo(46, 62);
  beak.lineTo(54, 62);
  beak.lineTo(50, 72);
  beak.closeSubpath();
  p.drawPath(beak);
  p.setPen(QPen(QColor(200, 170, 130), 1.5));
  for (int i = 0; i < 3; ++i) p.drawArc(QRectF(38 + 8 * i, 78, 8, 8), 180 * 16, 180 * 16);
}

}  // namespace

// The pictures 404..412 of the saying window, one for each kind of saying.
QImage DrawSayingKind(int kind) {
  if (kind < 0 || kind > 8) return {};
  const int height = kind == 5 ? 97 : kind == 8 ? 120 : 100;
  QImage image(100, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case 0:
      Cheerful(p);
      break;
    case 1:
      Ferbly(p);
      break;
    case 2:
      ChildsMouth(p);
      break;
    case 3:
      Flower(p);
      break;
    case 4:
      Quotation(p);
      break;
    case 5:
      Farmer(p);
      break;
    case 6:
      Bible(p);
      break;
    case 7:
      Hourglass(p);
      break;
    default:
      Owl(p);
      break;
  }
  return image;
}

}  // namespace kalvora::pictures
