// The one place where the subsystems meet the main window. A subsystem adds one include and
// one line below: its Hook function registers its commands (see docs/architecture.md).
#include "app/ui/subsystem_hooks.h"

#include "dayview/ui/subsystem_host.h"

namespace kalvora {

void HookSubsystems(SubsystemHost& host) {
  (void)host;  // until the first subsystem hooks in
}

}  // namespace kalvora
