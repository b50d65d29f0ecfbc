// Writes the program icon as the desktop wants it installed: PNG pictures in the hicolor sizes and one SVG,
// all drawn by the same painter as the window's icon, so the launcher and the title bar show one picture.
//
//   kalvora-icons DIR     writes DIR/<n>x<n>/apps/kalvoraw.png and DIR/scalable/apps/kalvoraw.svg

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

#include "platform/picture_painters.h"

namespace {

// The day on the program's icon (the "7" of its name in the resources).
constexpr int kIconDigit = 7;

bool WritePng(const QString& dir, int size) {
  const QString folder = QString("%1/%2x%2/apps").arg(dir).arg(size);
  if (!QDir().mkpath(folder)) return false;
  return kalvora::pictures::DrawCalendarIcon(size, kIconDigit).save(folder + "/kalvoraw.png", "PNG");
}

bool WriteSvg(const QString& dir) {
  const QString folder = dir + "/scalable/apps";
  if (!QDir().mkpath(folder)) return false;
  constexpr int kSize = 256;
  QSvgGenerator svg;
  svg.setFileName(folder + "/kalvoraw.svg");
  svg.setSize(QSize(kSize, kSize));
  svg.setViewBox(QRect(0, 0, kSize, kSize));
  svg.setTitle("KalvoraW");
  svg.setDescription("Abreißkalender");
  QPainter p;
  if (!p.begin(&svg)) return false;
  kalvora::pictures::PaintCalendarIcon(p, kSize, kIconDigit);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: kalvora-icons VERZEICHNIS\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    if (!WritePng(dir, size)) {
      std::fprintf(stderr, "kalvora-icons: %s/%dx%d kann nicht geschrieben werden\n", argv[1], size, size);
      return 1;
    }
  }
  if (!WriteSvg(dir)) {
    std::fprintf(stderr, "kalvora-icons: das SVG-Bild kann nicht geschrieben werden\n");
    return 1;
  }
  return 0;
}
