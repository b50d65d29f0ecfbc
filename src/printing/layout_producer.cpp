/*
 * Turns styles and margins given in millimetres into device pixels and flows text with them.
 * AttachDevice has to run first, because it fills the fonts, colours and metrics that the other
 * methods read. AddParagraph then wraps text into the line buffer and reports the height, so the
 * caller can compare it with RemainingHeight before FlushLines draws the buffer at the running
 * position y_. Drawing goes through DrawText, which the measuring flag silences while y_ still
 * moves, and RenderComposedPage uses that to skip pages without changing their breaks.
 */
#include "printing/layout_producer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "calendar/color_table.h"
#include "calendar/packed_text.h"
#include "printing/builtin_texts.h"

namespace kalvora {

// Values outside the constants fall back to left and top.
unsigned LineAlignment(int halign, int valign) {
  unsigned align = halign == kAlignH_Center ? kAlignCenter : halign == kAlignH_Right ? kAlignRight : kAlignLeft;
  align |= valign == kAlignV_Baseline ? kAlignBaseline : valign == kAlignV_Bottom ? kAlignBottom : kAlignTop;
  return align;
}

LayoutProducer::LayoutProducer(std::string title, const PrintStyles& styles, const Margins& margins)
    : PageProducer(std::move(title)), styles_(styles), marginsMm_(margins) {}

void LayoutProducer::AttachDevice(Canvas* canvas, CanvasSize size, CanvasSize dpi) {
  // The base call sets canvas_, which the measuring below needs.
  PageProducer::AttachDevice(canvas, size, dpi);
  // Rounded to whole pixels per millimetre before multiplying: 600 dpi gives 23.6, so 24, and a
  // margin of 20 mm becomes 480 pixels.
  pixelsPerMmX_ = static_cast<int>(std::lround(dpi.width / 25.4));
  pixelsPerMmY_ = static_cast<int>(std::lround(dpi.height / 25.4));
  left_ = marginsMm_.left * pixelsPerMmX_;
  right_ = marginsMm_.right * pixelsPerMmX_;
  top_ = marginsMm_.top * pixelsPerMmY_;
  bottom_ = marginsMm_.bottom * pixelsPerMmY_;
  // Style spacings are in tenths of a millimetre: at 24 pixels per millimetre, 15 becomes 36
  // pixels.
  const auto spacing = [this](int tenths) { return static_cast<int>(std::lround(tenths * pixelsPerMmY_ / 10.0)); };
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    const PrintFontStyle& style = styles_[i];
    FontSpec& font = fonts_[i];
    font.face = style.faceName;
    font.height = pixelsPerMmY_ * style.size;  // positive: the cell height
    font.weight = style.bold ? 700 : 400;
    font.italic = style.italic != 0;
    font.underline = style.underline != 0;
    font.charSet = kCharSetAnsi;
    colours_[i] = ColorOf(style.color);
    StyleMetrics& m = metrics_[i];
    if (canvas_ != nullptr) {
      // Metrics are read for the font just selected, so each style has to be set before it is
      // measured.
      canvas_->SetFont(font);
      const TextMetrics tm = canvas_->Metrics();
      m.height = tm.height + 1;
      m.ascent = tm.ascent + 1;
      m.descent = tm.descent + 1;
      m.externalLeading = tm.externalLeading + 1;
    }
    m.lineSpacing = spacing(style.lineSpacing);
    m.spaceBefore = spacing(style.spaceBefore);
    m.spaceAfter = spacing(style.spaceAfter);
  }
  if (canvas_ != nullptr) canvas_->SetBackOpaque(false);
}

// Also takes effect while measuring, since line widths depend on the selected font.
void LayoutProducer::SelectStyle(int style, unsigned align) {
  if (canvas_ == nullptr) return;
  canvas_->SetTextAlign(align);
  canvas_->SetFont(fonts_[Index(style)]);
  canvas_->SetTextColor(colours_[Index(style)]);
}

void LayoutProducer::DrawText(int x, int y, const std::string& text) {
  if (!measuring_ && canvas_ != nullptr) canvas_->TextOut(x, y, text);
}

// Besides the bottom margin, two lines of running text are held back; the result turns negative
// once y_ is past that limit.
int LayoutProducer::RemainingHeight() const { return size_.height - bottom_ - y_ - 2 * metrics_[kStyleText].height; }

// Without a canvas each text has width 0, so a piece is not wrapped for any width of 0 or more.
int LayoutProducer::Width(const std::string& text) { return canvas_ ? canvas_->TextExtent(text).width : 0; }

namespace {

// True when the text before a break ends in a day number of one or two digits and its full
// stop ("5."), so that "5. März" is never torn apart.
bool EndsInDayNumber(const std::string& text, std::size_t end) {
  if (end < 2 || text[end - 1] != '.') return false;
  std::size_t digits = 0;
  std::size_t i = end - 1;
  // Counting stops at three digits, which is enough to tell a year such as "1985." from a day.
  while (i > 0 && digits < 3 && std::isdigit(static_cast<unsigned char>(text[i - 1]))) {
    --i;
    ++digits;
  }
  if (digits < 1 || digits > 2) return false;
  // The digits must be a word of their own: "am 5." counts, "A5." does not.
  return i == 0 || text[i - 1] == ' ';
}

}  // namespace

// Breaks one piece greedily into lines and adds their heights to `height`. An empty piece adds
// neither a line nor height. The style must already be selected, because Width measures with the
// current font.
void LayoutProducer::WrapPiece(const std::string& piece, int x, int style, int halign, int valign, int width,
                               int& height) {
  const StyleMetrics& m = metrics_[Index(style)];
  const auto append = [&](std::string text) {
    LineRecord line;
    line.x = x;
    line.style = style;
    line.halign = halign;
    line.valign = valign;
    line.text = std::move(text);
    lines_.push_back(std::move(line));
    height += m.height + m.externalLeading + m.lineSpacing;
  };
  std::string rest = piece;
  while (!rest.empty()) {
    if (Width(rest) <= width) {
      append(rest);
      return;
    }
    std::size_t breakAt = std::string::npos;
    // Tries the blanks from right to left, so the first one that fits gives the longest line. In
    // "am 5. März" the blank after "5." is passed over and the one after "am" is tried, which
    // moves the whole date to the next line.
    for (std::size_t blank = rest.rfind(' '); blank != std::string::npos && blank > 0;
         blank = rest.rfind(' ', blank - 1)) {
      if (EndsInDayNumber(rest, blank)) continue;
      if (Width(rest.substr(0, blank)) <= width) {
        breakAt = blank;
        break;
      }
    }
    if (breakAt == std::string::npos) {
      // The first word alone is too wide (or every break would split a date): it gets a
      // line of its own.
      breakAt = rest.find(' ');
      // A leading blank would give an empty line, so the next blank is taken.
      if (breakAt == 0) breakAt = rest.find(' ', 1);
      if (breakAt == std::string::npos) {
        append(rest);
        return;
      }
    }
    append(rest.substr(0, breakAt));
    // The blank at the break is dropped and belongs to neither line.
    rest.erase(0, breakAt + 1);
  }
}

// Adds to `height` instead of setting it, so the caller supplies the starting value. With 12
// pixels before, 6 after and three lines of height 50, external leading 2 and line spacing 4, it
// grows by 12 + 3 * 56 + 6 = 186. Empty text adds nothing, not even the spacing.
void LayoutProducer::AddParagraph(int x, const std::string& text, int style, int halign, int valign, int width,
                                  int& height) {
  if (text.empty()) return;
  SelectStyle(style, LineAlignment(halign, valign));
  const StyleMetrics& m = metrics_[Index(style)];
  height += m.spaceBefore;
  const std::size_t firstLine = lines_.size();
  std::size_t start = 0;
  while (true) {
    // A carriage return forces a new line inside the paragraph; the space before and after is
    // still counted once.
    const std::size_t cr = text.find('\r', start);
    WrapPiece(text.substr(start, cr == std::string::npos ? std::string::npos : cr - start), x, style, halign, valign,
              width, height);
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  if (lines_.size() > firstLine) {
    lines_[firstLine].first = true;
    lines_.back().last = true;
  }
  height += m.spaceAfter;
}

void LayoutProducer::KeepLines(std::size_t first, std::size_t last) {
  last = std::min(last, lines_.size());
  first = std::min(first, last);
  // The tail goes first, because erasing the front would shift the index `last`.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(last), lines_.end());
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(first));
}

// Draws the buffer and leaves it filled, so the caller clears it. For baseline lines y_ must
// already be the baseline of the first line, without its space before; for top lines it is the
// upper edge.
void LayoutProducer::FlushLines() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const LineRecord& line = lines_[i];
    const StyleMetrics& m = metrics_[Index(line.style)];
    // After KeepLines a middle part has no line marked first or last, so a continued paragraph
    // gets no extra spacing.
    if (line.first) y_ += m.spaceBefore;
    if (line.valign == kAlignV_Top) {
      y_ += m.ascent;
    } else if (line.valign == kAlignV_Bottom) {
      y_ -= m.descent;
    }
    // The steps above have turned y_ into a baseline, so lines of each vertical alignment are
    // drawn on the baseline.
    SelectStyle(line.style, LineAlignment(line.halign, kAlignV_Baseline));
    DrawText(left_ + line.x, y_, line.text);
    if (line.last) y_ += m.spaceAfter;
    // The step down uses the metrics of the following line. The last line stands in for its own
    // successor, which leaves y_ ready for another line of the same style and alignment.
    const LineRecord& next = i + 1 < lines_.size() ? lines_[i + 1] : line;
    const StyleMetrics& n = metrics_[Index(next.style)];
    y_ += n.descent + n.externalLeading + n.lineSpacing;
    if (next.valign == kAlignV_Baseline) {
      y_ += n.ascent;
    } else if (next.valign == kAlignV_Bottom) {
      y_ += n.height;
    }
  }
}

std::string LayoutProducer::FooterText() { return UnpackText(PackedFooterText(), DefaultUnpackTable()); }

void LayoutProducer::RenderComposedPage(int page, const std::function<void()>& compose, const int16_t& composed,
                                        const std::string& whole) {
  while (true) {
    // `composed` is a reference that compose() advances. For page 3 of a fresh document, pages 1
    // and 2 are measured (1 < 3, 2 < 3) and the third pass draws; pages requested in sequence take
    // one pass each.
    const bool measure = composed + 1 < page;
    SetMeasuring(measure);
    compose();
    // Switched off before the check below, or the message about the missing page would not be
    // drawn.
    SetMeasuring(false);
    if (!measure) return;
    if (!HasPage(page)) {
      SelectStyle(kStyleText, LineAlignment(kAlignH_Left, kAlignV_Top));
      DrawText(LeftMargin(), TopMargin(),
               "Seite " + std::to_string(page) + ": " + whole + " hat nur " + std::to_string(composed) + " Seite" +
                   (composed == 1 ? "." : "n."));
      return;
    }
  }
}

void LayoutProducer::PrintFooter() {
  SelectStyle(kStyleFooter, LineAlignment(kAlignH_Left, kAlignV_Top));
  // Starts at the upper edge of the bottom margin, so the footer lies inside the margin and leaves
  // y_ alone.
  DrawText(left_, size_.height - bottom_, FooterText());
}

void LayoutProducer::PrintContinuationHeader(const std::string& title, int page) {
  const StyleMetrics& a = metrics_[kStyleTitle];
  const StyleMetrics& b = metrics_[kStyleText];
  y_ = top_;
  // Title and page number share one baseline, so the larger value of the two styles counts, here
  // and in the step below it.
  y_ += std::max(a.ascent, b.ascent) + std::max(a.spaceBefore, b.spaceBefore);
  SelectStyle(kStyleTitle, LineAlignment(kAlignH_Left, kAlignV_Baseline));
  DrawText(left_, y_, title);
  SelectStyle(kStyleText, LineAlignment(kAlignH_Right, kAlignV_Baseline));
  // The page number stands at the width less the left margin, as it always has, also
  // where the right margin is a different one.
  DrawText(size_.width - left_, y_, "Seite " + std::to_string(page));
  y_ += std::max(a.descent, b.descent) + std::max(a.externalLeading, b.externalLeading) +
        std::max(a.spaceAfter, b.spaceAfter);
}

}  // namespace kalvora
