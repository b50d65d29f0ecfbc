// The birthday and the jubilee sheet: a first-page header with the big number of the
// anniversary and three paragraphs about it, then the almanac blocks of the birth date page
// after page, each page ending with the footer line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "almanac/user_records.h"
#include "printing/day_sections.h"
#include "printing/layout_producer.h"

namespace kalvora {

class AlmanacFiles;

enum class SheetKind { Birthday, Jubilee };

// Choice values of SheetChoices::categories.
inline constexpr uint8_t kChoiceAll = 0, kChoiceSelection = 1, kChoiceNone = 2;
// Places in SheetChoices::categories.
inline constexpr int kCatBirths = 0, kCatDeaths = 1, kCatWorld1 = 2, kCatWorld2 = 3, kCatPatrons = 4, kCatHolidays = 5;

// Why no sheet can be printed for the person (German, Windows-1252), nothing when one can.
std::optional<std::string> SheetRefusal(const PrintPerson& person);

// The n-th birthday (the birth day and month in the year of birth + n) or the n-th day of life.
DateKey AnniversaryDate(SheetKind kind, const DateKey& birth, int n);

class KeepsakeSheet final : public LayoutProducer {
 public:
  // The files, the person and the forms must outlive the sheet. `forms` are the related name
  // forms of the first names, empty when the name blocks are not printed.
  KeepsakeSheet(SheetKind kind, const PrintStyles& styles, const Margins& margins, const AlmanacFiles& files,
                const PrintPerson& person, int n, const SheetChoices& choices, bool signAtEndOfDay,
                std::vector<std::string> forms, bool namesKnown);

  void StartDocument(int firstPage, int lastPage, unsigned flags) override;
  void RenderPage(int page, const CanvasRect& rect, unsigned flags) override;
  // The choices of the selection dialog that the files would not take (may be null).
  void SetUnsavedMarks(const UnsavedMarks* marks) { sections_.SetUnsavedMarks(marks); }

  // The three paragraphs of the first-page header.
  std::string AnniversaryParagraph() const;
  std::string NameParagraph() const;
  std::string BirthParagraph() const;

 private:
  enum Block { kDate, kMonth, kDay, kBirths, kDeaths, kPatrons, kHolidays, kForms, kNameDays, kBlocks };
  void Reset();
  void ComposePage();
  void FirstPageHeader();
  // Prints block b into the rest of the page; false when the page is full.
  bool PrintBlock(int b);

  SheetKind kind_;
  const AlmanacFiles& files_;
  const PrintPerson& person_;
  int n_;
  SheetChoices choices_;
  bool signAtEndOfDay_;
  std::vector<std::string> forms_;
  bool namesKnown_;
  DaySections sections_;
  int16_t pageCounter_ = 0;
  bool done_[kBlocks]{};
  SectionState states_[kBlocks]{};
  bool datePrinted_ = false;
};

}  // namespace kalvora
