// The wave-out device as the sound player drives it. The platform supplies one over the
// desktop's sound system; tests use a fake.
#pragma once

#include <cstddef>

#include "media/sound_document.h"

namespace kalvora {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int DeviceCount() = 0;
  virtual bool Accepts(int device, const WaveFormat& format) = 0;
  // Opens the device for playing; false when it cannot be opened.
  virtual bool Open(int device, const WaveFormat& format) = 0;
  // How many bytes the device takes now without blocking.
  virtual size_t BytesFree() = 0;
  // Hands bytes over; returns how many were taken (never blocks).
  virtual size_t Write(const char* data, size_t count) = 0;
  // True once everything written has been played.
  virtual bool Drained() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Stops at once and drops what was written; the device stays open.
  virtual void Reset() = 0;
  virtual void Close() = 0;
};

}  // namespace kalvora
