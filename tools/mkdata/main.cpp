// kalvora-mkdata: builds the shipped almanac files from the source tables.
//   kalvora-mkdata [--partial-sayings] --out DIR SRCDIR...
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "almanac_source.h"
#include "data_writer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: kalvora-mkdata [--partial-sayings] --out DIR SRCDIR...\n"
               "  builds the almanac data files in DIR from the source tables of the SRCDIRs\n"
               "  --partial-sayings  days without a saying stay empty instead of failing\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace kalvora::mkdata;
  ReadOptions options;
  fs::path out;
  std::vector<fs::path> sources;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (arg == "--partial-sayings")
      options.partial_sayings = true;
    else if (arg == "--help" || arg == "-h")
      return Usage(), 0;
    else if (!arg.empty() && arg[0] == '-')
      return Usage();
    else
      sources.push_back(arg);
  }
  if (out.empty() || sources.empty()) return Usage();
  for (const fs::path& dir : sources) {
    if (!fs::is_directory(dir)) {
      std::fprintf(stderr, "%s: not a directory\n", dir.string().c_str());
      return 2;
    }
  }

  Diagnostics diag;
  AlmanacSource source;
  kalvora::UnpackTable table{};
  bool ok = ReadAlmanacSource(sources, options, source, diag) && PackAll(source, table, diag) &&
            WriteDataSet(source, table, out, diag);
  for (const std::string& m : diag.messages()) std::fprintf(stderr, "%s\n", m.c_str());
  if (!ok) {
    std::fprintf(stderr, "kalvora-mkdata: %zu error(s), nothing written\n", diag.messages().size());
    return 1;
  }
  std::printf(
      "kalvora-mkdata: %zu persons, %zu events, %zu names, %zu holidays, %zu sayings, "
      "%zu documents -> %s\n",
      source.persons.size(), source.events.size(), source.names.size(), source.holidays.size(), source.sayings.size(),
      source.media.documents.size(), out.string().c_str());
  return 0;
}
