#include "entry/ui/entry_context.h"

#include <QtGlobal>

// Outside every namespace, as the resource initialiser wants; naming it here keeps the linker
// from dropping the templates from the static library.
static void InitEntryResources() { Q_INIT_RESOURCE(entry); }

namespace kalvora {

void EnsureEntryResources() {
  static const bool done = [] {
    InitEntryResources();
    return true;
  }();
  (void)done;
}

}  // namespace kalvora
