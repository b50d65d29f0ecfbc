#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

#include "platform/picture_painters.h"

namespace kalvora::pictures {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The moon as seen on the sheet: a dark disc with the lit part in pale yellow. Phase 1 is
// the new moon, 3 the first quarter (right half lit), 5 the full moon, 7 the last quarter.
QImage DrawMoonPhase(int phase) {
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const double cx = 4.5, cy = 4.5, r = 4.4;
  // Illuminated fraction angle: 0 new, pi full; waxing lights the right side.
  const double angle = (phase - 1) * kPi / 4.0;
  const bool waxing = phase <= 5;
  // Terminator ellipse half-width as a fraction of r. The true value (cos of the angle)
  // leaves the crescents a pixel thin at this size, so they are drawn a little fuller.
  double k = std::cos(angle);
  if (std::abs(k) > 0.1) k = k > 0 ? 0.35 : -0.45;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(64, 64, 80));
  p.drawEllipse(QPointF(cx, cy), r, r);
  if (phase != 1) {
    QPainterPath lit;
    const int steps = 24;
    // Limb of the lit side, then back along the terminator.
    for (int i = 0; i <= steps; ++i) {
      const double t = -kPi / 2 + kPi * i / steps;
      const double x = r * std::cos(t);
      const QPointF pt(cx + (waxing ? x : -x), cy + r * std::sin(t));
      if (i == 0)
        lit.moveTo(pt);
      else
        lit.lineTo(pt);
    }
    for (int i = steps; i >= 0; --i) {
      const double t = -kPi / 2 + kPi * i / steps;
      const double x = k * r * std::cos(t);
      lit.lineTo(QPointF(cx + (waxing ? x : -x), cy + r * std::sin(t)));
    }
    p.setBrush(QColor(255, 214, 60));
    p.drawPath(lit);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 40, 40), 0.7));
  p.drawEllipse(QPointF(cx, cy), r, r);
  return image;
}

// The twelve signs as small pixel drawings, crisp at their size of 10 x 10; '#' is ink.
QImage DrawZodiacSign(int sign) {
  static const std::array<std::array<const char*, 10>, 12> art = {{
      {{"          ", " ##    ## ", "#  #  #  #", "#   ##   #", "    ##    ", "    ##    ", "    ##    ", "    ##    ",
        "    ##    ", "          "}},  // Widder
      {{"##      ##", "  #    #  ", "   ####   ", "  #    #  ", " #      # ", " #      # ", " #      # ", "  #    #  ",
        "   ####   ", "          "}},  // Stier
      {{"##########", "  #    #  ", "  #    #  ", "  #    #  ", "  #    #  ", "  #    #  ", "  #    #  ", "  #    #  ",
        "##########", "          "}},  // Zwillinge
      {{"   #####  ", "  #     # ", " ###     #", "#   #     ", " ###      ", "      ### ", "     #   #", "#     ### ",
        " #     #  ", "  #####   "}},  // Krebs
      {{"   ###    ", "  #   #   ", "  #   #   ", "   #  #   ", "  ## #    ", " #  ##    ", " #  #   # ", "  ##    # ",
        "      ##  ", "          "}},  // Löwe
      {{"# #  #    ", "## ## #   ", "#  #  #   ", "#  #  # # ", "#  #  ## #", "#  #  #  #", "#  #  # # ", "#  #  ##  ",
        "      # # ", "          "}},  // Jungfrau
      {{"          ", "   ####   ", "  #    #  ", "  #    #  ", "###    ###", "          ", "##########", "          ",
        "          ", "          "}},  // Waage
      {{"# #  #    ", "## ## #   ", "#  #  #   ", "#  #  #   ", "#  #  #   ", "#  #  #   ", "#  #  #  #", "#  #   ###",
        "         #", "          "}},  // Skorpion
      {{"     #####", "        ##", "       # #", "  #   #  #", "   # #    ", "    #     ", "   # #    ", "  #   #   ",
        " #        ", "          "}},  // Schütze
      {{"#  #      ", "## #      ", " # #  ##  ", " # # #  # ", " #  ##  # ", " #  #  #  ", " #  # #   ", "   #  #   ",
        "  #       ", "          "}},  // Steinbock
      {{"          ", " #  #  #  ", "# ## ## # ", "          ", " #  #  #  ", "# ## ## # ", "          ", "          ",
        "          ", "          "}},  // Wassermann
      {{"#       # ", " #     #  ", "  #   #   ", "  #   #   ", "#########", "  #   #   ", "  #   #   ", " #     #  ",
        "#       # ", "          "}},  // Fische
  }};
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(Qt::white);
  if (sign < 0 || sign > 11) return image;
  const QRgb ink = qRgb(0, 0, 128);
  for (int y = 0; y < 10; ++y) {
    const char* row = art[static_cast<std::size_t>(sign)][static_cast<std::size_t>(y)];
    for (int x = 0; x < 10 && row[x] != '\0'; ++x) {
      if (row[x] == '#') image.setPixel(x, y, ink);
    }
  }
  return image;
}

}  // namespace kalvora::pictures
