// What the multimedia windows and dialogs need from the program: where the documents lie,
// the settings record of the run and the audio output.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "media/audio_output.h"
#include "settings/settings_record.h"

namespace kalvora {

struct MediaContext {
  std::string dataDir;
  SettingsRecord* settings = nullptr;
  // Makes the audio output of a sound window; null gives the desktop's sound system.
  std::function<std::unique_ptr<AudioOutput>()> audio;
};

// The dialog templates of the multimedia part live in their own resource file.
void EnsureMediaResources();

}  // namespace kalvora
