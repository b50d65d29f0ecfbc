// An audio output without sound for the tests: devices that accept formats as told, a queue
// that plays only when the test says so, and a log of what happened.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "media/audio_output.h"

namespace kalvora {

class FakeAudioOutput final : public AudioOutput {
 public:
  int devices = 1;
  std::vector<bool> accepts;  // by device; missing entries accept
  bool openFails = false;
  size_t capacity = 1 << 20;  // bytes the device queues
  std::vector<size_t> writes;
  std::vector<std::string> calls;
  int openedDevice = -1;
  bool open = false;
  bool paused = false;
  size_t queued = 0;
  size_t played = 0;

  // Plays up to n queued bytes (all when n is 0).
  void Play(size_t n = 0) {
    if (paused) return;
    const size_t k = n == 0 ? queued : std::min(n, queued);
    queued -= k;
    played += k;
  }

  int DeviceCount() override { return devices; }
  bool Accepts(int device, const WaveFormat&) override {
    return static_cast<size_t>(device) >= accepts.size() || accepts[static_cast<size_t>(device)];
  }
  bool Open(int device, const WaveFormat&) override {
    calls.push_back("open " + std::to_string(device));
    if (openFails) return false;
    openedDevice = device;
    open = true;
    return true;
  }
  size_t BytesFree() override { return open && !paused ? capacity - queued : 0; }
  size_t Write(const char*, size_t count) override {
    const size_t n = std::min(count, BytesFree());
    if (n > 0) writes.push_back(n);
    queued += n;
    return n;
  }
  bool Drained() override { return queued == 0; }
  void Pause() override {
    calls.push_back("pause");
    paused = true;
  }
  void Resume() override {
    calls.push_back("resume");
    paused = false;
  }
  void Reset() override {
    calls.push_back("reset");
    queued = 0;
  }
  void Close() override {
    calls.push_back("close");
    open = false;
    paused = false;
  }
};

}  // namespace kalvora
