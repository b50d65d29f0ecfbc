#include "search/ui/search_progress.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "calendar/color_table.h"
#include "dayview/ui/window_places.h"
#include "platform/dialog_controls.h"
#include "platform/message_pump.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"
#include "search/hit_texts.h"
#include "platform/dialog_grey.h"

static void InitSearchResources() { Q_INIT_RESOURCE(search); }

namespace kalvora {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 135;
constexpr int kBarLeft = 10, kBarTop = 20, kBarBottom = 40;
constexpr int kCopyButton = 559;

// The dialog's text fields break lines at CR, as the body texts are kept.
QString WithLineBreaks(const std::string& text) {
  QString s = ToQt(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

}  // namespace

void CopyToClipboard(const std::string& text) { QGuiApplication::clipboard()->setText(WithLineBreaks(text)); }

void EnsureSearchResources() {
  static const bool done = [] {
    InitSearchResources();
    return true;
  }();
  (void)done;
}

ProgressWindow::ProgressWindow(QWidget* owner, const std::string& title, int32_t total, SettingsRecord& settings)
    : QWidget(owner, Qt::Dialog), settings_(settings), total_(total) {
  setObjectName("DispProzent");
  setWindowTitle(ToQt(title));
  setFixedSize(kWidth, kHeight);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, DialogGrey());
  setPalette(pal);
  setAutoFillBackground(true);
  cancel_ = new DialogButton(QStringLiteral("Abbruch"), DialogButton::Symbol::Cancel, this);
  cancel_->setObjectName("ctl2");
  cancel_->setGeometry(kWidth / 2 - 36, 60, 72, 28);
  connect(cancel_, &QAbstractButton::clicked, this, [this] { cancelled_ = true; });
  MoveToSavedPosition(this, settings_, PositionSlot::SuchProzente);
  show();
}

ProgressWindow::~ProgressWindow() { SavePosition(this, settings_, PositionSlot::SuchProzente); }

void ProgressWindow::Step(int32_t count) {
  const int32_t bar = ProgressBarWidth(count, total_, width() - 2 * kBarLeft);
  if (bar == bar_) return;
  bar_ = bar;
  repaint();
}

void ProgressWindow::paintEvent(QPaintEvent*) {
  QtCanvas canvas(this);
  canvas.SetPen(PenSpec{});
  canvas.SetBrush(BrushSpec{true, ColorOf(15)});
  canvas.Rectangle({kBarLeft, kBarTop, width() - kBarLeft, kBarBottom});
  if (bar_ == -1) return;
  canvas.SetBrush(BrushSpec{true, ColorOf(9)});
  canvas.Rectangle({kBarLeft, kBarTop, bar_ + kBarLeft, kBarBottom});
}

FoundDialog::FoundDialog(QWidget* owner, const std::string& title, const SearchHit& hit, SettingsRecord& settings)
    : TemplateDialog((EnsureSearchResources(), "Dlg_Gefunden"), owner), settings_(settings), texts_(hit.texts) {
  MoveToSavedPosition(this, settings_, PositionSlot::DatenGefunden);
  setWindowTitle(ToQt(title));
  if (auto* heading = ControlAs<QLabel>(260)) heading->setText(ToQt(texts_.heading));
  if (auto* body = ControlAs<QLabel>(261)) body->setText(WithLineBreaks(texts_.body));
  if (QWidget* next = Control(551)) next->setFocus();
}

void FoundDialog::OnCommand(int number) {
  if (number == 551) EndDialog(1);
  if (number == 552) EndDialog(2);
  if (number == kCopyButton) {
    CopyToClipboard(HitCopyText(texts_));
  }
}

void FoundDialog::done(int result) {
  SavePosition(this, settings_, PositionSlot::DatenGefunden);
  TemplateDialog::done(result == 1 ? 1 : 2);
}

DialogSearchObserver::~DialogSearchObserver() = default;

void DialogSearchObserver::Open(const std::string& title, int32_t total) {
  cancelled_ = false;
  progress_ = std::make_unique<ProgressWindow>(owner_, title, total, settings_);
  PumpMessages();
}

void DialogSearchObserver::Step(int32_t count) {
  if (progress_) progress_->Step(count);
}

void DialogSearchObserver::Pump() { PumpOneMessage(); }

bool DialogSearchObserver::Cancelled() {
  if (progress_ && progress_->Cancelled()) cancelled_ = true;
  return cancelled_;
}

int DialogSearchObserver::ShowHit(const std::string& title, const SearchHit& hit) {
  if (disableOwner_ && owner_) owner_->setEnabled(false);
  FoundDialog dialog(progress_ ? static_cast<QWidget*>(progress_.get()) : owner_, title, hit, settings_);
  const int result = dialog.Run();
  if (disableOwner_ && owner_) owner_->setEnabled(true);
  return result;
}

void DialogSearchObserver::Close() { progress_.reset(); }

}  // namespace kalvora
