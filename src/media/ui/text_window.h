// The text window "KalvoraTexteDlg": one extra text of a ".PTx" container in a read-only
// line viewer, with three fixed fonts and 12 to 20 visible lines.
#pragma once

#include <string>

#include "media/text_document.h"
#include "media/ui/media_window.h"

namespace kalvora {

class TextViewer;

// The three fixed fonts: 0 OEM, 1 ANSI, 2 System.
QFont TextWindowFont(int setting);

class TextWindow final : public MediaWindow {
  Q_OBJECT
 public:
  TextWindow(const MediaContext& context, int place, const std::string& key);

  int Place() const { return place_; }
  const std::string& Code() const { return code_; }
  const TextWindowDocument& Document() const { return doc_; }
  TextViewer* Viewer() const { return viewer_; }
  void SelectAll();
  void Copy();
  void SetFontSetting(int setting);  // 0 OEM, 1 ANSI, 2 System
  void SetLineSetting(int lines);    // 12 to 20

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  class Client;
  void Relayout();
  void UpdateMenu();

  int place_;
  std::string code_;
  TextWindowDocument doc_;
  TextViewer* viewer_ = nullptr;
  int viewerWidth_ = 0;
  int viewerHeight_ = 0;
};

}  // namespace kalvora
