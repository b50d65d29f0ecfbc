#include "platform/pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cctype>
#include <map>

#include "platform/picture_painters.h"

namespace kalvora {
namespace {

std::string Upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool NumberAfter(const std::string& name, const std::string& prefix, int& number) {
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return false;
  number = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || number > 100000) return false;
    number = number * 10 + (name[i] - '0');
  }
  return true;
}

bool IsButton(int command) {
  return (command >= 510 && command <= 517) || (command >= 520 && command <= 522) || (command >= 530 && command <= 540);
}

QImage Make(const std::string& name) {
  int n = 0;
  if (NumberAfter(name, "BMP_ZIF", n) && name.size() == 8) return pictures::DrawDigit(n);
  if (NumberAfter(name, "BMP_MOND", n) && name.size() == 9 && n >= 1 && n <= 8) return pictures::DrawMoonPhase(n);
  if (NumberAfter(name, "BMP_STERN", n) && name.size() == 11 && n <= 11) return pictures::DrawZodiacSign(n);
  if (NumberAfter(name, "", n)) {
    if (n == 400) return pictures::DrawSplash();
    if (n == 395 || n == 396) return pictures::DrawPersonFigure(n == 395);
    if (n >= 401 && n <= 403) return pictures::DrawNoneScreenPicture(n);
    if (n >= 404 && n <= 412) return pictures::DrawSayingKind(n - 404);
    for (int form = 0; form < 3; ++form) {
      const int command = n - 1000 - 2000 * form;
      if (IsButton(command)) return pictures::DrawButtonFace(command, form);
    }
  }
  return {};
}

// The program icon in its six sizes, drawn only when something asks for it: the offscreen
// platform and many window managers never do, and drawing them was a tenth of the window's
// start. Whoever asks gets what the drawn icon gives.
class ProgramIconEngine final : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().pixmap(size, 1.0, mode, state);
  }
  // The size comes already scaled to the device; the icon of pixmaps answers it at that size.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
    return Drawn().pixmap(size, 1.0, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Drawn().availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new ProgramIconEngine; }

 private:
  static const QIcon& Drawn() {
    static const QIcon icon = [] {
      QIcon i;
      for (int size : {16, 24, 32, 48, 64, 128}) i.addPixmap(QPixmap::fromImage(pictures::DrawCalendarIcon(size, 7)));
      return i;
    }();
    return icon;
  }
};

}  // namespace

const QImage& Picture(const std::string& name) {
  static std::map<std::string, QImage> cache;
  const std::string key = Upper(name);
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, Make(key)).first;
  return found->second;
}

int DigitWidth(int digit) {
  static constexpr std::array<int, 10> widths = {51, 34, 53, 47, 53, 45, 50, 50, 47, 51};
  return digit >= 0 && digit <= 9 ? widths[static_cast<std::size_t>(digit)] : 0;
}

QIcon ProgramIcon() {
  static const QIcon icon(new ProgramIconEngine);
  return icon;
}

QPixmap InfoIcon(int variant) {
  return QPixmap::fromImage(variant == 2 ? pictures::DrawStockIcon(32) : pictures::DrawCalendarIcon(32, 1));
}

QCursor HandCursor(int number) {
  (void)number;  // 390 (sheet) and 391 (day display) are the same pointing hand
  const QImage hand = pictures::DrawHand(32);
  return QCursor(QPixmap::fromImage(hand), 9, 1);
}

}  // namespace kalvora
