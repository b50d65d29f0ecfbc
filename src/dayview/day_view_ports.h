#pragma once

#include <string>

namespace kalvora {

// The numbers of the data the program has open, for the data-stock dialog.
struct DataStockCounts {
  int persons = 0;
  int events = 0;
  int namePatrons = 0;
  int nameForms = 0;
  int holidays = 0;
  int sayings = 0;
};

// The data files of a run as the main window sees them: opened at set-up in their fixed
// order, closed at shut-down (closing twice is harmless). The data layer supplies the real
// one; this default has no files and counts nothing.
class DayData {
 public:
  virtual ~DayData() = default;
  virtual void OpenAll() {}
  virtual void CloseAll() {}
  virtual DataStockCounts Counts() const { return {}; }
};

struct WindowPlace {
  int x = 2, y = 2, width = 628, height = 475;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The settings the day view reads and toggles, with the defaults of a first start.
struct DayViewSettings {
  bool showSplash = true;        // Startfenster
  bool startMaximised = false;   // Maximiert
  bool severalInstances = false; // Mehrfach
  bool closingRemarks = true;    // ShareHinweis
  bool hints = true;             // Hinweise
  int category = 0;              // Rubrik, 0 none .. 6 holidays
  WindowPlace mainWindow;        // Hauptfenster
  bool keepSayingSide = false;   // SpruchBeibehalten
  bool signAtEndOfDay = false;   // Sternzeichen
};

// Where the settings come from and go to; the settings layer supplies the real one.
class DayViewSettingsStore {
 public:
  virtual ~DayViewSettingsStore() = default;
  virtual DayViewSettings& Values() = 0;
  virtual void SaveAll() = 0;
};

// Settings held in memory only, for tests and for a run without a settings file.
class MemorySettingsStore final : public DayViewSettingsStore {
 public:
  DayViewSettings& Values() override { return values_; }
  void SaveAll() override { ++saves_; }
  int Saves() const { return saves_; }

 private:
  DayViewSettings values_;
  int saves_ = 0;
};

}  // namespace kalvora
