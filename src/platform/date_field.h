#pragma once

#include <QWidget>

#include "calendar/day_numbers.h"
#include "platform/entry_fields.h"

class QLineEdit;

namespace kalvora {

// Date entry with the picture TT.MM.JJJJ ("/" and "-" typed count as ".") and a spin control at its right edge. It may
// be empty (it then hands over EmptyFieldDay) and exchanges the entry fields' day numbering. The spin and the Up/Down
// keys step the part under the cursor: day, month or year.
class DateField : public QWidget, public SteppableField {
  Q_OBJECT
 public:
  explicit DateField(QWidget* parent, bool withSpin = true);

  void SetFieldDay(FieldDayNumber day);
  // EmptyFieldDay when empty or not a valid date; check IsValid to tell them apart.
  FieldDayNumber FieldDay() const;
  bool IsEmpty() const;
  // Empty, or a complete existing date with year 1..9999.
  bool IsValid() const;
  void Step(int delta) override;
  QLineEdit* Edit() const { return edit_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Parts(int& day, int& month, int& year) const;
  void Show(int day, int month, int year);

  QLineEdit* edit_;
  SpinControl* spin_;
};

}  // namespace kalvora
