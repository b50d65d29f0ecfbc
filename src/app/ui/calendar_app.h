#pragma once

namespace kalvora {

// The program from start to end: settings, the single-instance rule, the splash picture,
// the main window and its message loop, the shut-down.
class CalendarApp {
 public:
  static int Run(int argc, char** argv);
};

}  // namespace kalvora
