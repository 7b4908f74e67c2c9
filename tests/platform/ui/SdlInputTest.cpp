/*
 * Feeds SDL events and the platform's own window events through their translators into the input
 * queue, then ticks the world and reads the journal of a small play area. The helpers build SDL
 * events by hand, so no window or device is needed. A translator's result tells whether the event
 * was input at all, not whether it hit anything; the tests check the two separately.
 */
#include <SDL.h>

#include "UiFixture.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/SdlInput.h"
#include "platform/ui/WindowInput.h"

namespace sb::test {
namespace {

// SDL_Event is a union whose members all begin with the type, so setting it through e.button also
// sets e.type. The which field is the mouse id, by which SDL marks mouse events it makes from
// touches.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
  SDL_Event e{};
  e.button.type = type, e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
  return e;
}

// SDL gives finger positions as shares of the window from 0 to 1, so (0.5, 0.5) is the screen's
// centre, pixel (270, 480).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.tfinger.type = type, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

// A nonzero repeat marks a key-down that comes from holding the key, not from a new press.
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

// Window changes share one event type; the kind of change is in the inner event field.
SDL_Event WindowChange(Uint8 change) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT, e.window.event = change;
  return e;
}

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
    area.onDown.Add(ProbeOn(zone), "Down");
    area.onUp.Add(ProbeOn(zone), "Up");
  }
};

class SdlInput : public PlayArea, public ::testing::WithParamInterface<SdlCase> {};

TEST_P(SdlInput, BecomesQueuedInput) {
  int translated = 0;
  // Each true result adds one, so the sum is the number of events taken as input.
  for (const SDL_Event& e : GetParam().events) translated += TranslateSdlEvent(&e, input);
  world.Tick(0.02f);
  EXPECT_EQ(translated, GetParam().translated);
  EXPECT_EQ(journal(), GetParam().expected);
}

using V = std::vector<std::string>;
// A touch outside the area still counts as translated, since only routing finds that it hits
// nothing. Of the three key events just the first counts: the second is a repeat and the third is
// another key. In the last row no key-up is sent, so the Up comes from the loss of focus, and
// moving the window is not input.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlInput,
    ::testing::Values(
        // Window points are pixels here (no window): (270, 480) from the top is inside the area.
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
                V{"PlayingZone.Down", "PlayingZone.Up"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlayArea, WindowEventsAreScaledFromDrawablePixelsOntoTheFramebuffer) {
  WindowEvent press;
  // The drawable is twice the framebuffer in both directions, so (540, 960) becomes (270, 480),
  // the centre of the area. Taken unscaled it would miss the area and the journal would stay
  // empty.
  press.type = WindowEvent::Type::PointerDown, press.position = {540, 960}, press.pointer = 2;
  WindowEvent resize;
  resize.type = WindowEvent::Type::Resized;
  EXPECT_TRUE(FeedWindowEvent(press, {1080, 1920}, input));  // a HiDPI drawable twice the framebuffer
  // A resize is not input, so the translator reports false and the press stays the sole journal
  // entry.
  EXPECT_FALSE(FeedWindowEvent(resize, {1080, 1920}, input));
  world.Tick(0.02f);
  EXPECT_EQ(journal(), std::vector<std::string>{"PlayingZone.Down"});
  EXPECT_TRUE(input.IsHeld(2));
  // Losing the window's focus lets go of what is held, as a lifted finger would.
  WindowEvent away;
  away.type = WindowEvent::Type::FocusLost;
  EXPECT_TRUE(FeedWindowEvent(away, {1080, 1920}, input));
  world.Tick(0.02f);
  EXPECT_FALSE(input.IsHeld(2));
  EXPECT_FALSE(input.focused());
  // The Up comes from the loss of focus, since no PointerUp was fed.
  EXPECT_EQ(journal().back(), "PlayingZone.Up");
}

TEST_F(UiFixture, GoingToTheBackgroundAndBackIsAFocusChange) {
  SDL_Event away{}, back{};
  away.type = SDL_APP_WILLENTERBACKGROUND, back.type = SDL_APP_DIDENTERFOREGROUND;
  TranslateSdlEvent(&away, input);
  // The event is queued, so the focus is checked after a tick; the return to the foreground gets
  // its own tick for the same reason.
  world.Tick(0.02f);
  EXPECT_FALSE(input.focused());
  TranslateSdlEvent(&back, input);
  world.Tick(0.02f);
  EXPECT_TRUE(input.focused());
}

}  // namespace
}  // namespace sb::test
