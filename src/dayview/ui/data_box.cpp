/*
 * Shows one day's entries of a category as wrapped, scrollable lines under a title band, or three
 * clickable pictures when the category is 0. A category command clears the box, measures the
 * fonts, reads and wraps the entries and sets the scroll range, in that order, because the later
 * steps use what the earlier ones stored. Painting and mouse handling work from this state and
 * share the same line positions and picture rectangles. A resize places everything at once, and a
 * visible box then asks for its category again by command. Clicking a line opens or raises the
 * media windows of its entry.
 */
#include "dayview/ui/data_box.h"

#include <QImage>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "almanac/media_container.h"
#include "calendar/code_pages.h"
#include "dayview/category_readers.h"
#include "dayview/symbol_chars.h"
#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/qt_canvas.h"
#include "platform/dialog_grey.h"

namespace kalvora {
namespace {

constexpr int kTitleHeight = 25;
constexpr int kAreaTop = 28;
// The strip kept free at the right edge. The bar itself is 15 wide, which leaves the last column
// to the frame.
constexpr int kScrollBarWidth = 16;
// Both greys are colour numbers for ColorOf, as are the field colours they are compared with.
constexpr int kLightGrey = 8;
constexpr int kGrey = 7;
// How long the size must rest before the font warning shows.
constexpr int kWarningDelayMs = 300;

// The pictures of category 0 in the order of their rectangles, with their sizes.
struct NonePicture {
  const char* name;
  int width, height;
};
// The index is the meaning of a picture: PlacePictures and mousePressEvent address them as 0, 1
// and 2. PlacePictures also repeats the heights 40 and 208 as plain numbers, so a changed size
// must be changed there too.
constexpr NonePicture kNonePictures[3] = {{"401", 193, 40}, {"402", 204, 208}, {"403", 204, 40}};

// Measuring in the category's fonts on the canvas the box paints with. A text is as wide as
// the sum of its characters, as the fonts are set without kerning; the widths of each font's
// characters are measured once and kept by the box until its fonts change, so wrapping a
// day's entries does not shape every beginning of every text anew.
class CanvasMeasure final : public TextMeasure {
 public:
  // Keeps references only, so the canvas, the fonts and the width tables must outlive the object.
  // ReadEntries uses it as a local for one filling.
  CanvasMeasure(Canvas& canvas, const FontSpec& name, const FontSpec& text, const std::array<int, 4>& symbols,
                KalvoraDataBox::CharWidths& nameWidths, KalvoraDataBox::CharWidths& textWidths)
      : canvas_(canvas),
        name_(name),
        text_(text),
        symbols_(symbols),
        nameWidths_(nameWidths),
        textWidths_(textWidths) {}
  int NameWidth(std::string_view t) override { return Width(name_, nameWidths_, t); }
  int TextWidth(std::string_view t) override { return Width(text_, textWidths_, t); }
  int SymbolWidth(int i) override { return symbols_[static_cast<size_t>(i)]; }

 private:
  int Width(const FontSpec& font, KalvoraDataBox::CharWidths& widths, std::string_view t) {
    int sum = 0;
    for (const char ch : t) {
      // The cast keeps bytes from 128 up, such as umlauts, from becoming negative indexes where
      // char is signed.
      int& w = widths[static_cast<unsigned char>(ch)];
      // A negative entry means not yet measured. Only then is the canvas touched, and its font
      // stays changed afterwards.
      if (w < 0) {
        canvas_.SetFont(font);
        w = canvas_.TextExtent(std::string(1, ch)).width;
      }
      sum += w;
    }
    return sum;
  }
  Canvas& canvas_;
  const FontSpec& name_;
  const FontSpec& text_;
  const std::array<int, 4>& symbols_;
  KalvoraDataBox::CharWidths& nameWidths_;
  KalvoraDataBox::CharWidths& textWidths_;
};

// Right and bottom edges lie outside, so a rectangle from 10 to 20 holds 10 to 19.
bool Inside(const CanvasRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Cuts one document code out of a key that strings codes together. With three-character codes,
// "abcdef" at 3 gives "def", while "abcde" at 3 gives an empty string, which ClickLine takes as no
// document.
std::string Code(const std::string& key, size_t at) {
  return key.size() >= at + kMediaCodeLength ? key.substr(at, kMediaCodeLength) : std::string();
}

}  // namespace

// Colours are not part of the font. A change of colour alone therefore leaves the measured widths
// valid, and DrawText sets the colour itself.
FontSpec CategoryPartFont(const CategoryFontStyle& style, const CategoryFontStyle::Part& part) {
  FontSpec font;
  font.face = style.faceName;
  font.height = 2 * style.size;
  font.weight = part.bold ? 700 : 400;
  font.italic = part.italic != 0;
  font.underline = part.underline != 0;
  font.charSet = kCharSetAnsi;
  return font;
}

KalvoraDataBox::KalvoraDataBox(QWidget* parent, DayViewContext& context) : QWidget(parent), context_(context) {
  setObjectName("DataBox");
  // Without tracking, Qt sends move events only while a button is held, and neither the hints nor
  // the hand cursor would follow the mouse.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  // Light grey shows between the title band and the area, as on every window of the program.
  UseDialogGrey(*this);
  titleFont_ = CreateFamilyFont(kCharSetAnsi, 18, 500, false, kFamilyRoman);
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setObjectName("ctl415");
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->setSingleStep(1);
  // Applies to the scroll bar's own page steps; PageUp and PageDown use PageStep instead.
  scrollBar_->setPageStep(10);
  scrollBar_->setRange(0, 0);
  // Dragging, the wheel and the page commands all change the bar's value, so this is the one path
  // by which scrolling reaches topIndex_.
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) { OnScroll(value); });
  warningTimer_ = new QTimer(this);
  warningTimer_->setSingleShot(true);
  warningTimer_->setInterval(kWarningDelayMs);
  connect(warningTimer_, &QTimer::timeout, this, [this] { ShowPendingWarning(); });
}

// The media windows object is still called here, so one given to SetMediaWindows must outlive the
// box or be replaced first.
KalvoraDataBox::~KalvoraDataBox() { windows_->CloseAll(); }

// The old object's windows are closed before the switch, as the box could not reach them later.
// Null selects the built-in object that does nothing, so windows_ can be called without a check.
// The box does not take ownership.
void KalvoraDataBox::SetMediaWindows(MediaWindows* windows) {
  windows_->CloseAll();
  windows_ = windows ? windows : &noWindows_;
}

std::string KalvoraDataBox::FontTooLargeText() {
  return Utf8ToAnsi(
      "Die Schrift ist zu groß für die aktuelle Fensterbreite.\n"
      "Wählen Sie bitte eine kleinere Schrift oder vergrößern Sie das Hauptfenster.");
}

std::string KalvoraDataBox::EmptyDayText() { return Utf8ToAnsi("Keine Einträge an diesem Tag"); }

std::string KalvoraDataBox::PortraitText() {
  return Utf8ToAnsi(
      "Papst Gregor XIII. (Ugo Boncompagni)\n"
      "Er gab 1582 der Welt den Gregorianischen Kalender.\n"
      "* 7. Januar 1502 in Bologna\n"
      "† 10. April 1585 in Rom");
}

const CategoryFontStyle& KalvoraDataBox::Style() const {
  // Category 0 has no style of its own and borrows that of category 1, so the index stays within
  // the array.
  const int c = std::clamp(category_, 1, kCategoryCount);
  return context_.Settings().Darstellung[static_cast<size_t>(c - 1)];
}

// Without reread, asking for the category already shown keeps its lines and scroll position and
// only places and repaints them. Otherwise category_ must be set before ClearBox, which decides by
// it whether the scroll bar shows.
void KalvoraDataBox::ShowCategory(int category, bool reread) {
  if (reread || category != category_) {
    category_ = category;
    ClearBox();
    if (measureCanvas_) {
      PrepareCategoryFonts(*measureCanvas_);
      ReadEntries(*measureCanvas_);
    } else {
      // One pixel is enough, as the canvas only measures. It is kept between fillings because the
      // width tables are tied to the canvas's address; a new one each time would discard them.
      if (!probeCanvas_) {
        probe_ = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        probeCanvas_ = std::make_unique<QtCanvas>(probe_.get());
      }
      PrepareCategoryFonts(*probeCanvas_);
      ReadEntries(*probeCanvas_);
    }
    SetLineRange();
  }
  Layout();
  update();
}

void KalvoraDataBox::ShowNoneScreen() {
  category_ = 0;
  ClearBox();
  Layout();
  update();
}

// Expects category_ to hold the new category already. Forgetting the last keys goes with closing
// the windows, and resetting the warning flag lets the next filling warn again.
void KalvoraDataBox::ClearBox() {
  windows_->CloseAll();
  lastKeys_ = {};
  ClearArea();
  lines_.clear();
  fontWarningShown_ = false;
  topIndex_ = 0;
}

void KalvoraDataBox::ClearArea() {
  const bool show = category_ >= 1 && category_ <= kCategoryCount;
  scrollBar_->setVisible(show);
}

// Must run before ReadEntries, on the same canvas: wrapping needs the column and symbol widths and
// the tables prepared here.
void KalvoraDataBox::PrepareCategoryFonts(Canvas& canvas) {
  const CategoryFontStyle& style = Style();
  const SettingsRecord& settings = context_.Settings();
  const FontSpec name = CategoryPartFont(style, style.names);
  const FontSpec text = CategoryPartFont(style, style.texts);
  // The comparison has to come before nameFont_ is overwritten. On the first call measuredOn_ is
  // null, so both tables are filled with -1; their initial zeros would otherwise pass for measured
  // widths.
  if (name != nameFont_ || measuredOn_ != &canvas) nameWidths_.fill(-1);
  if (text != textFont_ || measuredOn_ != &canvas) textWidths_.fill(-1);
  measuredOn_ = &canvas;
  nameFont_ = name;
  textFont_ = text;
  // Symbols 0 to 2 mark sound, picture and text; symbol 3 stands for any of them when only one
  // symbol is wanted.
  for (size_t i = 0; i < 4; ++i) {
    const SymbolStyle& symbol = settings.Symbole[i];
    const SymbolGlyph glyph = SymbolGlyphFor(symbol.faceName, symbol.symbol);
    FontSpec font;
    font.face = glyph.face;
    font.height = 2 * style.size;
    font.charSet = kCharSetSymbol;
    symbolFont_[i] = font;
    symbolChar_[i] = glyph.utf8;
  }
  canvas.SetFont(nameFont_);
  // The column is measured in the names font, which must be set first. If every character were 7
  // wide, categories 1 to 4 would get 42 and the higher ones 7.
  dateColumnWidth_ = category_ == 0 ? 0 : canvas.TextExtent(category_ <= 4 ? "8888:-" : "X").width;
  canvas.SetFont(textFont_);
  const int space = canvas.TextExtent(" ").width;
  for (size_t i = 0; i < 4; ++i) {
    canvas.SetFont(symbolFont_[i]);
    // The space separates a symbol from whatever follows it. A glyph 12 wide and a space of 4 give
    // 16, by which DrawText advances.
    symbolWidth_[i] = canvas.TextExtent(symbolChar_[i]).width + space;
  }
  // The comma operator selects the font before its metrics are read.
  const TextMetrics nameMetrics = (canvas.SetFont(nameFont_), canvas.Metrics());
  const TextMetrics textMetrics = (canvas.SetFont(textFont_), canvas.Metrics());
  // The taller of the two fonts decides, since both can stand in one line. At least 1, because
  // Layout and LineAt divide by it.
  lineHeight_ =
      std::max({1, nameMetrics.height + nameMetrics.externalLeading, textMetrics.height + textMetrics.externalLeading});
}

void KalvoraDataBox::ReadEntries(Canvas& canvas) {
  const SettingsRecord& settings = context_.Settings();
  DaySources sources;
  std::string dir;
  if (context_.data) {
    sources = {context_.data->AlmanacIfOpen(), context_.data->UserFilesIfOpen()};
    dir = context_.data->Directory();
  }
  CanvasMeasure measure(canvas, nameFont_, textFont_, symbolWidth_, nameWidths_, textWidths_);
  // A lookup is valid for one directory only and is replaced when the data directory changes.
  if (!media_ || media_->Directory() != dir) media_ = std::make_unique<DirectoryMediaLookup>(dir);
  // The wrapping width leaves out the scroll bar strip, the date column and 15 pixels of margin.
  // In a box 400 wide with a column of 42 this is 327: text starts at 50 and ends by 377, before
  // the strip at 384.
  LineBuilder builder(measure, *media_, width() - 16 - dateColumnWidth_ - 15, settings.NurEinSymbol);
  // A day cut short by a damaged record says so under its entries, so that it is not taken for
  // a day with fewer entries.
  if (!ReadCategoryDay(category_, sources, settings, context_.values.currentDate, builder))
    builder.AddEntryText({}, 0, UnreadEntriesText(), 0, {}, false);
  lines_ = builder.TakeLines();
  // Lets ShowPendingWarning see whether the lines still suit the present width.
  filledWidth_ = width();
  // The warning waits until the size has settled: a resize refills the box at every step,
  // and a message in the middle of it would stack one box on the next. Fillings while the
  // message is open, and the one that follows it, stay quiet.
  if (builder.FontTooLarge() && !fontWarningShown_ && !warningOpen_ && !quietFilling_) {
    fontWarningShown_ = true;
    warningPending_ = true;
    warningTimer_->start();
  } else if (!builder.FontTooLarge()) {
    // A later filling that fits, say after the window grew, has nothing to warn about.
    warningPending_ = false;
    warningTimer_->stop();
  }
}

// warningOpen_ is set before the message appears, so that fillings made while it is open start no
// second one.
void KalvoraDataBox::ShowPendingWarning() {
  if (!warningPending_ || warningOpen_) return;
  warningPending_ = false;
  warningOpen_ = true;
  Beep();
  ShowMessage(this, FontTooLargeText(), MessageIcon::Exclamation);
  warningOpen_ = false;
  // The window may have changed its width while the message was open.
  if (category_ >= 1 && category_ <= kCategoryCount && width() != filledWidth_) {
    // warningOpen_ is false again by now, so this flag alone keeps the refill from starting
    // another warning.
    quietFilling_ = true;
    ShowCategory(category_, true);
    quietFilling_ = false;
  }
}

void KalvoraDataBox::SetLineRange() {
  // Blocked signals keep OnScroll out while range and value change; topIndex_ is set directly
  // below.
  const QSignalBlocker quiet(scrollBar_);
  // The last line may scroll up to the top of the box: 20 lines give 0 to 19. No lines give 0 to
  // 0.
  scrollBar_->setRange(0, std::max(0, static_cast<int>(lines_.size()) - 1));
  scrollBar_->setValue(0);
  topIndex_ = 0;
}

void KalvoraDataBox::OnScroll(int value) {
  // The page commands call this after setValue, whose signal has usually done the work already;
  // the second call then ends here.
  if (value == topIndex_) return;
  topIndex_ = value;
  update();
}

// A page turns by one line less than the box shows, so the last line of the page before
// stays in sight and the reader keeps the thread.
int KalvoraDataBox::PageStep() const { return std::max(1, visibleLines_ - 1); }

void KalvoraDataBox::PageUp() {
  if (category_ == 0) return;
  scrollBar_->setValue(std::max(scrollBar_->minimum(), scrollBar_->value() - PageStep()));
  OnScroll(scrollBar_->value());
}

void KalvoraDataBox::PageDown() {
  if (category_ == 0) return;
  scrollBar_->setValue(std::min(scrollBar_->maximum(), scrollBar_->value() + PageStep()));
  OnScroll(scrollBar_->value());
}

void KalvoraDataBox::wheelEvent(QWheelEvent* event) {
  // The wheel over the lines scrolls them as it does over the scroll bar.
  if (category_ < 1 || category_ > kCategoryCount) {
    // An ignored wheel event goes on to the parent widget.
    event->ignore();
    return;
  }
  QCoreApplication::sendEvent(scrollBar_, event);
}

void KalvoraDataBox::Paint(Canvas& canvas) const {
  const int w = width();
  const int h = height();
  DrawFrame(canvas, true, 0, 0, w - 1, 24);
  DrawFrame(canvas, true, 0, 27, w - 1, h - 28);
  DrawTitle(canvas);
  if (category_ >= 1 && category_ <= kCategoryCount) {
    // Ends where the scroll bar begins; without a category the bar is hidden and the fill runs on
    // to the frame.
    canvas.FillRect({1, kAreaTop, w - kScrollBarWidth, h - 1}, ColorOf(Style().fieldColor));
    PaintLines(canvas);
  } else {
    canvas.FillRect({1, kAreaTop, w - 1, h - 1}, ColorOf(kLightGrey));
    DrawNoneScreen(canvas);
  }
}

void KalvoraDataBox::DrawTitle(Canvas& canvas) const {
  canvas.FillRect({1, 1, width() - 1, 24}, ColorOf(kLightGrey));
  canvas.SetFont(titleFont_);
  // Centres the title in the band: a font 19 high starts at 3. The font must be set before its
  // metrics are read.
  const int titleY = (kTitleHeight - canvas.Metrics().height) / 2;
  canvas.SetTextAlign(kAlignLeft | kAlignTop);
  canvas.SetBackOpaque(false);
  canvas.SetTextColor(ColorOf(0));
  const std::string title = CategoryTitle(category_);
  if (!title.empty()) canvas.TextOut(8, titleY, title);
}

// Must follow every change of the box's size or of lineHeight_. With a height of 339 and lines of
// 17, 300 pixels are usable and hold 17 lines; half of the 11 left over moves the first line from
// 33 to 38. In a very low box the usable height is negative and the clamp gives no lines.
void KalvoraDataBox::Layout() {
  const int usable = height() - 39;
  visibleLines_ = std::clamp(usable / lineHeight_, 0, 255);
  firstLineTop_ = (usable - visibleLines_ * lineHeight_) / 2 + 33;
  PlacePictures();
}

void KalvoraDataBox::PaintLines(Canvas& canvas) const {
  const Rgb background = ColorOf(Style().fieldColor);
  canvas.SetTextAlign(kAlignLeft | kAlignTop);
  canvas.SetBackOpaque(false);
  canvas.SetTextColor(ColorOf(0));
  canvas.SetBackColor(background);
  canvas.SetPen(PenSpec{true, background, 1});
  canvas.SetBrush(BrushSpec{true, background});
  for (int i = 0; i < visibleLines_; ++i) {
    const int y = firstLineTop_ + i * lineHeight_;
    canvas.Rectangle({1, y, width() - kScrollBarWidth, y + lineHeight_});
    const size_t index = static_cast<size_t>(topIndex_ + i);
    // Goes on instead of stopping, so the slots below the last line are still painted in the field
    // colour.
    if (index >= lines_.size()) continue;
    const DisplayLine& line = lines_[index];
    DrawText(canvas, 8, y, line.leftText, line.leftBold, false, {});
    DrawText(canvas, dateColumnWidth_ + 8, y, line.text, line.boldLen, line.showSymbols, line.media);
  }
  if (lines_.empty() && visibleLines_ > 0) {
    // A blank box would look like a failure to read; say that the day has nothing here.
    canvas.SetFont(textFont_);
    // On a field of the usual grey the hint would be invisible, so it takes the light grey there.
    canvas.SetTextColor(ColorOf(Style().fieldColor == kGrey ? kLightGrey : kGrey));
    canvas.TextOut(8, firstLineTop_, EmptyDayText());
  }
}

// Draws from left to right, moving x on after each part: symbols, then the first boldLen
// characters in the names font, then the rest in the texts font. A text of 12 characters with
// boldLen 5 is split 5 and 7.
void KalvoraDataBox::DrawText(Canvas& canvas, int x, int y, const std::string& text, int boldLen, bool symbols,
                              MediaFlags media) const {
  const CategoryFontStyle& style = Style();
  if (symbols) {
    canvas.SetTextColor(ColorOf(style.texts.color));
    auto draw = [&](size_t i) {
      canvas.SetFont(symbolFont_[i]);
      canvas.TextOut(x, y, symbolChar_[i]);
      x += symbolWidth_[i];
    };
    if (context_.Settings().NurEinSymbol) {
      if (media.Any()) draw(3);
    } else {
      if (media.sound) draw(0);
      if (media.picture) draw(1);
      if (media.text) draw(2);
    }
  }
  size_t bold = 0;
  if (boldLen > 0) {
    // A boldLen beyond the end means the whole text, and nothing is left for the texts font.
    bold = std::min(static_cast<size_t>(boldLen), text.size());
    canvas.SetTextColor(ColorOf(style.names.color));
    canvas.SetFont(nameFont_);
    const std::string part = text.substr(0, bold);
    if (!part.empty()) {
      canvas.TextOut(x, y, part);
      // Measured while the names font is still set; the texts font would give the wrong start for
      // the rest.
      x += canvas.TextExtent(part).width;
    }
  }
  if (bold < text.size()) {
    canvas.SetTextColor(ColorOf(style.texts.color));
    canvas.SetFont(textFont_);
    canvas.TextOut(x, y, text.substr(bold));
  }
}

void KalvoraDataBox::PlacePictures() {
  const int w = width();
  const int h = height();
  auto place = [&](int i, int y) {
    const NonePicture& p = kNonePictures[i];
    const int x = (w - p.width) / 2;
    pictureRect_[static_cast<size_t>(i)] = {x, y, x + p.width, y + p.height};
  };
  // The portrait first, the other two centred in the space above and below it.
  place(1, (h - 27 - 208) / 2 + 27);
  // Reads the portrait's rectangle, which must be placed by now. In a box 427 high the portrait
  // lies from 123 to 331, this picture from 55 to 95 and the last from 359 to 399, with gaps of 28
  // throughout.
  place(0, (pictureRect_[1].top - 27 - 40) / 2 + 27);
  place(2, (h - pictureRect_[1].bottom - 40) / 2 + pictureRect_[1].bottom);
}

void KalvoraDataBox::DrawNoneScreen(Canvas& canvas) const {
  for (int i = 0; i < 3; ++i)
    canvas.DrawPicture(kNonePictures[i].name, pictureRect_[static_cast<size_t>(i)].left,
                       pictureRect_[static_cast<size_t>(i)].top);
}

int KalvoraDataBox::LineAt(int y) const {
  // Points above the first line must be refused before the division, which rounds towards zero:
  // with lines of 17, a point 8 pixels above would count as slot 0.
  if (category_ < 1 || category_ > kCategoryCount || y < firstLineTop_ || lineHeight_ <= 0) return -1;
  const int slot = (y - firstLineTop_) / lineHeight_;
  if (slot >= visibleLines_) return -1;
  const int index = topIndex_ + slot;
  return index < static_cast<int>(lines_.size()) ? index : -1;
}

void KalvoraDataBox::paintEvent(QPaintEvent*) {
  QtCanvas canvas(this);
  Paint(canvas);
}

void KalvoraDataBox::resizeEvent(QResizeEvent* event) {
  // Each size step starts the waiting time again, so the message comes only after the size has
  // rested.
  if (warningTimer_->isActive()) warningTimer_->start();
  scrollBar_->setGeometry(width() - kScrollBarWidth, kAreaTop, 15, height() - 29);
  Layout();
  // The lines were wrapped for the old width: the category's command reads and wraps them
  // again, as the main window marks every size change for reloading. Before the box is first
  // shown the main window's set-up asks for the category itself.
  if (isVisible() && event->oldSize() != event->size() && context_.postCommand) {
    // The command number is 533 plus the category: 536 for category 3, 533 for the pictures.
    const int c = category_ >= 1 && category_ <= kCategoryCount ? category_ : 0;
    context_.postCommand(533 + c);
  }
}

void KalvoraDataBox::mouseMoveEvent(QMouseEvent* event) {
  const int x = static_cast<int>(event->position().x());
  const int y = static_cast<int>(event->position().y());
  if (context_.showHint) context_.showHint(y <= 24 ? 413 : 414);
  // The hand shows over the pictures and over lines with media, found by the same rectangles and
  // LineAt that a click uses.
  bool hand = false;
  if (category_ == 0) {
    for (const CanvasRect& r : pictureRect_) hand = hand || Inside(r, x, y);
  } else if (const int index = LineAt(y); index >= 0) {
    hand = lines_[static_cast<size_t>(index)].media.Any();
  }
  setCursor(hand ? HandCursor(391) : QCursor(Qt::ArrowCursor));
}

void KalvoraDataBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int x = static_cast<int>(event->position().x());
  const int y = static_cast<int>(event->position().y());
  if (category_ == 0) {
    if (Inside(pictureRect_[0], x, y) && context_.postCommand) context_.postCommand(520);
    if (Inside(pictureRect_[1], x, y))
      ShowMessage(this, PortraitText(), MessageIcon::Information, MessageButtons::Ok, Utf8ToAnsi("Porträt"));
    if (Inside(pictureRect_[2], x, y) && context_.postCommand) context_.postCommand(523);
    return;
  }
  const int index = LineAt(y);
  if (index < 0) return;
  SetBusyCursor(true);
  ClickLine(lines_[static_cast<size_t>(index)]);
  SetBusyCursor(false);
}

// Another entry's click first closes the windows of the one before. A click on the same entry
// raises those still open and opens again those that were closed.
void KalvoraDataBox::ClickLine(const DisplayLine& line) {
  const MediaRefs& k = line.keys;
  if (k.Sound != lastKeys_.Sound || k.Pictures != lastKeys_.Pictures || k.Texts != lastKeys_.Texts)
    windows_->CloseAll();
  const std::string dir = context_.data ? context_.data->Directory() : std::string();
  auto exists = [&](MediaKind kind, const std::string& code) {
    MediaDirectoryEntry entry;
    // The empty checks come first, so without data or without a code no directory is searched and
    // nothing opens.
    return !dir.empty() && !code.empty() && FindMediaDocument(dir, kind, code, entry);
  };
  using Kind = MediaWindows::Kind;
  auto bring = [&](Kind kind, MediaKind media, const std::string& code) {
    if (windows_->IsOpen(kind)) {
      windows_->Raise(kind);
    } else if (exists(media, code)) {
      windows_->Open(kind, code);
    }
  };
  // Windows raised later come to lie above earlier ones, so the first text ends above the second,
  // the pictures above the texts and the sound window on top.
  bring(Kind::Text2, MediaKind::Text, Code(k.Texts, 3));
  bring(Kind::Text1, MediaKind::Text, Code(k.Texts, 0));
  bring(Kind::Picture2, MediaKind::Picture, Code(k.Pictures, 3));
  bring(Kind::Picture1, MediaKind::Picture, Code(k.Pictures, 0));
  bring(Kind::Sound, MediaKind::Sound, Code(k.Sound, 0));
  // Stored last, because the comparison at the start needs the keys of the previous click.
  lastKeys_ = k;
}

void KalvoraDataBox::keyPressEvent(QKeyEvent* event) {
  // Keys belong to the main window, as in every window of the program.
  event->ignore();
}

// The parent widget deletes the box, as Qt does with its children; without a parent the caller has
// to.
DayBoxView* CreateDayBoxView(QWidget* parent, DayViewContext& context) { return new KalvoraDataBox(parent, context); }

}  // namespace kalvora
