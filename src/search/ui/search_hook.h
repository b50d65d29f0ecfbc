#pragma once

namespace kalvora {

class SubsystemHost;

// Registers the searches of the menu "Lexikon" (420 to 425 and 427) with the main window.
void HookSearch(SubsystemHost& host);

}  // namespace kalvora
