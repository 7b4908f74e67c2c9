// Every control a finger presses is at least 48 dp square on a 1080-px-wide phone. The canvas is
// 1080 units wide and fits such a screen at one pixel a unit; at 420 dpi a dp is 420 / 160 =
// 2.625 px, so 48 dp is 126 canvas units.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/HouseAdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "support/GameWorld.h"

namespace sb::test {
namespace {

constexpr float kDpPerCanvasUnit = 160.f / 420.f;
constexpr float kMinTouch = 48.f / kDpPerCanvasUnit;  // 126 canvas units

struct Control {
  std::string path;
  Vec2 size;  // its rect in canvas units, scaled as authored
};

void Collect(const GameObject& o, Vec2 scale, std::vector<Control>& out) {
  Vec3 own = o.transform().localScale();
  scale *= Vec2(own.x, own.y);
  if (o.GetComponent<Button>() || o.GetComponent<PointerArea>())
    out.push_back({o.Path(), RectTransform::RectOf(o).size() * scale});
  for (std::size_t i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), scale, out);
}

// The controls of the authored scene and of the house ads' screen, as loaded (before any frame
// parks or shrinks them).
std::vector<Control> Controls() {
  GameWorld w;
  w.LoadScene();
  HouseAdScreen::Create(*w.world);
  std::vector<Control> controls;
  for (const GameObject* root : w.world->roots()) Collect(*root, Vec2(1.f), controls);
  return controls;
}

TEST(ControlSize, EveryControlIsAtLeast48DpEachWay) {
  const std::vector<Control> controls = Controls();
  for (const Control& c : controls) {
    EXPECT_GE(c.size.x, kMinTouch) << c.path << " is " << c.size.x * kDpPerCanvasUnit << " dp wide";
    EXPECT_GE(c.size.y, kMinTouch) << c.path << " is " << c.size.y * kDpPerCanvasUnit << " dp high";
  }
  // The ones that were too small, so the walk above is known to have seen them.
  const std::set<std::string> once = {
      "Canvas/RateUs/LaterButton",
      "Canvas/RateUs/RateButton",
      "Canvas/RateUs/Stars/Star1",
      "Canvas/Menu/SettingsPanel/SoundRow/Switch",
      "Canvas/Menu/SettingsPanel/MusicRow/Switch",
      "Canvas/Menu/SettingsPanel/SpeedRow/Switch",
      "Canvas/Menu/SettingsPanel/CloseButton",
      "Canvas/Menu/SettingsPanel/DoneButton",
      "Canvas/Menu/DailyButton/ShareButton",
      "Canvas/NoThanksButton",
      "Canvas/PauseButton",
      "HouseAds/Blocker/Panel/Close",
  };
  for (const std::string& path : once)
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.path == path; }))
        << path;
}

}  // namespace
}  // namespace sb::test
