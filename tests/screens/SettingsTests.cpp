#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "MenuWorld.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/Input.h"
#include "screens/UIScript.h"
#include "state/Motion.h"
#include "state/PlayerState.h"

namespace sb::test {
namespace {

// A switch by its key: the control, its knob and its label.
struct SwitchPaths {
  std::string control, knob, label;
};
SwitchPaths PathsOf(const std::string& key) {
  if (key == "Music") return {kSoundSwitch, kSoundSwitch + "/SoundCircle", kSoundSwitch + "/SoundText"};
  if (key == "Vibrate") return {kVibrateSwitch, kVibrateSwitch + "/VibrateCircle", kVibrateSwitch + "/VibrateText"};
  if (key == "ReducedMotion") return {kMotionSwitch, kMotionSwitch + "/MotionCircle", kMotionSwitch + "/MotionText"};
  if (key == "Ghost") return {kGhostSwitch, kGhostSwitch + "/GhostCircle", kGhostSwitch + "/GhostText"};
  return {kToggleSwitch, kToggleSwitch + "/ToggleCircle", kToggleSwitch + "/ToggleText"};
}
std::string SwitchOf(const std::string& key) { return PathsOf(key).control; }
std::string KnobOf(const std::string& key) { return PathsOf(key).knob; }
std::string LabelOf(const std::string& key) { return PathsOf(key).label; }

// The knob on its track's +x side with "ON" left, or on the -x side with "OFF" right.
void ExpectSwitch(const MenuWorld& w, const std::string& key, bool on) {
  float x = w.LocalPosition(KnobOf(key)).x;
  EXPECT_GT(on ? x : -x, 0.f) << key;
  const Text& label = w.TextAt(LabelOf(key));
  EXPECT_EQ(label.text, on ? "ON" : "OFF") << key;
  EXPECT_EQ(label.alignment, on ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight) << key;
}

struct StoredSwitch {
  const char* key;
  int value;
  bool on;
};

class OpeningSettings : public ::testing::TestWithParam<StoredSwitch> {};

TEST_P(OpeningSettings, ShowsTheSwitchAsStored) {
  const StoredSwitch& c = GetParam();
  MenuWorld w;
  w.Seed(c.key, c.value);
  w.Launch();
  w.Click(kSettingsButton);
  EXPECT_TRUE(w.menu().inSettings);
  ExpectSwitch(w, c.key, c.on);
}

INSTANTIATE_TEST_SUITE_P(OnlyOneMeansOn, OpeningSettings,
                         ::testing::Values(StoredSwitch{"Music", 1, true}, StoredSwitch{"Music", 0, false},
                                           StoredSwitch{"Music", 2, false}, StoredSwitch{"Vibrate", 1, true},
                                           StoredSwitch{"Vibrate", 0, false}, StoredSwitch{"Vibrate", 2, false},
                                           StoredSwitch{"TapToggle", 1, true}, StoredSwitch{"TapToggle", 0, false},
                                           StoredSwitch{"TapToggle", 2, false}, StoredSwitch{"ReducedMotion", 1, true},
                                           StoredSwitch{"ReducedMotion", 0, false}, StoredSwitch{"Ghost", 1, true},
                                           StoredSwitch{"Ghost", 0, false}, StoredSwitch{"Ghost", 2, false}));

struct SwitchPress {
  const char* key;
  int before;
  int music;  // the sound switch while pressing
  int after;
  int halfVolumeClicks;
};

class PressingASwitch : public ::testing::TestWithParam<SwitchPress> {};

TEST_P(PressingASwitch, FlipsWritesAndClicksAsSoundAllows) {
  const SwitchPress& c = GetParam();
  MenuWorld w;
  w.Seed("Music", c.music);
  w.prefs->SetInt(c.key, c.before);
  w.Launch();
  w.Click(kSettingsButton);
  w.Run(0.5f);
  w.Click(SwitchOf(c.key));
  EXPECT_EQ(w.prefs->GetInt(c.key), c.after);
  EXPECT_EQ(w.Plays(kClick, 0.5f), c.halfVolumeClicks);
  w.Run(0.35f);  // the knob slides over in 0.3 s
  ExpectSwitch(w, c.key, c.after == 1);
}

// Sound: turning it off is silent, turning it on clicks at half volume, and 2 counts as off.
// Vibration clicks both ways while sound is on, never with sound off.
INSTANTIATE_TEST_SUITE_P(SoundAndVibration, PressingASwitch,
                         ::testing::Values(SwitchPress{"Music", 1, 1, 0, 0}, SwitchPress{"Music", 0, 0, 1, 1},
                                           SwitchPress{"Music", 2, 2, 1, 1}, SwitchPress{"Vibrate", 0, 1, 1, 1},
                                           SwitchPress{"Vibrate", 1, 1, 0, 1}, SwitchPress{"Vibrate", 2, 1, 1, 1},
                                           SwitchPress{"Vibrate", 0, 0, 1, 0},  // and never with sound off
                                           // The blade's tap-to-toggle switch clicks as vibration does.
                                           SwitchPress{"TapToggle", 0, 1, 1, 1}, SwitchPress{"TapToggle", 1, 1, 0, 1},
                                           SwitchPress{"TapToggle", 0, 0, 1, 0},
                                           // So does the reduced-motion switch.
                                           SwitchPress{"ReducedMotion", 0, 1, 1, 1},
                                           SwitchPress{"ReducedMotion", 1, 0, 0, 0},
                                           // And the ghost's.
                                           SwitchPress{"Ghost", 0, 1, 1, 1}, SwitchPress{"Ghost", 1, 0, 0, 0}));

TEST(Settings, TheSpeedButtonStepsThroughTheSpeedsAndShowsTheStoredOne) {
  MenuWorld w;
  w.Seed("GameSpeed", 90);  // in range but no step of the cycle: read as the nearest, 85
  w.Launch();
  w.Click(kSettingsButton);
  const Text& label = w.TextAt(kSpeedButton + "/SpeedText");
  EXPECT_EQ(label.text, "85 %");
  const std::pair<int, const char*> steps[] = {{70, "70 %"}, {100, "100 %"}, {85, "85 %"}, {70, "70 %"}};
  for (const auto& [stored, shown] : steps) {
    w.Click(kSpeedButton);
    EXPECT_EQ(w.prefs->GetInt("GameSpeed"), stored);
    EXPECT_EQ(label.text, shown);
  }
}

// The language button names each language in itself, steps through them all and stores the
// choice; the panel and the menu behind it speak the new language at once.
TEST(Settings, TheLanguageButtonStepsThroughTheLanguagesAndStoresTheChoice) {
  MenuWorld w;
  std::string error;
  ASSERT_TRUE(Catalog::Of(*w.world).Load(SB_TEST_ASSET_DIR "/lang", error)) << error;
  w.Launch();
  w.Click(kSettingsButton);
  Text& button = w.TextAt(kLanguageButton + "/LanguageText");
  Text& sound = w.TextAt("Canvas/Menu/SettingsPanel/SoundRow/Label");
  EXPECT_EQ(button.text, "English");
  w.Click(kLanguageButton);
  EXPECT_EQ(w.prefs->GetInt("Language"), 2);
  EXPECT_EQ(button.shownText(), "Español");
  EXPECT_EQ(sound.shownText(), "SONIDO");
  EXPECT_EQ(w.TextAt(kSpeedButton + "/SpeedText").shownText(), "100 %");
  w.Click(kCloseButton);
  EXPECT_EQ(w.TextAt("Canvas/Menu/LevelText").shownText(), "NIVEL 1") << "worded again as the menu comes back";
  w.Run(0.5f);
  w.Click(kSettingsButton);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < Languages().size(); ++i) {
    names.push_back(button.shownText());
    w.Click(kLanguageButton);
  }
  EXPECT_EQ(names.back(), "English") << "after the last, the first again";
  EXPECT_EQ(names[9], "日本語");
  EXPECT_EQ(w.prefs->GetInt("Language"), 2);
  EXPECT_EQ(sound.shownText(), "SONIDO");
}

TEST(Settings, AStoreFromBeforeTheAssistSettingsGetsTheirDefaultsAndNothingElse) {
  MemoryPrefStore launched;
  WriteFirstLaunchKeys(launched);
  WriteRateKeys(launched);
  launched.SetInt("Level", 12);
  MemoryPrefStore older;  // what a launch before these settings left: every other key, as it was
  ForEachStoredKey([&](std::string_view key) {
    if (key != "TapToggle" && key != "GameSpeed") older.SetInt(key, launched.GetInt(key));
  });
  MenuWorld old(std::make_unique<MemoryPrefStore>(older));
  log::Capture capture;
  old.Launch();
  EXPECT_EQ(old.prefs->GetInt("TapToggle"), 0);
  EXPECT_EQ(old.prefs->GetInt("GameSpeed"), 100);
  ForEachStoredKey([&](std::string_view key) {  // the menu's display counts down "RateCounter"
    if (key != "TapToggle" && key != "GameSpeed" && key != "RateCounter") {
      EXPECT_EQ(old.prefs->GetInt(key), older.GetInt(key)) << key;
    }
  });
  EXPECT_FALSE(capture.Contains("prefs:")) << "no repair: the new keys are simply written";
}

TEST(Settings, SwitchesSurviveARestart) {
  auto folder = std::filesystem::temp_directory_path() / ("sb_menu_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::string file = (folder / "prefs.db").string();
  {
    MenuWorld w(SqlitePrefStore::Open(file));
    w.Launch();
    w.Click(kSettingsButton);
    w.Run(0.5f);
    w.Click(kSoundSwitch);
    w.Click(kVibrateSwitch);
    w.Click(kMotionSwitch);
    w.Click(kCloseButton);
    w.Run(0.3f);
  }
  {
    MenuWorld w(SqlitePrefStore::Open(file));
    w.Launch();
    w.Click(kSettingsButton);
    ExpectSwitch(w, "Music", false);
    ExpectSwitch(w, "Vibrate", true);
    ExpectSwitch(w, "ReducedMotion", true);
    EXPECT_TRUE(ReducedMotion(*w.world)) << "the stored switch softens motion after a relaunch";
  }
  std::filesystem::remove_all(folder);
}

TEST(Settings, ThePlayAreaIgnoresPressesWhileTheSettingsAreOpenOrClosing) {
  MenuWorld w;
  w.Launch();
  w.Click(kSettingsButton);
  w.Run(0.5f);
  w.Tap();
  EXPECT_EQ(w.RunStarts(), 0);
  EXPECT_EQ(w.Plays(kClick, 1.f), 0);
  w.Click(kCloseButton);
  w.Tap();  // within the 0.21 s the panel takes to close
  EXPECT_EQ(w.RunStarts(), 0);
  EXPECT_TRUE(w.menu().inSettings);
  w.Run(0.2f);
  EXPECT_FALSE(w.menu().inSettings);
  EXPECT_TRUE(w.Find("Canvas/Menu/SettingsPanel")->activeSelf()) << "parked out of view, still active";
  w.Tap();
  EXPECT_EQ(w.RunStarts(), 1);
}

TEST(Settings, WithReducedMotionThePanelFadesInAndOutWhereItStands) {
  MenuWorld w;
  w.Seed("ReducedMotion", 1);
  w.Launch();
  const std::string panel = "Canvas/Menu/SettingsPanel";
  const CanvasGroup& group = *w.Find(panel)->GetComponent<CanvasGroup>();
  w.Click(kSettingsButton);
  EXPECT_EQ(w.LocalPosition(panel), w.menu().settingsPanelPos) << "in place at once: no slide";
  EXPECT_LT(group.alpha, 0.5f);
  w.Run(0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 1.f);
  w.Click(kCloseButton);
  w.Run(0.1f);
  EXPECT_EQ(w.LocalPosition(panel), w.menu().settingsPanelPos);
  EXPECT_LT(group.alpha, 1.f);
  w.Run(0.2f);
  EXPECT_EQ(w.LocalPosition(panel), w.menu().settingsPanelPos + Vec3(0, 2000, 0)) << "parked once faded";
  EXPECT_FLOAT_EQ(group.alpha, 1.f) << "whole again, so a later opening may slide it in";
}

TEST(Settings, QuickOpensAndClosesLeaveThePanelWholeAndParked) {
  for (int reduced : {0, 1}) {
    MenuWorld w;
    w.Seed("ReducedMotion", reduced);
    w.Launch();
    for (int i = 0; i < 3; ++i) {
      w.Click(kSettingsButton);
      w.Click(kCloseButton);
      w.Run(0.25f);
    }
    const std::string panel = "Canvas/Menu/SettingsPanel";
    EXPECT_EQ(w.LocalPosition(panel), w.menu().settingsPanelPos + Vec3(0, 2000, 0)) << reduced;
    EXPECT_FLOAT_EQ(w.Find(panel)->GetComponent<CanvasGroup>()->alpha, 1.f) << reduced;
    EXPECT_FALSE(w.menu().inSettings);
  }
}

TEST(Settings, BackClosesThePanelOnceAndQuitsOnlyFromTheBareMenu) {
  MenuWorld w;
  w.Launch();
  UIScript& ui = *UIScript::Instance();
  w.Click(kSettingsButton);
  w.Run(0.5f);
  EXPECT_FALSE(ui.BackQuits());
  int counter = w.prefs->GetInt("RateCounter");
  Input::Of(*w.world).PushKey(InputKey::Back, true);
  w.Frame();
  EXPECT_FALSE(w.menu().settingsOpen());
  EXPECT_EQ(w.prefs->GetInt("RateCounter"), counter - 1) << "closed as its close button does: a showing of the menu";
  EXPECT_TRUE(ui.BackQuits()) << "while the panel slides away Back already leaves the game";
  w.Run(0.3f);
  EXPECT_EQ(w.LocalPosition("Canvas/Menu/SettingsPanel"), w.menu().settingsPanelPos + Vec3(0, 2000, 0));
  EXPECT_EQ(w.prefs->GetInt("RateCounter"), counter - 1);
}

}  // namespace
}  // namespace sb::test
