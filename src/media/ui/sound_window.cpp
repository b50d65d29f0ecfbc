/*
 * Shows one sound document and plays it. The constructor builds a SoundPlayer on an audio output,
 * reads title and description from the container and sizes the window to the wrapped text; Client
 * paints from the values measured there. Menu items and buttons share the numbers 543, 545 and 544
 * and end in the same Start, Pause and Stop. Start sets a timer going whose ticks call Pump until
 * the player returns false, and UpdateControls copies the player's state onto buttons and menu.
 */
#include "media/ui/sound_window.h"

#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "almanac/media_container.h"
#include "calendar/code_pages.h"
#include "media/description_lines.h"
#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/system_audio.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"
#include "platform/dialog_grey.h"

namespace kalvora {
namespace {

constexpr int kWindowWidth = 300;
constexpr int kBorder = 1;
// The 28 are 14 pixels of margin on each side: 300 - 2 - 28 leaves 270 for the text, which the
// client draws from x = 14.
constexpr int kTextWidth = kWindowWidth - 2 * kBorder - 28;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 32;
// Often enough that the device never runs dry: its own buffer holds far more than this.
constexpr int kPumpMilliseconds = 20;

}  // namespace

PlayerButton::PlayerButton(int number, QWidget* parent) : QAbstractButton(parent), number_(number) {
  // Button() finds the widget again by this name, so the two patterns must agree.
  setObjectName(QString("ctl%1").arg(number));
  setFixedSize(kButtonWidth, kButtonHeight);
  setFocusPolicy(Qt::TabFocus);
}

void PlayerButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool down = isDown();
  const QRect r = rect();
  p.fillRect(r, DialogGrey());
  p.setPen(Qt::black);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  // Pressing swaps the light and dark edges, so the raised face looks sunken; the shift of one
  // pixel further down moves the symbol with it.
  p.setPen(down ? QColor(128, 128, 128) : Qt::white);
  p.drawLine(1, 1, r.width() - 3, 1);
  p.drawLine(1, 1, 1, r.height() - 3);
  p.setPen(down ? Qt::white : QColor(128, 128, 128));
  p.drawLine(r.width() - 2, 1, r.width() - 2, r.height() - 2);
  p.drawLine(1, r.height() - 2, r.width() - 2, r.height() - 2);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(down ? 1 : 0, down ? 1 : 0);
  const QColor ink = isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128);
  const int cx = r.width() / 2, cy = r.height() / 2;
  if (number_ == 543) {
    QPainterPath tri;
    tri.moveTo(cx - 6, cy - 8);
    tri.lineTo(cx + 8, cy);
    tri.lineTo(cx - 6, cy + 8);
    tri.closeSubpath();
    p.fillPath(tri, isEnabled() ? QColor(0, 128, 0) : ink);
  } else if (number_ == 545) {
    p.fillRect(QRectF(cx - 7, cy - 8, 5, 16), ink);
    p.fillRect(QRectF(cx + 2, cy - 8, 5, 16), ink);
  } else {
    p.fillRect(QRectF(cx - 7, cy - 7, 14, 14), isEnabled() ? QColor(192, 0, 0) : ink);
  }
  if (hasFocus()) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(r.adjusted(3, 3, -4, -4));
  }
}

// Reads the window's private members while painting. The window is its Qt parent and deletes it,
// so window_ is a plain pointer.
class SoundWindow::Client final : public QWidget {
 public:
  explicit Client(SoundWindow* window) : QWidget(window), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(MediaWindowFont());
    QtCanvas canvas(&painter);
    const SoundWindow& w = *window_;
    DrawFrame(canvas, true, 9, 9, kTextWidth + 10, w.textHeight_ + 10);
    painter.setPen(Qt::black);
    for (size_t i = 0; i < w.lines_.size(); ++i) {
      const QRect line(14, 14 + static_cast<int>(i) * w.lineHeight_, kTextWidth, w.lineHeight_);
      painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, ToQt(w.lines_[i]));
    }
    // The constructor places the buttons by the same sum, so both must change together. With 26
    // pixels of text the upper frame ends at 45, the buttons start at 54 and their frame at 49.
    const int y0 = w.textHeight_ + 28;
    DrawFrame(canvas, true, 9, y0 - 5, 3 * kButtonWidth + w.labelWidth_ + 58, kButtonHeight + 10);
    painter.drawText(19, y0 + (kButtonHeight - w.lineHeight_) / 2 + QFontMetrics(MediaWindowFont()).ascent(),
                     "Wiedergabe");
  }

 private:
  SoundWindow* window_;
};

SoundWindow::SoundWindow(const MediaContext& context, const std::string& code)
    : MediaWindow(context, PositionSlot::MMediaTon, "KalvoraAudioDlg"), code_(code) {
  // A factory in the context takes precedence over the system output. The player works on
  // *output_, so output_ is made first, and being declared first it is also destroyed last.
  output_ = context_.audio ? context_.audio() : MakeSystemAudioOutput();
  player_ = std::make_unique<SoundPlayer>(*output_, context_.dataDir, code_);
  timer_ = new QTimer(this);
  timer_->setInterval(kPumpMilliseconds);
  connect(timer_, &QTimer::timeout, this, [this] { Pump(); });

  QMenu* file = menuBar()->addMenu("&Datei");
  AddItem(file, "&Ende", 547, [this] { close(); });
  QMenu* play = menuBar()->addMenu("&Wiedergabe");
  AddItem(play, "St&art", 543, [this] { Start(); });
  AddItem(play, "&Pause", 545, [this] { Pause(); });
  AddItem(play, "St&op", 544, [this] { Stop(); });
  AddHelpMenu(34100);

  auto* client = new Client(this);
  setCentralWidget(client);
  client->setFont(MediaWindowFont());

  // Title and description from the container; the samples stay where they are.
  MediaDirectoryEntry entry;
  FileContainer file_container;
  SoundHeader header;
  const std::string name = MediaContainerName(MediaKind::Sound, code_);
  // Each step needs the one before it: the entry found, the container open, the header read. If
  // one fails the window still opens, with the error text as its description.
  const bool found = FindMediaDocument(context_.dataDir, MediaKind::Sound, code_, entry) &&
                     file_container.Open(context_.dataDir + "/" + name) &&
                     ReadSoundHeader(file_container, entry, header) && header.hasCatalogue;
  if (found) {
    setWindowTitle(ToQt(header.title));
    description_ = header.description;
  } else {
    description_ = "Ton-Datei fehlerhaft";
  }

  const QFontMetrics fm(MediaWindowFont());
  lineHeight_ = fm.height();
  labelWidth_ = fm.horizontalAdvance("Wiedergabe");
  lines_ = SplitDescription(description_, kTextWidth,
                            [&fm](std::string_view s) { return fm.horizontalAdvance(ToQt(std::string(s))); });
  textHeight_ = static_cast<int>(lines_.size()) * lineHeight_;
  const int y0 = textHeight_ + 28;
  int x = labelWidth_ + 38;
  for (int number : {543, 545, 544}) {
    auto* b = new PlayerButton(number, client);
    b->move(x, y0);
    x += kButtonWidth + 10;
    connect(b, &QAbstractButton::clicked, this, [this, number] {
      if (number == 543) Start();
      if (number == 545) Pause();
      if (number == 544) Stop();
    });
  }
  // Besides the text, the height holds 28 above the buttons, 32 for the buttons and 14 below.
  SetClientSize(kWindowWidth - 2 * kBorder, kButtonHeight + textHeight_ + 42);
  UpdateControls();
}

// Stops the player while output_ still exists, also when the window is deleted without being
// closed.
SoundWindow::~SoundWindow() { player_->Stop(); }

QAbstractButton* SoundWindow::Button(int number) const {
  return findChild<QAbstractButton*>(QString("ctl%1").arg(number));
}

void SoundWindow::Start() {
  switch (player_->Start()) {
    case SoundPlayer::StartResult::Playing:
      timer_->start();
      // Feeds the device at once instead of waiting 20 milliseconds for the first tick.
      Pump();
      break;
    case SoundPlayer::StartResult::NoDevice:
      ShowMessage(this, Utf8ToAnsi("Es ist kein Wave-Audio-Gerät installiert"), MessageIcon::Exclamation);
      break;
    case SoundPlayer::StartResult::DeviceRefused:
      ShowMessage(this, Utf8ToAnsi("Das Wave-Audio-Gerät ist nicht ansprechbar"), MessageIcon::Exclamation);
      break;
    case SoundPlayer::StartResult::BadFormat:
      ShowMessage(this, "Ton-Datei fehlerhaft", MessageIcon::Exclamation);
      break;
    // Pause leaves the timer alone, so Resumed does not start it again.
    case SoundPlayer::StartResult::Resumed:
    case SoundPlayer::StartResult::NotFound:
      break;
  }
  UpdateControls();
}

void SoundWindow::Pause() {
  player_->Pause();
  UpdateControls();
}

void SoundWindow::Stop() {
  player_->Stop();
  timer_->stop();
  UpdateControls();
}

void SoundWindow::Pump() {
  if (!player_->Pump()) {
    timer_->stop();
    UpdateControls();
  }
}

void SoundWindow::BeforeClose() { Stop(); }

void SoundWindow::UpdateControls() {
  const SoundControls c = player_->Controls();
  for (auto [number, on] : {std::pair{543, c.start}, std::pair{545, c.pause}, std::pair{544, c.stop}}) {
    if (QAbstractButton* b = Button(number)) b->setEnabled(on);
    if (QAction* a = Action(number)) a->setEnabled(on);
  }
  // The flag is the one MayClose returns, so the menu item follows the same rule as closing the
  // window.
  if (QAction* a = Action(547)) a->setEnabled(c.end);
}

}  // namespace kalvora
