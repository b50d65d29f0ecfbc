#include "platform/qt_font.h"

#include <QFontMetricsF>

#include <cmath>
#include <map>

#include "platform/text_codec.h"

namespace kalvora {
namespace {

// Cell height of a face per pixel of em, measured once per face.
double CellPerEm(const QFont& base) {
  static std::map<QString, double> cache;
  const QString key = base.family() + QString::number(base.styleHint());
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  QFont probe(base);
  probe.setPixelSize(1000);
  const double ratio = QFontMetricsF(probe).height() / 1000.0;
  const double sane = ratio > 0.5 && ratio < 3.0 ? ratio : 1.15;
  cache.emplace(key, sane);
  return sane;
}

}  // namespace

QFont ToQtFont(const FontSpec& request) {
  QFont font;
  const int family = request.pitchAndFamily & 0xF0;
  if (family == kFamilyRoman) font.setStyleHint(QFont::Serif);
  if (family == kFamilySwiss) font.setStyleHint(QFont::SansSerif);
  if (family == kFamilyModern) font.setStyleHint(QFont::Monospace);
  if (!request.face.empty()) {
    font.setFamily(ToQt(request.face));
  } else if (family == kFamilyRoman) {
    font.setFamily("Times New Roman");
  } else if (family == kFamilyModern) {
    font.setFamily("Courier New");
  } else {
    font.setFamily("Arial");
  }
  int pixels = 13;
  if (request.height < 0) {
    pixels = -request.height;
  } else if (request.height > 0) {
    pixels = static_cast<int>(std::lround(request.height / CellPerEm(font)));
  }
  font.setPixelSize(pixels > 0 ? pixels : 1);
  const int weight = request.weight <= 0 ? 400 : request.weight;
  font.setWeight(static_cast<QFont::Weight>(weight < 100 ? 100 : weight > 900 ? 900 : weight));
  font.setItalic(request.italic);
  font.setUnderline(request.underline);
  font.setStrikeOut(request.strikeOut);
  font.setKerning(false);
  return font;
}

}  // namespace kalvora
