// Haptics and the URL opener: the recording twins keep what the game asked for; the desktop
// backends do nothing harmful without a controller.
#include <gtest/gtest.h>

#include "platform/sdk/RecordingHaptics.h"
#include "platform/sdk/RecordingUrlOpener.h"

namespace sb {
namespace {

TEST(RecordingHaptics, KeepsTapKindsAndVibrationLengthsInOrder) {
  RecordingHaptics haptics;
  Haptics& game = haptics;
  game.LightTap();
  game.MediumTap();
  game.Vibrate(100);
  game.LightTap();
  EXPECT_EQ(
      haptics.records(),
      (std::vector<HapticRecord>{
          {HapticKind::LightTap}, {HapticKind::MediumTap}, {HapticKind::Vibration, 100}, {HapticKind::LightTap}}));
}

TEST(RecordingUrlOpener, KeepsTheAddresses) {
  RecordingUrlOpener opener;
  EXPECT_TRUE(opener.OpenUrl("market://details?id=com.example"));
  EXPECT_EQ(opener.urls(), std::vector<std::string>{"market://details?id=com.example"});
}

}  // namespace
}  // namespace sb
