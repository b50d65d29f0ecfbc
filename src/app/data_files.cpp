#include "app/data_files.h"

#include "store/store.h"

namespace kalvora {

void DataFiles::OpenAll() {
  if (open_) return;
  if (!StoreInitialised()) {
    InitStore();
    startedStore_ = StoreOk;
  }
  // A file that stays closed is not reported: its entries are simply missing.
  almanac_.Open(directory_, observer_);
  user_.Open(directory_, observer_);
  open_ = true;
}

void DataFiles::CloseAll() {
  if (!open_) return;
  almanac_.Close();
  user_.Close();
  if (startedStore_) ExitStore();
  startedStore_ = false;
  open_ = false;
}

DataStockCounts DataFiles::Counts() const {
  if (!open_) return {};
  return almanac_.Counts();
}

}  // namespace kalvora
