#pragma once

#include <cstdint>
#include <functional>

class QObject;

namespace kalvora {

// Long loops call these between their steps so windows repaint and Cancel buttons work.
void PumpOneMessage();
void PumpMessages();
// Waits the given time while keeping the program responsive.
void Delay(uint32_t milliseconds);
// Milliseconds since the program started.
uint32_t TickCount();
// Runs action later from the event loop, like a posted message; dropped if target is gone.
void PostToObject(QObject* target, std::function<void()> action);

}  // namespace kalvora
