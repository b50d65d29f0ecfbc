// The search dialogs of the menu "Lexikon". Each opens at its saved place, shows the last input
// of section LEXIKON, stores the input and searches on "Suchen" (staying open for the next
// search) and keeps its place when it closes.
#pragma once

#include <string>
#include <vector>

#include "platform/template_dialog.h"
#include "search/feast_list.h"
#include "search/text_cache.h"
#include "settings/settings_record.h"

class QListWidget;

namespace kalvora {

class AlmanacFiles;
class UserFiles;

// The open files the searches read; a file that is not open is null.
struct SearchSources {
  const AlmanacFiles* almanac = nullptr;
  const UserFiles* user = nullptr;
};

class SearchDialog : public TemplateDialog {
  Q_OBJECT
 public:
  SearchDialog(const std::string& name, PositionSlot slot, const SearchSources& sources, SettingsRecord& settings,
               QWidget* parent);
  void done(int result) override;
  // What "Suchen" does (tests press the button through this as well).
  virtual void Search() = 0;

 protected:
  void OnCommand(int number) override;
  std::string Text(int number) const;
  void SetText(int number, const std::string& text);
  int Number(int number) const;  // 0 when empty or not a number
  void SetNumber(int number, int value, bool emptyForZero);
  bool Checked(int number) const;
  void SetChecked(int number, bool checked);
  void FocusField(int number);
  // The almanac files, or a message to the user and null when they are not open.
  const AlmanacFiles* Almanac();

  SearchSources sources_;
  SettingsRecord& settings_;
  // The folded texts of the records the dialog's searches read, for its next search. It lives
  // with the modal dialog, while nothing can change or reopen the files.
  SearchTextCache cache_;

 private:
  PositionSlot slot_;
};

class DiarySearchDialog : public SearchDialog {  // "Dlg_SuchIndi"
  Q_OBJECT
 public:
  DiarySearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent);
  void Search() override;
};

class PersonSearchDialog : public SearchDialog {  // "Dlg_SuchPers"
  Q_OBJECT
 public:
  PersonSearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent);
  void Search() override;
};

class EventSearchDialog : public SearchDialog {  // "Dlg_SuchErei"
  Q_OBJECT
 public:
  EventSearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent);
  void Search() override;
};

class NameFormSearchDialog : public SearchDialog {  // "Dlg_SuchKurz"
  Q_OBJECT
 public:
  NameFormSearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent);
  void Search() override;
};

class PatronSearchDialog : public SearchDialog {  // "Dlg_SuchName"
  Q_OBJECT
 public:
  PatronSearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent);
  void Search() override;

 private:
  void UpdatePatronLabel();
  void UpdatePatronField();
};

class HolidaySearchDialog : public SearchDialog {  // "Dlg_SuchFTag"
  Q_OBJECT
 public:
  HolidaySearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent);
  void Search() override;
};

// "Dlg_SuchOstern": country, confession and year; OK opens the feast list and stays open.
class MovableFeastDialog : public SearchDialog {
  Q_OBJECT
 public:
  MovableFeastDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent);
  void Search() override;

 protected:
  void OnOk() override { Search(); }
};

// "Dlg_DispKurz": the forms of the form list; "Zurück" closes it.
class FormListDialog : public TemplateDialog {
  Q_OBJECT
 public:
  FormListDialog(const std::string& name, const std::vector<std::string>& forms, SettingsRecord& settings,
                 QWidget* parent);
  void done(int result) override;

 protected:
  void OnCommand(int number) override;

 private:
  SettingsRecord& settings_;
};

// "Dlg_DispOstern": the feasts of one year, drawn by the list itself, and "Kopie".
class FeastListDialog : public TemplateDialog {
  Q_OBJECT
 public:
  FeastListDialog(int year, int confession, int country, SettingsRecord& settings, QWidget* parent);
  void done(int result) override;
  const std::vector<FeastListItem>& Items() const { return items_; }
  int DateColumnWidth() const { return columnWidth_; }
  QListWidget* List() const;

 protected:
  void OnCommand(int number) override;

 private:
  SettingsRecord& settings_;
  std::vector<FeastListItem> items_;
  int columnWidth_ = 0;
};

// Paints one item of the feast list: filled black when selected, white otherwise; the label at
// the left edge + 6 and the name after the date column, red for a red day.
void PaintFeastItem(class Canvas& canvas, const struct CanvasRect& rect, const FeastListItem& item, bool selected,
                    int columnWidth);

// Commands 420..425 and 427 of the main window; false for any other command.
bool RunSearchCommand(int command, const SearchSources& sources, SettingsRecord& settings, QWidget* parent);

}  // namespace kalvora
