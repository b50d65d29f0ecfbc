// Scans a hostile data file record by record as the rebuild does. The first
// input byte chooses the record length; the rest is the file.

#include <vector>

#include "store/file_io.h"
#include "store/status.h"
#include "store/var_scan.h"
#include "store_fuzz_support.h"

using namespace kalvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const int32_t lengths[] = {32, 21, 62, 100};
  const int32_t length = lengths[data[0] % 4];
  const std::string path = fuzz::ScratchDir() + "/S.DAT";
  fuzz::WriteFile(path, data + 1, size - 1);
  store::StoreFile file;
  if (!store::FileOpen(store::RealFileSystem(), path, file).ok()) std::abort();
  file.readAhead = (data[0] & 4) != 0;
  std::vector<uint8_t> buf(kMaxVarRecordLength);
  int32_t position = 0;
  for (;;) {
    const int32_t before = position;
    uint32_t n = 0;
    if (!ScanVarRecord(file, length, position, true, {}, kScanMaxSections, n).ok()) {
      fuzz::Check(position > before, "a failed scan moves on");
      continue;
    }
    fuzz::Check(position == before, "counting leaves the position");
    if (n == 0) break;
    uint32_t again = 0;
    const Status s = ScanVarRecord(file, length, position, false, buf, kScanMaxSections, again);
    fuzz::Check(s.ok() && again == n && position > before, "reading repeats the count");
    fuzz::Check(n <= kMaxVarRecordLength, "length within bounds");
  }
  (void)store::FileClose(file);
  return 0;
}
