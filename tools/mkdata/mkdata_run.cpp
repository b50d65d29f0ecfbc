#include "mkdata_run.h"

#include <filesystem>
#include <ostream>

#include "almanac_source.h"
#include "data_writer.h"

namespace kalvora::mkdata {

namespace {

int Usage(std::ostream& err) {
  err << "usage: kalvora-mkdata [--partial-sayings] --out DIR SRCDIR...\n"
         "  builds the almanac data files in DIR from the source tables of the SRCDIRs\n"
         "  --partial-sayings  days without a saying stay empty instead of failing\n";
  return 2;
}

}  // namespace

int RunMkdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  ReadOptions options;
  fs::path target;
  std::vector<fs::path> sources;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--out" && i + 1 < args.size()) {
      target = args[++i];
    } else if (arg == "--partial-sayings") {
      options.partial_sayings = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(err);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(err);
    } else {
      sources.push_back(arg);
    }
  }
  if (target.empty() || sources.empty()) return Usage(err);
  for (const fs::path& dir : sources) {
    if (!fs::is_directory(dir)) {
      err << dir.string() << ": not a directory\n";
      return 2;
    }
  }

  Diagnostics diag;
  AlmanacSource source;
  UnpackTable table{};
  const bool ok = ReadAlmanacSource(sources, options, source, diag) && PackAll(source, table, diag) &&
                  WriteDataSet(source, table, target, diag);
  for (const std::string& m : diag.messages()) err << m << '\n';
  if (!ok) {
    err << "kalvora-mkdata: " << diag.messages().size() << " error(s), nothing written\n";
    return 1;
  }
  out << "kalvora-mkdata: " << source.persons.size() << " persons, " << source.events.size() << " events, "
      << source.names.size() << " names, " << source.holidays.size() << " holidays, " << source.sayings.size()
      << " sayings, " << source.media.documents.size() << " documents -> " << target.string() << '\n';
  return 0;
}

}  // namespace kalvora::mkdata
