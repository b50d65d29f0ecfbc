#include "printing/order_form.h"

#include <algorithm>

#include "calendar/packed_text.h"
#include "calendar/text_utils.h"
#include "printing/builtin_texts.h"

namespace kalvora {

OrderForm::OrderForm() : PageProducer("Bestellformular") {}

std::string OrderForm::Line(int line) {
  std::string text = UnpackText(PackedOrderFormLine(line), DefaultUnpackTable());
  ReplaceAll(text, "#Version", kVersionText);
  return "   " + text;
}

void OrderForm::AttachDevice(Canvas* canvas, CanvasSize size, CanvasSize dpi) {
  PageProducer::AttachDevice(canvas, size, dpi);
  if (canvas_ == nullptr) return;
  const TextMetrics m = canvas_->Metrics();
  lineHeight_ = std::max(1, m.height + m.externalLeading);
  // A printer whose default font is large cannot hold the form on one page: the lines
  // that do not fit go on to a second page rather than off the paper.
  linesPerPage_ = std::max(1, size_.height / lineHeight_);
  pages_ = (kOrderFormLines + linesPerPage_ - 1) / linesPerPage_;
}

bool OrderForm::QueryPageCount(int& pages) {
  pages = pages_;
  return false;
}

void OrderForm::RenderPage(int page, const CanvasRect& rect, unsigned flags) {
  (void)rect, (void)flags;
  if (canvas_ == nullptr || !HasPage(page)) return;
  canvas_->SetTextAlign(kAlignLeft | kAlignTop);
  const int first = (page - 1) * linesPerPage_ + 1;
  const int last = std::min(kOrderFormLines, page * linesPerPage_);
  int y = 0;
  for (int i = first; i <= last; ++i) {
    canvas_->TextOut(0, y, Line(i));
    y += lineHeight_;
  }
}

}  // namespace kalvora
