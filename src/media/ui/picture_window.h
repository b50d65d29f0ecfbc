// The picture window "KalvoraVideoDlg": one bitmap of a ".PBm" container with its
// description under it, and "Kopieren" to the clipboard.
#pragma once

#include <QImage>

#include <string>
#include <vector>

#include "media/bitmap_reader.h"
#include "media/ui/media_window.h"

namespace kalvora {

// The bitmap as a Qt image: indexed with its palette up to 8 bits, true colour above.
QImage ToQImage(const BitmapImage& bitmap);

class PictureWindow final : public MediaWindow {
  Q_OBJECT
 public:
  // place 1 takes the code from characters 1 to 3 of the key, place 2 from 4 to 6.
  PictureWindow(const MediaContext& context, int place, const std::string& key);

  int Place() const { return place_; }
  const std::string& Code() const { return code_; }
  const QImage& Image() const { return image_; }
  const std::string& Description() const { return description_; }
  const std::vector<std::string>& DescriptionLines() const { return lines_; }
  // "Kopieren": the picture as shown to the clipboard.
  void CopyPicture();

 private:
  class Client;

  int place_;
  std::string code_;
  QImage image_;
  std::string description_;
  std::vector<std::string> lines_;
  int lineHeight_ = 0;
  int textHeight_ = 0;
};

// The document code of a place in a key of up to 6 characters.
std::string CodeOfPlace(const std::string& key, int place);

}  // namespace kalvora
