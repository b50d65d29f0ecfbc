#pragma once

#include "settings/settings_record.h"

class QWidget;

namespace kalvora {

// Opens a window at the top-left corner saved in its slot; its size stays.
void MoveToSavedPosition(QWidget* window, const SettingsRecord& settings, PositionSlot slot);
// Keeps the window's top-left corner in its slot (width and height 0); the place of a
// minimised or maximised window is not kept.
void SavePosition(const QWidget* window, SettingsRecord& settings, PositionSlot slot);

}  // namespace kalvora
