// The almanac as an iCalendar file: `kalvoraw --ical --von TT.MM.JJJJ --bis TT.MM.JJJJ [--rubrik N]...`
// writes the chosen categories of every day of the range as all-day events, for any calendar
// program to import or subscribe to.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

namespace kalvora {

// The German help text (UTF-8).
std::string IcalPageHelp();

// The whole call: 0 done, 1 the data directory cannot be used, 2 a wrong option or date.
int RunIcalPage(const CommandLineCall& call);

}  // namespace kalvora
