// The window's entry in its own shared library (libkalvora-window.so): the program loads it only
// when it opens its window, so the command-line pages start without the Qt libraries.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/ui/calendar_app.h"
#include "printing/ui/print_commands.h"
#include "settings/data_directory.h"

extern "C" __attribute__((visibility("default"))) int KalvoraRunWindow(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (kalvora::IsPrintCall(args)) {
    // The sheets read the almanac, the person list and the settings of the data directory.
    const auto openData = [&args](const std::function<int(kalvora::PrintCallData&)>& print) {
      const kalvora::DataDirectoryInputs inputs =
          kalvora::DataDirectoryInputsFromEnvironment(kalvora::ProgramDirectory());
      const kalvora::CommandLineCall call{args, std::cout, std::cerr, inputs};
      const std::optional<std::filesystem::path> directory = kalvora::UsableDataDirectory(call);
      if (!directory) return 1;
      kalvora::PrintCallData data;
      data.iniFile = kalvora::DataFilePath(*directory, kalvora::SettingsFileName);
      data.settings = kalvora::LoadSettings(data.iniFile);
      kalvora::CommandLineData opened(*directory, std::cerr);
      data.almanac = opened.Files().AlmanacIfOpen();
      data.user = opened.Files().UserFilesIfOpen();
      return print(data);
    };
    return kalvora::RunPrintCall(args, std::cout, std::cerr, openData);
  }
  return kalvora::CalendarApp::Run(argc, argv);
}
