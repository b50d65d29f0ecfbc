// The name sheet: for one first name and sex, its name forms and its name days.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printing/day_sections.h"
#include "printing/layout_producer.h"

namespace kalvora {

class AlmanacFiles;

struct NameSheetOptions {
  std::string firstName;
  bool male = false;
  bool nameDays = true;
  bool shortForms = false;  // the name days of the related forms as well
  bool nameForms = true;
};

// A first name as typed, the way the name file spells names: without blanks around it and
// with a capital first letter ("anna" is "Anna").
std::string TypedFirstName(const std::string& typed);

class NameSheet final : public LayoutProducer {
 public:
  // `forms` are the related forms of the first name (empty when none are wanted).
  NameSheet(const PrintStyles& styles, const Margins& margins, const AlmanacFiles& files, NameSheetOptions options,
            std::vector<std::string> forms);

  void StartDocument(int firstPage, int lastPage, unsigned flags) override;
  void RenderPage(int page, const CanvasRect& rect, unsigned flags) override;

 private:
  void Reset();
  void ComposePage();

  NameSheetOptions options_;
  std::vector<std::string> forms_;
  DaySections sections_;
  int16_t pageCounter_ = 0;
  bool formsDone_ = false;
  bool daysDone_ = false;
  SectionState formsState_;
  SectionState daysState_;
};

}  // namespace kalvora
