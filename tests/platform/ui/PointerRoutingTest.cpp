#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sb::test {
namespace {

// Canvas: Zone (lower half, a PointerArea), then on top of it a Label, the Front button with an
// Icon child, an inactive Panel holding a button, a Locked button, a Squashed (scale 0) button and
// a Passing group (its pointers let through) holding a button.
struct PointerRouting : UiFixture {
  PointerRouting() {
    GameObject& canvas = MakeCanvas();
    GameObject& zone = Item(canvas, "Zone", {0, -480}, {1080, 960});
    auto& area = zone.AddComponent<PointerArea>();
    area.onDown.Add(ProbeOn(zone), "Down");
    area.onUp.Add(ProbeOn(zone), "Up");
    Item(canvas, "Label", {0, -800}, {600, 100}).AddComponent<Text>().text = "over the zone";
    GameObject& front = ButtonAt(canvas, "Front", {0, -480});
    Item(front, "Icon", {50, 50}, {60, 60}).AddComponent<UiImage>();
    GameObject& panel = Item(canvas, "Panel", {300, -480}, {200, 200});
    ButtonAt(panel, "Hidden", {0, 0});
    panel.SetActive(false);
    ButtonAt(canvas, "Locked", {-300, -480}).GetComponent<Button>()->interactable = false;
    ButtonAt(canvas, "Squashed", {300, -800}).transform().SetLocalScale(Vec3(0.f));
    GameObject& passing = Item(canvas, "Passing", {-300, -800}, {200, 200});
    passing.AddComponent<CanvasGroup>().blocksRaycasts = false;
    ButtonAt(passing, "Sliding", {0, 0});
  }
  GameObject& ButtonAt(GameObject& parent, const char* name, Vec2 at) {
    GameObject& o = Item(parent, name, at, {200, 200});
    o.AddComponent<UiImage>();
    o.AddComponent<Button>().onClick.Add(ProbeOn(o), "Click");
    return o;
  }
  void Tap(Vec2 down, Vec2 up, int pointer = Input::kMousePointer) {
    input.PushPointer(PointerPhase::Down, pointer, down);
    input.PushPointer(PointerPhase::Up, pointer, up);
    world.Tick(0.02f);
  }
};

struct PointerCase {
  const char* name;
  Vec2 down, up;  // canvas units
  std::vector<std::string> expected;
};

class PointerCases : public PointerRouting, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerCases, ReachTheTopmostActiveTarget) {
  const PointerCase& c = GetParam();
  Tap(Px(c.down.x, c.down.y), Px(c.up.x, c.up.y));
  EXPECT_EQ(journal(), c.expected);
}

using V = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Table, PointerCases,
    ::testing::Values(PointerCase{"LaterSiblingWins", {0, -480}, {0, -480}, V{"Front.Click"}},
                      PointerCase{"ChildPressesItsButton", {50, -430}, {50, -430}, V{"Front.Click"}},
                      PointerCase{"InactiveParentHidesItsButton", {300, -480}, {300, -480}, V{"Zone.Down", "Zone.Up"}},
                      PointerCase{"NonInteractableButtonBlocks", {-300, -480}, {-300, -480}, V{}},
                      PointerCase{"TextLetsPressesThrough", {0, -800}, {0, -800}, V{"Zone.Down", "Zone.Up"}},
                      PointerCase{"GroupLetsPressesThrough", {-300, -800}, {-300, -800}, V{"Zone.Down", "Zone.Up"}},
                      PointerCase{"ZeroScaleIsNotHit", {300, -800}, {300, -800}, V{"Zone.Down", "Zone.Up"}},
                      PointerCase{"OutsideEveryTarget", {0, 500}, {0, 500}, V{}},
                      PointerCase{"ReleaseOffTheButtonDoesNotClick", {0, -480}, {-450, -480}, V{}},
                      PointerCase{"AreaGetsItsUpWherever", {400, -700}, {0, 500}, V{"Zone.Down", "Zone.Up"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The two keys act as separate pointers, so the area gets two Downs, and releasing Space leaves
// the gamepad's press held.
TEST_F(PointerRouting, SpaceAndGamepadPressThePlayAreaAsHeldTouches) {
  input.SetPlayAreaPath("Canvas/Zone");
  input.PushKey(InputKey::GamepadA, true);
  input.PushKey(InputKey::Space, true);
  input.PushKey(InputKey::Space, false);
  world.Tick(0.02f);
  // The Front button covers the zone's centre, but a virtual press goes to the object itself.
  EXPECT_EQ(journal(), (V{"Zone.Down", "Zone.Down", "Zone.Up"}));
  EXPECT_TRUE(input.IsHeld(Input::kGamepadPointer));
  EXPECT_FALSE(input.IsHeld(Input::kSpacePointer));
}

// An inactive area must not be pressed through its path either, though that way skips the search
// for what lies under a point.
TEST_F(PointerRouting, AnInactivePlayAreaIgnoresSpace) {
  input.SetPlayAreaPath("Canvas/Zone");
  world.Find("Canvas/Zone")->SetActive(false);
  input.PushKey(InputKey::Space, true);
  world.Tick(0.02f);
  EXPECT_TRUE(journal().empty());
}

TEST_F(PointerRouting, LosingFocusReleasesHeldPointersThenTellsTheGame) {
  GameObject& watcher = world.CreateObject("Watcher");
  // Bound to a probe so that the journal shows the order: the Zone's Up must come before the game
  // hears about the focus.
  input.onFocusLost.Add(ProbeOn(watcher), "Click");
  // (400, -700) is on the Zone and clear of the buttons, and stays held because no release is
  // pushed.
  input.PushPointer(PointerPhase::Down, 3, Px(400, -700));
  world.Tick(0.02f);
  input.PushFocus(false);
  input.PushFocus(false);  // reported twice (focus, then background): one change
  world.Tick(0.02f);
  EXPECT_EQ(journal(), (V{"Zone.Down", "Zone.Up", "Watcher.Click"}));
  EXPECT_FALSE(input.IsHeld(3));
  EXPECT_FALSE(input.focused());
}

TEST_F(PointerRouting, TheObserverSeesEachEventAsRoutedInItsFrame) {
  std::vector<std::pair<uint64_t, InputEvent>> seen;
  // Stores a copy of the event with the frame number, so that the test can inspect both after the
  // ticks.
  input.SetObserver([&](const InputEvent& e) { seen.emplace_back(world.frameCount(), e); });
  input.SetPlayAreaPath("Canvas/Zone");
  input.PushPointer(PointerPhase::Down, 0, Px(400, -700));
  input.PushKey(InputKey::Space, true);
  world.Tick(0.02f);
  // Blocking applies to keys from here on; the Space press from the first frame is still held.
  input.SetKeysBlocked(true);
  input.PushKey(InputKey::GamepadA, true);  // blocked: never routed, so never seen
  input.PushFocus(false);
  world.Tick(0.02f);
  // Four events were pushed and the blocked key is missing. The focus loss lets go of two pointers
  // but is seen as one event.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, 1u);
  EXPECT_EQ(seen[0].second.pixel, Px(400, -700));
  EXPECT_EQ(seen[1].second.kind, InputEvent::Kind::Key) << "a key is seen as the key, not the press it makes";
  EXPECT_EQ(seen[2].first, 2u);
  EXPECT_EQ(seen[2].second.kind, InputEvent::Kind::Focus);
  EXPECT_EQ(journal(), (V{"Zone.Down", "Zone.Down", "Zone.Up", "Zone.Up"})) << "watching changes nothing";
}

TEST_F(PointerRouting, AThrowingHandlerIsLoggedAndTheNextStillRuns) {
  auto& button = *world.Find("Canvas/Front")->GetComponent<Button>();
  // Puts a copy of Front's click binding ahead of the original, then points the copy at Throw, so
  // the failing handler runs first. Vector insertion copes with a value taken from the same
  // vector.
  button.onClick.bindings.insert(button.onClick.bindings.begin(), button.onClick.bindings[0]);
  button.onClick.bindings[0].method = Probe::StaticClass().FindMethod("Throw");
  // Must exist before the tap, or the logged failure would not be captured.
  log::Capture capture;
  Tap(Px(0, -480), Px(0, -480));
  EXPECT_TRUE(capture.Contains("probe failed on purpose"));
  EXPECT_EQ(journal(), V{"Front.Click"});
}

// Both buttons cover the same spot. Lower was created later and would win on order alone, so the
// click on Upper shows that sortOrder decides first.
TEST_F(UiFixture, TheCanvasWithTheHigherSortOrderIsOnTop) {
  GameObject& upper = MakeCanvas("Upper");
  upper.GetComponent<Canvas>()->sortOrder = 1;
  GameObject& lower = MakeCanvas("Lower");  // later, but lower
  for (GameObject* c : {&upper, &lower}) {
    GameObject& b = Item(*c, "Button", {0, 0}, {200, 200});
    b.AddComponent<Button>().onClick.Add(ProbeOn(*c), "Click");
  }
  input.PushPointer(PointerPhase::Down, 0, Px(0, 0));
  input.PushPointer(PointerPhase::Up, 0, Px(0, 0));
  world.Tick(0.02f);
  EXPECT_EQ(journal(), std::vector<std::string>{"Upper.Click"});
}

}  // namespace
}  // namespace sb::test

namespace sb::test {
namespace {

// On a 20:9 screen (540 x 1200 shows the 1080 x 1920 canvas at half size, with 240 units of it
// above and below the reference), items anchored to an edge keep their distance to it: a top
// button, a bottom banner at the real edge, a top one inside a safe area of 5 % at the top.
struct AnchorCase {
  const char* name;
  Vec2 anchor;
  bool safe;
  float y;       // canvas units on the reference canvas
  float pixelY;  // where its centre lands on the 540 x 1200 screen, y up
};

class Anchors : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, KeepTheirDistanceToTheEdge) {
  const AnchorCase& c = GetParam();
  world.Provide(std::make_unique<SafeArea>(SafeArea{0.f, 0.f, 0.05f, 0.05f}));
  input.SetScreenSize({540, 1200});
  GameObject& canvas = MakeCanvas();
  GameObject& item = Item(canvas, "Item", {0, c.y}, {200, 60});
  auto& rect = *item.GetComponent<RectTransform>();
  rect.anchor = c.anchor;
  rect.anchorToSafeArea = c.safe;
  item.AddComponent<Button>().onClick.Add(ProbeOn(item), "Click");
  for (float dy : {0.f, -40.f}) {  // on it, then 80 canvas units off it
    input.PushPointer(PointerPhase::Down, 0, Vec2(270.f, c.pixelY + dy));
    input.PushPointer(PointerPhase::Up, 0, Vec2(270.f, c.pixelY + dy));
    world.Tick(0.02f);
  }
  EXPECT_EQ(journal(), std::vector<std::string>{"Item.Click"});
}

INSTANTIATE_TEST_SUITE_P(Table, Anchors,
                         ::testing::Values(AnchorCase{"Centre", {0, 0}, true, 850, 600 + 425},
                                           AnchorCase{"TopOfTheScreen", {0, 1}, false, 850, 1200 - 55},
                                           AnchorCase{"TopOfTheSafeArea", {0, 1}, true, 850, 1200 - 60 - 55},
                                           AnchorCase{"BottomEdgeBesideASafeArea", {0, -1}, false, -900, 30}),
                         [](const ::testing::TestParamInfo<AnchorCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace sb::test
