// Playing a sound document: the samples are streamed from the container in pieces of 32768
// bytes through two buffers, one handed to the device while the other is read. The player
// never waits: the window calls Pump from its event loop, and Pause, Stop and closing act
// at once.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "almanac/media_container.h"
#include "media/audio_output.h"
#include "media/sound_document.h"

namespace kalvora {

inline constexpr size_t kWaveBufferSize = 32768;

// The state of the buttons and menu items of the sound window.
struct SoundControls {
  bool start = false;
  bool pause = false;
  bool stop = false;
  bool end = false;  // "Ende" and closing the window
};

class SoundPlayer {
 public:
  enum class StartResult {
    Playing,
    Resumed,
    NoDevice,       // "Es ist kein Wave-Audio-Gerät installiert"
    DeviceRefused,  // "Das Wave-Audio-Gerät ist nicht ansprechbar"
    NotFound,       // unknown code or unreadable container: nothing happens
    BadFormat,      // the stored format is not one we can play: "Ton-Datei fehlerhaft"
  };

  SoundPlayer(AudioOutput& output, std::string dataDir, std::string code);
  ~SoundPlayer();

  StartResult Start();
  void Pause();
  void Stop();
  // Feeds the device; call it often while playing. False once playback has ended.
  bool Pump();

  bool Playing() const { return playing_; }
  bool Paused() const { return paused_; }
  SoundControls Controls() const;
  int DeviceInUse() const { return device_; }

  // The sizes of the buffer fills of the last playback, for the tests and the benchmark.
  const std::vector<size_t>& Fills() const { return fills_; }

 private:
  bool Fill(int j);
  void Finish();

  AudioOutput& output_;
  std::string dir_;
  std::string code_;
  std::unique_ptr<FileContainer> container_;
  SoundHeader header_;
  std::array<std::string, 2> buffer_;
  std::array<size_t, 2> written_{};  // bytes of each buffer handed to the device
  uint64_t next_ = 0;                // container offset of the next bytes to read
  uint32_t remaining_ = 0;
  int current_ = 0;
  int device_ = -1;
  bool playing_ = false;
  bool paused_ = false;
  bool devicePaused_ = false;
  std::vector<size_t> fills_;
};

}  // namespace kalvora
