// What the sheet, the day display box, the subsystems' dialogs and the main window share: the
// current day, the settings and the data files (through their ports), and the two calls back
// into the main window.
#pragma once

#include <functional>

#include "almanac/data_port.h"
#include "dayview/day_values.h"
#include "settings/settings_store.h"

namespace kalvora {

struct DayViewContext {
  DayValues values;
  SettingsStore* settings = nullptr;
  DataPort* data = nullptr;
  std::function<void(int)> showHint;     // string number, 0 clears; only while hints are on
  std::function<void(int)> postCommand;  // a command for the main window, run later
  SettingsRecord& Settings() const { return settings->Values(); }
};

}  // namespace kalvora
