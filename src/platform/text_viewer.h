// A read-only viewer of numbered lines: it asks its owner for the text of each line it shows,
// scrolls vertically, selects by line and column with mouse and keys and copies the
// selection as text. Columns are character places, so the viewer wants a fixed font.
#pragma once

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <string>

#include "media/text_document.h"

namespace kalvora {

class TextViewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TextViewer(QWidget* parent = nullptr);

  // The text of line i (from 1), in Windows-1252, or in the DOS code page when the font
  // is an OEM one.
  using LineSource = std::function<std::string(int64_t line)>;
  void SetLineSource(LineSource source) { source_ = std::move(source); }
  void SetLineCount(int64_t count);
  int64_t LineCount() const { return count_; }
  // The font and whether its character set is the DOS one.
  void SetViewerFont(const QFont& font, bool oem);
  bool OemCharSet() const { return oem_; }

  // True when text is selected.
  bool GetSelection(LineSelection& selection) const;
  void SetSelection(const LineSelection& selection);
  // The selection to the clipboard; false when nothing is selected.
  bool Copy();
  std::string SelectedUtf8() const;

  int LineHeight() const;
  int CharWidth() const;

 signals:
  void selectionChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Place {
    int64_t line = 1;
    int column = 1;
  };
  Place PlaceAt(const QPoint& point) const;
  void MoveCaret(Place to, bool extend);
  void UpdateScrollRange();
  void EnsureVisible(int64_t line);
  QString Display(int64_t line) const;
  int VisibleLines() const;

  LineSource source_;
  int64_t count_ = 0;
  bool oem_ = false;
  Place anchor_, caret_;
};

}  // namespace kalvora
