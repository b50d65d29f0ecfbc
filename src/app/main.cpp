#include <iostream>
#include <string>
#include <vector>

#include "dayview/day_page.h"
#include "dayview/ui/calendar_app.h"
#include "printing/ui/print_commands.h"

int main(int argc, char** argv) {
  // With options the program prints the day page and opens no window.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (kalvora::IsPrintCall(args)) return kalvora::RunPrintCall(args, std::cout, std::cerr);
  if (kalvora::IsDayPageCall(args)) {
    std::ios::sync_with_stdio(false);
    return kalvora::RunDayPage(args, std::cout, std::cerr,
                               kalvora::DataDirectoryInputsFromEnvironment(kalvora::ProgramDirectory()));
  }
  return kalvora::CalendarApp::Run(argc, argv);
}
