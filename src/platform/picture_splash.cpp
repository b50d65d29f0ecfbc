#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

#include "platform/picture_painters.h"

namespace kalvora::pictures {
namespace {

void Centered(QPainter& p, const QRectF& r, const QString& s, const char* family, int px, bool bold, bool italic,
              const QColor& c) {
  QFont f(family);
  f.setPixelSize(px);
  f.setBold(bold);
  f.setItalic(italic);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, s);
}

// A tear-off calendar page at r: shadow, white paper, red head with rings, a big day.
void Sheet(QPainter& p, const QRectF& r, const QString& day, double scale) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRect(r.translated(4 * scale, 4 * scale));
  p.setBrush(Qt::white);
  p.setPen(QPen(Qt::black, std::max(1.0, scale)));
  p.drawRect(r);
  const QRectF head(r.left(), r.top(), r.width(), r.height() * 0.22);
  p.fillRect(head.adjusted(0.5, 0.5, 0, 0), QColor(176, 0, 0));
  p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, 1.6 * scale), Qt::SolidLine, Qt::RoundCap));
  for (double fx : {0.25, 0.75}) {
    const double x = r.left() + r.width() * fx;
    p.drawLine(QPointF(x, r.top() - 3 * scale), QPointF(x, r.top() + 4 * scale));
  }
  Centered(p, QRectF(r.left(), head.bottom(), r.width(), r.bottom() - head.bottom()), day, "Liberation Serif",
           static_cast<int>(std::min(r.height() * 0.6, r.width() * (day.size() > 1 ? 0.62 : 1.0))), true, false,
           Qt::black);
  p.restore();
}

}  // namespace

QImage DrawSplash() {
  QImage image(320, 400, QImage::Format_ARGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Night sky over a horizon: the almanac is about days, moons and stars.
  QLinearGradient sky(0, 0, 0, 400);
  sky.setColorAt(0.0, QColor(8, 16, 64));
  sky.setColorAt(0.62, QColor(40, 64, 140));
  sky.setColorAt(1.0, QColor(230, 170, 90));
  p.fillRect(image.rect(), sky);
  // A few stars, placed by a fixed rule so the picture is the same on every start.
  p.setPen(Qt::NoPen);
  unsigned seed = 17;
  for (int i = 0; i < 70; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double x = (seed >> 8) % 320;
    seed = seed * 1103515245u + 12345u;
    const double y = (seed >> 8) % 230;
    const double r = ((seed >> 4) % 3) * 0.4 + 0.5;
    p.setBrush(QColor(255, 255, 230, 120 + static_cast<int>((seed >> 12) % 130)));
    p.drawEllipse(QPointF(x, y), r, r);
  }
  // The moon, a waxing crescent.
  QRadialGradient glow(QPointF(250, 70), 40);
  glow.setColorAt(0, QColor(255, 250, 200, 120));
  glow.setColorAt(1, QColor(255, 250, 200, 0));
  p.setBrush(glow);
  p.drawEllipse(QPointF(250, 70), 40, 40);
  QPainterPath moon;
  moon.addEllipse(QPointF(250, 70), 22, 22);
  QPainterPath bite;
  bite.addEllipse(QPointF(239, 63), 20, 20);
  p.fillPath(moon.subtracted(bite), QColor(255, 240, 170));
  // Title.
  Centered(p, QRectF(0, 118, 320, 50), "KALVORA", "Liberation Serif", 46, true, false, QColor(255, 255, 255));
  Centered(p, QRectF(0, 166, 320, 24), QString::fromUtf8("Der Almanach-Kalender"), "Liberation Serif", 18, false, true,
           QColor(230, 230, 255));
  // A small stack of calendar sheets.
  Sheet(p, QRectF(88, 216, 78, 96), "24", 1.0);
  Sheet(p, QRectF(150, 222, 78, 96), "25", 1.0);
  Centered(p, QRectF(0, 336, 320, 22), "Version 3.01", "Liberation Sans", 15, true, false, QColor(40, 20, 0));
  Centered(p, QRectF(0, 360, 320, 20), QString::fromUtf8("Geburtstage · Gedenktage · Namenstage · Feiertage"),
           "Liberation Sans", 11, false, false, QColor(60, 30, 0));
  p.setPen(QPen(QColor(255, 255, 255, 160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, 319, 399));
  return image;
}

void PaintCalendarIcon(QPainter& p, int size, int digit) {
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 32.0;
  Sheet(p, QRectF(4 * s, 5 * s, 22 * s, 23 * s), QString::number(digit), s);
}

QImage DrawCalendarIcon(int size, int digit) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  PaintCalendarIcon(p, size, digit);
  return image;
}

QImage DrawStockIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 32.0;
  const QColor covers[] = {QColor(0, 96, 160), QColor(160, 0, 0), QColor(0, 128, 64), QColor(128, 96, 0)};
  for (int i = 0; i < 4; ++i) {
    const QRectF book(3 * s + (i % 2) * 2 * s, (22 - i * 6) * s, 24 * s, 6 * s);
    p.setPen(QPen(Qt::black, std::max(1.0, s * 0.8)));
    p.setBrush(covers[i]);
    p.drawRect(book);
    p.fillRect(QRectF(book.right() - 4 * s, book.top() + 1.2 * s, 3 * s, book.height() - 2.4 * s),
               QColor(250, 250, 235));
  }
  return image;
}

QImage DrawHand(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 32.0;
  p.scale(s, s);
  // A pointing hand: the index finger up (the hot spot at its tip), three fingers folded.
  QPainterPath hand;
  hand.moveTo(8, 3);
  hand.cubicTo(8, 0.5, 12, 0.5, 12, 3);
  hand.lineTo(12, 11);
  hand.cubicTo(12, 9, 16, 9, 16, 11.5);
  hand.cubicTo(16, 9.5, 20, 9.5, 20, 12.5);
  hand.cubicTo(20, 10.5, 24, 10.5, 24, 13.5);
  hand.lineTo(24, 21);
  hand.cubicTo(24, 25, 22, 27, 21, 29);
  hand.lineTo(11, 29);
  hand.cubicTo(9, 26, 6, 22, 3.5, 18.5);
  hand.cubicTo(2.5, 16.5, 4.5, 14.5, 6.5, 16);
  hand.lineTo(8, 17.5);
  hand.closeSubpath();
  p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  p.setPen(QPen(Qt::black, 0.9));
  p.drawLine(QPointF(16, 11.5), QPointF(16, 16));
  p.drawLine(QPointF(20, 12.5), QPointF(20, 16.5));
  p.drawLine(QPointF(12, 11), QPointF(12, 16));
  return image;
}

}  // namespace kalvora::pictures
