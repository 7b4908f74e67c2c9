#pragma once
// The renderer's window events into the Input queue, for an app that polls an sb::Window: pointer
// presses and releases, Space and a gamepad's A, focus lost and regained (going to the background
// loses it, coming back regains it). Window positions are drawable pixels; they are scaled onto
// input.screenSize(), the framebuffer the window shows stretched.
#include "platform/render/Window.h"

namespace sb {

class Input;

// False when the event is not input (quit, resize, moves, other keys).
bool FeedWindowEvent(const WindowEvent& event, PixelSize drawable, Input& input);

}  // namespace sb
