#pragma once
// SDL events into the Input queue, for an app that polls SDL itself. SDL stays inside SdlInput.cpp.
//  - left mouse button and touches: pointers at framebuffer pixels (mouse 0, finger id + 1); SDL's
//    mouse copies of touches (which == SDL_TOUCH_MOUSEID) are dropped so one tap counts once;
//  - Space and a gamepad's A: the play-area press (key repeats dropped);
//  - focus lost, minimised or sent to the background: focus lost; their opposites: focus gained.
// Window points are mapped onto input.screenSize(), the framebuffer the window shows stretched.

namespace sb {

class Input;

// `sdlEvent` points at an SDL_Event. False when the event is none of the above.
bool TranslateSdlEvent(const void* sdlEvent, Input& input);

}  // namespace sb
