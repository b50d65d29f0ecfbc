#pragma once

#include <functional>

#include "calendar/day_numbers.h"
#include "entry/user_record_access.h"
#include "settings/settings_record.h"

namespace kalvora {

// What the entry dialogs work on: the user files, the settings (for the position slots) and
// whom to tell when a diary entry of a date changed, so that the day display shows it at once.
struct EntryContext {
  UserRecordAccess records{nullptr};
  SettingsRecord* settings = nullptr;
  std::function<void(const DateKey& date)> diaryChanged;
};

// The resources of the entry dialogs (their templates) are linked in by the first call.
void EnsureEntryResources();

}  // namespace kalvora
