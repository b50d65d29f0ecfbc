// The window's entry in its own shared library (libkalvora-window.so): the program loads it only
// when it opens its window, so the command-line pages start without the Qt libraries.
#include <iostream>
#include <string>
#include <vector>

#include "app/ui/calendar_app.h"
#include "printing/ui/print_commands.h"

extern "C" __attribute__((visibility("default"))) int KalvoraRunWindow(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (kalvora::IsPrintCall(args)) return kalvora::RunPrintCall(args, std::cout, std::cerr);
  return kalvora::CalendarApp::Run(argc, argv);
}
