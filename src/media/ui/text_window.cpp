/*
 * Shows a text document in a line viewer inside a drawn frame, with menus for font and line count.
 * The constructor loads the document and gives the viewer a callback that fetches lines from it on
 * demand. Font and line count are kept in the settings record of the context, not in the window:
 * the setters write there, then Relayout sizes viewer and window from it and UpdateMenu renews the
 * check marks.
 */
#include "media/ui/text_window.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "calendar/code_pages.h"
#include "media/ui/picture_window.h"
#include "platform/drawing.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"
#include "platform/text_viewer.h"

namespace kalvora {
namespace {

constexpr int kBorder = 1;

// Without a settings record, or with a value above 2, the ANSI font 1 applies.
int FontSetting(const SettingsRecord* s) { return s && s->MMediaTextFont <= 2 ? s->MMediaTextFont : 1; }
// Values outside 12 to 20 count as 18, so a stored 25 shows 18 lines.
int LineSetting(const SettingsRecord* s) {
  return s && s->MMediaTextZeilen >= 12 && s->MMediaTextZeilen <= 20 ? s->MMediaTextZeilen : 18;
}

}  // namespace

QFont TextWindowFont(int setting) {
  // The stock fixed fonts of the old display drivers: a small OEM face, the Courier of the
  // ANSI set, and the bolder system face.
  QFont f(setting == 1 ? "Liberation Mono" : "DejaVu Sans Mono");
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPixelSize(setting == 0 ? 12 : setting == 1 ? 13 : 14);
  f.setBold(setting == 2);
  return f;
}

class TextWindow::Client final : public QWidget {
 public:
  explicit Client(TextWindow* window) : QWidget(window), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QtCanvas canvas(&painter);
    DrawFrame(canvas, true, 9, 9, window_->viewerWidth_ + 10, window_->viewerHeight_ + 10);
  }

 private:
  TextWindow* window_;
};

TextWindow::TextWindow(const MediaContext& context, int place, const std::string& key)
    : MediaWindow(context, place == 2 ? PositionSlot::MMediaText2 : PositionSlot::MMediaText1, "KalvoraTexteDlg"),
      place_(place == 2 ? 2 : 1),
      code_(CodeOfPlace(key, place)) {
  QMenu* file = menuBar()->addMenu("&Datei");
  AddItem(file, "&Ende", 547, [this] { close(); });
  QMenu* text = menuBar()->addMenu("&Text");
  AddItem(text, "&Kopieren\tCtrl+Ins", 559, [this] { Copy(); });
  AddItem(text, "&Alles markieren", 548, [this] { SelectAll(); });
  QMenu* fonts = menuBar()->addMenu("&Schrift");
  AddItem(fonts, "&ANSI Fixed", 581, [this] { SetFontSetting(1); })->setCheckable(true);
  AddItem(fonts, "&OEM Fixed", 580, [this] { SetFontSetting(0); })->setCheckable(true);
  AddItem(fonts, "&System Fixed", 582, [this] { SetFontSetting(2); })->setCheckable(true);
  QMenu* lines = menuBar()->addMenu("&Zeilen");
  // Commands 120 to 128 stand for 12 to 20 lines; UpdateMenu relies on the same sum.
  for (int n = 12; n <= 20; ++n)
    AddItem(lines, QString::number(n), 108 + n, [this, n] { SetLineSetting(n); })->setCheckable(true);
  AddHelpMenu(34300);
  // Renewed on opening, so that the marks also show a change made to the record elsewhere.
  connect(text, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
  connect(fonts, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
  connect(lines, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });

  auto* client = new Client(this);
  setCentralWidget(client);
  viewer_ = new TextViewer(client);
  viewer_->setObjectName("ctl572");
  doc_ = LoadTextDocument(context_.dataDir, code_);
  // The character set is asked for on each call, so a font change needs no reloading of doc_.
  viewer_->SetLineSource([this](int64_t line) { return TextLineFor(doc_, line, !viewer_->OemCharSet()); });
  viewer_->SetLineCount(static_cast<int64_t>(doc_.lines.size()));
  connect(viewer_, &TextViewer::selectionChanged, this, [this] { UpdateMenu(); });
  setWindowTitle(ToQt(OemToAnsiText(doc_.title)));
  Relayout();
  UpdateMenu();
}

void TextWindow::Relayout() {
  const int setting = FontSetting(context_.settings);
  const QFont font = TextWindowFont(setting);
  // Must come before LineHeight is read below, which depends on the viewer's font.
  viewer_->SetViewerFont(font, setting == 0);
  const QFontMetrics fm(font);
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Room for 62 columns: with an M of 8, a scroll bar of 16 and a frame of 1 this gives 16 + 496 +
  // 2 + 2 = 516.
  viewerWidth_ = scroll + 62 * fm.horizontalAdvance(QLatin1Char('M')) + 2 + 2 * viewer_->frameWidth();
  viewerHeight_ = viewer_->LineHeight() * LineSetting(context_.settings) + 2 + 2 * viewer_->frameWidth();
  viewer_->setGeometry(14, 14, viewerWidth_, viewerHeight_);
  SetClientSize(viewerWidth_ + 4 * kBorder + 28, viewerHeight_ + 4 * kBorder + 28);
  centralWidget()->update();
}

void TextWindow::UpdateMenu() {
  LineSelection s;
  if (QAction* a = Action(559)) a->setEnabled(viewer_->GetSelection(s));
  const int font = FontSetting(context_.settings);
  for (auto [command, setting] : {std::pair{581, 1}, std::pair{580, 0}, std::pair{582, 2}})
    if (QAction* a = Action(command)) a->setChecked(font == setting);
  const int lines = LineSetting(context_.settings);
  for (int n = 12; n <= 20; ++n)
    if (QAction* a = Action(108 + n)) a->setChecked(n == lines);
}

void TextWindow::SelectAll() {
  const int32_t last = static_cast<int32_t>(viewer_->LineCount());
  // Lines count from 1, so the line count is also the last line; an empty document keeps its
  // selection as it is.
  if (last > 0) viewer_->SetSelection(LineSelection{1, 1, last, 61});
}

void TextWindow::Copy() { viewer_->Copy(); }

void TextWindow::SetFontSetting(int setting) {
  // Without a record the choice is not kept, and Relayout comes back to font 1.
  if (context_.settings) context_.settings->MMediaTextFont = static_cast<uint8_t>(setting);
  Relayout();
  UpdateMenu();
}

void TextWindow::SetLineSetting(int lines) {
  if (context_.settings) context_.settings->MMediaTextZeilen = static_cast<uint8_t>(lines);
  Relayout();
  UpdateMenu();
}

void TextWindow::focusInEvent(QFocusEvent* event) {
  MediaWindow::focusInEvent(event);
  // Hands the focus on so that the keys reach the viewer.
  viewer_->setFocus();
}

}  // namespace kalvora
