// The printing commands of the main window and of the command line.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "settings/settings_record.h"

class QWidget;

namespace kalvora {

class AlmanacFiles;
class UserFiles;

// Command 525: the order form on the remembered printer.
void PrintOrderForm(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile);
// Command 526: the printer choice; the chosen printer becomes the remembered one.
void ChoosePrinterCommand(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile);

// What a sheet printed from the command line reads: the settings and the open data files.
struct PrintCallData {
  SettingsRecord settings;
  std::filesystem::path iniFile;
  const AlmanacFiles* almanac = nullptr;
  const UserFiles* user = nullptr;
};
// Opens the data for the time of `print` and returns its result; an exit code of its own when
// the data cannot be opened.
using PrintDataOpener = std::function<int(const std::function<int(PrintCallData&)>& print)>;

// `kalvoraw --drucke bestellformular|geburtstagsblatt|jubilaeumsblatt --pdf DATEI`: the
// print-out as a PDF file, without a window. Messages go to err in UTF-8; the result is the
// exit code. The sheets need `openData`.
bool IsPrintCall(const std::vector<std::string>& args);
int RunPrintCall(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const PrintDataOpener& openData = {});

}  // namespace kalvora
