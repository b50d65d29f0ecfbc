// The desktop's sound output. It lives in a module of its own (libkalvora-audio.so beside the
// window library), loaded when a sound window first asks for it: Qt Multimedia and the sound
// libraries it pulls in are not loaded by a start that plays nothing.
#pragma once

#include <memory>

#include "media/audio_output.h"

namespace kalvora {

// Never null: without the module (or the libraries it needs) the output has no device, which
// the sound window tells like a desktop without sound.
std::unique_ptr<AudioOutput> MakeSystemAudioOutput();

}  // namespace kalvora
