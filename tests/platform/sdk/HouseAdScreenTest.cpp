// The house-ad panel covers the game while an ad is up: presses and keys don't reach the play area
// until the player closes it after the countdown.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/sdk/RecordingAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"

namespace sb {
namespace {

// Counts the presses that get through to the game. Reflect registers Down under its name, because
// the fixture binds the handler by the string "Down" and not by a function pointer.
class Presses : public Component {
  SB_COMPONENT(Presses)
 public:
  int downs = 0;
  static void Reflect(ClassBuilder<Presses>& c) { c.Method("Down", &Presses::Down); }
  void Down() { ++downs; }
};

struct HouseAdScreenTest : testing::Test {
  World world;
  // The unique_ptr handed to AdsSdk on the next line owns this object; the raw pointer is kept so
  // that tests can answer loads. It must stay declared before sdk, whose initializer uses it.
  RecordingAdNetwork* network = new RecordingAdNetwork;
  AdsSdk& sdk = world.Provide<AdsSdk>(std::make_unique<AdsSdk>(std::unique_ptr<AdNetwork>(network)));
  Input& input = Input::Of(world);
  Presses* presses = nullptr;

  void SetUp() override {
    input.SetScreenSize({540, 960});
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& zone = world.CreateObject("PlayingZone", &canvas);
    zone.AddComponent<RectTransform>().size = {1080, 1920};
    presses = &zone.AddComponent<Presses>();
    zone.AddComponent<PointerArea>().onDown.Add(*presses, "Down");
    HouseAdScreen::Create(world);
  }
  // Presses the centre of the 540 x 960 screen and the Space key, so one unblocked Tap adds two to
  // downs.
  void Tap() {
    input.PushPointer(PointerPhase::Down, 1, Vec2(270, 480));
    input.PushPointer(PointerPhase::Up, 1, Vec2(270, 480));
    input.PushKey(InputKey::Space, true);
    input.PushKey(InputKey::Space, false);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(0.02f);
  }
};

TEST_F(HouseAdScreenTest, ShownAdBlocksTheGameUntilClosedAfterCountdown) {
  auto ad = sdk.CreateInterstitialAd("inter");
  ad->Load(AdRequest{});
  // The recording network leaves the load open until the test fills it by hand; the frame that
  // follows lets the answer arrive before Show.
  network->Fill(network->loads().back(), Reward{1, "coins"});
  Frames(1);
  ASSERT_TRUE(ad->Show());
  Frames(1);
  GameObject* close = world.Find("HouseAds/Blocker/Panel/Close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(world.Find("HouseAds/Blocker")->activeSelf());
  EXPECT_FALSE(close->activeSelf()) << "no close control during the countdown";
  Tap();
  EXPECT_EQ(presses->downs, 0);

  // 200 frames of 0.02 s are 4 s of game time.
  Frames(200);  // past the countdown
  ASSERT_TRUE(close->activeInHierarchy());
  // Aimed by object path instead of by pixel, so the test doesn't depend on where the panel puts
  // its close control.
  input.PushPointer(PointerPhase::Down, 1, std::string("HouseAds/Blocker/Panel/Close"));
  input.PushPointer(PointerPhase::Up, 1, std::string("HouseAds/Blocker/Panel/Close"));
  Frames(2);
  EXPECT_FALSE(sdk.IsBlockingInput());
  EXPECT_FALSE(world.Find("HouseAds/Blocker")->activeSelf());
  Tap();
  EXPECT_EQ(presses->downs, 2);  // the tap and the Space press
}

}  // namespace
}  // namespace sb
