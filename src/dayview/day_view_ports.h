#pragma once

#include <filesystem>
#include <string>

#include "almanac/data_stock_counts.h"
#include "settings/settings_record.h"

namespace kalvora {

class AlmanacFiles;
class UserFiles;
class TextTables;

// The data files of a run as the main window sees them: opened at set-up in their fixed
// order, closed at shut-down (closing twice is harmless). The data layer supplies the real
// one; this default has no files and counts nothing.
class DayData {
 public:
  virtual ~DayData() = default;
  virtual void OpenAll() {}
  virtual void CloseAll() {}
  virtual DataStockCounts Counts() const { return {}; }
  // The open files the readers of the day display use; null while a file is closed.
  virtual const AlmanacFiles* AlmanacIfOpen() const { return nullptr; }
  virtual const UserFiles* UserFilesIfOpen() const { return nullptr; }
  // The same files for the entry dialogs, which change them; null while closed.
  virtual UserFiles* UserFilesForChange() { return nullptr; }
  // Where the multimedia containers lie; empty when there is none.
  virtual std::string Directory() const { return {}; }
  // The plain tables (sayings among them) while the files are open, else null.
  virtual const TextTables* Tables() const { return nullptr; }
};

// The settings record of the run and where "save all settings" writes it.
class DayViewSettingsStore {
 public:
  virtual ~DayViewSettingsStore() = default;
  virtual SettingsRecord& Values() = 0;
  virtual void SaveAll() = 0;
};

// Settings held in memory only, for tests; they start from the defaults of a first start.
class MemorySettingsStore final : public DayViewSettingsStore {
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
class IniSettingsStore final : public DayViewSettingsStore {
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
