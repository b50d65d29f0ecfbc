#include "dayview/main_layout.h"

#include <algorithm>

namespace kalvora {

MainLayout ComputeMainLayout(int clientWidth, int clientHeight, bool hintsOn) {
  MainLayout l;
  const int wideWidth = std::max(clientWidth - 12, 464);
  l.buttonBar = {6, 6, wideWidth, 33};
  l.sheet = {10, 55, 148, 210};
  l.datePad = {38, 284, 91, 91};
  l.dataBox = {170, 45, std::max(clientWidth - 176, 300), std::max(clientHeight - 57 - (hintsOn ? 25 : 0), 348)};
  l.hintLine = {6, std::max(hintsOn ? clientHeight - 31 : clientHeight, 399), wideWidth, 25};
  return l;
}

int BarButtonX(int command, int barWidth) {
  if (command == 522) return barWidth - 31;
  if (command == 521) return barWidth - 69;
  int x = 4;
  bool first = true;
  for (const BarButton& b : kBarButtons) {
    if (!first) x += kBarButtonSize + b.gapBefore;
    first = false;
    if (b.command == command) return x;
  }
  return -1;
}

}  // namespace kalvora
