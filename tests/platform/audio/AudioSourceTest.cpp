/*
 * Checks what an audio source asks of its device, using a device that records sounds and plays
 * none. The source works out volume and pitch when a one-shot starts and passes them on, and the
 * tests read the resulting records. Time moves only through World::Tick, so the length of a sound
 * is tested without waiting. The service must be installed in a world before the recorder can be
 * taken from it.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sb {
namespace {

// At 1000 mono frames a second the sample count equals the milliseconds: 1 s gives 1000 samples.
AudioClipPtr Silence(std::string name, float seconds) {
  return std::make_shared<AudioClip>(std::move(name),
                                     PcmData{1000, 1, std::vector<int16_t>(std::size_t(seconds * 1000))});
}

class AudioSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The device is moved into the service, so recorder_ is only a borrowed pointer.
    recorder_ = AudioService::Install(world_, std::make_unique<RecordingAudioDevice>(), {}).recorder();
    source_ = &world_.CreateObject("Controller").AddComponent<AudioSource>();
    world_.Tick(0.25f);
  }
  World world_;
  RecordingAudioDevice* recorder_ = nullptr;
  AudioSource* source_ = nullptr;
  AudioClipPtr cut_ = Silence("generated/sounds/cut_choco_1.wav", 1.f);
};

TEST_F(AudioSourceTest, OneShotGainIsSourceVolumeTimesOneShotVolumeAtTheCurrentPitch) {
  source_->volume = 0.8f;
  source_->pitch = 1.1f;
  source_->PlayOneShot(cut_, 0.5f);
  source_->pitch = 1.f;  // a later change leaves a started sound as it was
  source_->PlayOneShot(cut_);
  ASSERT_EQ(recorder_->played().size(), 2u);
  const PlayedSound& first = recorder_->played()[0];
  EXPECT_EQ(first.clip, "generated/sounds/cut_choco_1.wav");
  // Source volume 0.8 times one-shot volume 0.5 gives 0.4. The second sound leaves the one-shot
  // volume at its default of 1 and so records 0.8.
  EXPECT_FLOAT_EQ(first.volume, 0.4f);
  EXPECT_FLOAT_EQ(first.pitch, 1.1f);
  EXPECT_DOUBLE_EQ(first.time, world_.timeAsDouble());
  EXPECT_FLOAT_EQ(recorder_->played()[1].volume, 0.8f);
  EXPECT_FLOAT_EQ(recorder_->played()[1].pitch, 1.f);
}

TEST_F(AudioSourceTest, PlaysUntilItsSoundsEndAndStopsWithItsObject) {
  source_->PlayOneShot(cut_);
  EXPECT_TRUE(source_->isPlaying());
  // Three ticks of 0.25 s reach 0.75 s, still inside the one-second clip. The fourth reaches
  // exactly 1 s, which already counts as ended.
  for (int i = 0; i < 3; ++i) world_.Tick(0.25f);
  EXPECT_TRUE(source_->isPlaying());
  world_.Tick(0.25f);  // one second of game time since the start
  EXPECT_FALSE(source_->isPlaying());
  source_->PlayOneShot(cut_);
  // Switching the object off must stop its running sound at once, so the record is checked without
  // another tick.
  source_->gameObject().SetActive(false);
  EXPECT_TRUE(recorder_->played().back().stopped);
}

TEST_F(AudioSourceTest, AnInactiveSourceOrAMissingClipPlaysNothingAndSaysWhy) {
  log::Capture log;
  source_->PlayOneShot(nullptr);
  source_->gameObject().SetActive(false);
  source_->PlayOneShot(cut_);
  // Neither call may reach the device. Each one leaves its own log line instead of throwing.
  EXPECT_TRUE(recorder_->played().empty());
  EXPECT_TRUE(log.Contains("audio: Controller: PlayOneShot without a clip"));
  EXPECT_TRUE(
      log.Contains("audio: Controller: cannot play generated/sounds/cut_choco_1.wav on a disabled audio source"));
}

TEST(AudioSourceWithoutService, AWorldWithoutAudioRecordsSilently) {
  World world;
  auto& source = world.CreateObject("Menu").AddComponent<AudioSource>();
  source.PlayOneShot(Silence("click", 0.1f));
  // No service was installed here, yet asking the world for one still gives a recorder, and the
  // sound played earlier is in it.
  RecordingAudioDevice* recorder = AudioService::Of(world).recorder();
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->played().size(), 1u);
}

TEST(AudioSourceCopy, ACopyKeepsVolumeAndPitchButNotTheOriginalsSounds) {
  World world;
  auto& source = world.CreateObject("Template").AddComponent<AudioSource>();
  source.volume = 0.3f;
  source.pitch = 1.4f;
  // The sound lasts 10 s, so the original is still playing when it is copied. A silent copy
  // therefore means the running sound was not carried over.
  source.PlayOneShot(Silence("click", 10.f));
  auto* copy = world.Instantiate(source.gameObject()).GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(copy->volume, 0.3f);
  EXPECT_FLOAT_EQ(copy->pitch, 1.4f);
  EXPECT_FALSE(copy->isPlaying());
}

}  // namespace
}  // namespace sb
