// The order form of an update: a fixed form of 64 lines in the printer's own default
// font from the top-left corner of the printable area, with no dialog and no margins.
#pragma once

#include <string>

#include "printing/page_producer.h"

namespace kalvora {

class OrderForm final : public PageProducer {
 public:
  OrderForm();

  void AttachDevice(Canvas* canvas, CanvasSize size, CanvasSize dpi) override;
  // The number of pages the form needs on this printer; no options dialog.
  bool QueryPageCount(int& pages) override;
  bool HasPage(int page) override { return page >= 1 && page <= pages_; }
  void RenderPage(int page, const CanvasRect& rect, unsigned flags) override;

  int LineHeight() const { return lineHeight_; }
  int LinesPerPage() const { return linesPerPage_; }

  // Line 1..64 as printed: unpacked, the version filled in, three blanks in front.
  static std::string Line(int line);

 private:
  int lineHeight_ = 1;
  int linesPerPage_ = 1;
  int pages_ = 1;
};

}  // namespace kalvora
