// The diary print-out: the user's diary entries of a date range, optionally of one selection
// code, in ascending or descending date order, each with its date in a left column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "almanac/user_records.h"
#include "printing/layout_producer.h"

namespace kalvora {

class UserFiles;

struct DiaryOptions {
  std::string title;
  DateKey from;
  DateKey to;
  std::string selection;  // empty: every entry
  bool ascending = true;
};

// 05.03.1994 as 5.3.1994.
std::string DiaryDateText(const DateKey& date);

class DiaryPrint final : public LayoutProducer {
 public:
  // The user files must outlive the print-out.
  DiaryPrint(const PrintStyles& styles, const Margins& margins, const UserFiles& user, DiaryOptions options);

  void StartDocument(int firstPage, int lastPage, unsigned flags) override;
  void RenderPage(int page, const CanvasRect& rect, unsigned flags) override;
  // The entries the print-out walks, in its order.
  const std::vector<PersonalEntry>& Entries() const { return entries_; }

 private:
  void Reset();
  void ComposePage();

  const UserFiles& user_;
  DiaryOptions options_;
  std::vector<PersonalEntry> entries_;
  std::size_t next_ = 0;       // the entry the walk stands on
  std::size_t linesDone_ = 0;  // lines of that entry printed on earlier pages
  int column_ = -1;
  int16_t pageCounter_ = 0;
};

}  // namespace kalvora
