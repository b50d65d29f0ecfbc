// The table of the command-line pages: one line per page.
#include "app/command_line.h"
#include "app/day_page_command.h"
#include "app/entry_transfer_command.h"
#include "app/search_command.h"
#include "app/icalendar_command.h"

namespace kalvora {

namespace {

constexpr CommandLinePage kPages[] = {
    {"", RunDayPage},
    {"--suche", RunSearchPage},
    {"--ical", RunIcalPage},
    {"--export", RunExportPage},
    {"--import", RunImportPage},
};

}  // namespace

std::span<const CommandLinePage> CommandLinePages() { return kPages; }

}  // namespace kalvora
