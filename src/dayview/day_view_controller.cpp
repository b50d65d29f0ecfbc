#include "dayview/day_view_controller.h"

#include "dayview/date_commands.h"
#include "dayview/main_menu.h"

namespace kalvora {
namespace {

constexpr int kFirstCategoryCommand = NumberOf(DayCommand::NoCategory);  // 533 + category

bool IsCategoryShown(int category) { return category >= 1 && category <= 6; }

}  // namespace

DayViewController::DayViewController(SettingsStore& settings, DataPort& data, MainWindowControl& window)
    : data_(data), window_(window) {
  context_.settings = &settings;
  context_.data = &data;
  context_.showHint = [this](int number) { ShowHint(number); };
  context_.postCommand = [this](int command) { window_.Post(CommandOf(command)); };
}

void DayViewController::AttachViews(SheetControl& sheet, DayBoxControl& box) {
  sheet_ = &sheet;
  box_ = &box;
}

void DayViewController::SetUp() {
  data_.OpenAll();
  SetCurrentDate(TodayKey());
  // The day display asks for its category's command once it is first shown.
  const int category = Settings().Rubrik;
  window_.Post(CommandOf(kFirstCategoryCommand + (IsCategoryShown(category) ? category : 0)));
}

void DayViewController::SetCurrentDate(const DateKey& date) {
  context_.values.currentDate = date;
  ComputeDayValues(context_.values, Settings().Sternzeichen == 1);
}

void DayViewController::BarClick(DayCommand command) {
  const int category = Settings().Rubrik;
  const bool front = Settings().SheetFront;
  const int number = NumberOf(command);
  if (command == DayCommand::SheetFront && front) return;
  if (command == DayCommand::SheetBack && !front) return;
  if ((command == DayCommand::NoCategory || command == DayCommand::SearchInCategory) && !IsCategoryShown(category))
    return;
  if (number > kFirstCategoryCommand && number <= kFirstCategoryCommand + 6 &&
      category == number - kFirstCategoryCommand)
    return;
  window_.Post(command);
}

void DayViewController::Command(DayCommand command) {
  SettingsRecord& s = Settings();
  const int number = NumberOf(command);
  if (IsDateCommand(number)) {
    DateCommand(command);
    return;
  }
  if (number > kFirstCategoryCommand && number <= kFirstCategoryCommand + 6) {
    CategoryCommand(number - kFirstCategoryCommand);
    return;
  }
  switch (command) {
    case DayCommand::End:
      window_.Close();
      break;
    case DayCommand::SheetFront:
      sheet_->DrawFront();
      s.SheetFront = true;
      break;
    case DayCommand::SheetBack:
      sheet_->ShowBack();
      s.SheetFront = false;
      break;
    case DayCommand::SayingWindow:
      sheet_->ToggleSayingWindow();
      break;
    case DayCommand::NoCategory:
      ShowNoCategory();
      break;
    case DayCommand::SearchInCategory:
      if (const int search = SearchCommandForCategory(s.Rubrik)) Command(CommandOf(search));
      break;
    case DayCommand::ToggleSplash:
      s.Startfenster = !s.Startfenster;
      break;
    case DayCommand::ToggleMaximised:
      s.Maximiert = !s.Maximiert;
      break;
    case DayCommand::ToggleSeveralInstances:
      s.Mehrfach = !s.Mehrfach;
      context_.settings->SaveAll();  // a second start must see it while this one runs
      break;
    case DayCommand::ToggleClosingRemarks:
      s.ShareHinweis = !s.ShareHinweis;
      context_.settings->SaveAll();
      break;
    case DayCommand::ToggleHints:
      s.Hinweise = !s.Hinweise;
      if (!s.Hinweise) window_.ShowHintText(0);
      window_.Relayout();
      break;
    default:
      // The dialogs of the window (date entry, information, help) and of the subsystems
      // (searches, entry, print-outs, multimedia, settings) run what they registered; a
      // command nobody registered does nothing.
      registry_.Run(command);
      break;
  }
}

bool DayViewController::KeyPressed(Key key, bool shift, bool ctrl) {
  const KeyAction action = MapKey(key, shift, ctrl);
  switch (action.kind) {
    case KeyAction::Kind::None:
      return false;
    case KeyAction::Kind::Command:
      Command(CommandOf(action.value));
      break;
    case KeyAction::Kind::SayingType:
      sheet_->SelectSayingType(action.value);
      break;
    case KeyAction::Kind::PageUp:
      box_->PageUp();
      break;
    case KeyAction::Kind::PageDown:
      box_->PageDown();
      break;
  }
  return true;
}

void DayViewController::DateCommand(DayCommand command) {
  const DateCommandOutcome outcome = ApplyDateCommand(NumberOf(command), context_.values.currentDate, TodayKey());
  if (outcome.beep) window_.Beep();
  reloadPending_ = true;
  RefreshDay(false);
}

void DayViewController::ShowDate(const DateKey& date) {
  context_.values.currentDate = date;
  reloadPending_ = true;
  RefreshDay(false);
}

void DayViewController::RefreshDay(bool showNone) {
  ComputeDayValues(context_.values, Settings().Sternzeichen == 1);
  if (Settings().SpruchBeibehalten && !Settings().SheetFront) {
    Command(DayCommand::SheetBack);
  } else {
    Command(DayCommand::SheetFront);
  }
  const int category = Settings().Rubrik;
  if (category == 0) {
    if (showNone) Command(DayCommand::NoCategory);
  } else if (IsCategoryShown(category)) {
    Command(CommandOf(kFirstCategoryCommand + category));
  }
}

void DayViewController::CategoryCommand(int category) {
  SettingsRecord& s = Settings();
  if (s.Rubrik != category || reloadPending_) {
    SetBusyState(1);
    s.Rubrik = static_cast<uint8_t>(category);
    box_->ShowCategory(category, true);
    SetBusyState(0);
    reloadPending_ = false;
  } else {
    box_->ShowCategory(category, false);
  }
  window_.EnableCategorySearch(true);
}

void DayViewController::ShowNoCategory() {
  Settings().Rubrik = 0;
  box_->ShowNoneScreen();
  window_.EnableCategorySearch(false);
}

void DayViewController::SetBusyState(int state) {
  if (state == busyState_) return;
  busyState_ = state;
  window_.SetBusyCursor(state == 1);
}

void DayViewController::ShowHint(int number) {
  if (!Settings().Hinweise) return;
  window_.ShowHintText(number);
}

std::vector<std::pair<DayCommand, bool>> DayViewController::MenuChecks() const {
  const SettingsRecord& s = context_.Settings();
  std::vector<std::pair<DayCommand, bool>> checks;
  for (int c = 0; c <= 6; ++c) checks.emplace_back(CommandOf(kFirstCategoryCommand + c), s.Rubrik == c);
  checks.emplace_back(DayCommand::ToggleSplash, s.Startfenster);
  checks.emplace_back(DayCommand::ToggleMaximised, s.Maximiert);
  checks.emplace_back(DayCommand::ToggleSeveralInstances, s.Mehrfach);
  checks.emplace_back(DayCommand::ToggleClosingRemarks, s.ShareHinweis);
  checks.emplace_back(DayCommand::ToggleHints, s.Hinweise);
  return checks;
}

void DayViewController::ShutDown(bool withRemarks) {
  if (shutDown_) return;
  shutDown_ = true;
  if (withRemarks && Settings().ShareHinweis) Command(DayCommand::ClosingRemarks);
  context_.settings->SaveAll();
  data_.CloseAll();
  window_.CloseOwnerlessWindows();  // an open help window would otherwise keep the program running
}

}  // namespace kalvora
