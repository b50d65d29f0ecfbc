#include "platform/qt_canvas.h"

#include <QFontMetrics>

#include "platform/pictures.h"
#include "platform/qt_font.h"
#include "platform/text_codec.h"

namespace kalvora {

QColor ToQColor(Rgb color) { return QColor(color.red, color.green, color.blue); }

QtCanvas::QtCanvas(QPaintDevice* device) : own_(std::make_unique<QPainter>(device)), painter_(own_.get()) {
  SetFont(FontSpec{"Arial", -13});
}

QtCanvas::QtCanvas(QPainter* painter) : painter_(painter) { SetFont(FontSpec{"Arial", -13}); }

QtCanvas::~QtCanvas() = default;

void QtCanvas::SetFont(const FontSpec& font) {
  if (font == fontSpec_ && !fontSpec_.face.empty()) return;
  fontSpec_ = font;
  font_ = ToQtFont(font);
  painter_->setFont(font_);
}

QString QtCanvas::Text(const std::string& text) const {
  // Symbol characters arrive as the Unicode characters that stand for them.
  return fontSpec_.charSet == kCharSetSymbol ? QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                             : ToQt(text);
}

void QtCanvas::SetTextColor(Rgb color) { text_ = ToQColor(color); }
void QtCanvas::SetBackColor(Rgb color) { back_ = ToQColor(color); }
void QtCanvas::SetBackOpaque(bool opaque) { opaque_ = opaque; }
void QtCanvas::SetTextAlign(unsigned align) { align_ = align; }
void QtCanvas::SetPen(const PenSpec& pen) { pen_ = pen; }
void QtCanvas::SetBrush(const BrushSpec& brush) { brush_ = brush; }

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  const QString s = Text(text);
  QFontMetrics fm(font_, painter_->device());
  const int width = fm.horizontalAdvance(s);
  int left = x;
  if ((align_ & kAlignCenter) == kAlignCenter) {
    left = x - width / 2;
  } else if (align_ & kAlignRight) {
    left = x - width;
  }
  int baseline = y + fm.ascent();
  if ((align_ & kAlignBaseline) == kAlignBaseline) {
    baseline = y;
  } else if (align_ & kAlignBottom) {
    baseline = y - fm.descent();
  }
  if (opaque_) painter_->fillRect(left, baseline - fm.ascent(), width, fm.height(), back_);
  painter_->setPen(text_);
  painter_->drawText(left, baseline, s);
}

namespace {
int QtFlags(unsigned format) {
  int flags = 0;
  if (format & kFormatCenter) {
    flags |= Qt::AlignHCenter;
  } else if (format & kFormatRight) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  if ((format & kFormatSingleLine) && (format & kFormatVCenter)) {
    flags |= Qt::AlignVCenter;
  } else if ((format & kFormatSingleLine) && (format & kFormatBottom)) {
    flags |= Qt::AlignBottom;
  } else {
    flags |= Qt::AlignTop;
  }
  if (format & kFormatWordBreak) flags |= Qt::TextWordWrap;
  if (format & kFormatSingleLine) flags |= Qt::TextSingleLine;
  if (format & kFormatNoClip) flags |= Qt::TextDontClip;
  if (!(format & kFormatNoPrefix)) flags |= Qt::TextShowMnemonic;
  return flags;
}
}  // namespace

int QtCanvas::DrawTextIn(CanvasRect& rect, unsigned format, const std::string& text) {
  const QString s = Text(text);
  const QRect box(rect.left, rect.top, rect.Width(), rect.Height());
  const int flags = QtFlags(format);
  if (format & kFormatCalcRect) {
    QFontMetrics fm(font_, painter_->device());
    const QRect measured = fm.boundingRect(QRect(box.left(), box.top(), box.width(), 1 << 20), flags, s);
    rect.right = rect.left + measured.width();
    rect.bottom = rect.top + measured.height();
    return measured.height();
  }
  QRect used;
  if (opaque_) painter_->fillRect(box, back_);
  painter_->setPen(text_);
  painter_->drawText(box, flags, s, &used);
  return used.height();
}

CanvasSize QtCanvas::TextExtent(const std::string& text) {
  QFontMetrics fm(font_, painter_->device());
  return {fm.horizontalAdvance(Text(text)), fm.height()};
}

TextMetrics QtCanvas::Metrics() {
  QFontMetrics fm(font_, painter_->device());
  TextMetrics m;
  m.ascent = fm.ascent();
  m.descent = fm.descent();
  m.height = fm.height();
  m.internalLeading = std::max(0, m.height - font_.pixelSize());
  m.externalLeading = fm.leading();
  m.averageCharWidth = fm.averageCharWidth();
  m.maxCharWidth = fm.maxWidth();
  return m;
}

void QtCanvas::FillRect(const CanvasRect& rect, Rgb color) {
  painter_->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

void QtCanvas::Rectangle(const CanvasRect& rect) {
  const QRect box(rect.left, rect.top, rect.Width(), rect.Height());
  if (brush_.visible) painter_->fillRect(box, ToQColor(brush_.color));
  if (pen_.visible && rect.Width() > 0 && rect.Height() > 0) {
    QPen pen(ToQColor(pen_.color));
    pen.setWidth(pen_.width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(box.adjusted(0, 0, -1, -1));
  }
}

void QtCanvas::Line(int x1, int y1, int x2, int y2) {
  if (!pen_.visible) return;
  // The end point belongs to the next line, as with a pen that moves from point to point.
  if (x1 == x2 && y1 != y2) y2 += y2 > y1 ? -1 : 1;
  if (y1 == y2 && x1 != x2) x2 += x2 > x1 ? -1 : 1;
  QPen pen(ToQColor(pen_.color));
  pen.setWidth(pen_.width);
  painter_->setPen(pen);
  painter_->drawLine(x1, y1, x2, y2);
}

void QtCanvas::DrawPicture(const std::string& name, int x, int y) {
  const QImage& image = Picture(name);
  if (image.isNull()) return;
  if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
    QImage tinted = image;
    tinted.setColor(0, text_.rgb());
    tinted.setColor(1, back_.rgb());
    painter_->drawImage(x, y, tinted);
  } else {
    painter_->drawImage(x, y, image);
  }
}

CanvasSize QtCanvas::PictureSize(const std::string& name) {
  const QImage& image = Picture(name);
  return {image.width(), image.height()};
}

}  // namespace kalvora
