#include "platform/date_field.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kalvora {
namespace {
constexpr int kSpinWidth = 13;

bool Exists(int day, int month, int year) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  return day <= DaysInMonth(DateKey::FromYmd(year, month, 1));
}
}  // namespace

DateField::DateField(QWidget* parent, bool withSpin)
    : QWidget(parent), edit_(new QLineEdit(this)), spin_(withSpin ? new SpinControl(this, this) : nullptr) {
  edit_->setInputMask("99/99/9999;_");
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
}

bool DateField::IsEmpty() const {
  QString digits = edit_->text();
  digits.remove('/').remove('_').remove(' ');
  return digits.isEmpty();
}

bool DateField::Parts(int& day, int& month, int& year) const {
  const QStringList parts = edit_->text().split('/');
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
  edit_->setText(
      QString("%1/%2/%3").arg(day, 2, 10, QChar('0')).arg(month, 2, 10, QChar('0')).arg(year, 4, 10, QChar('0')));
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
  const int cursor = edit_->cursorPosition();
  if (!Parts(d, m, y)) {
    const DateKey today = TodayKey();
    Show(today.day, today.month, YearOf(today));
    return;
  }
  if (cursor <= 2) {
    DateKey key = DateKeyOf(DayNumberOfYmd(y, m, d) + delta);
    d = key.day;
    m = key.month;
    y = YearOf(key);
  } else if (cursor <= 5) {
    m += delta;
    if (m > 12) {
      m = 1;
      ++y;
    } else if (m < 1) {
      m = 12;
      --y;
    }
  } else {
    y += delta;
  }
  // Stepping month or year keeps the day where the month allows, else its last day.
  if (y < 1) y = 1;
  if (y > 9999) y = 9999;
  const int last = DaysInMonth(DateKey::FromYmd(y, m, 1));
  if (d > last) d = last;
  Show(d, m, y);
  edit_->setCursorPosition(cursor);
}

void DateField::resizeEvent(QResizeEvent*) {
  const int spinWidth = spin_ ? kSpinWidth : 0;
  edit_->setGeometry(0, 0, width() - spinWidth, height());
  if (spin_) spin_->setGeometry(width() - spinWidth, 0, spinWidth, height());
}

bool DateField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
