#include "dayview/ui/saying_window.h"

#include <QMouseEvent>

#include <algorithm>

#include "dayview/ui/calendar_sheet.h"
#include "dayview/ui/window_places.h"
#include "platform/drawing.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"

namespace kalvora {
namespace {

constexpr unsigned kSayingFormat = kFormatWordBreak | kFormatCenter | kFormatNoPrefix | kFormatNoClip;
constexpr int kWidth = 400;
constexpr int kHeight = 220;

}  // namespace

void PaintSayingWindow(Canvas& canvas, const DaySaying& saying, int kind, const CanvasRect& client, int windowWidth) {
  const FontSpec textFont = CreateFamilyFont(kCharSetAnsi, 20, 500, false, kFamilyRoman);
  const FontSpec sourceFont = CreateFamilyFont(kCharSetAnsi, 17, 500, true, kFamilyRoman);
  canvas.SetBackOpaque(false);
  canvas.SetPen(PenSpec{true, ColorOf(0), 1});
  canvas.SetBrush(BrushSpec{true, ColorOf(8)});
  canvas.Rectangle({client.left + 10, client.top + 10, client.right - 10, client.bottom - 10});

  const std::string picture = SayingKindPictureName(kind);
  const CanvasSize pictureSize = canvas.PictureSize(picture);
  canvas.SetTextColor(ColorOf(0));
  canvas.SetBackColor(ColorOf(15));
  canvas.DrawPicture(picture, client.left + 20, client.top + (client.Height() - pictureSize.height) / 2);
  canvas.SetBackColor(ColorOf(8));

  // The text area runs from x0 + 20 to the right margin; a longer source wraps within it,
  // right-aligned, and its lines count into the block's height.
  const int x0 = pictureSize.width + 10;
  const int areaLeft = x0 + 20;
  std::vector<std::string> sourceLines;
  int sourceLineHeight = 0;
  if (!saying.source.empty()) {
    canvas.SetFont(sourceFont);
    sourceLineHeight = canvas.Metrics().height;
    sourceLines = WrapSource(canvas, saying.source, client.right - 21 - areaLeft);
  }
  const int sourceHeight = static_cast<int>(sourceLines.size()) * sourceLineHeight;
  const int extra = sourceLines.size() > 1 ? sourceHeight - sourceLineHeight : 0;
  canvas.SetFont(textFont);
  const CanvasRect measured = MeasureNarrowed(canvas, saying.text, kSayingFormat, 20, windowWidth - 41, [&](int m) {
    return CanvasRect{x0 + m, client.top, client.right - m - 1, client.bottom - extra};
  });
  const int width = measured.Width();
  const int height = (saying.text.empty() ? 0 : measured.Height()) + sourceHeight;
  CanvasRect block{x0 + (client.right - x0 - width) / 2, (client.Height() - height) / 2, 0, 0};
  block.right = block.left + width;
  block.bottom = block.top + height;
  if (!saying.text.empty()) {
    CanvasRect textRect{block.left, block.top, block.right, block.bottom - sourceHeight};
    canvas.DrawTextIn(textRect, kSayingFormat, saying.text);
  }
  if (!sourceLines.empty()) {
    // Right-aligned at the block's edge, or further right where a wide source needs it.
    canvas.SetFont(sourceFont);
    int right = block.right;
    for (const std::string& line : sourceLines) right = std::max(right, areaLeft + canvas.TextExtent(line).width);
    right = std::min(right, client.right - 21);
    canvas.SetTextAlign(kAlignRight | kAlignTop);
    for (std::size_t i = 0; i < sourceLines.size(); ++i) {
      canvas.TextOut(right, block.bottom - sourceHeight + 2 + static_cast<int>(i) * sourceLineHeight, sourceLines[i]);
    }
  }
}

SayingWindow::SayingWindow(QWidget* owner, DayViewContext& context)
    : KalvoraWindow(owner, Qt::Window), context_(context) {
  setObjectName("SayingWindow");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kWidth, kHeight);
  MoveToSavedPosition(this, context_.Settings(), PositionSlot::SpruchZoom);
}

SayingWindow::~SayingWindow() { KeepPlace(); }

void SayingWindow::KeepPlace() { SavePosition(this, context_.Settings(), PositionSlot::SpruchZoom); }

void SayingWindow::DrawSaying(int kind) {
  kind_ = kind;
  setWindowTitle(ToQt(SayingTitle(kind)));
  update();
}

void SayingWindow::Paint(Canvas& canvas) {
  const TextTables* tables = context_.data ? context_.data->Tables() : nullptr;
  const DateKey& date = context_.values.currentDate;
  PaintSayingWindow(canvas, SayingOfDay(tables, kind_, date.month, date.day), kind_,
                    CanvasRect{0, 0, width(), height()}, width());
}

void SayingWindow::paintEvent(QPaintEvent*) {
  QtCanvas canvas(this);
  Paint(canvas);
}

void SayingWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    close();
    return;
  }
  KalvoraWindow::mousePressEvent(event);
}

void SayingWindow::moveEvent(QMoveEvent* event) {
  // Kept at once, so the place survives even when the program ends with the window open.
  if (isVisible()) KeepPlace();
  KalvoraWindow::moveEvent(event);
}

}  // namespace kalvora
