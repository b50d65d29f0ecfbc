/*
 * Prints diary entries as dated paragraphs and splits them over pages. Reset reads and filters the
 * entries and puts the walk back to the start; each ComposePage goes on from next_ and linesDone_,
 * so pages can only be composed in order. An entry that does not fit moves whole to the next page,
 * unless it is the first on its page, when its lines are split. Leaving the walk early keeps the
 * more-pages flag set; only the end of the list clears it.
 */
#include "printing/diary_print.h"

#include <algorithm>
#include <utility>

#include "almanac/user_files.h"
#include "calendar/calendar_texts.h"
#include "calendar/search_key.h"

namespace kalvora {

std::string DiaryDateText(const DateKey& date) {
  std::string text = ShortDateText(date);
  // The month's zero goes first, since erasing the day's zero would shift the month's to index 2.
  if (text.size() >= 6 && text[3] == '0') text.erase(3, 1);
  if (!text.empty() && text[0] == '0') text.erase(0, 1);
  return text;
}

DiaryPrint::DiaryPrint(const PrintStyles& styles, const Margins& margins, const UserFiles& user, DiaryOptions options)
    : LayoutProducer("Tagebuch", styles, margins), user_(user), options_(std::move(options)) {
  Reset();
}

void DiaryPrint::Reset() {
  entries_.clear();
  const std::string wanted = SearchKey(options_.selection);
  Status status;
  for (PersonalEntry& e : user_.EntriesBetween(options_.from, options_.to, &status)) {
    bool passes = wanted.empty();
    // Codes are compared as search keys; one match is enough, and an empty code matches no
    // selection.
    for (const std::string& code : e.Codes) passes = passes || (!code.empty() && SearchKey(code) == wanted);
    if (passes) entries_.push_back(std::move(e));
  }
  if (!status.ok()) NoteUnreadEntries();
  if (!options_.ascending) std::reverse(entries_.begin(), entries_.end());
  next_ = 0;
  linesDone_ = 0;
  column_ = -1;
  pageCounter_ = 0;
  SetMorePages(true);
}

void DiaryPrint::StartDocument(int firstPage, int lastPage, unsigned flags) {
  (void)firstPage, (void)lastPage, (void)flags;
  Reset();
}

void DiaryPrint::ComposePage() {
  ++pageCounter_;
  SetY(TopMargin());
  ClearLines();
  const int titleStyle = pageCounter_ == 1 ? kStyleMainTitle : kStyleTitle;
  if (!options_.title.empty()) {
    const int ascent = Metrics(titleStyle).ascent;
    SetY(Y() + ascent);
    int h = 0;
    AddParagraph(0, options_.title, titleStyle, kAlignH_Left, kAlignV_Baseline, TextWidth(0), h);
    FlushLines();
    SetY(Y() - ascent);
  }
  const StyleMetrics& text = Metrics(kStyleText);
  SelectStyle(kStyleText, LineAlignment(kAlignH_Left, kAlignV_Baseline));
  if (column_ < 0) {
    // One column width for all pages, set by the widest date of the whole walk.
    column_ = 0;
    // The extra "o" keeps a gap between the colon and the text.
    for (const PersonalEntry& e : entries_) column_ = std::max(column_, TextExtent(DiaryDateText(e.Date) + ":o"));
  }
  const int lineHeight = text.height + text.externalLeading + text.lineSpacing;
  bool pageHasEntry = false;
  while (next_ < entries_.size()) {
    const PersonalEntry& e = entries_[next_];
    DiaryParagraph(column_, e);
    KeepLines(linesDone_, Lines().size());
    std::size_t lines = Lines().size();
    const int height = static_cast<int>(lines) * lineHeight + text.spaceBefore + text.spaceAfter;
    if (RemainingHeight() < height) {
      if (pageHasEntry) return;
      // Taller than an empty page: the lines that fit here, the rest on the next page.
      const int room = RemainingHeight() - text.spaceBefore - text.spaceAfter;
      // At least one line is taken, so the walk moves on even where none fits: a room of 95 with
      // lines of 20 gives 4 lines, a room of 15 still gives 1.
      lines = static_cast<std::size_t>(std::max(1, room / std::max(1, lineHeight)));
      KeepLines(0, lines);
    }
    SelectStyle(kStyleText, LineAlignment(kAlignH_Left, kAlignV_Baseline));
    SetY(Y() + text.ascent);
    if (linesDone_ == 0) DrawText(LeftMargin(), Y() + text.spaceBefore, DiaryDateText(e.Date) + ":");
    FlushLines();
    SetY(Y() - text.ascent);
    pageHasEntry = true;
    // The whole paragraph again, to know whether lines of it are left for the next page.
    DiaryParagraph(column_, e);
    // With 50 lines and 40 printed earlier, 10 more finish the entry; 5 more would leave next_
    // here and set linesDone_ to 45.
    if (linesDone_ + lines < Lines().size()) {
      linesDone_ += lines;
      return;
    }
    linesDone_ = 0;
    ++next_;
  }
  SetMorePages(false);
}

void DiaryPrint::RenderPage(int page, const CanvasRect& rect, unsigned flags) {
  (void)rect, (void)flags;
  RenderComposedPage(page, [this] { ComposePage(); }, pageCounter_, "Das Tagebuch");
}

}  // namespace kalvora
