#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dayview/display_lines.h"
#include "dayview/ui/day_view_parts.h"
#include "platform/canvas.h"

class QImage;
class QScrollBar;
class QTimer;

namespace kalvora {

class QtCanvas;

// The multimedia windows the box opens for an entry: one sound window, two picture windows
// and two text windows. The windows themselves belong to the multimedia part; until it is
// there the box works with NoMediaWindows and a click opens nothing.
class MediaWindows {
 public:
  enum class Kind { Sound, Picture1, Picture2, Text1, Text2 };
  virtual ~MediaWindows() = default;
  virtual bool IsOpen(Kind kind) const = 0;
  // Shows an open window normally and brings it to the top.
  virtual void Raise(Kind kind) = 0;
  // Opens the window for a document code (3 characters).
  virtual void Open(Kind kind, const std::string& code) = 0;
  virtual void CloseAll() = 0;
};

// The names font or the texts font of a category, as the box and the sample of the display
// settings window draw with it: the cell height is twice the size.
FontSpec CategoryPartFont(const CategoryFontStyle& style, const CategoryFontStyle::Part& part);

class NoMediaWindows final : public MediaWindows {
 public:
  bool IsOpen(Kind) const override { return false; }
  void Raise(Kind) override {}
  void Open(Kind, const std::string&) override {}
  void CloseAll() override {}
};

// The day display box: the title band with the category's name and the wrapped lines of the
// day's entries with a scroll bar, or the three pictures when no category is chosen.
// Everything is drawn from the box's state in Paint, which changes nothing, so the window
// paints whenever Qt asks; the category commands and size changes change the state.
class KalvoraDataBox final : public QWidget, public DayBoxView {
  Q_OBJECT
 public:
  KalvoraDataBox(QWidget* parent, DayViewContext& context);
  ~KalvoraDataBox() override;

  QWidget* Widget() override { return this; }
  void ShowCategory(int category, bool reread) override;
  void ShowNoneScreen() override;
  void PageUp() override;
  void PageDown() override;

  void SetMediaWindows(MediaWindows* windows);
  // The canvas the box measures its lines with; without one it measures with the fonts of
  // the screen. Tests measure with the fixed metrics of a recording canvas.
  void SetMeasureCanvas(Canvas* canvas) { measureCanvas_ = canvas; }

  // Everything a painting draws, on any canvas.
  void Paint(Canvas& canvas) const;

  // The state, for tests and the benchmark.
  int Category() const { return category_; }
  const std::vector<DisplayLine>& Lines() const { return lines_; }
  int TopIndex() const { return topIndex_; }
  int VisibleLines() const { return visibleLines_; }
  int FirstLineTop() const { return firstLineTop_; }
  int LineHeight() const { return lineHeight_; }
  int DateColumnWidth() const { return dateColumnWidth_; }
  int SymbolWidth(int i) const { return symbolWidth_[static_cast<size_t>(i)]; }
  QScrollBar* ScrollBar() const { return scrollBar_; }
  CanvasRect PictureRect(int i) const { return pictureRect_[static_cast<size_t>(i - 1)]; }
  // The line under a point of the box, or -1.
  int LineAt(int y) const;

  using CharWidths = std::array<int, 256>;

  static std::string FontTooLargeText();
  static std::string PortraitText();
  // The grey line of a category without entries on the day.
  static std::string EmptyDayText();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int PageStep() const;
  const CategoryFontStyle& Style() const;
  void ClearBox();
  void ClearArea();
  void PrepareCategoryFonts(Canvas& canvas);
  void ReadEntries(Canvas& canvas);
  void SetLineRange();
  // The places of the lines and of the pictures for the box's size and line height.
  void Layout();
  void DrawTitle(Canvas& canvas) const;
  void PaintLines(Canvas& canvas) const;
  void DrawNoneScreen(Canvas& canvas) const;
  void DrawText(Canvas& canvas, int x, int y, const std::string& text, int boldLen, bool symbols,
                MediaFlags media) const;
  void PlacePictures();
  void ClickLine(const DisplayLine& line);
  void OnScroll(int value);
  void ShowPendingWarning();

  DayViewContext& context_;
  int category_ = 0;
  std::vector<DisplayLine> lines_;
  int topIndex_ = 0;
  int visibleLines_ = 0;
  int firstLineTop_ = 33;
  int lineHeight_ = 1;
  int dateColumnWidth_ = 0;
  FontSpec nameFont_, textFont_, titleFont_;
  std::array<FontSpec, 4> symbolFont_{};
  std::array<std::string, 4> symbolChar_{};  // UTF-8
  std::array<int, 4> symbolWidth_{};
  QScrollBar* scrollBar_ = nullptr;
  // Which documents of the data directory exist, kept from one day to the next: a day of
  // holidays asks for the flags of some hundred countries, each a look into a container file.
  std::unique_ptr<DirectoryMediaLookup> media_;
  bool fontWarningShown_ = false;
  bool warningPending_ = false;
  bool warningOpen_ = false;
  bool quietFilling_ = false;
  int filledWidth_ = 0;
  QTimer* warningTimer_ = nullptr;
  std::array<CanvasRect, 3> pictureRect_{};
  MediaRefs lastKeys_;
  NoMediaWindows noWindows_;
  MediaWindows* windows_ = &noWindows_;
  Canvas* measureCanvas_ = nullptr;
  // The canvas of the screen's fonts, and the character widths measured on a canvas.
  std::unique_ptr<QImage> probe_;
  std::unique_ptr<QtCanvas> probeCanvas_;
  const Canvas* measuredOn_ = nullptr;
  CharWidths nameWidths_{};
  CharWidths textWidths_{};
};

}  // namespace kalvora
