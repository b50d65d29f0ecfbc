#include "platform/qt_audio_output.h"

#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace kalvora {

QAudioFormat ToQtAudioFormat(const WaveFormat& f) {
  QAudioFormat q;
  q.setSampleRate(static_cast<int>(f.samplesPerSecond));
  q.setChannelCount(f.channels);
  // PCM of 8 bits is unsigned in a wave file, of 16 and 32 bits signed.
  q.setSampleFormat(f.bitsPerSample == 8    ? QAudioFormat::UInt8
                    : f.bitsPerSample == 16 ? QAudioFormat::Int16
                                            : QAudioFormat::Int32);
  return q;
}

QtAudioOutput::QtAudioOutput() = default;

QtAudioOutput::~QtAudioOutput() { Close(); }

int QtAudioOutput::DeviceCount() {
  devices_ = QMediaDevices::audioOutputs();
  return static_cast<int>(devices_.size());
}

bool QtAudioOutput::Accepts(int device, const WaveFormat& format) {
  if (device < 0 || device >= devices_.size()) return false;
  return devices_[device].isFormatSupported(ToQtAudioFormat(format));
}

bool QtAudioOutput::Open(int device, const WaveFormat& format) {
  Close();
  if (device < 0 || device >= devices_.size()) return false;
  sink_ = std::make_unique<QAudioSink>(devices_[device], ToQtAudioFormat(format));
  io_ = sink_->start();
  if (!io_ || sink_->error() != QAudio::NoError) {
    Close();
    return false;
  }
  return true;
}

size_t QtAudioOutput::BytesFree() {
  if (!sink_ || !io_ || sink_->state() == QAudio::SuspendedState) return 0;
  const qsizetype free = sink_->bytesFree();
  return free > 0 ? static_cast<size_t>(free) : 0;
}

size_t QtAudioOutput::Write(const char* data, size_t count) {
  if (!io_) return 0;
  const qint64 n = io_->write(data, static_cast<qint64>(count));
  return n > 0 ? static_cast<size_t>(n) : 0;
}

bool QtAudioOutput::Drained() {
  // The sink goes idle when it has played everything it was given; a device that failed
  // stops and counts as done, so a lost sound server never keeps the window playing.
  return !sink_ || sink_->state() == QAudio::IdleState || sink_->state() == QAudio::StoppedState;
}

void QtAudioOutput::Pause() {
  if (sink_) sink_->suspend();
}

void QtAudioOutput::Resume() {
  if (sink_) sink_->resume();
}

void QtAudioOutput::Reset() {
  if (sink_) sink_->reset();
}

void QtAudioOutput::Close() {
  if (sink_) sink_->stop();
  sink_.reset();
  io_ = nullptr;
}

}  // namespace kalvora

// The module's one entry (libkalvora-audio.so), which MakeSystemAudioOutput looks up.
extern "C" __attribute__((visibility("default"))) kalvora::AudioOutput* KalvoraNewAudioOutput() {
  return new kalvora::QtAudioOutput;
}
