// The printing commands of the main window and of the command line.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "settings/settings_record.h"

class QWidget;

namespace kalvora {

// Command 525: the order form on the remembered printer.
void PrintOrderForm(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile);
// Command 526: the printer choice; the chosen printer becomes the remembered one.
void ChoosePrinterCommand(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile);

// `kalvoraw --drucke bestellformular --pdf DATEI`: the print-out as a PDF file, without a
// window. Messages go to err in UTF-8; the result is the exit code.
bool IsPrintCall(const std::vector<std::string>& args);
int RunPrintCall(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalvora
