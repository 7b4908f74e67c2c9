/*
 * Checks what a move to the background does to saving and sound, and that the foreground undoes
 * the silence. The fixture fills a world with a preference store that counts commits and an audio
 * device that records what it is asked to play. The test plays one clip through a source between
 * lifecycle calls and reads both counters after each step.
 */
#include <gtest/gtest.h>

#include "app/AppLifecycle.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace sb {
namespace {

// Counts what reaches the disk.
class CountingPrefStore : public MemoryPrefStore {
 public:
  void Commit() override { ++commits; }
  int commits = 0;
};

struct Lifecycle : testing::Test {
  Lifecycle() {
    prefs = &static_cast<CountingPrefStore&>(world.Provide<PrefStore>(std::make_unique<CountingPrefStore>()));
    recorder = AudioService::Install(world, std::make_unique<RecordingAudioDevice>(), {}).recorder();
    source = &world.CreateObject("Sound").AddComponent<AudioSource>();
  }
  void Play() { source->PlayOneShot(clip); }

  World world;
  CountingPrefStore* prefs = nullptr;
  RecordingAudioDevice* recorder = nullptr;
  AudioSource* source = nullptr;
  AudioClipPtr clip = std::make_shared<AudioClip>("tick.wav", PcmData{1000, 1, std::vector<int16_t>(1000)});
  // Initialised before the constructor body runs, so it exists before the store and the audio
  // service are provided. It takes `world`, which therefore has to be declared above it.
  AppLifecycle lifecycle{world};
};

TEST_F(Lifecycle, BackgroundSavesPreferencesAndSilencesUntilForeground) {
  Play();
  ASSERT_TRUE(source->isPlaying());
  lifecycle.EnterBackground();
  EXPECT_EQ(prefs->commits, 1);
  EXPECT_FALSE(source->isPlaying());  // what was playing stops
  Play();
  EXPECT_EQ(recorder->played().size(), 1u);  // and nothing new starts
  lifecycle.EnterBackground();               // a second notice (minimised, then backgrounded) changes nothing
  EXPECT_EQ(prefs->commits, 1);
  lifecycle.EnterForeground();
  Play();
  // The first clip and this one; the play tried in the background never reached the device.
  EXPECT_EQ(recorder->played().size(), 2u);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace sb
