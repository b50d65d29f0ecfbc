#include "settings/settings_store.h"

namespace kalvora {

void IniSettingsStore::Load() {
  Settings() = LoadSettings(iniFile_);
  Settings().SheetFront = true;  // every start shows the front of today's sheet
}

void IniSettingsStore::SaveAll() {
  error_.clear();
  SaveSettings(Settings(), iniFile_, &error_);
}

}  // namespace kalvora
