// The program's command line run in the test process over one data folder, with what it wrote
// to standard output and standard error.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace kalvora::testing {

struct CommandRun {
  int code = 0;
  std::string out;
  std::string err;
};

inline CommandRun RunCommandIn(const std::string& dir, const std::vector<std::string>& args) {
  DataDirectoryInputs inputs;
  inputs.kalvoraDir = dir;
  std::ostringstream out, err;
  CommandRun run;
  run.code = RunCommandLine(args, out, err, inputs);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace kalvora::testing
