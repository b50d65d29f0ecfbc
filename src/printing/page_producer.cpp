/*
 * Holds what print-outs share: a title cut to its first 32 bytes and a canvas that is borrowed,
 * not owned.
 */
#include "printing/page_producer.h"

namespace kalvora {

PageProducer::PageProducer(std::string title) : title_(std::move(title)) {
  if (title_.size() > kPrintTitleLength) title_.resize(kPrintTitleLength);
}

void PageProducer::AttachDevice(Canvas* canvas, CanvasSize size, CanvasSize dpi) {
  canvas_ = canvas;
  size_ = size;
  dpi_ = dpi;
}

}  // namespace kalvora
