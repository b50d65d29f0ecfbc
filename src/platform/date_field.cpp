/*
 * Holds a date in a masked line edit and converts it to and from a FieldDayNumber. Parts reads the
 * text for IsValid, FieldDay and Step, and Show writes it back in full width. An event filter on
 * the edit takes the arrow keys and separators before the edit sees them.
 */
#include "platform/date_field.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace kalvora {
namespace {
constexpr int kSpinWidth = 13;

// The field takes the dates of the years 1 to 9999.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

bool Exists(int day, int month, int year) {
  return year >= kFirstYear && year <= kLastYear && DateExists(year, month, day);
}
}  // namespace

DateField::DateField(QWidget* parent, bool withSpin)
    : QWidget(parent), edit_(new QLineEdit(this)), spin_(withSpin ? new SpinControl(this, this) : nullptr) {
  edit_->setInputMask("99.99.9999;_");
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
}

bool DateField::IsEmpty() const {
  QString digits = edit_->text();
  // The mask keeps its points in the text even when nothing is typed, so they are removed before
  // the test.
  digits.remove('.').remove('_').remove(' ');
  return digits.isEmpty();
}

// The out values may be overwritten even when this returns false. "31.02.2024" splits into three
// numbers but fails in Exists.
bool DateField::Parts(int& day, int& month, int& year) const {
  const QStringList parts = edit_->text().split('.');
  if (parts.size() != 3) return false;
  bool okD = false, okM = false, okY = false;
  day = parts[0].trimmed().remove('_').toInt(&okD);
  month = parts[1].trimmed().remove('_').toInt(&okM);
  year = parts[2].trimmed().remove('_').toInt(&okY);
  return okD && okM && okY && parts[2].count('_') == 0 && Exists(day, month, year);
}

bool DateField::IsValid() const {
  int d = 0, m = 0, y = 0;
  return IsEmpty() || Parts(d, m, y);
}

FieldDayNumber DateField::FieldDay() const {
  int d = 0, m = 0, y = 0;
  if (IsEmpty() || !Parts(d, m, y)) return EmptyFieldDay;
  return FieldDayNumber{FieldDayFromDate(static_cast<int16_t>(d), static_cast<int16_t>(m), static_cast<int16_t>(y))};
}

void DateField::Show(int day, int month, int year) {
  // Leading zeros fill every place of the mask: 5, 3, 24 becomes "05.03.0024".
  edit_->setText(
      QString("%1.%2.%3").arg(day, 2, 10, QChar('0')).arg(month, 2, 10, QChar('0')).arg(year, 4, 10, QChar('0')));
}

void DateField::SetFieldDay(FieldDayNumber day) {
  if (day == EmptyFieldDay) {
    edit_->clear();
    return;
  }
  int16_t d = 0, m = 0, y = 0;
  FieldDayToDate(static_cast<int32_t>(day), d, m, y);
  Show(d, m, y);
}

void DateField::Step(int delta) {
  int d = 0, m = 0, y = 0;
  // Read before Show, because setText moves the cursor; it is put back at the end so that repeated
  // steps change the same part.
  const int cursor = edit_->cursorPosition();
  // An empty or invalid field starts at today, without applying delta.
  if (!Parts(d, m, y)) {
    const DateKey today = TodayKey();
    Show(today.day, today.month, YearOf(today));
    return;
  }
  Ymd to{y, m, d};
  if (cursor <= 2) {
    // Counting in day numbers carries into the next month: 31.01. plus 1 gives 01.02.
    const DateKey key = DateKeyOf(DayNumberOfYmd(y, m, d) + delta);
    to = {YearOf(key), key.month, key.day};
  } else if (cursor <= 5) {
    to = AddMonths(to, delta);
  } else {
    to = AddYears(to, delta);
  }
  // At the ends of the field's years the step stops there, on a day the month has.
  to.year = std::clamp(to.year, kFirstYear, kLastYear);
  // The year is clamped first because the length of February depends on it.
  to.day = std::min(to.day, DaysInMonthOf(to.year, to.month));
  Show(to.day, to.month, to.year);
  edit_->setCursorPosition(cursor);
}

void DateField::resizeEvent(QResizeEvent*) {
  const int spinWidth = spin_ ? kSpinWidth : 0;
  edit_->setGeometry(0, 0, width() - spinWidth, height());
  if (spin_) spin_->setGeometry(width() - spinWidth, 0, spinWidth, height());
}

bool DateField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
    // Many write a date with slashes or dashes: those separators count as the point.
    if (keyEvent->text() == "/" || keyEvent->text() == "-") {
      QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
      // The new event passes this filter again; its text "." matches neither test, so it reaches
      // the edit.
      QCoreApplication::sendEvent(edit_, &point);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
