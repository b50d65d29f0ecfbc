// What went wrong when the data files were opened, in words for the user: one German line
// per file that could not be opened or had to be repaired, with the reason (no write access,
// disk full, in use by another program, damaged, missing) and what the user can do.
#pragma once

#include <string>
#include <vector>

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"

namespace kalvora {

// The lines in Windows-1252, in the order the files are opened; none when all is well. Without
// `almanac` only the user's files are looked at.
std::vector<std::string> DataProblemLines(const std::string& directory, const AlmanacFiles* almanac,
                                          const UserFiles& user);

// The error line of a command that met records it could not read: `where` names each day and
// category cut short ("14.07.2023 Weltgeschehen", UTF-8); the first ten are named. UTF-8.
std::string UnreadEntriesLine(const std::vector<std::string>& where);

}  // namespace kalvora
