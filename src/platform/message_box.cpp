#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/text_codec.h"

namespace kalvora {
namespace {
MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}
int beeps = 0;
bool busyShown = false;
}  // namespace

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

int ShowMessage(QWidget* parent, const std::string& text, MessageIcon icon, MessageButtons buttons,
                const std::string& caption) {
  if (Hook()) return Hook()(text, icon, buttons);
  QMessageBox box(parent);
  box.setWindowTitle(ToQt(caption));
  box.setText(ToQt(text));
  switch (icon) {
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::Stop:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
  }
  if (QAbstractButton* b = box.button(QMessageBox::Ok)) b->setText("OK");
  if (QAbstractButton* b = box.button(QMessageBox::Cancel)) b->setText("Abbruch");
  if (QAbstractButton* b = box.button(QMessageBox::Yes)) b->setText("&Ja");
  if (QAbstractButton* b = box.button(QMessageBox::No)) b->setText("&Nein");
  switch (box.exec()) {
    case QMessageBox::Ok:
      return kResultOk;
    case QMessageBox::Yes:
      return kResultYes;
    case QMessageBox::No:
      return kResultNo;
    default:
      return kResultCancel;
  }
}

void Beep() {
  ++beeps;
  QApplication::beep();
}

int BeepCount() { return beeps; }

void SetBusyCursor(bool busy) {
  if (busy == busyShown) return;
  busyShown = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace kalvora
