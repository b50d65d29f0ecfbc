#pragma once

namespace kalvora {

class SettingsCommands;
class SubsystemHost;

// Hooks the settings dialogs (300..305) and the display settings windows (311..316) into the
// main window. The commands' object belongs to the main window; it is returned for tests.
SettingsCommands* HookSettingsUi(SubsystemHost& host);

}  // namespace kalvora
