/*
 * Sends a multimedia command number to its dialog or index build; only the symbols dialog can ask
 * for a refresh of the day.
 */
#include "media/ui/media_commands.h"

#include "media/ui/media_list_dialog.h"
#include "media/ui/media_symbols_dialog.h"

namespace kalvora {

MediaCommandOutcome RunMediaCommand(int command, const MediaContext& context, QWidget* parent) {
  MediaCommandOutcome out;
  if (!IsMediaCommand(command)) return out;
  out.handled = true;
  if (command == 317) {
    if (context.settings) out.refreshDay = RunMediaSymbols(*context.settings, parent);
  } else if (command >= 428 && command <= 430) {
    // The offset in the range is the kind's value: 429 and 591 both give 1.
    RunMediaList(context, static_cast<MediaKind>(command - 428), parent);
  } else {
    RunMediaIndexBuild(context, static_cast<MediaKind>(command - 590), parent);
  }
  return out;
}

}  // namespace kalvora
