#pragma once

namespace kalvora {

class SubsystemHost;

// Registers the order form (525) and the printer choice (526) with the main window.
void HookPrinting(SubsystemHost& host);

}  // namespace kalvora
