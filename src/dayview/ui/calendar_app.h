#pragma once

#include <QString>

namespace kalvora {

// The program from start to end: settings, the single-instance rule, the splash picture,
// the main window and its message loop, the shut-down.
class CalendarApp {
 public:
  static int Run(int argc, char** argv);
  // Where the data and the settings file lie: KALVORA_DIR when set, else the user's data
  // folder for the program.
  static QString DataDirectory();
};

}  // namespace kalvora
