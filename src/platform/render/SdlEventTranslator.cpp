/*
 * Maps SDL events to the program's own window events and returns true only when out holds one to
 * act on. Translate resets out, then hands window, mouse, touch and key events to a helper for
 * each kind; pointer positions come out in drawable pixels with y up. Touch handling depends on
 * finger_, which lasts between calls, so events have to be passed in the order they arrive.
 */
#include "platform/render/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace sb {

namespace {

using T = WindowEvent::Type;

Key KeyFromSdl(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // a phone's Back does what Escape does
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_F3:
      return Key::F3;
    case SDLK_F12:
      return Key::F12;
    default:
      return Key::Unknown;
  }
}

Key KeyFromButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::GamepadStart;
    default:
      return Key::Unknown;
  }
}

// Window points (y down) to drawable pixels (y up); they differ on HiDPI screens.
Vec2 FromWindowPoint(float x, float y, const WindowMetrics& m) {
  // The max with 1 keeps a window of zero size from dividing by zero.
  float sx = float(m.drawable.width) / float(std::max(m.points.width, 1));
  float sy = float(m.drawable.height) / float(std::max(m.points.height, 1));
  // The half moves a whole-numbered point to its centre before scaling. With 400 by 300 points on
  // 800 by 600 pixels, point (10, 20) becomes (21, 559).
  return {(x + 0.5f) * sx, float(m.drawable.height) - (y + 0.5f) * sy};
}

// Returns true in every case, so a caller can set the type and report success in one statement.
bool Set(WindowEvent& out, T type) {
  out.type = type;
  return true;
}

}  // namespace

bool SdlEventTranslator::Translate(const void* sdlEvent, const WindowMetrics& metrics, WindowEvent& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  // Clears what an earlier event left behind, as the branches fill in only the fields they need.
  out = {};
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Set(out, T::Quit);
    case SDL_APP_WILLENTERBACKGROUND:
      return Set(out, T::Background);
    case SDL_APP_DIDENTERFOREGROUND:
      return Set(out, T::Foreground);
    case SDL_WINDOWEVENT:
      return Window(sdlEvent, metrics, out);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return Mouse(sdlEvent, metrics, out);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return Finger(sdlEvent, metrics, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return KeyOrButton(sdlEvent, out);
    default:
      return false;
  }
}

bool SdlEventTranslator::Window(const void* sdlEvent, const WindowMetrics& metrics, WindowEvent& out) const {
  switch (static_cast<const SDL_Event*>(sdlEvent)->window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The new size travels in position and comes from metrics, not from the event, so metrics
      // has to be measured after the resize.
      out.position = Vec2(metrics.drawable.width, metrics.drawable.height);
      return Set(out, T::Resized);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Set(out, T::FocusLost);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Set(out, T::FocusGained);
    case SDL_WINDOWEVENT_MINIMIZED:
      return Set(out, T::Background);
    case SDL_WINDOWEVENT_RESTORED:
      return Set(out, T::Foreground);
#ifdef __EMSCRIPTEN__
    // The browser hides the page when its tab is left or the phone's screen goes off.
    case SDL_WINDOWEVENT_HIDDEN:
      return Set(out, T::Background);
    case SDL_WINDOWEVENT_SHOWN:
      return Set(out, T::Foreground);
#endif
    case SDL_WINDOWEVENT_CLOSE:
      return Set(out, T::Quit);
    default:
      return false;
  }
}

// Only the left button; SDL's mouse copies of touches are skipped (touches come as finger events).
bool SdlEventTranslator::Mouse(const void* sdlEvent, const WindowMetrics& metrics, WindowEvent& out) const {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
    out.position = FromWindowPoint(float(e.motion.x), float(e.motion.y), metrics);
    return Set(out, T::PointerMove);
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
  out.position = FromWindowPoint(float(e.button.x), float(e.button.y), metrics);
  return Set(out, e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp);
}

// Finger positions come as 0..1 of the window, y down. The first finger down is the pointer until it lifts.
bool SdlEventTranslator::Finger(const void* sdlEvent, const WindowMetrics& metrics, WindowEvent& out) {
  const SDL_TouchFingerEvent& f = static_cast<const SDL_Event*>(sdlEvent)->tfinger;
  // A finger that lands while another is followed is ignored, even after the first lifts, because
  // only a new touch-down can claim finger_.
  if (f.type == SDL_FINGERDOWN && !finger_) finger_ = f.fingerId;
  if (!finger_ || *finger_ != f.fingerId) return false;
  if (f.type == SDL_FINGERUP) finger_.reset();
  const PixelSize& d = metrics.drawable;
  // These are fractions of the window, so no half-point shift is needed: (0.25, 0.1) on 800 by 600
  // pixels gives (200, 540).
  out.position = {f.x * float(d.width), (1.f - f.y) * float(d.height)};
  out.pointer = int(f.fingerId) + 1;
  return Set(out, f.type == SDL_FINGERDOWN ? T::PointerDown : f.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove);
}

bool SdlEventTranslator::KeyOrButton(const void* sdlEvent, WindowEvent& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  bool keyboard = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
  // A held key makes SDL send further key-downs, and only the first is passed on. The keyboard
  // test has to come first, because the event is a union and key.repeat has no meaning for a
  // controller button.
  if (keyboard && e.key.repeat) return false;
  bool down = e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
  out.key = keyboard ? KeyFromSdl(e.key.keysym.sym) : KeyFromButton(e.cbutton.button);
  out.type = down ? T::KeyDown : T::KeyUp;
  // For an unmapped key or button, out already carries a type although the result is false, so the
  // caller has to go by the result.
  return out.key != Key::Unknown;
}

}  // namespace sb
