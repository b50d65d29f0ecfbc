/*
 * Paints the grey dialogs' own controls: text buttons with an optional symbol, picture buttons and
 * shade frames. DialogButton puts symbol and text side by side and hands over to PaintNarrow when
 * they do not fit the width. Bevels go through PaintBevel, and captions lose their mnemonic marks
 * before they are measured or drawn. Each paintEvent works from the widget's current state and
 * keeps nothing between calls.
 */
#include "platform/dialog_controls.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/drawing.h"
#include "platform/pictures.h"
#include "platform/qt_canvas.h"
#include "platform/dialog_grey.h"

namespace kalvora {

void PaintBevel(QPainter& painter, const QRect& rect, bool sunken) {
  // The frame of the windows, drawn through a canvas on this painter; the painter's pen and
  // font are the caller's again afterwards.
  painter.save();
  {
    // The inner block ends the canvas before restore, so that anything it still sets on the
    // painter is undone.
    QtCanvas canvas(&painter);
    DrawBevel(canvas, sunken, rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
  }
  painter.restore();
}

// "&Ende" becomes "Ende" and "A && B" becomes "A & B"; a single mark at the end is dropped.
QString WithoutMnemonic(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out.append('&');
        ++i;
      }
      continue;
    }
    out.append(text[i]);
  }
  return out;
}

DialogButton::DialogButton(const QString& text, Symbol symbol, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol) {
  setText(text);
  setFocusPolicy(Qt::StrongFocus);
}

namespace {
// Lengths are fractions of the box height, so the box should be square, as both callers pass it.
// None paints nothing.
void PaintSymbol(QPainter& p, DialogButton::Symbol symbol, const QRectF& box) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double s = box.height();
  const QPointF o = box.topLeft();
  if (symbol == DialogButton::Symbol::Ok) {
    QPainterPath path;
    path.moveTo(o + QPointF(0.10 * s, 0.55 * s));
    path.lineTo(o + QPointF(0.40 * s, 0.85 * s));
    path.lineTo(o + QPointF(0.95 * s, 0.15 * s));
    p.setPen(QPen(QColor(0, 128, 0), s * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
  } else if (symbol == DialogButton::Symbol::Cancel) {
    p.setPen(QPen(QColor(192, 0, 0), s * 0.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(0.15 * s, 0.15 * s), o + QPointF(0.85 * s, 0.85 * s));
    p.drawLine(o + QPointF(0.85 * s, 0.15 * s), o + QPointF(0.15 * s, 0.85 * s));
  } else if (symbol == DialogButton::Symbol::Help) {
    QFont f("Times New Roman");
    f.setPixelSize(static_cast<int>(s * 1.15));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 160));
    // The letter is higher than its box, 16 pixels in a box of 14, so the area grows by 2 on each
    // side.
    p.drawText(box.adjusted(-2, -2, 2, 2), Qt::AlignCenter, "?");
  }
  p.restore();
}
}  // namespace

void DialogButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect all = rect();
  p.fillRect(all, DialogGrey());
  // An outer black line marks the default button, as on the grey dialogs of old.
  QRect face = all;
  p.setPen(Qt::black);
  p.drawRect(face.adjusted(0, 0, -1, -1));
  face.adjust(1, 1, -1, -1);
  if (default_) {
    p.drawRect(face.adjusted(0, 0, -1, -1));
    face.adjust(1, 1, -1, -1);
  }
  const bool down = isDown();
  PaintBevel(p, face, down);
  if (!down) PaintBevel(p, face.adjusted(1, 1, -1, -1), false);
  const int shift = down ? 1 : 0;
  // The shift moves all four edges alike: a pressed label wanders by one pixel but keeps its size.
  QRect inner = face.adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
  const QString label = WithoutMnemonic(text());
  QFontMetrics fm(font());
  const int textWidth = fm.horizontalAdvance(label);
  const int symbolSize = symbol_ == Symbol::None ? 0 : std::min(inner.height(), 14);
  const int gap = symbolSize > 0 && !label.isEmpty() ? 4 : 0;
  const int total = symbolSize + gap + textWidth;
  // A button 75 wide without the default line has 67 inside; a symbol of 14, the gap of 4 and a
  // text of 50 need 68, so it is painted narrow.
  if (total > inner.width()) {
    PaintNarrow(p, face.adjusted(1 + shift, 1 + shift, -1 + shift, -1 + shift), label);
    return;
  }
  int x = inner.left() + (inner.width() - total) / 2;
  if (symbolSize > 0) {
    PaintSymbol(p, symbol_, QRectF(x, inner.top() + (inner.height() - symbolSize) / 2.0, symbolSize, symbolSize));
    x += symbolSize + gap;
  }
  p.setPen(isEnabled() ? Qt::black : QColor(128, 128, 128));
  p.drawText(QRect(x, inner.top(), textWidth + 2, inner.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
  if (hasFocus()) {
    QPen dots(Qt::black, 1, Qt::DotLine);
    p.setPen(dots);
    p.drawRect(QRect(x - 2, inner.top() + 1, textWidth + 3, inner.height() - 3));
  }
}

void DialogButton::PaintNarrow(QPainter& p, const QRect& area, const QString& label) {
  // The narrow buttons of old carried their captions in small pictures: here the symbol goes
  // above the text, and a text still too wide breaks into lines.
  const int symbolSize = symbol_ == Symbol::None ? 0 : std::min(10, area.height() / 3);
  const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  // Measured with the flags used for drawing, so the line breaks and the height agree.
  const QRect needed = QFontMetrics(font()).boundingRect(area, flags, label);
  const int block = symbolSize + (symbolSize > 0 ? 1 : 0) + needed.height();
  // Centres the block: 10 + 1 + 13 in a height of 30 starts 3 below the top. A block too high
  // starts at the top edge.
  int y = area.top() + std::max(0, (area.height() - block) / 2);
  if (symbolSize > 0) {
    PaintSymbol(p, symbol_, QRectF(area.left() + (area.width() - symbolSize) / 2.0, y, symbolSize, symbolSize));
    y += symbolSize + 1;
  }
  p.setPen(isEnabled() ? Qt::black : QColor(128, 128, 128));
  const QRect textRect(area.left(), y, area.width(), needed.height());
  p.drawText(textRect, flags, label);
  if (hasFocus()) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(area.adjusted(1, 1, -2, -2));
  }
}

PictureButton::PictureButton(int number, QWidget* parent) : QAbstractButton(parent), number_(number) {
  // A click leaves the focus where it was, for instance in an entry field.
  setFocusPolicy(Qt::NoFocus);
  resize(25, 25);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Pressed comes before focused: number 7 takes picture 3007, 5007 or else 1007.
  const int offset = isDown() ? 3000 : hasFocus() ? 5000 : 1000;
  const QImage& face = Picture(std::to_string(number_ + offset));
  if (face.isNull()) {
    p.fillRect(rect(), DialogGrey());
    PaintBevel(p, rect(), isDown());
    return;
  }
  if (isEnabled()) {
    p.drawImage(0, 0, face);
    return;
  }
  // Greyed: the face in grey tones, lighter, so a disabled button reads as such at a glance.
  QImage grey = face.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    // The conversion to ARGB32 makes each pixel one QRgb, which this cast needs, and face itself
    // stays unchanged.
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const int g = qGray(line[x]);
      // Maps 0 to 255 onto 128 to 255, so black turns mid grey and white stays white.
      const int light = 128 + g / 2;
      line[x] = qRgb(light, light, light);
    }
  }
  p.drawImage(0, 0, grey);
}

ShadeFrame::ShadeFrame(Style style, const QString& caption, QWidget* parent)
    : QWidget(parent), style_(style), caption_(WithoutMnemonic(caption)) {
  // Clicks go through to the widgets under the frame.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShadeFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  switch (style_) {
    case Style::Sunken:
      PaintBevel(p, r, true);
      break;
    case Style::Raised:
      PaintBevel(p, r, false);
      break;
    case Style::HLine:
      p.setPen(QColor(128, 128, 128));
      p.drawLine(0, 0, r.width() - 1, 0);
      p.setPen(Qt::white);
      p.drawLine(0, 1, r.width() - 1, 1);
      break;
    case Style::VLine:
      p.setPen(QColor(128, 128, 128));
      p.drawLine(0, 0, 0, r.height() - 1);
      p.setPen(Qt::white);
      p.drawLine(1, 0, 1, r.height() - 1);
      break;
    case Style::Group: {
      QFontMetrics fm(font());
      // The line runs through the middle of the caption: a font height of 14 puts it at 7.
      const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
      QRect box(0, top, r.width() - 1, r.height() - top - 1);
      p.setPen(QColor(128, 128, 128));
      p.drawRect(box.adjusted(0, 0, -1, -1));
      p.setPen(Qt::white);
      p.drawRect(box.adjusted(1, 1, 0, 0));
      if (!caption_.isEmpty()) {
        const int w = fm.horizontalAdvance(caption_) + 6;
        // Covers the line behind the caption, with 3 pixels to spare on each side of the text,
        // which starts at 9.
        p.fillRect(QRect(6, 0, w, fm.height()), DialogGrey());
        p.setPen(Qt::black);
        p.drawText(QRect(9, 0, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, caption_);
      }
      break;
    }
  }
}

}  // namespace kalvora
