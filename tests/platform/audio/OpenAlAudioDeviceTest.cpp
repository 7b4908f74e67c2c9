// Runs OpenAL Soft on its null output (ALSOFT_DRIVERS=null, set by ctest and here when missing),
// and, in child processes, on its wave writer and with no usable output at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/TempDir.h"
#include "platform/core/Log.h"
#include "support/Misuse.h"

namespace sb {
namespace {

AudioClipPtr Tone(std::string name, float seconds) {
  PcmData pcm{44100, 1, std::vector<int16_t>(std::size_t(seconds * 44100))};
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = (i / 50) % 2 ? 12000 : -12000;
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

class OpenAlAudioDeviceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }
};

TEST_F(OpenAlAudioDeviceTest, PlaysAOneShotWithoutComplaint) {
  log::Capture log;
  auto device = OpenAlAudioDevice::Open();
  ASSERT_TRUE(device);
  EXPECT_EQ(device->sourceCount(), 16u);
  AudioVoice voice = device->Play(*Tone("tone", 2.f), {0.5f, 1.5f});
  EXPECT_TRUE(voice);
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  EXPECT_FALSE(log.Contains("failed")) << log.lines().back();
}

TEST_F(OpenAlAudioDeviceTest, UploadsEachClipOnce) {
  auto device = OpenAlAudioDevice::Open();
  ASSERT_TRUE(device);
  AudioClipPtr a = Tone("a", 0.1f), b = Tone("b", 0.1f);
  for (const auto& clip : {a, a, b, a}) device->Play(*clip, {});
  EXPECT_EQ(device->bufferCount(), 2u);
}

TEST_F(OpenAlAudioDeviceTest, WhenEverySourceIsBusyTheOldestSoundGivesWay) {
  auto device = OpenAlAudioDevice::Open({.sources = 4});
  ASSERT_TRUE(device);
  AudioClipPtr longTone = Tone("long", 5.f);
  std::vector<AudioVoice> voices;
  // Each at its own pitch: the same clip at the same pitch just started would be merged.
  for (int i = 0; i < 5; ++i) voices.push_back(device->Play(*longTone, {1.f, 1.f + 0.1f * float(i)}));
  EXPECT_FALSE(device->IsPlaying(voices[0]));
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(device->IsPlaying(voices[i])) << i;
  EXPECT_EQ(voices[4].index, voices[0].index);  // the same source, a newer generation
}

TEST_F(OpenAlAudioDeviceTest, ALoopKeepsItsSourceWhileOneShotsTakeTheOthersAndHoldsWhenPaused) {
  auto device = OpenAlAudioDevice::Open({.sources = 3});
  ASSERT_TRUE(device);
  AudioVoice music = device->Play(*Tone("music", 0.05f), {0.5f, 1.f, true});
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_TRUE(device->IsPlaying(music)) << "a loop plays on past its length";
  // The loop is the oldest sound, but one-shots give way among themselves.
  AudioClipPtr shot = Tone("shot", 5.f);
  for (int i = 0; i < 4; ++i) device->Play(*shot, {1.f, 1.f + 0.1f * float(i)});
  EXPECT_TRUE(device->IsPlaying(music));
  device->SetPaused(music, true);
  EXPECT_FALSE(device->IsPlaying(music));
  AudioVoice another = device->Play(*shot, {1.f, 2.f});
  EXPECT_NE(another.index, music.index) << "a paused loop keeps its source";
  device->SetPaused(music, false);
  device->SetVolume(music, 0.1f);
  EXPECT_TRUE(device->IsPlaying(music));
  device->Stop(music);
  EXPECT_FALSE(device->IsPlaying(music));
}

TEST_F(OpenAlAudioDeviceTest, AClipStartedTwiceAtOnceIsHeardOnceAtTheLouderGain) {
  auto device = OpenAlAudioDevice::Open({.sources = 4});
  ASSERT_TRUE(device);
  AudioClipPtr cut = Tone("cut", 2.f);
  AudioVoice first = device->Play(*cut, {0.5f, 1.f});
  AudioVoice twin = device->Play(*cut, {1.f, 1.f});
  EXPECT_EQ(twin.index, first.index);
  EXPECT_EQ(twin.generation, first.generation);
  AudioVoice otherPitch = device->Play(*cut, {1.f, 1.2f});
  EXPECT_NE(otherPitch.index, first.index);
  device->Stop(twin);
  EXPECT_FALSE(device->IsPlaying(first));
  EXPECT_TRUE(device->IsPlaying(otherPitch));
  // Once the first start has played past the merge window, a new start is a sound of its own.
  AudioVoice again = device->Play(*cut, {1.f, 1.2f});
  EXPECT_EQ(again.index, otherPitch.index);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  if (device->IsPlaying(otherPitch)) {
    AudioVoice later = device->Play(*cut, {1.f, 1.2f});
    EXPECT_NE(later.index, otherPitch.index);
  }
}

TEST_F(OpenAlAudioDeviceTest, OpenPicksTheBackendByName) {
  EXPECT_EQ(AudioDevice::Open("openal")->backendName(), "openal");
  EXPECT_EQ(AudioDevice::Open("null")->backendName(), "null");
}

const std::vector<test::Misuse> kAudioMisuses = {
    {"a backend name that is neither openal nor null", "the backends are openal and null",
     [] { return AudioDevice::Open("speakers")->backendName() == "null"; }},
};

TEST(AudioMisuse, AssertsOnceAndFallsBack) { test::ExpectEachAssertsOnceAndFallsBack(kAudioMisuses); }

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(AudioMisuseDeathTest, StopsADebugBuildWithItsMessage) { test::ExpectEachStopsADebugBuild(kAudioMisuses); }
#endif

// OpenAL Soft reads its driver settings once per process, so these run in a fresh child.
class OpenAlFreshProcess : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(OpenAlFreshProcess, WithoutAnOutputTheGameRunsSilentAfterOneLogLine) {
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        log::Capture log;
        auto device = AudioDevice::Open("openal");
        device->Play(*Tone("tone", 0.1f), {});
        bool ok = device->backendName() == "null" && log.lines().size() == 1 && log.Contains("audio: ");
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(OpenAlFreshProcess, TheWaveWriterRecordsWhatAPlayerWouldHear) {
  test::TempDir dir;
  std::filesystem::path out = dir.path() / "heard.wav";
  // int16 so that our own WAV reader can check the result.
  dir.Write("alsoft.conf", "[general]\nsample-type = int16\nchannels = mono\nfrequency = 44100\n[wave]\nfile = " +
                               out.string() + "\n");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", (dir.path() / "alsoft.conf").c_str(), 1);
        auto device = OpenAlAudioDevice::Open();
        if (!device) std::exit(2);
        AudioVoice v = device->Play(*Tone("tone", 0.2f), {0.5f, 1.f});
        // The wave writer mixes in real time: wait for the sound to end (bounded, not measured).
        for (int i = 0; i < 300 && device->IsPlaying(v); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device.reset();  // closing the device completes the file
        AudioClipPtr heard = AudioClip::Load(out);
        int peak = 0;
        for (int16_t s : heard->pcm().samples) peak = std::max(peak, std::abs(int(s)));
        // Half volume of a 12000 square wave.
        std::exit(peak > 5000 && peak < 7000 ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sb
