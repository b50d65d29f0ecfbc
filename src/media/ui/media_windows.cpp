/*
 * Creates the document windows and keeps those of the day display in five slots, one per place.
 * The slots are guarded pointers that turn null when a window deletes itself, so the set never has
 * to be told of a closing.
 */
#include "media/ui/media_windows.h"

#include "media/ui/picture_window.h"
#include "media/ui/sound_window.h"
#include "media/ui/text_window.h"

namespace kalvora {

// For place 2 the code goes behind a blank first field, because the window reads its code from the
// second one. Sounds have no place and take the code as it is.
MediaWindow* OpenMediaWindow(const MediaContext& context, MediaKind kind, int place, const std::string& code) {
  // The windows take a key of up to six characters; a code of a list is the key of place 1.
  const std::string key = place == 2 ? std::string(kMediaCodeLength, ' ') + code : code;
  MediaWindow* w = nullptr;
  switch (kind) {
    case MediaKind::Sound:
      w = new SoundWindow(context, code);
      break;
    case MediaKind::Picture:
      w = new PictureWindow(context, place, key);
      break;
    case MediaKind::Text:
      w = new TextWindow(context, place, key);
      break;
  }
  w->show();
  return w;
}

void MediaWindowSet::Raise(Kind kind) {
  if (MediaWindow* w = Slot(kind)) {
    // Brings a minimised window back before it is raised.
    w->showNormal();
    w->raise();
    w->activateWindow();
  }
}

void MediaWindowSet::Open(Kind kind, const std::string& code) {
  // The old window saves its position while closing, so the new one opens at the same spot.
  if (MediaWindow* old = Slot(kind)) old->CloseByOwner();
  const MediaContext context = context_();
  MediaKind media = MediaKind::Sound;
  int place = 1;
  switch (kind) {
    case Kind::Sound:
      break;
    case Kind::Picture1:
    case Kind::Picture2:
      media = MediaKind::Picture;
      place = kind == Kind::Picture2 ? 2 : 1;
      break;
    case Kind::Text1:
    case Kind::Text2:
      media = MediaKind::Text;
      place = kind == Kind::Text2 ? 2 : 1;
      break;
  }
  windows_[static_cast<size_t>(kind)] = OpenMediaWindow(context, media, place, code);
}

void MediaWindowSet::CloseAll() {
  // Goes through the pointers directly, so windows that Slot would pass over as hidden are closed
  // too.
  for (QPointer<MediaWindow>& w : windows_) {
    if (w) w->CloseByOwner();
    w = nullptr;
  }
}

}  // namespace kalvora
