// The settings record of a run as every window sees it, and where "save all settings" writes
// it. A port: the windows know only SettingsStore; the program hands them the INI file's.
#pragma once

#include <filesystem>
#include <string>

#include "settings/settings_record.h"

namespace kalvora {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual SettingsRecord& Values() = 0;
  virtual void SaveAll() = 0;
};

// Settings held in memory only, for tests and for a run without a usable data directory;
// they start from the defaults of a first start.
class MemorySettingsStore final : public SettingsStore {
 public:
  MemorySettingsStore() : values_(DefaultSettings()) {}
  SettingsRecord& Values() override { return values_; }
  void SaveAll() override { ++saves_; }
  int Saves() const { return saves_; }

 private:
  SettingsRecord values_;
  int saves_ = 0;
};

// The settings record of the run (Settings()), saved to the INI file of the data directory.
class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(std::filesystem::path iniFile) : iniFile_(std::move(iniFile)) {}
  // Reads the file into the record of the run; a missing file gives the defaults.
  void Load();
  SettingsRecord& Values() override { return Settings(); }
  void SaveAll() override;
  const std::string& LastError() const { return error_; }

 private:
  std::filesystem::path iniFile_;
  std::string error_;
};

}  // namespace kalvora
