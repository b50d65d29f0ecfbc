#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/ui/calendar_app.h"
#include "printing/ui/print_commands.h"

int main(int argc, char** argv) {
  // With options the program prints a page and opens no window.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "KalvoraW " KALVORA_VERSION "\n";
    return 0;
  }
  // A print-out to a PDF file needs the printer layer's fonts, which the pages without Qt
  // do not have.
  if (kalvora::IsPrintCall(args)) return kalvora::RunPrintCall(args, std::cout, std::cerr);
  if (kalvora::IsCommandLineCall(args)) {
    std::ios::sync_with_stdio(false);
    return kalvora::RunCommandLine(args, std::cout, std::cerr,
                                   kalvora::DataDirectoryInputsFromEnvironment(kalvora::ProgramDirectory()));
  }
  return kalvora::CalendarApp::Run(argc, argv);
}
