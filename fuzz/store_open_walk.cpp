// Opens a file block made of hostile bytes and walks, searches and changes
// every index: whatever the files hold, the store answers with a status code.
// Input: a 2-byte length n, then n bytes of data file, the rest index file.

#include <string>

#include "store/store_check.h"
#include "store_fuzz_support.h"

using namespace kalvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  StoreSession& store = fuzz::StartStore();
  const std::string name = fuzz::ScratchDir() + "/W";
  const size_t split = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
  fuzz::WriteFile(name + ".DAT", data + 2, split);
  fuzz::WriteFile(name + ".IX", data + 2 + split, size - 2 - split);

  // Every call below may fail on hostile files; only the checks decide, so a
  // status that is not looked at is ignored on purpose.
  FileBlock* fb = nullptr;
  if (!store.OpenFileBlock(name, fb).ok()) return 0;
  int indexes = 0;
  (void)store.IndexCount(fb, indexes);
  for (int i = 1; i <= indexes; ++i) {
    // A sound tree must stay sound through the changes below.
    const bool sound = store::InspectIndex(fb, i).problem.empty();
    int32_t ref = 0;
    std::string key;
    (void)store.ClearKey(fb, i);
    for (int steps = 0; steps < 5000; ++steps) {
      if (!store.NextKey(fb, i, ref, key).ok()) break;
    }
    (void)store.ClearKey(fb, i);
    for (int steps = 0; steps < 200; ++steps) {
      if (!store.PrevKey(fb, i, ref, key).ok()) break;
    }
    (void)store.SeekKey(fb, i, "M", ref, key);
    (void)store.FindKey(fb, i, "A", ref);
    (void)store.FindKeyAndRef(fb, i, "Q", 7, -1, ref, key);
    // Changes on a hostile tree: insertion with splits and passing, deletion with repairs.
    for (int n = 0; n < 80; ++n) {
      const std::string k = {static_cast<char>('A' + n % 26), static_cast<char>(n)};
      const Status s = store.AddKey(fb, i, k, n + 1);
      if (sound)
        fuzz::Check(s.ok() || s.Is(store_code::kEntryExists) || s.Is(store_code::kKeyTooLong),
                    "adding to a sound index");
    }
    for (int n = 0; n < 80; n += 2) {
      const std::string k = {static_cast<char>('A' + n % 26), static_cast<char>(n)};
      const Status s = store.DeleteKey(fb, i, k, n + 1);
      if (sound) fuzz::Check(s.ok() || s.Is(store_code::kDeleteNotFound), "deleting from a sound index");
    }
    (void)store.NextKey(fb, i, ref, key);
    (void)store.PrevKey(fb, i, ref, key);
    if (sound) fuzz::Check(store::InspectIndex(fb, i).problem.empty(), "a sound index stays sound");
  }
  std::vector<uint8_t> buf(kMaxVarRecordLength);
  size_t got = 0;
  for (int32_t r = 1; r <= 4; ++r) (void)store.GetVarRecord(fb, r, buf, got);
  const std::vector<uint8_t> rec(64, 0);
  int32_t added = 0;
  if (store.AddVarRecord(fb, rec, added).ok()) (void)store.DeleteVarRecord(fb, added);
  (void)store.DeleteVarRecord(fb, 1);
  store::InspectDataFile(fb);
  if (!store.CloseFileBlock(fb).ok() && fb != nullptr) {
    // A write that failed keeps the block open; the store's end closes it.
    (void)store.ExitStore();
  }
  return 0;
}
