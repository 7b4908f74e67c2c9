/*
 * Feeds hand-made window events to the UI input and checks which presses reach a play area. An SDL
 * event is first turned into a WindowEvent by SdlEventTranslator, then FeedWindowEvent scales and
 * queues it, and the next world tick delivers it to the area, whose probe writes to the journal. A
 * table runs whole sequences of SDL events along this path. Other tests enter halfway with a
 * WindowEvent of their own, or stop at the translator's result. Since input is queued, a test must
 * tick before it reads the journal or the input's state.
 */
#include <SDL.h>

#include "UiFixture.h"
#include "platform/render/SdlEventTranslator.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/WindowInput.h"

namespace sb::test {
namespace {

// SDL_Event is a union, so these builders fill just the member that fits the type and leave the
// rest zeroed. The position is in window points from the top left, and `which` tells a real mouse
// from the copies SDL makes of touches (SDL_TOUCH_MOUSEID).
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
  SDL_Event e{};
  e.button.type = type, e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
  return e;
}

// SDL gives touch positions as fractions of the window, so (0.5, 0.5) is its centre whatever its
// size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.tfinger.type = type, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

// A `repeat` other than zero marks the key-downs that a held key keeps sending.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.key.type = type, e.key.keysym.sym = key, e.key.repeat = repeat;
  return e;
}

SDL_Event GamepadButton(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.cbutton.type = type, e.cbutton.button = button;
  return e;
}

// Window changes share the type SDL_WINDOWEVENT; the inner `event` field tells them apart.
SDL_Event WindowChange(Uint8 change) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT, e.window.event = change;
  return e;
}

SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// One row of the table: all its events are fed before a single tick, and `expected` is the whole
// journal after it.
struct SdlCase {
  const char* name;
  std::vector<SDL_Event> events;
  int translated;  // how many of them are input
  std::vector<std::string> expected;
};

// A 100 x 100 play area at the centre of the 540 x 960 screen: pixels 245..295 across, 455..505 up.
struct PlayArea : UiFixture {
  PlayArea() {
    GameObject& zone = Item(MakeCanvas(), "PlayingZone", {0, 0}, {100, 100});
    auto& area = zone.AddComponent<PointerArea>();
    // ProbeOn adds the Probe on the first call and returns the same one on the second, so both
    // bindings write from one component.
    area.onDown.Add(ProbeOn(zone), "Down");
    area.onUp.Add(ProbeOn(zone), "Up");
  }
};

// SDL events the way the app takes them: through the window's translator, then into the input.
struct SdlPlayArea : PlayArea {
  // Returns how many events got through both stages. The default metrics make window points,
  // drawable pixels and framebuffer pixels the same.
  int Feed(const std::vector<SDL_Event>& events, WindowMetrics metrics = {}) {
    int fed = 0;
    for (const SDL_Event& e : events) {
      WindowEvent w;
      // The && keeps an event that the translator drops from reaching the input, where `w` would
      // hold nothing but its defaults. The result adds 0 or 1.
      fed += translator.Translate(&e, metrics, w) && FeedWindowEvent(w, metrics.drawable, input);
    }
    return fed;
  }
  // One translator serves the whole test, so whatever it remembers from one event is there for the
  // next, also across calls of Feed.
  SdlEventTranslator translator;
};

class SdlEvents : public SdlPlayArea, public ::testing::WithParamInterface<SdlCase> {};

TEST_P(SdlEvents, BecomesQueuedInput) {
  int translated = Feed(GetParam().events);
  // Delivers the whole queue at once; a press and its release fed together still give both
  // entries, in order.
  world.Tick(0.02f);
  EXPECT_EQ(translated, GetParam().translated);
  EXPECT_EQ(journal(), GetParam().expected);
}

using V = std::vector<std::string>;
// The count and the journal are separate checks. A touch at (0.1, 0.1) is pixel (54, 96), outside
// the area, so it counts as input but writes nothing. While finger 3 is down, the down, motion and
// up of finger 5 are all dropped, which leaves 1 of 4. Once finger 3 lifts, the late up of finger
// 5 is dropped too, but its next down counts: 3 of 5. Losing focus counts as input because it
// releases what is held; moving the window does not.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlEvents,
    ::testing::Values(
        // Window points are drawable pixels here: (270, 480) from the top is inside the area.
        SdlCase{"MouseClick",
                {MouseButton(SDL_MOUSEBUTTONDOWN, 0, 270, 480), MouseButton(SDL_MOUSEBUTTONUP, 0, 270, 480)},
                2,
                V{"PlayingZone.Down", "PlayingZone.Up"}},
        SdlCase{"MouseCopiesOfTouchesAreDropped",
                {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 480),
                 MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 270, 480), Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
                2,
                V{"PlayingZone.Down", "PlayingZone.Up"}},
        SdlCase{"TouchOutsideTheArea", {Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f)}, 1, V{}},
        SdlCase{"SecondFingerNeitherPressesNorReleases",
                {Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
                 Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
                1,
                V{"PlayingZone.Down"}},
        SdlCase{"AfterTheFirstFingerLiftsTheNextOneCounts",
                {Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
                 Finger(SDL_FINGERUP, 3, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
                 Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)},
                3,
                V{"PlayingZone.Down", "PlayingZone.Up", "PlayingZone.Down"}},
        SdlCase{"SpaceWithoutRepeats",
                {Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_SPACE, 1), Key(SDL_KEYDOWN, SDLK_a)},
                1,
                V{"PlayingZone.Down"}},
        SdlCase{"GamepadA",
                {GamepadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                 GamepadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
                 GamepadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)},
                2,
                V{"PlayingZone.Down", "PlayingZone.Up"}},
        SdlCase{"FocusLostReleasesTheHeldArea",
                {Key(SDL_KEYDOWN, SDLK_SPACE), WindowChange(SDL_WINDOWEVENT_FOCUS_LOST),
                 WindowChange(SDL_WINDOWEVENT_MOVED)},
                2,
                V{"PlayingZone.Down", "PlayingZone.Up"}},
        SdlCase{"GoingToTheBackgroundReleasesTheHeldFinger",
                {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), AppEvent(SDL_APP_WILLENTERBACKGROUND)},
                2,
                V{"PlayingZone.Down", "PlayingZone.Up"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlayArea, WindowEventsAreScaledFromDrawablePixelsOntoTheFramebuffer) {
  WindowEvent press;
  // Scaled by 540 / 1080 and 960 / 1920, this becomes (270, 480), the centre of the area. Left
  // unscaled it would lie on the edge of the screen.
  press.type = WindowEvent::Type::PointerDown, press.position = {540, 960}, press.pointer = 2;
  WindowEvent resize;
  resize.type = WindowEvent::Type::Resized;
  EXPECT_TRUE(FeedWindowEvent(press, {1080, 1920}, input));  // a HiDPI drawable twice the framebuffer
  // A resize is no input, so it is turned down and the caller can tell.
  EXPECT_FALSE(FeedWindowEvent(resize, {1080, 1920}, input));
  world.Tick(0.02f);
  EXPECT_EQ(journal(), std::vector<std::string>{"PlayingZone.Down"});
  EXPECT_TRUE(input.IsHeld(2));
  // Losing the window's focus lets go of what is held, as a lifted finger would.
  WindowEvent away;
  away.type = WindowEvent::Type::FocusLost;
  EXPECT_TRUE(FeedWindowEvent(away, {1080, 1920}, input));
  world.Tick(0.02f);
  // Pointer 2 is let go although no up event for it was fed.
  EXPECT_FALSE(input.IsHeld(2));
  EXPECT_FALSE(input.focused());
  EXPECT_EQ(journal().back(), "PlayingZone.Up");
}

TEST_F(SdlPlayArea, MousePointsAreScaledToHiDpiDrawablePixels) {
  // A window of 270 x 480 points on a drawable of 540 x 960 pixels: point (135, 240) is the centre.
  WindowMetrics hiDpi{{270, 480}, {540, 960}};
  // Doubling takes (135, 240) to (270, 480). Unscaled, 135 would miss the area's 245..295 and the
  // journal would stay empty.
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 135, 240)}, hiDpi), 1);
  world.Tick(0.02f);
  EXPECT_EQ(journal(), std::vector<std::string>{"PlayingZone.Down"});
}

TEST(SdlEventTranslator, BackKeyIsEscape) {
  SdlEventTranslator translator;
  WindowEvent out;
  // The back key of Android arrives from SDL as an ordinary key-down with this keycode.
  SDL_Event back = Key(SDL_KEYDOWN, SDLK_AC_BACK);
  ASSERT_TRUE(translator.Translate(&back, {}, out));
  EXPECT_EQ(out.type, WindowEvent::Type::KeyDown);
  EXPECT_EQ(out.key, sb::Key::Escape);
}

TEST(SdlEventTranslator, LifecycleEvents) {
  using T = WindowEvent::Type;
  const std::vector<std::pair<SDL_Event, T>> cases = {{AppEvent(SDL_APP_WILLENTERBACKGROUND), T::Background},
                                                      {AppEvent(SDL_APP_DIDENTERFOREGROUND), T::Foreground},
                                                      {WindowChange(SDL_WINDOWEVENT_MINIMIZED), T::Background},
                                                      {WindowChange(SDL_WINDOWEVENT_RESTORED), T::Foreground},
                                                      {WindowChange(SDL_WINDOWEVENT_FOCUS_LOST), T::FocusLost},
                                                      {WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED), T::FocusGained},
                                                      {WindowChange(SDL_WINDOWEVENT_CLOSE), T::Quit},
                                                      {AppEvent(SDL_APP_TERMINATING), T::Quit}};
  SdlEventTranslator translator;
  for (const auto& [event, type] : cases) {
    // Declared inside the loop, so that a type left over from the case before cannot pass for this
    // one's.
    WindowEvent out;
    ASSERT_TRUE(translator.Translate(&event, {}, out)) << int(type);
    EXPECT_EQ(out.type, type);
  }
}

TEST_F(UiFixture, GoingToTheBackgroundAndBackIsAFocusChange) {
  WindowEvent away, back;
  away.type = WindowEvent::Type::Background, back.type = WindowEvent::Type::Foreground;
  FeedWindowEvent(away, {540, 960}, input);
  // Each change gets its own tick, so that the state in between can be seen before the return to
  // the foreground is queued.
  world.Tick(0.02f);
  EXPECT_FALSE(input.focused());
  FeedWindowEvent(back, {540, 960}, input);
  world.Tick(0.02f);
  EXPECT_TRUE(input.focused());
}

}  // namespace
}  // namespace sb::test
