// A dialog's control by its number, as the dialog tests drive them; a control missing from the
// template ends the test program with the dialog's name.
#pragma once

#include <QtGlobal>

#include "platform/template_dialog.h"

namespace kalvora::testing {

template <class T>
T* Find(TemplateDialog& dialog, int number) {
  T* control = dialog.ControlAs<T>(number);
  if (control == nullptr) qFatal("control %d missing in %s", number, dialog.Template().name.c_str());
  return control;
}

}  // namespace kalvora::testing
