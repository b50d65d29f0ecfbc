// Opens a file block made of hostile bytes and walks, searches and changes
// every index: whatever the files hold, the store answers with a status code.
// Input: a 2-byte length n, then n bytes of data file, the rest index file.

#include <string>

#include "store/store_check.h"
#include "store_fuzz_support.h"

using namespace kalvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz::StartStore();
  const std::string name = fuzz::ScratchDir() + "/W";
  const size_t split = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
  fuzz::WriteFile(name + ".DAT", data + 2, split);
  fuzz::WriteFile(name + ".IX", data + 2 + split, size - 2 - split);

  FileBlock* fb = nullptr;
  OpenFileBlock(name, fb);
  if (!StoreOk) return 0;
  const int indexes = IndexCount(fb);
  for (int i = 1; i <= indexes; ++i) {
    // A sound tree must stay sound through the changes below.
    const bool sound = store::InspectIndex(fb, i).problem.empty();
    int32_t ref = 0;
    std::string key;
    ClearKey(fb, i);
    for (int steps = 0; steps < 5000; ++steps) {
      NextKey(fb, i, ref, key);
      if (!StoreOk) break;
    }
    ClearKey(fb, i);
    for (int steps = 0; steps < 200; ++steps) {
      PrevKey(fb, i, ref, key);
      if (!StoreOk) break;
    }
    SeekKey(fb, i, "M", ref, key);
    FindKey(fb, i, "A");
    FindKeyAndRef(fb, i, "Q", 7, -1, ref, key);
    // Changes on a hostile tree: insertion with splits and passing, deletion with repairs.
    for (int n = 0; n < 80; ++n) {
      const std::string k = {static_cast<char>('A' + n % 26), static_cast<char>(n)};
      AddKey(fb, i, k, n + 1);
      if (sound)
        fuzz::Check(StoreOk || StoreError == store_code::kEntryExists || StoreError == store_code::kKeyTooLong,
                    "adding to a sound index");
    }
    for (int n = 0; n < 80; n += 2) {
      const std::string k = {static_cast<char>('A' + n % 26), static_cast<char>(n)};
      DeleteKey(fb, i, k, n + 1);
      if (sound) fuzz::Check(StoreOk || StoreError == store_code::kDeleteNotFound, "deleting from a sound index");
    }
    NextKey(fb, i, ref, key);
    PrevKey(fb, i, ref, key);
    if (sound) fuzz::Check(store::InspectIndex(fb, i).problem.empty(), "a sound index stays sound");
  }
  std::vector<uint8_t> buf(kMaxVarRecordLength);
  for (int32_t r = 1; r <= 4; ++r) GetVarRecord(fb, r, buf);
  const std::vector<uint8_t> rec(64, 0);
  const int32_t added = AddVarRecord(fb, rec);
  if (StoreOk) DeleteVarRecord(fb, added);
  DeleteVarRecord(fb, 1);
  store::InspectDataFile(fb);
  CloseFileBlock(fb);
  if (!StoreOk && fb != nullptr) {
    // A write that failed keeps the block open; the store's end closes it.
    ExitStore();
  }
  return 0;
}
