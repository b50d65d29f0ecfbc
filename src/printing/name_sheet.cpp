/*
 * Composes a sheet for one first name, page by page, as a heading followed by the name forms and
 * the name days. ComposePage lays out one page per call and picks up where the last call stopped,
 * using the done flags and section states kept in the object. RenderPage hands it to
 * RenderComposedPage together with the page counter. Reset must run before each pass through the
 * document, which StartDocument takes care of.
 */
#include "printing/name_sheet.h"

#include <utility>

#include "almanac/almanac_files.h"
#include "calendar/search_key.h"

namespace kalvora {

std::string TypedFirstName(const std::string& typed) {
  const std::size_t start = typed.find_first_not_of(' ');
  // Blank input gives an empty name; past this point name[0] exists.
  if (start == std::string::npos) return {};
  std::string name = typed.substr(start, typed.find_last_not_of(' ') - start + 1);
  name[0] = UpperChar(name[0]);
  return name;
}

NameSheet::NameSheet(const PrintStyles& styles, const Margins& margins, const AlmanacFiles& files,
                     NameSheetOptions options, std::vector<std::string> forms)
    : LayoutProducer("Namensblatt", styles, margins),
      options_(std::move(options)),
      forms_(std::move(forms)),
      sections_(*this, files) {
  // Only a pointer is kept, so the tables must outlive the sheet.
  SetTables(&files.tables());
  Reset();
}

void NameSheet::Reset() {
  pageCounter_ = 0;
  // A part that is not wanted counts as done from the start, so ComposePage passes over it.
  formsDone_ = !options_.nameForms;
  daysDone_ = !options_.nameDays;
  formsState_ = {};
  daysState_ = {};
  SetMorePages(true);
}

void NameSheet::StartDocument(int firstPage, int lastPage, unsigned flags) {
  (void)firstPage, (void)lastPage, (void)flags;
  // Each copy sent as its own document starts again at page 1; without this the counter and done
  // flags of the previous copy would remain.
  Reset();
}

void NameSheet::ComposePage() {
  ++pageCounter_;
  if (pageCounter_ == 1) {
    SetY(TopMargin());
    const StyleMetrics& t = Metrics(kStyleTitle);
    SelectStyle(kStyleTitle, LineAlignment(kAlignH_Left, kAlignV_Baseline));
    // y_ moves from the upper edge to the baseline before drawing, and below it after.
    SetY(Y() + t.ascent + t.spaceBefore);
    DrawText(LeftMargin(), Y(), "Namensblatt f\xfcr");
    SetY(Y() + t.descent + t.externalLeading + t.spaceAfter);
    const StyleMetrics& m = Metrics(kStyleMainTitle);
    SelectStyle(kStyleMainTitle, LineAlignment(kAlignH_Left, kAlignV_Baseline));
    SetY(Y() + m.ascent + m.spaceBefore);
    DrawText(LeftMargin(), Y(), options_.firstName);
    SetY(Y() + m.descent + m.externalLeading + m.spaceAfter);
  } else {
    PrintContinuationHeader(options_.firstName, pageCounter_);
  }
  if (!formsDone_) {
    sections_.PrintNameForms(options_.firstName, forms_, false, formsState_);
    // formsDone_ stays false here, so the next call resumes with the same state. If the forms end
    // halfway down page 2, the name days start on that same page.
    if (formsState_.continued) {
      PrintFooter();
      return;
    }
    formsDone_ = true;
  }
  if (!daysDone_) {
    sections_.PrintNameDays(options_.firstName, options_.male, options_.shortForms, forms_, false, daysState_);
    if (daysState_.continued) {
      PrintFooter();
      return;
    }
    daysDone_ = true;
  }
  PrintFooter();
  // Reached only when both parts are complete; the earlier returns leave HasPage true.
  SetMorePages(false);
}

void NameSheet::RenderPage(int page, const CanvasRect& rect, unsigned flags) {
  (void)rect, (void)flags;
  RenderComposedPage(
      page, [this] { ComposePage(); }, pageCounter_, "Das Blatt");
}

}  // namespace kalvora
