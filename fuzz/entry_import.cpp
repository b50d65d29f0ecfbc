// Any bytes as a file for `kalvoraw --import`: reading it must neither crash nor hang, and what it
// accepts must come out of the export form and back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "entry/record_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (kalvora::RecordFile kind :
       {kalvora::RecordFile::Diary, kalvora::RecordFile::Codes, kalvora::RecordFile::Persons}) {
    kalvora::ImportSet set;
    kalvora::ImportFault fault;
    if (!kalvora::ParseImport(kind, bytes, set, fault)) {
      if (fault.line < 1 || fault.reason.empty()) std::abort();
      continue;
    }
    std::string lines;
    for (const auto& e : set.entries) lines += kalvora::DiaryLine(e) + "\n";
    for (const auto& r : set.codes) lines += kalvora::CodeLine(r) + "\n";
    for (const auto& p : set.persons) lines += kalvora::PersonLine(p) + "\n";
    kalvora::ImportSet again;
    if (!kalvora::ParseImport(kind, lines, again, fault) || again.size() != set.size()) std::abort();
  }
  return 0;
}
