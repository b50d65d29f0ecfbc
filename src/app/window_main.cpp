// The window's entry in its own shared library (libkalvora-window.so): the program loads it only
// when it opens its window, so the command-line pages start without the Qt libraries.
#include "app/ui/calendar_app.h"

extern "C" __attribute__((visibility("default"))) int KalvoraRunWindow(int argc, char** argv) {
  return kalvora::CalendarApp::Run(argc, argv);
}
