/*
 * Streams the samples of one sound document to an audio output through two buffers that take
 * turns. Start looks the document up, checks its header, opens a device and fills both buffers.
 * Pump then hands over the current buffer, refills it from the container and turns to the other
 * one. Finish is the shared end, reached from Pump when the device has drained and from Stop after
 * a reset.
 */
#include "media/sound_player.h"

namespace kalvora {

SoundPlayer::SoundPlayer(AudioOutput& output, std::string dataDir, std::string code)
    : output_(output), dir_(std::move(dataDir)), code_(std::move(code)) {}

SoundPlayer::~SoundPlayer() { Stop(); }

// A paused sound still counts as playing: start and stop are then on, pause and end off.
SoundControls SoundPlayer::Controls() const {
  return {paused_ || !playing_, playing_ && !paused_, playing_, !playing_};
}

SoundPlayer::StartResult SoundPlayer::Start() {
  if (paused_) {
    paused_ = false;
    output_.Resume();
    return StartResult::Resumed;
  }
  if (playing_) return StartResult::Playing;
  const int devices = output_.DeviceCount();
  if (devices <= 0) return StartResult::NoDevice;

  MediaDirectoryEntry entry;
  auto container = std::make_unique<FileContainer>();
  const std::string name = MediaContainerName(MediaKind::Sound, code_);
  if (!FindMediaDocument(dir_, MediaKind::Sound, code_, entry) ||
      !container->Open(dir_.empty() || dir_.back() == '/' ? dir_ + name : dir_ + "/" + name) ||
      !ReadSoundHeader(*container, entry, header_))
    return StartResult::NotFound;
  if (!header_.playable) return StartResult::BadFormat;

  // The first device that takes the format, else the last one, as the system would choose.
  int device = devices - 1;
  for (int i = 0; i < devices; ++i) {
    if (output_.Accepts(i, header_.format)) {
      device = i;
      break;
    }
  }
  if (!output_.Open(device, header_.format)) return StartResult::DeviceRefused;
  device_ = device;
  // The container is kept only once the device is open, so a failed start leaves the player idle.
  container_ = std::move(container);
  playing_ = true;
  paused_ = false;
  fills_.clear();
  next_ = header_.sampleOffset;
  remaining_ = header_.sampleLength;
  current_ = 0;
  // Fill takes the next bytes in container order, so buffer 0 has to come first to match current_.
  Fill(0);
  Fill(1);
  return StartResult::Playing;
}

bool SoundPlayer::Fill(int j) {
  std::string& b = buffer_[static_cast<size_t>(j)];
  written_[static_cast<size_t>(j)] = 0;
  b.clear();
  if (remaining_ == 0 || !container_) return false;
  // A sound of 70000 bytes is read as 32768, 32768 and 4464 bytes.
  const size_t want = remaining_ < kWaveBufferSize ? remaining_ : kWaveBufferSize;
  // The container was measured when it was opened; a file cut short since then ends here.
  if (!container_->ReadAt(next_, want, b)) {
    remaining_ = 0;
    return false;
  }
  next_ += want;
  remaining_ -= static_cast<uint32_t>(want);
  fills_.push_back(want);
  return true;
}

bool SoundPlayer::Pump() {
  if (!playing_) return false;
  if (paused_) return true;
  // Two rounds at most: one call can hand over both buffers but does not go on for longer.
  for (int round = 0; round < 2; ++round) {
    const size_t j = static_cast<size_t>(current_);
    std::string& b = buffer_[j];
    while (written_[j] < b.size()) {
      const size_t free = output_.BytesFree();
      // With a full device the position stays in written_, and the next call goes on from there.
      if (free == 0) return true;
      size_t n = b.size() - written_[j];
      if (n > free) n = free;
      const size_t taken = output_.Write(b.data() + written_[j], n);
      if (taken == 0) return true;
      written_[j] += taken;
    }
    if (b.empty() && buffer_[1 - j].empty()) break;
    // Buffer j is with the device: read the next piece into it while the other one plays.
    current_ = 1 - current_;
    Fill(static_cast<int>(j));
  }
  if (buffer_[0].empty() && buffer_[1].empty()) {
    // All bytes are handed over, but the device may still be playing them, so it is closed only
    // when drained.
    if (!output_.Drained()) return true;
    Finish();
    return false;
  }
  return true;
}

void SoundPlayer::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  output_.Pause();
}

void SoundPlayer::Stop() {
  if (!playing_) return;
  output_.Reset();
  Finish();
}

// Leaves fills_ alone, so the sizes can still be read after the end; the next Start clears them.
void SoundPlayer::Finish() {
  output_.Close();
  playing_ = false;
  paused_ = false;
  device_ = -1;
  container_.reset();
  buffer_[0].clear();
  buffer_[1].clear();
  written_ = {};
  remaining_ = 0;
}

}  // namespace kalvora
