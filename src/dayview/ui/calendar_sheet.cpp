#include "dayview/ui/calendar_sheet.h"

#include <QMouseEvent>

#include "dayview/ui/saying_window.h"
#include "platform/drawing.h"
#include "platform/pictures.h"
#include "platform/qt_canvas.h"

namespace kalvora {
namespace {

constexpr int kCentre = 72;
constexpr int kSourceLeft = 8;
constexpr int kSourceRight = 133;
constexpr unsigned kSayingFormat = kFormatWordBreak | kFormatCenter | kFormatNoPrefix | kFormatNoClip;

// The sheet's fonts: Times New Roman by character height.
FontSpec SheetFont(int height, int weight, bool italic = false) {
  return CreateFamilyFont(kCharSetAnsi, height, weight, italic, kFamilyRoman);
}
const FontSpec kFontA = SheetFont(11, 500);
const FontSpec kFontAItalic = SheetFont(11, 500, true);
const FontSpec kFontB = SheetFont(12, 500);
const FontSpec kFontBBold = SheetFont(12, 600);
const FontSpec kFontC = SheetFont(13, 500);
const FontSpec kFontCBold = SheetFont(13, 600);
const FontSpec kFontD = SheetFont(14, 500);
const FontSpec kFontE = SheetFont(20, 500);

void Centred(Canvas& canvas, const FontSpec& font, int y, const std::string& text) {
  canvas.SetFont(font);
  canvas.SetTextAlign(kAlignCenter | kAlignTop);
  canvas.TextOut(kCentre, y, text);
}

}  // namespace

int WidestWord(Canvas& canvas, const std::string& text) {
  int widest = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(" \r\n", start);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    if (stop > start) widest = std::max(widest, canvas.TextExtent(text.substr(start, stop - start)).width);
    start = stop + 1;
  }
  return widest;
}

std::vector<std::string> WrapSource(Canvas& canvas, const std::string& source, int width) {
  auto fits = [&](const std::string& t) { return canvas.TextExtent(t).width <= width; };
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < source.size()) {
    std::size_t end = source.find(' ', start);
    if (end == std::string::npos) end = source.size();
    std::string word = source.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!fits(word)) {
      const std::string ellipsis = "\x85";
      std::size_t keep = word.size();
      while (keep > 0 && !fits(word.substr(0, keep) + ellipsis)) --keep;
      word = word.substr(0, keep) + ellipsis;
    }
    if (line.empty()) {
      line = word;
    } else if (fits(line + " " + word)) {
      line += " " + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void PaintSheetFrame(Canvas& canvas) {
  canvas.SetPen(PenSpec{false});
  canvas.SetBrush(BrushSpec{true, ColorOf(7)});
  canvas.Rectangle({143, 3, 147, 209});
  canvas.Rectangle({3, 205, 147, 209});
  canvas.SetPen(PenSpec{true, ColorOf(0), 1});
  canvas.SetBrush(BrushSpec{true, ColorOf(15)});
  canvas.Rectangle({0, 0, 143, 205});
}

void PaintSheetFront(Canvas& canvas, const SheetFront& f) {
  PaintSheetFrame(canvas);
  canvas.SetBackOpaque(false);
  canvas.SetBackColor(ColorOf(15));
  const Rgb dayColour = f.red ? ColorOf(9) : ColorOf(0);

  // The one-bit digits take the text colour, so a red day has red digits.
  canvas.SetTextColor(dayColour);
  if (f.digits.tens >= 0) canvas.DrawPicture(DigitPictureName(f.digits.tens), f.digits.tensX, 47);
  canvas.DrawPicture(DigitPictureName(f.digits.units), f.digits.unitsX, 47);

  canvas.SetTextColor(ColorOf(0));
  Centred(canvas, kFontD, 6, f.year);
  Centred(canvas, kFontE, 20, f.month);

  canvas.SetTextColor(dayColour);
  Centred(canvas, kFontE, 124, f.weekday);
  if (!f.feast.empty()) {
    Centred(canvas, kFontB, 145, f.feastLines.first);
    if (!f.feastLines.second.empty()) Centred(canvas, kFontB, 157, f.feastLines.second);
  }

  canvas.SetTextColor(ColorOf(0));
  canvas.SetFont(kFontA);
  canvas.SetTextAlign(kAlignLeft | kAlignTop);
  canvas.DrawPicture(MoonPictureName(f.moonPhase), 8, 174);
  canvas.TextOut(23, 173, f.moonText);
  canvas.DrawPicture(ZodiacPictureName(f.zodiacSign), 8, 189);
  canvas.TextOut(23, 188, f.zodiacName);
  canvas.SetTextAlign(kAlignRight | kAlignTop);
  canvas.TextOut(136, 188, f.weekAndDay);
}

void PaintSheetBack(Canvas& canvas, const SheetBack& b) {
  PaintSheetFrame(canvas);
  canvas.SetBackOpaque(false);
  canvas.SetBackColor(ColorOf(15));
  canvas.SetTextColor(ColorOf(0));
  Centred(canvas, kFontCBold, 6, b.saying.title);
  Centred(canvas, kFontBBold, 169, b.weekday);
  Centred(canvas, kFontBBold, 184, b.dateLine);

  // A source wider than the paper is wrapped right-aligned within the text width (from x = 8
  // to 133); the lines beyond the first lift the saying by their height, so that saying and
  // source stay centred together.
  std::vector<std::string> sourceLines;
  int sourceLineHeight = 0;
  if (!b.saying.source.empty()) {
    canvas.SetFont(kFontAItalic);
    sourceLines = WrapSource(canvas, b.saying.source, kSourceRight - kSourceLeft);
    sourceLineHeight = canvas.Metrics().height;
  }
  const int extra = sourceLines.size() > 1 ? static_cast<int>(sourceLines.size() - 1) * sourceLineHeight : 0;

  // A saying of only a source still shows the source, below the middle of the empty block.
  CanvasRect block{143 / 2, (179 - extra) / 2, 143 / 2, (179 - extra) / 2};
  if (!b.saying.text.empty()) {
    canvas.SetFont(kFontC);
    const CanvasRect measured = MeasureNarrowed(canvas, b.saying.text, kSayingFormat, 8, 127, [extra](int m) {
      return CanvasRect{m, 0, 143 - m, 169 - extra};
    });
    const int width = measured.Width();
    const int height = measured.Height();
    block = {(143 - width) / 2, (179 - height - extra) / 2, 0, 0};
    block.right = block.left + width;
    block.bottom = block.top + height;
    canvas.DrawTextIn(block, kSayingFormat, b.saying.text);
  }

  canvas.SetFont(kFontAItalic);
  canvas.SetTextAlign(kAlignRight | kAlignTop);
  for (std::size_t i = 0; i < sourceLines.size(); ++i) {
    canvas.TextOut(kSourceRight, block.bottom + 2 + static_cast<int>(i) * sourceLineHeight, sourceLines[i]);
  }
}

KalvoraKalBlatt::KalvoraKalBlatt(QWidget* parent, DayViewContext& context)
    : KalvoraWindow(parent, Qt::Widget), context_(context) {
  setObjectName("Sheet");
  setMouseTracking(true);
  handCursor_ = HandCursor(390);
  sayingType_ = context_.Settings().SpruchTyp;
}

// The saying window is a child of the sheet and goes with it, keeping its place.
KalvoraKalBlatt::~KalvoraKalBlatt() = default;

SheetOptions KalvoraKalBlatt::Options() const {
  const SettingsRecord& s = context_.Settings();
  return SheetOptions{s.Land, s.Konfession, s.Wochenbeginn == 1};
}

void KalvoraKalBlatt::DrawFront() {
  sayingType_ = context_.Settings().SpruchTyp;
  RedrawSayingWindow(sayingType_);
  update();
}

void KalvoraKalBlatt::ShowBack() {
  DrawBack(context_.Settings().SpruchTyp);
  RedrawSayingWindow(context_.Settings().SpruchTyp);
}

void KalvoraKalBlatt::DrawBack(int type) {
  sayingType_ = type;
  update();
}

void KalvoraKalBlatt::SelectSayingType(int type) {
  if (!FrontShown()) DrawBack(type);
  RedrawSayingWindow(type);
}

void KalvoraKalBlatt::ToggleSayingWindow() {
  if (SayingWindowOpen()) {
    sayingWindow_->close();
  } else {
    OpenSayingWindow();
  }
}

bool KalvoraKalBlatt::SayingWindowOpen() const { return sayingWindow_ && sayingWindow_->isVisible(); }

void KalvoraKalBlatt::OpenSayingWindow() {
  sayingWindow_ = new SayingWindow(this, context_);
  sayingWindow_->DrawSaying(sayingType_);
  sayingWindow_->show();
}

void KalvoraKalBlatt::RedrawSayingWindow(int type) {
  if (SayingWindowOpen()) sayingWindow_->DrawSaying(type);
}

void KalvoraKalBlatt::Paint(Canvas& canvas) const {
  if (FrontShown()) {
    PaintSheetFront(canvas, FrontOfDay(context_.values, Options()));
    return;
  }
  const TextTables* tables = context_.data ? context_.data->Tables() : nullptr;
  PaintSheetBack(canvas, BackOfDay(context_.values, sayingType_, tables));
}

void KalvoraKalBlatt::paintEvent(QPaintEvent*) {
  QtCanvas canvas(this);
  Paint(canvas);
}

void KalvoraKalBlatt::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !FrontShown() && !SayingWindowOpen()) OpenSayingWindow();
  KalvoraWindow::mousePressEvent(event);
}

void KalvoraKalBlatt::mouseMoveEvent(QMouseEvent* event) {
  if (FrontShown() || SayingWindowOpen()) {
    setCursor(Qt::ArrowCursor);
  } else {
    setCursor(handCursor_);
  }
  if (context_.showHint) context_.showHint(FrontShown() ? 416 : 417);
  // Handed on, the move would reach the main window, which clears the line.
  event->accept();
}

SheetView* CreateSheetView(QWidget* parent, DayViewContext& context) { return new KalvoraKalBlatt(parent, context); }

}  // namespace kalvora
