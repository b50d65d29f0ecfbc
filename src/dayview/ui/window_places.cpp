#include "dayview/ui/window_places.h"

#include <QWidget>

namespace kalvora {

void MoveToSavedPosition(QWidget* window, const SettingsRecord& settings, PositionSlot slot) {
  const WindowPosition place = SavedPosition(settings, slot);
  window->move(place.x, place.y);
}

void SavePosition(const QWidget* window, SettingsRecord& settings, PositionSlot slot) {
  if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  StorePosition(settings, slot, static_cast<int16_t>(window->x()), static_cast<int16_t>(window->y()));
}

}  // namespace kalvora
