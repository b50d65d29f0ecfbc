#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/ui/calendar_app.h"

int main(int argc, char** argv) {
  // With options the program prints a page and opens no window.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "KalvoraW " KALVORA_VERSION "\n";
    return 0;
  }
  if (kalvora::IsCommandLineCall(args)) {
    std::ios::sync_with_stdio(false);
    return kalvora::RunCommandLine(args, std::cout, std::cerr,
                                   kalvora::DataDirectoryInputsFromEnvironment(kalvora::ProgramDirectory()));
  }
  return kalvora::CalendarApp::Run(argc, argv);
}
