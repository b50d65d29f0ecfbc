// The commands of the multimedia part as the main window runs them: 317 (symbols dialog),
// 428 to 430 (lists) and 590 to 592 (index build).
#pragma once

#include "media/ui/media_context.h"

class QWidget;

namespace kalvora {

inline bool IsMediaCommand(int command) {
  return command == 317 || (command >= 428 && command <= 430) || (command >= 590 && command <= 592);
}

struct MediaCommandOutcome {
  bool handled = false;
  bool refreshDay = false;  // the symbols changed: the day display is drawn again
};

MediaCommandOutcome RunMediaCommand(int command, const MediaContext& context, QWidget* parent);

}  // namespace kalvora
