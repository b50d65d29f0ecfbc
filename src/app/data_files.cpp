#include "app/data_files.h"

#include "app/data_problems.h"
#include "store/store.h"

namespace kalvora {

void DataFiles::OpenAll() {
  if (open_) return;
  // Without its page buffers no file opens; each file then stays closed like a missing one.
  if (!store_.StoreInitialised()) (void)store_.InitStore();
  // A file that stays closed leaves its entries empty; ProblemLines says why.
  almanac_.Open(store_, directory_, observer_);
  user_.Open(store_, directory_, observer_);
  open_ = true;
}

void DataFiles::CloseAll() {
  if (!open_) return;
  almanac_.Close();
  user_.Close();
  // Every file block is closed by now; what did not close stays marked for the next start.
  (void)store_.ExitStore();
  open_ = false;
}

std::vector<std::string> DataFiles::ProblemLines(bool almanac) const {
  if (!open_) return {};
  return DataProblemLines(directory_, almanac ? &almanac_ : nullptr, user_);
}

DataStockCounts DataFiles::Counts() const {
  if (!open_) return {};
  return almanac_.Counts();
}

}  // namespace kalvora
