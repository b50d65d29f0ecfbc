#pragma once

#include <string>

class QPlainTextEdit;
class QWidget;

namespace kalvora {

class NumberField;
class TemplateDialog;

// The template name, after the entry dialogs' resources are there.
std::string EntryTemplate(const char* name);

// The number field shows the number the program chose and takes no input: a number typed over
// would store the record under another one's number and replace that one.
void ShowFixedNumber(NumberField* field, int number);

// The multi-line text field takes at most `limit` characters in their stored form (a line
// break counts as two); more typed or pasted is refused with a beep, never cut silently.
void LimitStoredText(QPlainTextEdit* edit, const std::string& stored, size_t limit);

// The control number of the dialog's control that holds the widget; 0 when none.
int ControlNumberOf(const TemplateDialog* dialog, QWidget* widget);
// Moves the focus into the control (into the edit of a date field).
void FocusField(TemplateDialog* dialog, int number);

}  // namespace kalvora
