// kalvora-mkdata: builds the shipped almanac files from the source tables.
//   kalvora-mkdata [--partial-sayings] --out DIR SRCDIR...
#include <iostream>
#include <string>
#include <vector>

#include "mkdata_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return kalvora::mkdata::RunMkdata(args, std::cout, std::cerr);
}
