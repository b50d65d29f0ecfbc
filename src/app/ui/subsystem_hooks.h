#pragma once

namespace kalvora {

class SubsystemHost;

// Hooks every subsystem into the main window: its commands and the dialogs they open.
void HookSubsystems(SubsystemHost& host);

}  // namespace kalvora
