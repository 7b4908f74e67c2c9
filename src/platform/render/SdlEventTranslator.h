#pragma once
// SDL events into the window's events, the one place that reads them (SdlWindow polls, tests feed):
//  - the left mouse button, and the first finger on the screen, are pointers (mouse 0, finger id + 1);
//    while a finger is held, other fingers are ignored, so a second touch neither presses nor
//    releases anything; SDL's mouse copies of touches are dropped so one tap counts once;
//  - Space, Escape, Enter, F12 and a gamepad's A, B and Start; a phone's Back key is Escape;
//  - window focus lost and gained; minimised or sent to the background (SDL_APP_WILLENTERBACKGROUND)
//    and their opposites are Background and Foreground;
//  - a size change, and closing (the window's close button, a quit request, the window destroyed).
// Positions are drawable pixels with the origin at the bottom left.
#include <cstdint>
#include <optional>

#include "platform/render/PixelSize.h"
#include "platform/render/Window.h"

namespace sb {

// The window's size in screen points (what mouse positions use) and in drawable pixels.
struct WindowMetrics {
  PixelSize points{540, 960};
  PixelSize drawable{540, 960};
};

class SdlEventTranslator {
 public:
  // `sdlEvent` points at an SDL_Event. False for events the game does not use.
  bool Translate(const void* sdlEvent, const WindowMetrics& metrics, WindowEvent& out);

 private:
  bool Window(const void* sdlEvent, const WindowMetrics& metrics, WindowEvent& out) const;
  bool Mouse(const void* sdlEvent, const WindowMetrics& metrics, WindowEvent& out) const;
  bool Finger(const void* sdlEvent, const WindowMetrics& metrics, WindowEvent& out);
  static bool KeyOrButton(const void* sdlEvent, WindowEvent& out);

  std::optional<int64_t> finger_;  // the finger that is the pointer while it is held
};

}  // namespace sb
