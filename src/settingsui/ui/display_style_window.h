#pragma once

#include <memory>
#include <vector>

#include "dayview/ui/kalvora_window.h"
#include "platform/canvas.h"
#include "settingsui/display_layout.h"
#include "settingsui/display_style_editor.h"

class QCheckBox;
class QListWidget;

namespace kalvora {

// The display settings window of one category ("Darstellung: Geburtstage"): face, size,
// field colour, and colour and style of the names and texts, with a sample drawn at once
// with every change. It edits its category's style in the shared edits; OK hands over to
// the owner, which commits; closing by any way keeps the window's place.
class DisplayStyleWindow : public KalvoraWindow {
  Q_OBJECT
 public:
  struct Owner {
    virtual ~Owner() = default;
    virtual void DisplayOk(int category) = 0;
    // The window has closed; its place is to be kept and its edit forgotten.
    virtual void DisplayClosed(int category) = 0;
  };

  DisplayStyleWindow(int category, CategoryFontStyle& working, std::vector<FontDescription> fonts, int charHeight,
                     int externalLeading, Owner& owner, QWidget* parent);

  int Category() const { return category_; }
  const DisplayLayout& Layout() const { return layout_; }
  const DisplayStyleEditor& Editor() const { return editor_; }
  QWidget* Control(int number) const;
  QListWidget* List(int number) const;
  // The style as the controls left it, for the tests.
  const CategoryFontStyle& Working() const { return editor_.Working(); }

  static QString Title(int category);
  // Character height and external leading of the window's font, which place its controls.
  static TextMetrics FontNumbers();

 protected:
  void paintEvent(class QPaintEvent* event) override;
  void closeEvent(class QCloseEvent* event) override;

 private:
  void Build();
  void SetUp();
  void ShowBoxes();
  void DrawSample();
  void OnFace();
  void OnSize();
  void OnColor(int control);
  void OnBox(int control);

  int category_;
  std::vector<FontDescription> fonts_;
  DisplayStyleEditor editor_;
  DisplayLayout layout_;
  Owner& owner_;
  bool closing_ = false;
};

}  // namespace kalvora
