#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "MenuWorld.h"
#include "platform/audio/AudioService.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "screens/MusicScript.h"
#include "screens/UIScript.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

const std::string kMusicSwitch = "Canvas/Menu/SettingsPanel/MusicRow/Switch";

MusicScript& Music(const GameWorld& w) { return *w.Find("Canvas/Music")->GetComponent<MusicScript>(); }

// The loops started so far and how many of them still play.
int LoopsStarted(const GameWorld& w) { return int(w.audio->loops().size()); }
int LoopsPlaying(const GameWorld& w) {
  int n = 0;
  for (const PlayedSound& s : w.audio->loops()) n += !s.stopped && !s.paused;
  return n;
}

TEST(Music, PlaysFromTheFirstLaunchFadingInToItsMenuVolume) {
  MenuWorld w;
  w.Launch();
  EXPECT_EQ(w.prefs->GetInt("MusicLoop"), 1) << "on by default";
  ASSERT_EQ(LoopsStarted(w), 1);
  EXPECT_EQ(w.audio->loops()[0].clip, "generated/sounds/music_loop.wav");
  EXPECT_FLOAT_EQ(Music(w).gain(), Music(w).volume) << "faded in within the menu's first second";
  EXPECT_FLOAT_EQ(w.audio->loops()[0].volume, Music(w).volume);
}

struct SwitchCase {
  const char* name;
  int sound, music;  // stored "Music" (SOUND) and "MusicLoop" (MUSIC) at launch
  bool heard;
};

class StoredSwitches : public ::testing::TestWithParam<SwitchCase> {};

// Only 1 means on, for both switches; SOUND off silences the music whatever MUSIC says.
TEST_P(StoredSwitches, DecideWhetherTheLoopIsHeard) {
  const SwitchCase& c = GetParam();
  MenuWorld w;
  w.Seed("Music", c.sound);
  w.prefs->SetInt("MusicLoop", c.music);
  w.Launch();
  EXPECT_EQ(LoopsPlaying(w), c.heard ? 1 : 0);
  EXPECT_EQ(Music(w).heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(Music, StoredSwitches,
                         ::testing::Values(SwitchCase{"BothOn", 1, 1, true}, SwitchCase{"MusicOff", 1, 0, false},
                                           SwitchCase{"MusicTwo", 1, 2, false}, SwitchCase{"SoundOff", 0, 1, false},
                                           SwitchCase{"BothOff", 0, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Music, TheMusicSwitchFadesTheLoopOutAndBackAndLeavesSoundAlone) {
  MenuWorld w;
  w.Launch();
  w.Click(kSettingsButton);
  w.Run(0.5f);
  w.Click(kMusicSwitch);
  EXPECT_EQ(w.prefs->GetInt("MusicLoop"), 0);
  EXPECT_EQ(w.prefs->GetInt("Music"), 1) << "sound stays on";
  EXPECT_EQ(w.Plays(kClick, 0.5f), 1) << "it clicks as the other switches do";
  EXPECT_EQ(LoopsPlaying(w), 1) << "fading out, not cut";
  w.Run(0.5f);
  EXPECT_EQ(LoopsPlaying(w), 0);
  w.Click(kMusicSwitch);
  w.Run(0.5f);
  EXPECT_EQ(w.prefs->GetInt("MusicLoop"), 1);
  EXPECT_EQ(LoopsStarted(w), 2);
  EXPECT_EQ(LoopsPlaying(w), 1);
}

TEST(Music, TurningSoundOffSilencesTheMusicTooAndOnBringsItBack) {
  MenuWorld w;
  w.Launch();
  w.Click(kSettingsButton);
  w.Run(0.5f);
  w.Click(kSoundSwitch);
  w.Run(0.5f);
  EXPECT_EQ(LoopsPlaying(w), 0);
  EXPECT_EQ(w.prefs->GetInt("MusicLoop"), 1) << "the music switch keeps its own state";
  w.Click(kSoundSwitch);
  w.Run(0.5f);
  EXPECT_EQ(LoopsPlaying(w), 1);
}

TEST(Music, TheSwitchSurvivesARelaunch) {
  auto folder = std::filesystem::temp_directory_path() / ("sb_music_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::string file = (folder / "prefs.db").string();
  {
    MenuWorld w(SqlitePrefStore::Open(file));
    w.Launch();
    w.Click(kSettingsButton);
    w.Run(0.5f);
    w.Click(kMusicSwitch);
    w.Click(kCloseButton);
    w.Run(0.3f);
  }
  {
    MenuWorld w(SqlitePrefStore::Open(file));
    w.Launch();
    EXPECT_EQ(w.prefs->GetInt("MusicLoop"), 0);
    EXPECT_EQ(LoopsStarted(w), 0) << "no music after the relaunch";
    w.Click(kSettingsButton);
    const Text& label = w.TextAt(kMusicSwitch + "/MusicText");
    EXPECT_EQ(label.text, "OFF");
    EXPECT_LT(w.LocalPosition(kMusicSwitch + "/MusicCircle").x, 0.f);
  }
  std::filesystem::remove_all(folder);
}

TEST(Music, SinksUnderTheRunHoldsWhilePausedAndGoesOnAfter) {
  PlayWorld w;
  w.Start();
  MusicScript& music = Music(w);
  w.Run(0.5f);
  EXPECT_FLOAT_EQ(music.gain(), music.runVolume);
  w.Click("Canvas/PauseButton");
  ASSERT_EQ(UIScript::Instance()->screen(), UIScript::Screen::Paused);
  EXPECT_TRUE(w.audio->loops()[0].paused);
  EXPECT_FALSE(music.heard());
  w.Click("Canvas/PauseButtonsPanel/ResumeButton");
  w.Run(0.3f);
  EXPECT_FALSE(w.audio->loops()[0].paused);
  EXPECT_EQ(LoopsStarted(w), 1) << "the same voice goes on from where it was held";
}

TEST(Music, StopsInTheBackgroundAndStartsAgainOnReturn) {
  MenuWorld w;
  w.Launch();
  AudioService& service = AudioService::Of(*w.world);
  service.SetSuspended(true);
  w.Run(0.5f);
  EXPECT_EQ(LoopsPlaying(w), 0);
  EXPECT_EQ(LoopsStarted(w), 1);
  service.SetSuspended(false);
  w.Run(0.5f);
  EXPECT_EQ(LoopsStarted(w), 2);
  EXPECT_EQ(LoopsPlaying(w), 1);
}

}  // namespace
}  // namespace sb::test
