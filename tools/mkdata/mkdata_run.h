// The whole run of kalvora-mkdata behind its command line, so that the tests call it directly.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvora::mkdata {

// Runs with the arguments after the program name: 0 written, 1 errors in the tables (nothing
// written), 2 a wrong call. The summary goes to `out`, the usage and every message to `err`.
int RunMkdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalvora::mkdata
