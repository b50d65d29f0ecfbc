#include "platform/entry_fields.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <cmath>

#include "platform/dialog_controls.h"
#include "platform/text_codec.h"
#include "platform/dialog_grey.h"

namespace kalvora {

TextField::TextField(int maxLength, QWidget* parent) : QLineEdit(parent) {
  setMaxLength(maxLength > 0 ? maxLength : 255);
}

std::string TextField::Text() const { return FromQt(text()); }
void TextField::SetText(const std::string& text) { setText(ToQt(text)); }

NumberField::NumberField(double minimum, double maximum, int places, QWidget* parent)
    : QLineEdit(parent), minimum_(minimum), maximum_(maximum), places_(places < 0 ? 0 : places) {
  const QString sign = minimum < 0 ? "-?" : "";
  const QString pattern =
      places_ > 0 ? QString("%1\\d{0,9}(,\\d{0,%2})?").arg(sign).arg(places_) : QString("%1\\d{0,10}").arg(sign);
  setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
  setAlignment(Qt::AlignRight);
}

bool NumberField::Value(double& value) const {
  QString t = text().trimmed();
  if (t.isEmpty() || t == "-") return false;
  t.replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || v < minimum_ || v > maximum_) return false;
  value = v;
  return true;
}

int NumberField::IntValue() const {
  double v = 0;
  return Value(v) ? static_cast<int>(std::lround(v)) : 0;
}

void NumberField::SetValue(double value) {
  QString t = QString::number(value, 'f', places_);
  t.replace('.', ',');
  setText(t);
}

void NumberField::Step(int delta) {
  double v = 0;
  if (!Value(v)) v = minimum_ > 0 ? minimum_ : 0;
  v += delta * std::pow(10.0, -places_);
  if (v < minimum_) v = minimum_;
  if (v > maximum_) v = maximum_;
  SetValue(v);
}

SpinControl::SpinControl(SteppableField* field, QWidget* parent) : QWidget(parent), field_(field) {
  setFocusPolicy(Qt::NoFocus);
}

void SpinControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int half = height() / 2;
  const QRect up(0, 0, width(), half);
  const QRect down(0, half, width(), height() - half);
  for (const QRect& r : {up, down}) {
    p.fillRect(r, DialogGrey());
    PaintBevel(p, r, false);
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(isEnabled() ? Qt::black : QColor(128, 128, 128));
  const double cx = width() / 2.0;
  const double w = std::max(2.0, width() / 4.0);
  const double h = std::max(1.5, half / 4.0);
  const QPointF upTip(cx, half / 2.0 - h / 2);
  p.drawPolygon(QPolygonF{upTip, {cx - w, upTip.y() + h * 1.5}, {cx + w, upTip.y() + h * 1.5}});
  const QPointF downTip(cx, half + (height() - half) / 2.0 + h);
  p.drawPolygon(QPolygonF{downTip, {cx - w, downTip.y() - h * 1.5}, {cx + w, downTip.y() - h * 1.5}});
}

void SpinControl::mousePressEvent(QMouseEvent* event) {
  if (field_ == nullptr || !isEnabled()) return;
  field_->Step(event->position().y() < height() / 2.0 ? 1 : -1);
}

}  // namespace kalvora
