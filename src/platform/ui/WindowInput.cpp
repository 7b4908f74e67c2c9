/*
 * Sorts the window's events by type and pushes presses, the two play keys and focus changes into
 * the Input's queue. Pointer ids pass through unchanged, while positions are rescaled to the
 * Input's current screen size.
 */
#include "platform/ui/WindowInput.h"

#include "platform/ui/Input.h"

namespace sb {

namespace {

Vec2 ToFramebuffer(Vec2 p, PixelSize drawable, PixelSize screen) {
  // A drawable size of 0 counts as 1 to avoid dividing by zero. From 800 wide to a screen 400
  // wide, x 200 becomes 100.
  float sx = float(screen.width) / float(drawable.width > 0 ? drawable.width : 1);
  float sy = float(screen.height) / float(drawable.height > 0 ? drawable.height : 1);
  // y is scaled but not flipped, so positions must already run in the framebuffer's direction.
  return {p.x * sx, p.y * sy};
}

bool PlayAreaKey(const WindowEvent& e, Input& input) {
  if (e.key != Key::Space && e.key != Key::GamepadA) return false;
  input.PushKey(e.key == Key::Space ? InputKey::Space : InputKey::GamepadA, e.type == WindowEvent::Type::KeyDown);
  return true;
}

}  // namespace

bool FeedWindowEvent(const WindowEvent& e, PixelSize drawable, Input& input) {
  using T = WindowEvent::Type;
  switch (e.type) {
    case T::PointerDown:
    case T::PointerUp:
      input.PushPointer(e.type == T::PointerDown ? PointerPhase::Down : PointerPhase::Up, e.pointer,
                        ToFramebuffer(e.position, drawable, input.screenSize()));
      return true;
    case T::KeyDown:
    case T::KeyUp:
      return PlayAreaKey(e, input);
    case T::FocusLost:
    case T::Background:
      input.PushFocus(false);
      return true;
    case T::FocusGained:
    case T::Foreground:
      input.PushFocus(true);
      return true;
    default:
      return false;
  }
}

}  // namespace sb
