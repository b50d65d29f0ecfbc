#include <filesystem>
#include <span>

#include "data_writer.h"
#include "store/store.h"

namespace kalvora::mkdata {

bool WriteRecordStoreFile(const std::filesystem::path& base, int index_count,
                          const std::vector<std::pair<int, bool>>& keys, const std::vector<std::string>& records,
                          std::string& error) {
  auto failed = [&](const char* step, Status s) {
    error = std::string(step) + " failed with store code " + std::to_string(s.code());
    return false;
  };
  StoreSession store;
  if (Status s = store.InitStore(); !s.ok()) return failed("starting the record store", s);
  KeyDescriptors descriptors{};
  for (size_t i = 0; i < keys.size() && i < descriptors.size(); ++i)
    descriptors[i] = KeyDescriptor{static_cast<uint8_t>(keys[i].first), keys[i].second};
  // The data file carries its index descriptors but is shipped without its index file, so the
  // program's first start finds it unopenable and builds the indexes.
  if (Status s = store.CreateFileBlock(base.string(), 32, index_count, descriptors); !s.ok()) {
    return failed("creating the file", s);
  }
  FileBlock* fb = nullptr;
  if (Status s = store.OpenFileBlock(base.string(), fb); !s.ok()) return failed("opening the file", s);
  for (const std::string& r : records) {
    int32_t added = 0;
    if (Status s = store.AddVarRecord(
            fb, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(r.data()), r.size()), added);
        !s.ok()) {
      (void)store.CloseFileBlock(fb);  // the file is refused anyway: the adding's failure is what counts
      return failed("adding a record", s);
    }
  }
  if (Status s = store.CloseFileBlock(fb); !s.ok()) return failed("closing the file", s);
  std::error_code ec;
  std::filesystem::remove(base.string() + ".IX", ec);
  // The lock of the block only matters to the programs that open it; the shipped files go without it.
  std::filesystem::remove(base.string() + ".LCK", ec);
  return true;
}

}  // namespace kalvora::mkdata
