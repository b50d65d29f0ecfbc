// The sound window "KalvoraAudioDlg": the document's title as caption, its description in a
// frame, and Start, Pause and Stop. Playback is fed from a timer of the event loop, so the
// window and the program stay responsive however long the sound is.
#pragma once

#include <QAbstractButton>

#include <memory>
#include <string>
#include <vector>

#include "media/sound_player.h"
#include "media/ui/media_window.h"

class QTimer;

namespace kalvora {

// The bitmap buttons 543, 545 and 544 (40 × 32).
class PlayerButton : public QAbstractButton {
  Q_OBJECT
 public:
  PlayerButton(int number, QWidget* parent);
  QSize sizeHint() const override { return {40, 32}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int number_;
};

class SoundWindow final : public MediaWindow {
  Q_OBJECT
 public:
  SoundWindow(const MediaContext& context, const std::string& code);
  ~SoundWindow() override;

  const std::string& Description() const { return description_; }
  const std::vector<std::string>& DescriptionLines() const { return lines_; }
  SoundPlayer& Player() { return *player_; }
  QAbstractButton* Button(int number) const;

  void Start();
  void Pause();
  void Stop();
  // Feeds the device once; the timer does this while playing.
  void Pump();

 protected:
  bool MayClose() const override { return player_->Controls().end; }
  void BeforeClose() override;

 private:
  class Client;
  void UpdateControls();

  std::string code_;
  std::string description_;
  std::vector<std::string> lines_;
  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<SoundPlayer> player_;
  QTimer* timer_ = nullptr;
  int textHeight_ = 0;
  int lineHeight_ = 0;
  int labelWidth_ = 0;
};

}  // namespace kalvora
