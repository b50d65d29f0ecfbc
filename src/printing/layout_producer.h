// The text-flow engine of the sheets and the diary: six paragraph styles measured on the
// printer, the page margins, and a buffer of wrapped lines that print code fills with
// paragraphs, measures against the rest of the page and flushes.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "printing/page_producer.h"
#include "settings/settings_record.h"

namespace kalvora {

struct PersonRecord;
struct EventRecord;
struct HolidayRecord;
struct NameRecord;
struct PersonalEntry;
class TextTables;

// Style numbers: Haupttitel, Titeltext, Rubriktitel, Rubriktext, Seitennummern, footer.
inline constexpr int kStyleMainTitle = 0;
inline constexpr int kStyleTitle = 1;
inline constexpr int kStyleHeading = 2;
inline constexpr int kStyleText = 3;
inline constexpr int kStylePageNumbers = 4;
inline constexpr int kStyleFooter = 5;
inline constexpr int kStyleCount = 6;

inline constexpr int kAlignH_Left = 0, kAlignH_Center = 1, kAlignH_Right = 2;
inline constexpr int kAlignV_Top = 0, kAlignV_Baseline = 1, kAlignV_Bottom = 2;

// Device pixels. The four font values are the measured ones plus 1, as the page breaks of
// the print-outs have always been computed with them.
struct StyleMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int externalLeading = 0;
  int lineSpacing = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
  friend bool operator==(const StyleMetrics&, const StyleMetrics&) = default;
};

struct LineRecord {
  bool first = false;  // first line of its paragraph
  bool last = false;   // last line of its paragraph
  int x = 0;           // indent from the left margin
  int style = 0;
  int halign = kAlignH_Left;
  int valign = kAlignV_Top;
  std::string text;
};

// Whose day a person paragraph is printed for: the place shown is the birth or death place.
enum class PersonDay { Birth, Death };

class LayoutProducer : public PageProducer {
 public:
  // The styles belong to the settings and must outlive the print-out; the margins are those
  // of the printer the job runs on, in millimetres.
  LayoutProducer(std::string title, const PrintStyles& styles, const Margins& margins);

  void AttachDevice(Canvas* canvas, CanvasSize size, CanvasSize dpi) override;
  bool QueryPageCount(int& pages) override {
    pages = 0;
    return true;
  }
  bool HasPage(int page) override {
    (void)page;
    return morePages_;
  }

  void SelectStyle(int style, unsigned align);
  void DrawText(int x, int y, const std::string& text);
  int RemainingHeight() const;
  // The width of a text in the style selected last.
  int TextExtent(const std::string& text) { return Width(text); }
  void ClearLines() { lines_.clear(); }
  // Keeps only the lines [first, last) of the buffer: a paragraph taller than a page is
  // printed in parts.
  void KeepLines(std::size_t first, std::size_t last);
  void AddParagraph(int x, const std::string& text, int style, int halign, int valign, int width, int& height);
  void FlushLines();
  void PrintFooter();
  void PrintContinuationHeader(const std::string& title, int page);
  // Draws `page` of a print-out that `compose` lays out one page per call, counting them in
  // `composed`: the pages before it are composed without drawing, so that a print of pages 3 to
  // 4 breaks its pages exactly where the full print does. A page beyond the last says so
  // ("Seite 5: <whole> hat nur 3 Seiten.") instead of staying blank.
  void RenderComposedPage(int page, const std::function<void()>& compose, const int16_t& composed,
                          const std::string& whole);

  // Entry paragraphs: each clears the buffer and adds one paragraph in the running-text
  // style, left and on the baseline, over the width left of x; the result is its height.
  // The places of a person come from the tables (none without them).
  void SetTables(const TextTables* tables) { tables_ = tables; }
  int PersonParagraph(int x, PersonDay kind, const PersonRecord& person);
  int EventParagraph(int x, const EventRecord& event);
  int HolidayParagraph(int x, const HolidayRecord& holiday);
  int PatronParagraph(int x, const NameRecord& name);
  int DiaryParagraph(int x, const PersonalEntry& entry);

  int Y() const { return y_; }
  void SetY(int y) { y_ = y; }
  bool Measuring() const { return measuring_; }
  void SetMeasuring(bool measuring) { measuring_ = measuring; }
  void SetMorePages(bool more) { morePages_ = more; }
  const StyleMetrics& Metrics(int style) const { return metrics_[Index(style)]; }
  const std::vector<LineRecord>& Lines() const { return lines_; }
  int LeftMargin() const { return left_; }
  int RightMargin() const { return right_; }
  int TopMargin() const { return top_; }
  int BottomMargin() const { return bottom_; }
  CanvasSize PageSize() const { return size_; }
  int TextWidth(int x) const { return size_.width - left_ - right_ - x; }
  // The text of the footer line, unpacked.
  static std::string FooterText();

 private:
  static std::size_t Index(int style) {
    return static_cast<std::size_t>(style < 0 || style >= kStyleCount ? 0 : style);
  }
  int Width(const std::string& text);
  void WrapPiece(const std::string& piece, int x, int style, int halign, int valign, int width, int& height);
  int EntryParagraph(int x, const std::string& text);

  const PrintStyles& styles_;
  Margins marginsMm_;
  const TextTables* tables_ = nullptr;
  bool measuring_ = false;
  bool morePages_ = false;
  int y_ = 0;
  int pixelsPerMmX_ = 0;
  int pixelsPerMmY_ = 0;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  std::array<FontSpec, kStyleCount> fonts_{};
  std::array<Rgb, kStyleCount> colours_{};
  std::array<StyleMetrics, kStyleCount> metrics_{};
  std::vector<LineRecord> lines_;
};

// Horizontal and vertical alignment of a line as Canvas alignment flags.
unsigned LineAlignment(int halign, int valign);

}  // namespace kalvora
