#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioDevice.h"

namespace sb {
namespace {

// One second of silence at 1000 frames a second.
AudioClip OneSecond(std::string name) {
  return AudioClip(std::move(name), PcmData{1000, 1, std::vector<int16_t>(1000)});
}

class RecordingAudioDeviceTest : public testing::Test {
 protected:
  double now_ = 0;
  // The clock callback reads now_ through this, so assigning to now_ takes effect on the device's
  // next call.
  RecordingAudioDevice device_{[this] { return now_; }};
};

TEST_F(RecordingAudioDeviceTest, RecordsClipVolumePitchAndTime) {
  AudioClip hit = OneSecond("sounds/hit.wav");
  now_ = 1.5;
  device_.Play(hit, {0.25f, 1.2f});
  now_ = 2.0;
  device_.Play(hit, {});
  ASSERT_EQ(device_.played().size(), 2u);
  const PlayedSound& first = device_.played()[0];
  EXPECT_EQ(first.clip, "sounds/hit.wav");
  EXPECT_FLOAT_EQ(first.volume, 0.25f);
  EXPECT_FLOAT_EQ(first.pitch, 1.2f);
  EXPECT_DOUBLE_EQ(first.time, 1.5);
  EXPECT_DOUBLE_EQ(device_.played()[1].time, 2.0);
}

TEST_F(RecordingAudioDeviceTest, AVoicePlaysForTheClipsLengthAtItsPitch) {
  AudioClip hit = OneSecond("hit");
  // Double pitch halves the playing time: 1 s at pitch 2 ends at 0.5 s, before the 0.6 s set
  // below, while the normal voice lasts until 1 s.
  AudioVoice fast = device_.Play(hit, {.pitch = 2.f});
  AudioVoice normal = device_.Play(hit, {});
  now_ = 0.6;
  EXPECT_FALSE(device_.IsPlaying(fast));
  EXPECT_TRUE(device_.IsPlaying(normal));
  device_.Stop(normal);
  EXPECT_FALSE(device_.IsPlaying(normal));
  // A default voice belongs to no sound and must simply report that it is not playing.
  EXPECT_FALSE(device_.IsPlaying({}));
}

TEST_F(RecordingAudioDeviceTest, ALoopIsKeptApartAndPlaysUntilStoppedNotWhilePaused) {
  AudioClip music = OneSecond("music"), hit = OneSecond("hit");
  AudioVoice loop = device_.Play(music, {0.f, 1.f, true});
  device_.Play(hit, {});
  device_.Clear();  // clears the one-shots; the loop plays on
  now_ = 5.0;
  ASSERT_EQ(device_.loops().size(), 1u);
  EXPECT_TRUE(device_.played().empty());
  EXPECT_TRUE(device_.IsPlaying(loop));
  device_.SetVolume(loop, 0.4f);
  EXPECT_FLOAT_EQ(device_.loops()[0].volume, 0.4f);
  device_.SetPaused(loop, true);
  EXPECT_FALSE(device_.IsPlaying(loop));
  device_.SetPaused(loop, false);
  EXPECT_TRUE(device_.IsPlaying(loop));
  device_.StopAll();
  EXPECT_FALSE(device_.IsPlaying(loop));
  EXPECT_TRUE(device_.loops()[0].stopped);
}

TEST_F(RecordingAudioDeviceTest, KeepsOnlyTheNewestRecords) {
  AudioClip a = OneSecond("a"), b = OneSecond("b");
  AudioVoice oldest = device_.Play(a, {});
  // With the first play this makes kMaxRecords + 1, one too many, so the record of "a" drops out.
  // Its voice then counts as ended although the clock has not moved.
  for (std::size_t i = 0; i < RecordingAudioDevice::kMaxRecords; ++i) device_.Play(b, {});
  EXPECT_EQ(device_.played().size(), RecordingAudioDevice::kMaxRecords);
  EXPECT_EQ(device_.played().front().clip, "b");
  EXPECT_FALSE(device_.IsPlaying(oldest));
}

}  // namespace
}  // namespace sb
