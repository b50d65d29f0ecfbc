// The dialogs with which the user edits the six print styles of one print-out.
#pragma once

#include <string>
#include <vector>

#include "platform/template_dialog.h"
#include "settings/settings_record.h"

namespace kalvora {

// Dlg_OneFont: face, size, colour, attributes and spacings of one style.
class OneFontDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  OneFontDialog(const std::string& caption, const PrintFontStyle& style, const std::vector<std::string>& faces,
                SettingsRecord& settings, QWidget* parent);
  const PrintFontStyle& Style() const { return style_; }

 protected:
  void OnOk() override;

 private:
  SettingsRecord& settings_;
  PrintFontStyle style_;
};

// Dlg_AllFonts: the styles 0 to 4 of a print-out with their current values; "Ändern"
// edits the chosen one. The styles change at once; EditPrintStyles undoes them on Cancel.
class AllFontsDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  AllFontsDialog(const std::string& title, PrintStyles& styles, SettingsRecord& settings, QWidget* parent);
  void Refresh();

 protected:
  void OnOk() override;
  void OnCommand(int number) override;

 private:
  int Selected() const;

  std::string title_;
  PrintStyles& styles_;
  SettingsRecord& settings_;
};

// The "Schrift" button of the print dialogs: true when the styles were kept with OK;
// otherwise every change made meanwhile is undone.
bool EditPrintStyles(QWidget* parent, const std::string& title, PrintStyles& styles, SettingsRecord& settings);

}  // namespace kalvora
