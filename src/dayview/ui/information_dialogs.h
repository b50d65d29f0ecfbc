#pragma once

#include <string>

#include <cstdint>

#include "almanac/data_stock_counts.h"
#include "platform/template_dialog.h"

class QTextBrowser;

namespace kalvora {

enum class FieldDayNumber : int32_t;  // calendar/day_numbers.h

// "Dlg_About": program, version and the contact lines.
class AboutDialog : public TemplateDialog {
  Q_OBJECT
 public:
  // dataDirectory: the data directory of the run (file-system text); empty keeps the hint
  // where it may be.
  explicit AboutDialog(QWidget* parent, const std::string& dataDirectory = {});
};

// "Dlg_Bestand": how many entries of each kind the open data holds.
class DataStockDialog : public TemplateDialog {
  Q_OBJECT
 public:
  DataStockDialog(const DataStockCounts& counts, QWidget* parent);

 protected:
  // Button 652 names the sources of the shipped data and their licences.
  void OnCommand(int number) override;
};

// "Dlg_Quellen": the sources of the shipped data and their licences in a scrolling text;
// a wrapped line keeps the indent of its paragraph.
class SourcesDialog : public TemplateDialog {
  Q_OBJECT
 public:
  explicit SourcesDialog(QWidget* parent);
  QTextBrowser* Text() const { return text_; }

 private:
  QTextBrowser* text_ = nullptr;
};

// "Dlg_Schluss": four pages of closing remarks; OK turns the page, and the pages after the
// first hold OK back for a moment so they are not clicked away unread.
class ClosingRemarksDialog : public TemplateDialog {
  Q_OBJECT
 public:
  explicit ClosingRemarksDialog(QWidget* parent);
  int Page() const { return counter_; }

 protected:
  void OnOk() override;

 private:
  int counter_ = 1;
};

// "Dlg_DatEingabe": one date with its spin control. OK takes only a complete, existing date;
// anything else keeps the dialog open with a message and the focus on the field.
class DateEntryDialog : public TemplateDialog {
  Q_OBJECT
 public:
  DateEntryDialog(FieldDayNumber day, QWidget* parent);
  FieldDayNumber FieldDay() const;

 protected:
  void OnOk() override;
};

}  // namespace kalvora
