#pragma once

#include <QLineEdit>
#include <QWidget>

#include <string>

namespace kalvora {

// A field the spin control can step up or down.
class SteppableField {
 public:
  virtual ~SteppableField() = default;
  virtual void Step(int delta) = 0;
};

// Text entry with a length limit; texts go in and out as Windows-1252.
class TextField : public QLineEdit {
  Q_OBJECT
 public:
  TextField(int maxLength, QWidget* parent);
  std::string Text() const;
  void SetText(const std::string& text);
};

// Number entry within a range, with a fixed number of decimal places (decimal comma).
class NumberField : public QLineEdit, public SteppableField {
  Q_OBJECT
 public:
  NumberField(double minimum, double maximum, int places, QWidget* parent);
  // The value entered; false when the text is empty, malformed or outside the range.
  bool Value(double& value) const;
  int IntValue() const;  // 0 when Value fails
  void SetValue(double value);
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  void Step(int delta) override;

 private:
  double minimum_, maximum_;
  int places_;
};

// The small up/down arrow pair beside a field; steps its field by one per click.
class SpinControl : public QWidget {
  Q_OBJECT
 public:
  SpinControl(SteppableField* field, QWidget* parent);
  void SetField(SteppableField* field) { field_ = field; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(class QMouseEvent* event) override;

 private:
  SteppableField* field_;
};

}  // namespace kalvora
