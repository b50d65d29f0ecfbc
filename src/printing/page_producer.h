// The print-out side of a print job: every print-out (the sheets, the diary, the order form)
// is a PageProducer that the job drives page by page on the printer's canvas.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace kalvora {

// Flags of StartDocument and RenderPage.
inline constexpr unsigned kRenderGraphics = 1;
inline constexpr unsigned kRenderText = 2;
inline constexpr unsigned kRenderSelection = 8;

// The longest document name the spooler and the abort dialog get.
inline constexpr std::size_t kPrintTitleLength = 32;

class PageProducer {
 public:
  explicit PageProducer(std::string title);
  virtual ~PageProducer() = default;
  PageProducer(const PageProducer&) = delete;
  PageProducer& operator=(const PageProducer&) = delete;

  const std::string& Title() const { return title_; }

  virtual void StartDocument(int firstPage, int lastPage, unsigned flags) {
    (void)firstPage, (void)lastPage, (void)flags;
  }
  virtual void StartJob() {}
  virtual void FinishDocument() {}
  virtual void FinishJob() {}
  // True when the options dialog is to be shown; pages is 0 when not known in advance.
  virtual bool QueryPageCount(int& pages) {
    pages = 0;
    return true;
  }
  // True when a selection can be printed; start and stop are its pages.
  virtual bool QuerySelection(int& start, int& stop) {
    (void)start, (void)stop;
    return false;
  }
  virtual bool HasPage(int page) {
    (void)page;
    return false;
  }
  virtual void RenderPage(int page, const CanvasRect& rect, unsigned flags) = 0;
  // The printer's canvas, its page size (the printable area) in device pixels and its
  // resolution in pixels per inch; valid until the job ends.
  virtual void AttachDevice(Canvas* canvas, CanvasSize size, CanvasSize dpi);

  // Entries the print-out should have held but could not read from the files: the job then
  // tells the user that the print-out is incomplete instead of passing it off as whole.
  void NoteUnreadEntries() { unreadEntries_ = true; }
  bool UnreadEntries() const { return unreadEntries_; }

 protected:
  Canvas* canvas_ = nullptr;
  CanvasSize size_{};
  CanvasSize dpi_{};

 private:
  std::string title_;
  bool unreadEntries_ = false;
};

}  // namespace kalvora
