/*
 * Sorts SDL events by type and pushes the useful ones into the Input's queue as pointer, key or
 * focus changes. Mouse and finger positions arrive in different units, and both end up as
 * framebuffer pixels with y up, based on the Input's current screen size. The returned bool tells
 * the caller whether something was pushed.
 */
#include "platform/ui/SdlInput.h"

#include <SDL.h>

#include "platform/ui/Input.h"

namespace sb {

namespace {

// Window points (y down) to framebuffer pixels (y up). Without a window (tests) points are pixels.
Vec2 FromWindowPoint(Uint32 windowId, int x, int y, PixelSize screen) {
  int ww = screen.width, wh = screen.height;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
  // A window size of 0 counts as 1, which avoids a division by zero.
  float sx = float(screen.width) / float(ww > 0 ? ww : 1), sy = float(screen.height) / float(wh > 0 ? wh : 1);
  // The half moves from the point's corner to its centre. With a 400 x 300 window over an 800 x
  // 600 framebuffer, point (0, 0) becomes pixel (1, 599).
  return {(float(x) + 0.5f) * sx, float(screen.height) - (float(y) + 0.5f) * sy};
}

PointerPhase PhaseOf(bool down) { return down ? PointerPhase::Down : PointerPhase::Up; }

bool Mouse(const SDL_MouseButtonEvent& e, Input& input) {
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return false;
  input.PushPointer(PhaseOf(e.type == SDL_MOUSEBUTTONDOWN), Input::kMousePointer,
                    FromWindowPoint(e.windowID, e.x, e.y, input.screenSize()));
  return true;
}

bool Finger(const SDL_TouchFingerEvent& e, Input& input) {
  PixelSize s = input.screenSize();
  // SDL gives finger positions as 0..1 of the window with y down, so no window size is needed
  // here, only the flip.
  Vec2 pixel(e.x * float(s.width), (1.f - e.y) * float(s.height));
  // The + 1 keeps finger id 0 apart from the mouse pointer, which is 0.
  input.PushPointer(PhaseOf(e.type == SDL_FINGERDOWN), int(e.fingerId) + 1, pixel);
  return true;
}

bool Window(const SDL_WindowEvent& e, Input& input) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      input.PushFocus(false);
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      input.PushFocus(true);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TranslateSdlEvent(const void* sdlEvent, Input& input) {
  // The pointer is cast and read unchecked, so it must point at a filled SDL_Event.
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return Mouse(e.button, input);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return Finger(e.tfinger, input);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key repeats its down event; letting repeats through would turn one press into many.
      if (e.key.repeat || e.key.keysym.sym != SDLK_SPACE) return false;
      input.PushKey(InputKey::Space, e.type == SDL_KEYDOWN);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button != SDL_CONTROLLER_BUTTON_A) return false;
      input.PushKey(InputKey::GamepadA, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_WINDOWEVENT:
      return Window(e.window, input);
    case SDL_APP_WILLENTERBACKGROUND:
      input.PushFocus(false);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      input.PushFocus(true);
      return true;
    default:
      return false;
  }
}

}  // namespace sb
