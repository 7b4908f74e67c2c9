#pragma once
// The desktop (or phone) window: a GraphicsContext that shows the renderer's framebuffer and
// reports input. Positions are in drawable pixels with the origin at the bottom left, y up, the
// same space the 2D batch draws in.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/PixelSize.h"

namespace sb {

class RenderDevice;

struct WindowDef {
  std::string title = "sugarblade";
  int width = 540;  // window size in screen points; the drawable may have more pixels (HiDPI)
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  GlApi api = GlApi::Core;
  std::string icon;  // a PNG file for the window's icon; empty: none
};

// A phone's Back key arrives as Escape.
enum class Key { Unknown, Space, Escape, Enter, F3, F12, GamepadA, GamepadB, GamepadStart };

struct WindowEvent {
  // Background: minimised, or the app sent to the background (a phone's home button); it also
  // means the focus is lost. Foreground is its opposite.
  enum class Type {
    Quit,
    Resized,
    PointerDown,
    PointerUp,
    PointerMove,
    KeyDown,
    KeyUp,
    FocusLost,
    FocusGained,
    Background,
    Foreground
  };
  Type type = Type::Quit;
  Vec2 position{0.f};  // pointer events: drawable pixels, origin bottom left
  int pointer = 0;     // 0 for the mouse, otherwise a touch finger id + 1
  Key key = Key::Unknown;
};

class Window : public GraphicsContext {
 public:
  // Window size in drawable pixels (what the renderer should render at).
  virtual PixelSize drawableSize() const = 0;
  // Takes the next pending event; false when there is none.
  virtual bool PollEvent(WindowEvent& event) = 0;
  // Shows the device's picture, stretched over the whole drawable unless the device drew it there.
  virtual void Present(RenderDevice& device) = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool fullscreen() const = 0;
  // Rumbles the first connected gamepad; false when there is none or it cannot rumble.
  virtual bool Rumble(float lowFrequency, float highFrequency, int milliseconds) = 0;
};

}  // namespace sb
