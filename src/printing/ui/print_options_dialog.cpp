/*
 * Lets the user choose the pages, copies and collating of a print job and writes the answers into
 * the caller's JobOptions. The constructor fills the controls from those options and the device,
 * the event filter stops wrong characters during typing, and OnOk checks the finished numbers
 * before it stores anything. Options and device are held by reference, so both must outlive the
 * dialog.
 */
#include "printing/ui/print_options_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "calendar/code_pages.h"
#include "dayview/ui/window_places.h"
#include "platform/message_box.h"
#include "platform/printers.h"
#include "platform/text_codec.h"
#include "printing/ui/print_device.h"

namespace kalvora {

namespace {
constexpr int kDevice = 105, kAll = 106, kSelection = 107, kPages = 108, kFrom = 109, kFirst = 110, kTo = 111,
              kLast = 112, kCopies = 113, kCollate = 114, kSetup = 564;
}  // namespace

PrintOptionsDialog::PrintOptionsDialog(PrintDevice& device, int pages, bool selectionAllowed, JobOptions& options,
                                       QWidget* parent)
    : TemplateDialog("dlg_Drucken", parent), device_(device), options_(options), pageRange_(PageEditRange(pages)) {
  MoveToSavedPosition(this, device_.Settings(), PositionSlot::DruckOptionen);
  SetControlText(kDevice, PrinterLine(device_.Printer()));
  // Collating can be switched only when the Qt printer makes several copies itself. Without a
  // printer object, or with the PDF printer, the box shows the stored choice but is greyed.
  const bool copyCount =
      device_.QtPrinter() != nullptr && !device_.IsPdf() && device_.QtPrinter()->supportsMultipleCopies();
  if (auto* collate = ControlAs<QCheckBox>(kCollate)) {
    collate->setChecked(options.collate);
    collate->setEnabled(copyCount);
  }
  SetControlText(kCopies, std::to_string(options.copies));
  if (auto* all = ControlAs<QRadioButton>(kAll)) all->setChecked(true);
  EnablePageGroup(false);
  if (QWidget* selection = Control(kSelection)) selection->setEnabled(selectionAllowed);
  if (QWidget* range = Control(kPages)) range->setEnabled(pages != 1);
  // With 0 or 1 pages the two page fields are not filled from the stored range.
  if (pages != 0 && pages != 1) {
    SetControlText(kFirst, std::to_string(options.startPage));
    SetControlText(kLast, std::to_string(options.endPage));
  }
  const int pageLimit = EditLengthLimit(pageRange_, pages == 0);
  for (int number : {kFirst, kLast, kCopies}) {
    auto* edit = ControlAs<QLineEdit>(number);
    if (edit == nullptr) continue;
    edit->installEventFilter(this);
    const int limit = number == kCopies ? EditLengthLimit(kCopiesRange) : pageLimit;
    // A limit of 0 or less sets no bound of its own, so the field gets 32767, the default maximum
    // of a QLineEdit.
    edit->setMaxLength(limit > 0 ? limit : 32767);
  }
  for (int number : {kAll, kSelection, kPages}) {
    if (auto* radio = ControlAs<QRadioButton>(number)) {
      // The signal clicked comes from the user and not from setChecked, so checking kAll above
      // does not run this.
      connect(radio, &QRadioButton::clicked, this, [this, number] {
        EnablePageGroup(number == kPages);
        if (number == kPages) {
          if (QWidget* first = Control(kFirst)) first->setFocus();
        }
      });
    }
  }
}

void PrintOptionsDialog::EnablePageGroup(bool enabled) {
  for (int number : {kFrom, kFirst, kTo, kLast})
    if (QWidget* w = Control(number)) w->setEnabled(enabled);
}

bool PrintOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without printable text, such as Backspace or the arrows, pass. The 0x7f test stands
    // first, so toLatin1 is asked for ASCII characters only.
    if (text.size() == 1 && text[0].isPrint() &&
        (text[0].unicode() > 0x7f || !AcceptsNumberCharacter(text[0].toLatin1()))) {
      Beep();
      return true;
    }
  }
  return TemplateDialog::eventFilter(watched, event);
}

bool PrintOptionsDialog::CheckEdit(int number, const NumberRange& range, long& value) {
  auto* edit = ControlAs<QLineEdit>(number);
  // A greyed or missing field counts as valid and leaves value as the caller set it. With kAll
  // chosen the page fields are greyed, so old text in them cannot hold up OK.
  if (edit == nullptr || !edit->isEnabled()) return true;
  if (auto parsed = NumberInRange(FromQt(edit->text()), range)) {
    value = *parsed;
    return true;
  }
  ShowMessage(this, RangeMessage(range), MessageIcon::Stop, MessageButtons::Ok, Utf8ToAnsi("Ungültiger Wert"));
  edit->selectAll();
  edit->setFocus();
  return false;
}

void PrintOptionsDialog::OnOk() {
  long first = options_.startPage;
  long last = options_.endPage;
  long copies = options_.copies;
  // The checks stop at the first wrong field, so one message shows at a time, and the options are
  // still untouched when the dialog stays open.
  if (!CheckEdit(kFirst, pageRange_, first) || !CheckEdit(kLast, pageRange_, last) ||
      !CheckEdit(kCopies, kCopiesRange, copies))
    return;
  SavePosition(this, device_.Settings(), PositionSlot::DruckOptionen);
  if (auto* collate = ControlAs<QCheckBox>(kCollate)) options_.collate = collate->isChecked();
  options_.copies = static_cast<int16_t>(copies);
  const auto checked = [this](int number) {
    auto* radio = ControlAs<QRadioButton>(number);
    return radio != nullptr && radio->isChecked();
  };
  options_.useSelection = checked(kSelection);
  // The page range is taken over for kPages alone; otherwise startPage and endPage keep the values
  // they came in with.
  if (!options_.useSelection && checked(kPages)) {
    options_.startPage = static_cast<int16_t>(first);
    options_.endPage = static_cast<int16_t>(last);
  }
  EndDialog(1);
}

void PrintOptionsDialog::OnCommand(int number) {
  if (number == kSetup) device_.ShowDriverSetup(this);
}

}  // namespace kalvora
