// The one place where the subsystems meet the main window. A subsystem adds one include and
// one line below: its Hook function registers its commands (see docs/architecture.md).
#include "app/ui/subsystem_hooks.h"

#include "dayview/ui/subsystem_host.h"
#include "entry/ui/entry_commands.h"
#include "media/ui/media_hook.h"
#include "printing/ui/printing_hook.h"
#include "search/ui/search_hook.h"
#include "settingsui/ui/settings_hook.h"

namespace kalvora {

void HookSubsystems(SubsystemHost& host) {
  HookSearch(host);
  HookEntry(host);
  HookMedia(host);
  HookPrinting(
      host, [&host](QWidget* parent, int32_t& number) { return ChoosePrintPerson(host, number, parent); },
      [&host](QWidget* parent, std::string& code) { return ChooseSelectionCode(host, code, parent); });
  HookSettingsUi(host);
}

}  // namespace kalvora
