#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dayview/day_view_controller.h"

namespace kalvora {
namespace {

using Calls = std::vector<std::string>;

// Sheet, box, window and data that write down what the controller asks of them, in order.
struct Journal {
  Calls calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
  Calls Take() { return std::exchange(calls, {}); }
};

class Sheet final : public SheetControl {
 public:
  explicit Sheet(Journal& j) : j_(j) {}
  void DrawFront() override { j_.Add("front"); }
  void ShowBack() override { j_.Add("back"); }
  void SelectSayingType(int type) override { j_.Add("saying " + std::to_string(type)); }
  void ToggleSayingWindow() override { j_.Add("saying window"); }

 private:
  Journal& j_;
};

class Box final : public DayBoxControl {
 public:
  explicit Box(Journal& j) : j_(j) {}
  void ShowCategory(int category, bool reread) override {
    j_.Add("category " + std::to_string(category) + (reread ? " reread" : ""));
  }
  void ShowNoneScreen() override { j_.Add("none"); }
  void PageUp() override { j_.Add("page up"); }
  void PageDown() override { j_.Add("page down"); }

 private:
  Journal& j_;
};

class Window final : public MainWindowControl {
 public:
  explicit Window(Journal& j) : j_(j) {}
  void Post(DayCommand command) override { j_.Add("post " + std::to_string(NumberOf(command))); }
  void Beep() override { j_.Add("beep"); }
  void SetBusyCursor(bool busy) override { j_.Add(busy ? "hourglass" : "arrow"); }
  void EnableCategorySearch(bool enabled) override { j_.Add(enabled ? "540 on" : "540 off"); }
  void ShowHintText(int number) override { j_.Add("hint " + std::to_string(number)); }
  void Relayout() override { j_.Add("relayout"); }
  void Close() override { j_.Add("close"); }
  void CloseOwnerlessWindows() override { j_.Add("close help"); }

 private:
  Journal& j_;
};

class Data final : public DataPort {
 public:
  explicit Data(Journal& j) : j_(j) {}
  void OpenAll() override { j_.Add("open data"); }
  void CloseAll() override { j_.Add("close data"); }

 private:
  Journal& j_;
};

class Store final : public SettingsStore {
 public:
  explicit Store(Journal& j) : j_(j) { values_.Hinweise = true; }
  SettingsRecord& Values() override { return values_; }
  void SaveAll() override { j_.Add("save settings"); }

 private:
  Journal& j_;
  SettingsRecord values_ = DefaultSettings();
};

struct Fixture {
  Journal j;
  Store settings{j};
  Data data{j};
  Window window{j};
  Sheet sheet{j};
  Box box{j};
  DayViewController controller{settings, data, window};
  Fixture() { controller.AttachViews(sheet, box); }
  SettingsRecord& s() { return settings.Values(); }
};

TEST(DayViewController, TheDateChangeRoadRunsFromTheKeyThroughTheSheetToTheBox) {
  Fixture f;
  f.s().Rubrik = 4;
  f.controller.SetUp();
  EXPECT_EQ(f.j.Take(), (Calls{"open data", "post 537"}));  // the box asks for its category once shown
  EXPECT_EQ(f.controller.Values().currentDate, TodayKey());

  f.controller.SetCurrentDate(DateKey::FromYmd(1994, 6, 15));
  f.controller.Command(DayCommand::CategoryEvents);  // the posted command arrives
  EXPECT_EQ(f.j.Take(), (Calls{"hourglass", "category 4 reread", "arrow", "540 on"}));
  EXPECT_FALSE(f.controller.ReloadPending());

  // Up is one day forward: the day values follow, the sheet turns, the box reads the new day.
  const DayNumber before = f.controller.Values().currentDayNumber;
  EXPECT_TRUE(f.controller.KeyPressed(Key::Up, false, false));
  EXPECT_EQ(f.controller.Values().currentDate, DateKey::FromYmd(1994, 6, 16));
  EXPECT_EQ(f.controller.Values().currentDayNumber, before + 1);
  EXPECT_EQ(f.j.Take(), (Calls{"front", "hourglass", "category 4 reread", "arrow", "540 on"}));

  // Drawn again without a change, the box does not read.
  f.controller.Command(DayCommand::CategoryEvents);
  EXPECT_EQ(f.j.Take(), (Calls{"category 4", "540 on"}));
  // After a size change it wraps again.
  f.controller.SizeChanged();
  f.controller.Command(DayCommand::CategoryEvents);
  EXPECT_EQ(f.j.Take(), (Calls{"hourglass", "category 4 reread", "arrow", "540 on"}));

  // Keeping the saying side, a date change draws the back for the new date.
  f.s().SpruchBeibehalten = true;
  f.controller.Command(DayCommand::SheetBack);
  f.j.Take();
  f.controller.KeyPressed(Key::Home, false, true);  // Ctrl+Home: today
  EXPECT_EQ(f.controller.Values().currentDate, TodayKey());
  EXPECT_EQ(f.j.Take(), (Calls{"back", "hourglass", "category 4 reread", "arrow", "540 on"}));

  // Category 0 leaves the box alone on a date change; a refresh that asks for it shows it.
  f.controller.Command(DayCommand::NoCategory);
  EXPECT_EQ(f.j.Take(), (Calls{"none", "540 off"}));
  f.controller.KeyPressed(Key::Down, true, false);
  EXPECT_EQ(f.j.Take(), Calls{"back"});
  f.controller.RefreshDay(true);
  EXPECT_EQ(f.j.Take(), (Calls{"back", "none", "540 off"}));

  // A step out of the calendar's range is held at its end with a beep.
  f.controller.SetCurrentDate(DateKey::FromYmd(2299, 12, 31));
  f.controller.KeyPressed(Key::PadPlus, false, false);
  EXPECT_EQ(f.controller.Values().currentDate, DateKey::FromYmd(2299, 12, 31));
  EXPECT_EQ(f.j.Take(), (Calls{"beep", "back"}));
}

TEST(DayViewController, KeysForTheSheetAndTheBoxAndKeysThatMeanNothing) {
  Fixture f;
  EXPECT_TRUE(f.controller.KeyPressed(Key::Digit3, false, false));
  EXPECT_TRUE(f.controller.KeyPressed(Key::PageDown, false, false));
  EXPECT_TRUE(f.controller.KeyPressed(Key::PageUp, true, true));
  EXPECT_FALSE(f.controller.KeyPressed(Key::Other, false, false));
  EXPECT_EQ(f.j.Take(), (Calls{"saying 2", "page down", "page up"}));
}

TEST(DayViewController, BarButtonsPostOnlyWhereTheyMeanSomething) {
  struct Case {
    int category;
    bool front;
    DayCommand click;
    bool posted;
  };
  const Case cases[] = {
      {0, true, DayCommand::SheetFront, false},
      {0, false, DayCommand::SheetFront, true},
      {0, true, DayCommand::SheetBack, true},
      {0, false, DayCommand::SheetBack, false},
      {0, true, DayCommand::NoCategory, false},
      {3, true, DayCommand::NoCategory, true},
      {0, true, DayCommand::SearchInCategory, false},
      {6, true, DayCommand::SearchInCategory, true},
      {3, true, DayCommand::CategoryDeathDays, false},
      {3, true, DayCommand::CategoryBirthdays, true},
      {0, true, DayCommand::About, true},
      {0, true, DayCommand::SayingWindow, true},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.s().Rubrik = static_cast<uint8_t>(c.category);
    f.s().SheetFront = c.front;
    f.controller.BarClick(c.click);
    EXPECT_EQ(f.j.Take(), c.posted ? Calls{"post " + std::to_string(NumberOf(c.click))} : Calls{})
        << NumberOf(c.click) << " in category " << c.category;
  }
}

TEST(DayViewController, TogglesSaveWhereASecondStartMustSeeThemAndHintsRelayout) {
  Fixture f;
  const SettingsRecord before = f.s();
  f.controller.Command(DayCommand::ToggleSplash);
  f.controller.Command(DayCommand::ToggleMaximised);
  EXPECT_EQ(f.j.Take(), Calls{});  // kept until the shut-down
  f.controller.Command(DayCommand::ToggleSeveralInstances);
  f.controller.Command(DayCommand::ToggleClosingRemarks);
  EXPECT_EQ(f.j.Take(), (Calls{"save settings", "save settings"}));
  f.controller.ShowHint(416);
  f.controller.Command(DayCommand::ToggleHints);
  f.controller.ShowHint(417);  // hints are off now: nothing shows
  f.controller.Command(DayCommand::ToggleHints);
  EXPECT_EQ(f.j.Take(), (Calls{"hint 416", "hint 0", "relayout", "relayout"}));

  const SettingsRecord& s = f.s();
  EXPECT_EQ(s.Startfenster, !before.Startfenster);
  EXPECT_EQ(s.Maximiert, !before.Maximiert);
  EXPECT_EQ(s.Mehrfach, !before.Mehrfach);
  EXPECT_EQ(s.ShareHinweis, !before.ShareHinweis);
  EXPECT_TRUE(s.Hinweise);
  std::vector<std::pair<DayCommand, bool>> expected;
  for (int c = 533; c <= 539; ++c) expected.emplace_back(CommandOf(c), c == 533);
  expected.insert(expected.end(), {{DayCommand::ToggleSplash, s.Startfenster},
                                   {DayCommand::ToggleMaximised, s.Maximiert},
                                   {DayCommand::ToggleSeveralInstances, s.Mehrfach},
                                   {DayCommand::ToggleClosingRemarks, s.ShareHinweis},
                                   {DayCommand::ToggleHints, true}});
  EXPECT_EQ(f.controller.MenuChecks(), expected);
}

TEST(DayViewController, CommandsOfTheSubsystemsGoToWhatTheyRegistered) {
  Fixture f;
  std::vector<int> ran;
  f.controller.Registry().Register({DayCommand::SearchPersonal, DayCommand::SearchHolidays},
                                   [&](DayCommand c) { ran.push_back(NumberOf(c)); });
  f.controller.Command(DayCommand::SearchHolidays);
  f.controller.Command(DayCommand::EnterPersonal);  // nobody registered it
  f.s().Rubrik = 1;
  f.controller.Command(DayCommand::SearchInCategory);  // the search of the category shown
  f.controller.KeyPressed(Key::F4, true, false);
  EXPECT_EQ(ran, (std::vector<int>{425, 420, 420}));
  f.controller.Command(DayCommand::End);
  EXPECT_EQ(f.j.Take(), Calls{"close"});
}

TEST(DayViewController, ShutDownRunsOnceInItsOrder) {
  Fixture f;
  f.controller.Registry().Register({DayCommand::ClosingRemarks}, [&](DayCommand) { f.j.Add("remarks"); });
  f.s().ShareHinweis = true;
  f.controller.ShutDown(true);
  f.controller.ShutDown(true);
  EXPECT_EQ(f.j.Take(), (Calls{"remarks", "save settings", "close data", "close help"}));

  Fixture ending;  // the session ends: no remarks
  ending.controller.Registry().Register({DayCommand::ClosingRemarks}, [&](DayCommand) { ending.j.Add("remarks"); });
  ending.s().ShareHinweis = true;
  ending.controller.ShutDown(false);
  EXPECT_TRUE(ending.controller.IsShutDown());
  EXPECT_EQ(ending.j.Take(), (Calls{"save settings", "close data", "close help"}));
}

}  // namespace
}  // namespace kalvora
