#pragma once

namespace kalvora {

class SubsystemHost;

// Registers the multimedia commands (317, 428 to 430, 590 to 592) and gives the day display
// its multimedia windows.
void HookMedia(SubsystemHost& host);

}  // namespace kalvora
