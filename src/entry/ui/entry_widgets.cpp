/*
 * Small helpers that the entry dialogs share for their fields. EntryTemplate serves the
 * constructors, ShowFixedNumber and LimitStoredText set a field up, and ControlNumberOf and
 * FocusField translate between control numbers and widgets. LimitStoredText leaves a handler on
 * the edit that keeps the last accepted text to fall back on.
 */
#include "entry/ui/entry_widgets.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <memory>

#include "entry/entry_buffers.h"
#include "entry/ui/entry_context.h"
#include "platform/date_field.h"
#include "platform/entry_fields.h"
#include "platform/message_box.h"
#include "platform/template_dialog.h"
#include "platform/text_codec.h"
#include "platform/dialog_grey.h"

namespace kalvora {

// Called in a dialog's base-class initialiser, so the resources are registered before
// TemplateDialog gets the name.
std::string EntryTemplate(const char* name) {
  EnsureEntryResources();
  return name;
}

void ShowFixedNumber(NumberField* field, int number) {
  if (!field) return;
  field->SetValue(number);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  QPalette pal = field->palette();
  pal.setColor(QPalette::Base, DialogGrey());  // shows that it takes no input
  field->setPalette(pal);
}

void LimitStoredText(QPlainTextEdit* edit, const std::string& stored, size_t limit) {
  if (!edit) return;
  edit->setPlainText(ToQt(TextFromStored(stored)));
  auto last = std::make_shared<QString>(edit->toPlainText());
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, last, limit] {
    const QString now = edit->toPlainText();
    if (TextToStored(FromQt(now)).size() <= limit) {
      *last = now;
      return;
    }
    // The cursor goes back to where the refused input began.
    const qsizetype typed = now.size() - last->size();
    // With "abcd" and "XYZ" pasted after "b", the cursor stands at 5 and typed is 3, so it returns
    // to 2.
    const qsizetype position = std::clamp<qsizetype>(edit->textCursor().position() - typed, 0, last->size());
    // Blocked signals keep this setPlainText from running the handler again.
    edit->blockSignals(true);
    edit->setPlainText(*last);
    edit->blockSignals(false);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(static_cast<int>(position));
    edit->setTextCursor(cursor);
    Beep();
  });
}

// Climbs from the widget to the dialog's direct child, since the focus may sit in an inner part
// such as a date field's edit; "ctl553" gives 553.
int ControlNumberOf(const TemplateDialog* dialog, QWidget* widget) {
  for (QWidget* w = widget; w && w != dialog; w = w->parentWidget()) {
    const QString name = w->objectName();
    if (name.startsWith("ctl") && w->parentWidget() == dialog) return name.mid(3).toInt();
  }
  return 0;
}

void FocusField(TemplateDialog* dialog, int number) {
  QWidget* w = dialog->Control(number);
  if (!w) return;
  if (auto* date = qobject_cast<DateField*>(w)) {
    date->Edit()->setFocus();
    date->Edit()->selectAll();
  } else {
    w->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
  }
}

}  // namespace kalvora
