#include <gtest/gtest.h>

#include <filesystem>

#include "settings/settings_store.h"
#include "../support/fixture_set.h"

namespace kalvora {
namespace {

// What the day view toggles survives a save and the next start, and the sheet always
// starts on its front.
TEST(IniSettingsStore, TogglesSurviveSaveAndLoad) {
  // A scratch folder of this test process: runs of other checkouts on the machine keep off it.
  const auto dir = testing::FreshDir("ini-store");
  const auto file = dir / "KalvoraW.Ini";
  {
    IniSettingsStore store(file);
    store.Load();
    EXPECT_TRUE(store.Values().Startfenster);  // defaults of a first start
    EXPECT_FALSE(store.Values().Mehrfach);
    store.Values().Mehrfach = true;
    store.Values().Hinweise = false;
    store.Values().Rubrik = 5;
    store.Values().SheetFront = false;
    store.Values().Position(PositionSlot::Hauptfenster) = {20, 30, 700, 500};
    store.SaveAll();
    EXPECT_EQ(store.LastError(), "");
  }
  Settings() = DefaultSettings();
  IniSettingsStore again(file);
  again.Load();
  EXPECT_TRUE(again.Values().Mehrfach);
  EXPECT_FALSE(again.Values().Hinweise);
  EXPECT_EQ(again.Values().Rubrik, 5);
  EXPECT_TRUE(again.Values().SheetFront);
  EXPECT_EQ(again.Values().Position(PositionSlot::Hauptfenster), (WindowPosition{20, 30, 700, 500}));
}

}  // namespace
}  // namespace kalvora
