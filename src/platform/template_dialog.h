#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "platform/dialog_template.h"

namespace kalvora {

// The template of a dialog resource ("Dlg_About"), read from the compiled-in resources.
std::optional<DialogTemplate> LoadDialogTemplate(const std::string& name);

// A dialog built from its template: the controls sit at their converted pixel places and
// are found by number (objectName "ctl<number>"). Buttons 1, 2 and 998 are OK, Cancel and
// Help in every dialog; a dialog of its own derives and overrides OnOk, OnCommand, ...
class TemplateDialog : public QDialog {
  Q_OBJECT
 public:
  TemplateDialog(const std::string& name, QWidget* parent);
  TemplateDialog(const DialogTemplate& dialog, QWidget* parent);

  // False when the template could not be found or read; the dialog is then empty.
  bool IsValid() const { return valid_; }
  const DialogTemplate& Template() const { return template_; }

  QWidget* Control(int number) const;
  template <class T>
  T* ControlAs(int number) const {
    return qobject_cast<T*>(Control(number));
  }
  void SetControlText(int number, const std::string& text);  // Windows-1252

  // Runs modally and returns the result it ended with (1 OK, 2 Cancel, or EndDialog's).
  int Run();
  // Tests answer modal dialogs through this instead of a modal loop; an empty function
  // brings the modal loop back.
  using RunHook = std::function<int(TemplateDialog&)>;
  static void SetRunHook(RunHook hook);
  void EndDialog(int result) { done(result); }
  void reject() override { EndDialog(2); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  virtual void OnOk() { EndDialog(1); }
  virtual void OnCancel() { EndDialog(2); }
  virtual void OnHelp();
  // Any other button; number is its control number.
  virtual void OnCommand(int number) { (void)number; }

 private:
  void Build();

  DialogTemplate template_;
  bool valid_ = false;
};

}  // namespace kalvora
