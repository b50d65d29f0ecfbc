#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "platform/picture_painters.h"
#include "platform/dialog_grey.h"

namespace kalvora::pictures {
namespace {

const QColor kFace = DialogGrey();
const QColor kShadow(128, 128, 128);
const QColor kInk(0, 0, 0);
const QColor kRed(192, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 160);
const QColor kPaper(255, 255, 255);

void Text(QPainter& p, const QRectF& r, const QString& s, int px, bool bold, const QColor& c,
          const char* family = "Liberation Sans") {
  QFont f(family);
  f.setPixelSize(px);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, s);
}

// A triangle pointing up (forward in time) or down (back), with the unit letter below it.
void DateStep(QPainter& p, bool forward, const QString& unit) {
  QPainterPath tri;
  if (forward) {
    tri.moveTo(8.5, 0.5);
    tri.lineTo(15.5, 7.5);
    tri.lineTo(1.5, 7.5);
  } else {
    tri.moveTo(1.5, 0.5);
    tri.lineTo(15.5, 0.5);
    tri.lineTo(8.5, 7.5);
  }
  tri.closeSubpath();
  p.fillPath(tri, forward ? kGreen : kRed);
  p.setPen(QPen(kInk, 0.8));
  p.drawPath(tri);
  Text(p, QRectF(0, 8, 17, 10), unit, 10, true, kInk);
}

// A small calendar page: red head band with two rings, white paper.
void Page(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 0.5, 3.5), kRed);
  p.setPen(QPen(kInk, 1));
  p.drawLine(QPointF(r.left() + 3.5, r.top() - 1.5), QPointF(r.left() + 3.5, r.top() + 1.5));
  p.drawLine(QPointF(r.right() - 3.5, r.top() - 1.5), QPointF(r.right() - 3.5, r.top() + 1.5));
}

void Lines(QPainter& p, double x0, double x1, double y0, int count, double step) {
  p.setPen(QPen(kShadow, 1));
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(x0, y0 + i * step), QPointF(x1 - (i % 2) * 2, y0 + i * step));
}

void Magnifier(QPainter& p, double cx, double cy, double r) {
  p.setPen(QPen(kInk, 1.6));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(QPointF(cx, cy), r, r);
  p.setPen(QPen(QColor(96, 48, 0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(cx + r * 0.75, cy + r * 0.75), QPointF(cx + r * 1.9, cy + r * 1.9));
}

void Symbol(QPainter& p, int command) {
  switch (command) {
    case 510:
      DateStep(p, true, "T");
      break;
    case 511:
      DateStep(p, true, "M");
      break;
    case 512:
      DateStep(p, true, "J");
      break;
    case 513:
      DateStep(p, false, "T");
      break;
    case 514:
      DateStep(p, false, "M");
      break;
    case 515:
      DateStep(p, false, "J");
      break;
    case 516:  // today: the page with a red ring round the day
      Page(p, QRectF(1.5, 2.5, 14, 13));
      p.setPen(QPen(kRed, 1.3));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(8.5, 10.5), 4.2, 3.6);
      Text(p, QRectF(4, 7, 9, 7), "1", 7, true, kInk);
      break;
    case 517: {  // enter a date: the page and a pencil
      Page(p, QRectF(0.5, 2.5, 12, 13));
      Lines(p, 2.5, 10.5, 9.5, 2, 3);
      QPainterPath pencil;
      pencil.moveTo(16.5, 4.5);
      pencil.lineTo(9.5, 13.5);
      pencil.lineTo(8.5, 16.5);
      pencil.lineTo(11.5, 15.5);
      pencil.lineTo(18.0, 6.5);
      pencil.closeSubpath();
      p.setPen(QPen(kInk, 0.8));
      p.setBrush(QColor(240, 200, 0));
      p.drawPath(pencil);
      break;
    }
    case 520:  // about: an "i" on a blue disc
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      p.drawEllipse(QRectF(1, 1, 15, 15));
      Text(p, QRectF(1, 1, 15, 15), "i", 12, true, kPaper, "Liberation Serif");
      break;
    case 521:  // help
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 160));
      p.drawEllipse(QRectF(1, 1, 15, 15));
      p.setPen(QPen(kInk, 0.8));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(1, 1, 15, 15));
      Text(p, QRectF(1, 1, 15, 15), "?", 13, true, kBlue, "Liberation Serif");
      break;
    case 522: {  // end: an open door with an arrow leaving through it
      p.setPen(QPen(kInk, 1));
      p.setBrush(QColor(150, 90, 40));
      p.drawRect(QRectF(1.5, 1.5, 9, 14));
      p.setBrush(QColor(240, 240, 255));
      QPainterPath door;
      door.moveTo(10.5, 1.5);
      door.lineTo(6.5, 3.5);
      door.lineTo(6.5, 16.5);
      door.lineTo(10.5, 15.5);
      door.closeSubpath();
      p.drawPath(door);
      p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(9.5, 8.5), QPointF(15.5, 8.5));
      QPainterPath head;
      head.moveTo(16.8, 8.5);
      head.lineTo(13.0, 5.0);
      head.lineTo(13.0, 12.0);
      head.closeSubpath();
      p.fillPath(head, kRed);
      break;
    }
    case 530:  // front of the sheet: a page with its big day
      Page(p, QRectF(2.5, 2.5, 12, 14));
      Text(p, QRectF(2.5, 6, 12, 10), "7", 10, true, kInk, "Liberation Serif");
      break;
    case 531:  // back of the sheet: a page of text
      Page(p, QRectF(2.5, 2.5, 12, 14));
      Lines(p, 4.5, 12.5, 8.5, 3, 2.5);
      break;
    case 532:  // the saying enlarged
      Page(p, QRectF(0.5, 2.5, 11, 13));
      Lines(p, 2.5, 9.5, 8.5, 3, 2.5);
      Magnifier(p, 11.0, 9.0, 3.6);
      break;
    case 533:  // no category: an empty list, struck through
      p.setPen(QPen(kInk, 1));
      p.setBrush(kPaper);
      p.drawRect(QRectF(1.5, 2.5, 14, 12));
      p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3, 13), QPointF(14, 4));
      break;
    case 534: {  // personal data: a diary with a bookmark
      p.setPen(QPen(kInk, 1));
      p.setBrush(QColor(0, 96, 160));
      p.drawRect(QRectF(2.5, 1.5, 12, 15));
      p.fillRect(QRectF(4, 1, 2, 16), QColor(0, 64, 112));
      p.fillRect(QRectF(7.5, 5.5, 6, 3), kPaper);
      p.fillRect(QRectF(11, 15, 2, 3), kRed);
      break;
    }
    case 535: {  // birthdays: a cake with a candle
      p.setPen(QPen(kInk, 0.8));
      p.setBrush(QColor(250, 220, 160));
      p.drawRect(QRectF(1.5, 9.5, 14, 6));
      p.setBrush(QColor(230, 100, 160));
      p.drawRect(QRectF(1.5, 8.0, 14, 2));
      p.fillRect(QRectF(7.5, 3.5, 2, 4.5), kBlue);
      QPainterPath flame;
      flame.moveTo(8.5, 0.5);
      flame.quadTo(10.5, 3.0, 8.5, 3.8);
      flame.quadTo(6.5, 3.0, 8.5, 0.5);
      p.fillPath(flame, QColor(255, 150, 0));
      break;
    }
    case 536:  // death days: a cross
      p.fillRect(QRectF(7, 1, 3, 15), kInk);
      p.fillRect(QRectF(3, 4.5, 11, 3), kInk);
      break;
    case 537: {  // world events: a globe
      p.setPen(QPen(kInk, 1));
      p.setBrush(QColor(120, 180, 255));
      p.drawEllipse(QRectF(1, 1, 15, 15));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(0, 80, 0), 1));
      p.drawEllipse(QRectF(5, 1, 7, 15));
      p.drawLine(QPointF(1.5, 8.5), QPointF(15.5, 8.5));
      p.drawLine(QPointF(3, 4.5), QPointF(14, 4.5));
      p.drawLine(QPointF(3, 12.5), QPointF(14, 12.5));
      break;
    }
    case 538: {  // name patrons: a figure with a halo
      p.setPen(QPen(QColor(210, 160, 0), 1.3));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(4.5, 0.5, 8, 3));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(240, 190, 150));
      p.drawEllipse(QRectF(6, 3, 5, 5));
      QPainterPath robe;
      robe.moveTo(8.5, 8);
      robe.lineTo(14.5, 16.5);
      robe.lineTo(2.5, 16.5);
      robe.closeSubpath();
      p.fillPath(robe, QColor(128, 0, 128));
      break;
    }
    case 539: {  // holidays: a flag on its pole
      p.fillRect(QRectF(2, 1, 1.5, 16), kInk);
      QPainterPath flag;
      flag.moveTo(3.5, 1.5);
      flag.quadTo(8.5, -0.5, 15.5, 2.5);
      flag.lineTo(15.5, 9.5);
      flag.quadTo(8.5, 6.5, 3.5, 8.5);
      flag.closeSubpath();
      p.fillPath(flag, kRed);
      p.setPen(QPen(kInk, 0.6));
      p.drawPath(flag);
      break;
    }
    case 540:  // search within the category
      Lines(p, 1.5, 9.5, 2.5, 3, 2.5);
      Magnifier(p, 8.0, 8.5, 4.5);
      break;
    default:
      break;
  }
}

}  // namespace

QImage DrawButtonFace(int command, int form) {
  QImage image(25, 25, QImage::Format_ARGB32);
  image.fill(kFace);
  QPainter p(&image);
  p.setPen(kInk);
  p.drawRect(0, 0, 24, 24);
  const bool pressed = form == 1;
  if (pressed) {
    p.setPen(kShadow);
    p.drawLine(1, 1, 23, 1);
    p.drawLine(1, 1, 1, 23);
  } else {
    p.setPen(kPaper);
    p.drawLine(1, 1, 22, 1);
    p.drawLine(1, 1, 1, 22);
    p.drawLine(2, 2, 21, 2);
    p.drawLine(2, 2, 2, 21);
    p.setPen(kShadow);
    p.drawLine(23, 1, 23, 23);
    p.drawLine(1, 23, 23, 23);
    p.drawLine(22, 2, 22, 22);
    p.drawLine(2, 22, 22, 22);
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(pressed ? 5 : 4, pressed ? 5 : 4);
  Symbol(p, command);
  p.resetTransform();
  if (form == 2) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kInk, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(3, 3, 18, 18);
  }
  return image;
}

}  // namespace kalvora::pictures
