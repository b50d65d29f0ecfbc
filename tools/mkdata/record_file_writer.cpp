#include <filesystem>
#include <span>

#include "data_writer.h"
#include "store/store.h"
#include "store/status.h"

namespace kalvora::mkdata {

bool WriteRecordStoreFile(const std::filesystem::path& base, int index_count,
                          const std::vector<std::pair<int, bool>>& keys, const std::vector<std::string>& records,
                          std::string& error) {
  auto failed = [&](const char* step) {
    error = std::string(step) + " failed with store code " + std::to_string(StoreError);
    return false;
  };
  if (!StoreInitialised()) {
    InitStore();
    if (!StoreOk) return failed("starting the record store");
  }
  KeyDescriptors descriptors{};
  for (size_t i = 0; i < keys.size() && i < descriptors.size(); ++i)
    descriptors[i] = KeyDescriptor{static_cast<uint8_t>(keys[i].first), keys[i].second};
  // The data file carries its index descriptors but is shipped without its index file, so the
  // program's first start finds it unopenable and builds the indexes.
  CreateFileBlock(base.string(), 32, index_count, descriptors);
  if (!StoreOk) return failed("creating the file");
  FileBlock* fb = nullptr;
  OpenFileBlock(base.string(), fb);
  if (!StoreOk) return failed("opening the file");
  for (const std::string& r : records) {
    AddVarRecord(fb, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(r.data()), r.size()));
    if (!StoreOk) {
      failed("adding a record");
      CloseFileBlock(fb);
      return false;
    }
  }
  CloseFileBlock(fb);
  if (!StoreOk) return failed("closing the file");
  std::error_code ec;
  std::filesystem::remove(base.string() + ".IX", ec);
  return true;
}

}  // namespace kalvora::mkdata
