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

}  // namespace kalvora
