#pragma once

#include <QFont>
#include <QPainter>

#include <memory>

#include "platform/canvas.h"

class QPaintDevice;

namespace kalvora {

// Canvas over a QPainter: a widget in its paint event, a QImage, or a printer page.
class QtCanvas final : public Canvas {
 public:
  explicit QtCanvas(QPaintDevice* device);  // opens its own painter
  explicit QtCanvas(QPainter* painter);     // draws with a painter someone else owns
  ~QtCanvas() override;

  void SetFont(const FontSpec& font) override;
  void SetTextColor(Rgb color) override;
  void SetBackColor(Rgb color) override;
  void SetBackOpaque(bool opaque) override;
  void SetTextAlign(unsigned align) override;
  void SetPen(const PenSpec& pen) override;
  void SetBrush(const BrushSpec& brush) override;
  void TextOut(int x, int y, const std::string& text) override;
  int DrawTextIn(CanvasRect& rect, unsigned format, const std::string& text) override;
  CanvasSize TextExtent(const std::string& text) override;
  TextMetrics Metrics() override;
  void FillRect(const CanvasRect& rect, Rgb color) override;
  void Rectangle(const CanvasRect& rect) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void DrawPicture(const std::string& name, int x, int y) override;
  CanvasSize PictureSize(const std::string& name) override;

  QPainter& Painter() { return *painter_; }

 private:
  QString Text(const std::string& text) const;

  std::unique_ptr<QPainter> own_;
  QPainter* painter_;
  QFont font_;
  FontSpec fontSpec_;
  QColor text_{Qt::black};
  QColor back_{Qt::white};
  bool opaque_ = false;
  unsigned align_ = kAlignLeft;
  PenSpec pen_{};
  BrushSpec brush_{};
};

QColor ToQColor(Rgb color);

}  // namespace kalvora
