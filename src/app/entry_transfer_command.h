// The user's own files on the command line: `kalvoraw --export tagebuch|codes|personen [--json]`
// prints all records of one file, `kalvoraw --import tagebuch|codes|personen DATEI` reads the same
// form back (a backup and a move to another machine are one command each).
#pragma once

#include <string>

#include "app/command_line.h"

namespace kalvora {

std::string ExportPageHelp();  // German, UTF-8
std::string ImportPageHelp();

// 0 done, 1 the data directory or a file cannot be used, 2 a wrong option or a refused file.
int RunExportPage(const CommandLineCall& call);
int RunImportPage(const CommandLineCall& call);

}  // namespace kalvora
