#include "media/ui/media_context.h"

#include <QtGlobal>

// The resource initialiser of a static library has to be named by code that is linked.
static void InitMediaResources() { Q_INIT_RESOURCE(media); }

namespace kalvora {

void EnsureMediaResources() {
  static const bool done = [] {
    InitMediaResources();
    return true;
  }();
  (void)done;
}

}  // namespace kalvora
