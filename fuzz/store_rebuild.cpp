// Rebuilds a file block from a hostile data file: the rebuild either fails
// with a code or leaves a file block that opens and whose indexes are sound.

#include <string>

#include "store/rebuild.h"
#include "store/store_check.h"
#include "store_fuzz_support.h"

using namespace kalvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StoreSession& store = fuzz::StartStore();
  const std::string name = fuzz::ScratchDir() + "/B";
  fuzz::RemoveBlockFiles(name);
  fuzz::WriteFile(name + ".DAT", data, size);

  RebuildParams p;
  p.name = name;
  p.indexCount = 3;
  p.keys[0] = {4, true};
  p.keys[1] = {2, false};
  p.keys[2] = {30, true};
  p.keyBuilder = [](std::span<const uint8_t> rec, int index) {
    const size_t from = index == 1 ? 4 : index == 2 ? 8 : 0;
    const size_t n = index == 1 ? 4 : index == 2 ? 2 : 40;
    if (rec.size() <= from) return std::string();
    return std::string(rec.begin() + static_cast<long>(from),
                       rec.begin() + static_cast<long>(std::min(rec.size(), from + n)));
  };
  if (!store.RebuildFileBlock(p).ok()) return 0;

  FileBlock* fb = nullptr;
  fuzz::Check(store.OpenFileBlock(name, fb).ok(), "a rebuilt file block opens");
  for (int i = 1; i <= 3; ++i) {
    const store::IndexShape shape = store::InspectIndex(fb, i);
    fuzz::Check(shape.problem.empty(), "rebuilt indexes are sound");
  }
  fuzz::Check(store::InspectDataFile(fb).problem.empty(), "rebuilt data file is sound");
  fuzz::Check(store::InspectDataFile(fb).freeRecords.empty(), "no free records after a rebuild");
  fuzz::Check(store.CloseFileBlock(fb).ok(), "closes");
  return 0;
}
