#pragma once
// What SDL does not say about a window on an X server: its real size (without a window manager a
// fullscreen request leaves the window as it was while SDL reports the display's size), and whether
// it was destroyed from outside (xdotool windowclose, a crashed window manager). Xlib's default
// handlers end the process on such errors; the watch turns them into a quit with a log line. Where
// no window manager answers fullscreen requests, it places the window itself.
#include <memory>
#include <optional>

#include "platform/render/PixelSize.h"
#include "platform/render/WindowPlacement.h"

namespace sb {

class X11WindowWatch {
 public:
  // `sdlWindow` is an SDL_Window; null when it is not on an X server.
  static std::unique_ptr<X11WindowWatch> For(void* sdlWindow);
  ~X11WindowWatch();

  // The window's size on the server; empty once the window is gone.
  std::optional<PixelSize> size() const;
  // What the window manager put around the window (read off its frame window, for managers that
  // do not publish _NET_FRAME_EXTENTS); empty while the window is not framed.
  std::optional<WindowFrame> frame() const;
  // True once the window was destroyed by someone else.
  bool lost() const;
  // Whether a window manager runs that takes fullscreen requests (_NET_WM_STATE_FULLSCREEN). On a
  // bare X server nobody does, and a fullscreen window stays where and as large as it was.
  bool managesFullscreen() const;
  // Moves and sizes the window on the server itself, above the others (what the missing window
  // manager would have done).
  void Place(ScreenRect rect);

 private:
  X11WindowWatch(void* display, unsigned long window) : display_(display), window_(window) {}

  [[maybe_unused]] void* display_;  // Display*; unused where there is no X server (the browser)
  [[maybe_unused]] unsigned long window_;
};

}  // namespace sb
