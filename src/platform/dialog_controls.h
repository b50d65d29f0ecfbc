#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <string>

namespace kalvora {

// The grey push button of the dialogs. OK, Cancel and Help carry their symbol (a green
// check mark, a red cross, a blue question mark) beside the text.
class DialogButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Symbol { None, Ok, Cancel, Help };
  DialogButton(const QString& text, Symbol symbol, QWidget* parent);
  void SetDefault(bool isDefault) {
    default_ = isDefault;
    update();
  }
  bool IsDefault() const { return default_; }
  QSize sizeHint() const override { return {60, 32}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintNarrow(class QPainter& p, const QRect& area, const QString& label);

  Symbol symbol_;
  bool default_ = false;
};

// A button that shows one of the program's pictures: number + 1000 normal, + 3000 pressed,
// + 5000 focused; greyed when disabled.
class PictureButton : public QAbstractButton {
  Q_OBJECT
 public:
  PictureButton(int number, QWidget* parent);
  int Number() const { return number_; }
  QSize sizeHint() const override { return {25, 25}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int number_;
};

// A frame without content: sunken or raised box, horizontal or vertical line, or a group
// frame with its caption in the top edge.
class ShadeFrame : public QWidget {
  Q_OBJECT
 public:
  enum class Style { Sunken, Raised, HLine, VLine, Group };
  ShadeFrame(Style style, const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Style style_;
  QString caption_;
};

// Draws a sunken (grey over white) or raised (white over grey) outline inside rect.
void PaintBevel(class QPainter& painter, const QRect& rect, bool sunken);

// Removes the mnemonic marks of a resource text ("&Ende" -> "Ende", "&&" -> "&").
QString WithoutMnemonic(const QString& text);

}  // namespace kalvora
