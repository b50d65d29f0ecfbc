/*
 * Composes a sheet about one person's birth date: three sentences beside a big number, then up to
 * nine almanac blocks in the order of Block. Reset marks the blocks that were not chosen as done;
 * ComposePage prints the others through sections_ until one stops on a full page, and the next
 * page takes that block up again from its SectionState. Since done_, states_ and datePrinted_
 * carry the position, pages must be composed in order after a Reset. SheetRefusal has to be asked
 * beforehand, as the constructor does not check the birth date.
 */
#include "printing/keepsake_sheet.h"

#include <utility>

#include "almanac/almanac_files.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "calendar/moon_zodiac.h"

namespace kalvora {

std::optional<std::string> SheetRefusal(const PrintPerson& person) {
  // Without a birth date every sentence of the sheet would speak of an empty date.
  if (person.BirthDate.empty() || person.BirthDate.month == 0 || person.BirthDate.day == 0)
    return Utf8ToAnsi(
        "Für diese Person ist kein vollständiges Geburtsdatum erfaßt.\r"
        "Bitte tragen Sie es in der Personenliste nach.");
  return std::nullopt;
}

DateKey AnniversaryDate(SheetKind kind, const DateKey& birth, int n) {
  // The day of birth counts as 0, so n = 10000 is the date 10000 days later.
  if (kind == SheetKind::Jubilee) return DateKeyOf(DayNumberOf(birth) + n);
  return DateKey::FromYmd(YearOf(birth) + n, birth.month, birth.day);
}

KeepsakeSheet::KeepsakeSheet(SheetKind kind, const PrintStyles& styles, const Margins& margins,
                             const AlmanacFiles& files, const PrintPerson& person, int n, const SheetChoices& choices,
                             bool signAtEndOfDay, std::vector<std::string> forms, bool namesKnown)
    : LayoutProducer(kind == SheetKind::Birthday ? "Geburtstagsblatt" : Utf8ToAnsi("Jubiläumsblatt"), styles, margins),
      kind_(kind),
      files_(files),
      person_(person),
      n_(n),
      choices_(choices),
      signAtEndOfDay_(signAtEndOfDay),
      forms_(std::move(forms)),
      namesKnown_(namesKnown),
      sections_(*this, files) {
  // PersonParagraph adds a person's description and place only when the tables are set, so this
  // comes before any page is composed.
  SetTables(&files.tables());
  Reset();
}

void KeepsakeSheet::Reset() {
  pageCounter_ = 0;
  datePrinted_ = false;
  for (int b = 0; b < kBlocks; ++b) {
    states_[b] = SectionState{};
    done_[b] = false;
  }
  const auto& c = choices_.categories;
  // These marks must follow the loop, which sets every block to not done. The events of the date
  // and of the month hang on one choice.
  done_[kDate] = done_[kMonth] = c[kCatWorld1] == kChoiceNone;
  done_[kDay] = c[kCatWorld2] == kChoiceNone;
  done_[kBirths] = c[kCatBirths] == kChoiceNone;
  done_[kDeaths] = c[kCatDeaths] == kChoiceNone;
  done_[kPatrons] = c[kCatPatrons] == kChoiceNone;
  done_[kHolidays] = c[kCatHolidays] == kChoiceNone;
  done_[kForms] = !namesKnown_ || !choices_.Namensformen;
  done_[kNameDays] = !namesKnown_ || !choices_.Namenstage;
  SetMorePages(true);
}

void KeepsakeSheet::StartDocument(int firstPage, int lastPage, unsigned flags) {
  (void)firstPage, (void)lastPage, (void)flags;
  // Every copy is composed from the start, the pages before the first one only measured.
  Reset();
}

// The sentence starts without its number, which FirstPageHeader draws large to its left: 50, then
// "Jahre alt wird heute ...". For n = 1 it starts with "Jahr" or "Tag".
std::string KeepsakeSheet::AnniversaryParagraph() const {
  const DateKey date = AnniversaryDate(kind_, person_.BirthDate, n_);
  std::string text = kind_ == SheetKind::Birthday ? "Jahr" : "Tag";
  if (n_ != 1) text += "e";
  return text + " alt wird heute " + WeekdayName(WeekdayOf(DayNumberOf(date))) + ", den " + LongDateText(date, false);
}

std::string KeepsakeSheet::NameParagraph() const { return person_.FirstNames + " " + person_.Surname; }

std::string KeepsakeSheet::BirthParagraph() const {
  const DateKey& birth = person_.BirthDate;
  const std::string weekday = WeekdayName(WeekdayOf(DayNumberOf(birth)));
  std::string text;
  if (kind_ == SheetKind::Birthday) {
    const DateKey date = AnniversaryDate(kind_, birth, n_);
    // The difference of the day numbers includes leap days: from 1.1.2000 to the first birthday it
    // is 366.
    text = "Vor " + std::to_string(DayNumberOf(date) - DayNumberOf(birth)) + " Tagen, an einem " + weekday +
           " im Jahre " + YearText(birth) + ", kam das Geburtstagskind";
  } else {
    text = "Am " + weekday + ", dem " + DayText(birth) + ". " + MonthName(birth.month, false) + " " + YearText(birth) +
           " kam " + (person_.Male ? "der Jubilar" : "die Jubilarin");
  }
  const MoonPhaseAndSignResult moon = MoonPhaseAndSign(birth, signAtEndOfDay_);
  // Each optional part brings its own leading blank and preposition, so the sentence stays whole
  // when some are missing.
  if (choices_.Mondphase) text += " bei " + MoonPhaseText(moon.phase, false, true, true);
  if (choices_.Sternzeichen) text += " im Sternzeichen " + ZodiacName(moon.sign, true);
  if (!person_.BirthPlace.empty()) text += " in " + person_.BirthPlace;
  return text + " zur Welt.";
}

void KeepsakeSheet::FirstPageHeader() {
  const StyleMetrics& big = Metrics(kStyleMainTitle);
  const StyleMetrics& text = Metrics(kStyleText);
  const std::string number = std::to_string(n_);
  SetY(TopMargin());
  SelectStyle(kStyleMainTitle, LineAlignment(kAlignH_Left, kAlignV_Baseline));
  // Measured while the main title style is selected, as the number is drawn in it; the "o" adds
  // the gap before the paragraphs.
  const int indent = TextExtent(number + "o");
  const int width = TextWidth(indent);
  ClearLines();
  SelectStyle(kStyleText, LineAlignment(kAlignH_Left, kAlignV_Baseline));
  SetY(Y() + text.ascent);
  int h = 0;
  AddParagraph(indent, AnniversaryParagraph(), kStyleText, kAlignH_Left, kAlignV_Baseline, width, h);
  AddParagraph(indent, NameParagraph(), kStyleMainTitle, kAlignH_Left, kAlignV_Baseline, width, h);
  AddParagraph(indent, BirthParagraph(), kStyleText, kAlignH_Left, kAlignV_Baseline, width, h);
  FlushLines();
  SelectStyle(kStyleMainTitle, LineAlignment(kAlignH_Left, kAlignV_Baseline));
  // The taller side sets where the blocks begin. A number taller than the paragraphs starts at the
  // top margin; otherwise it is centred beside them: h = 300 and a number height of 200 move it
  // down by 50.
  if (h < big.height) {
    const int y = TopMargin() + big.ascent;
    DrawText(LeftMargin(), y, number);
    SetY(y + big.descent + big.externalLeading);
  } else {
    DrawText(LeftMargin(), TopMargin() + (h - big.height) / 2 + big.ascent, number);
    SetY(TopMargin() + h + text.externalLeading);
  }
}

bool KeepsakeSheet::PrintBlock(int b) {
  const DateKey& birth = person_.BirthDate;
  const auto& c = choices_.categories;
  SectionState& s = states_[b];
  const std::string& first = person_.FirstNames;
  switch (b) {
    case kDate:
      // Once set, this stays set over the pages, because the month block takes it as `further` and
      // may come on a later page than the date's entries.
      if (sections_.PrintEventsOfDate(birth, c[kCatWorld1] == kChoiceSelection, s)) datePrinted_ = true;
      break;
    case kMonth:
      sections_.PrintEventsOfMonth(birth, c[kCatWorld1] == kChoiceSelection, datePrinted_, s);
      break;
    case kDay:
      sections_.PrintEventsOfDay(birth, c[kCatWorld2] == kChoiceSelection, s);
      break;
    case kBirths:
    case kDeaths:
      sections_.PrintPersonsOfDay(birth, b == kDeaths, c[b == kDeaths ? kCatDeaths : kCatBirths] == kChoiceSelection,
                                  s);
      break;
    case kPatrons:
      sections_.PrintPatronsOfDay(birth, c[kCatPatrons] == kChoiceSelection, s);
      break;
    case kHolidays:
      sections_.PrintHolidaysOfDay(birth, c[kCatHolidays] == kChoiceSelection, s);
      break;
    case kForms:
      sections_.PrintNameForms(first, forms_, true, s);
      break;
    default:
      sections_.PrintNameDays(first, person_.Male, choices_.Kurzformen, forms_, true, s);
      break;
  }
  // The sections' own results tell only whether something was printed; a full page shows in
  // s.continued alone.
  return !s.continued;
}

void KeepsakeSheet::ComposePage() {
  ++pageCounter_;
  if (pageCounter_ == 1) {
    FirstPageHeader();
  } else {
    PrintContinuationHeader(NameParagraph(), pageCounter_);
  }
  for (int b = 0; b < kBlocks; ++b) {
    if (done_[b]) continue;
    // A full page leaves done_[b] false and the more-pages flag set, so the next page begins with
    // the same block.
    if (!PrintBlock(b)) {
      PrintFooter();
      return;
    }
    done_[b] = true;
  }
  PrintFooter();
  SetMorePages(false);
}

void KeepsakeSheet::RenderPage(int page, const CanvasRect& rect, unsigned flags) {
  (void)rect, (void)flags;
  RenderComposedPage(page, [this] { ComposePage(); }, pageCounter_, "Das Blatt");
}

}  // namespace kalvora
