// The wave-out device over Qt Multimedia: the system's audio outputs in the order it lists
// them, fed in push mode.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QList>
#include <QPointer>

#include <memory>

#include "media/audio_output.h"

class QAudioSink;
class QIODevice;

namespace kalvora {

QAudioFormat ToQtAudioFormat(const WaveFormat& format);

class QtAudioOutput final : public AudioOutput {
 public:
  QtAudioOutput();
  ~QtAudioOutput() override;

  int DeviceCount() override;
  bool Accepts(int device, const WaveFormat& format) override;
  bool Open(int device, const WaveFormat& format) override;
  size_t BytesFree() override;
  size_t Write(const char* data, size_t count) override;
  bool Drained() override;
  void Pause() override;
  void Resume() override;
  void Reset() override;
  void Close() override;

 private:
  QList<QAudioDevice> devices_;
  std::unique_ptr<QAudioSink> sink_;
  QPointer<QIODevice> io_;
};

}  // namespace kalvora
