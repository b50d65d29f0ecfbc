// The multimedia windows opened from the day display: one sound window, two picture windows
// and two text windows, each place with its own saved position.
#pragma once

#include <QPointer>

#include <array>
#include <functional>

#include "dayview/ui/data_box.h"
#include "media/ui/media_context.h"
#include "media/ui/media_window.h"

namespace kalvora {

// Creates the window of a kind for a document code and shows it; the window deletes itself
// when it closes.
MediaWindow* OpenMediaWindow(const MediaContext& context, MediaKind kind, int place, const std::string& code);

class MediaWindowSet final : public MediaWindows {
 public:
  // The context is asked for at every opening, so a changed data directory is followed.
  explicit MediaWindowSet(std::function<MediaContext()> context) : context_(std::move(context)) {}
  ~MediaWindowSet() override { CloseAll(); }

  bool IsOpen(Kind kind) const override { return Slot(kind) != nullptr; }
  void Raise(Kind kind) override;
  void Open(Kind kind, const std::string& code) override;
  void CloseAll() override;
  MediaWindow* Window(Kind kind) const { return Slot(kind); }

 private:
  // A closed window lingers until the event loop deletes it; it counts as gone at once.
  MediaWindow* Slot(Kind kind) const {
    MediaWindow* w = windows_[static_cast<size_t>(kind)].data();
    return w && w->isVisible() ? w : nullptr;
  }

  std::function<MediaContext()> context_;
  std::array<QPointer<MediaWindow>, 5> windows_;
};

}  // namespace kalvora
