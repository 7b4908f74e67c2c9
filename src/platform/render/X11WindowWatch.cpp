#include "platform/render/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdlib>

#include "platform/core/Log.h"

#ifdef SB_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sb {

#ifdef SB_HAVE_X11

namespace {

// Xlib's handlers are per process: one watched window at a time.
std::atomic<unsigned long> gWatched{0};
std::atomic<bool> gLost{false};
XErrorHandler gPreviousError = nullptr;
bool gHandlersInstalled = false;

int OnError(Display* display, XErrorEvent* e) {
  bool ours = gWatched != 0 && e->resourceid == gWatched;
  if (ours && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    gLost = true;
    return 0;
  }
  return gPreviousError ? gPreviousError(display, e) : 0;
}

// The connection itself is gone (the client was killed off the server): Xlib ends the process
// after this returns, so end it here, with the exit code of a normal quit. Preferences are
// committed every frame; nothing else needs saving.
int OnIoError(Display*) {
  log::Warn("render: the display connection was closed from outside; quitting");
  std::_Exit(0);
}

void InstallHandlers() {
  if (gHandlersInstalled) return;
  gHandlersInstalled = true;
  gPreviousError = XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnIoError);
}

}  // namespace

std::unique_ptr<X11WindowWatch> X11WindowWatch::For(void* sdlWindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  InstallHandlers();
  gWatched = info.info.x11.window;
  gLost = false;
  return std::unique_ptr<X11WindowWatch>(new X11WindowWatch(info.info.x11.display, info.info.x11.window));
}

// A lost window stays watched: the errors of its teardown arrive later, up to closing the display.
X11WindowWatch::~X11WindowWatch() {
  if (gWatched == window_ && !gLost) gWatched = 0;
}

std::optional<PixelSize> X11WindowWatch::size() const {
  if (gLost) return std::nullopt;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(static_cast<Display*>(display_), window_, &a) || gLost) return std::nullopt;
  return PixelSize{a.width, a.height};
}

std::optional<WindowFrame> X11WindowWatch::frame() const {
  if (gLost) return std::nullopt;
  auto* display = static_cast<Display*>(display_);
  // The frame is the window's ancestor just below the root.
  Window root = 0, parent = 0, top = window_, *children = nullptr;
  unsigned count = 0;
  for (Window w = window_;; w = parent) {
    if (!XQueryTree(display, w, &root, &parent, &children, &count)) return std::nullopt;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    top = parent;
  }
  if (top == window_) return std::nullopt;
  XWindowAttributes inner{}, outer{};
  if (!XGetWindowAttributes(display, window_, &inner) || !XGetWindowAttributes(display, top, &outer))
    return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window_, top, 0, 0, &x, &y, &child);
  int border = outer.border_width;
  return WindowFrame{x + border, y + border, outer.width - x - inner.width + border,
                     outer.height - y - inner.height + border};
}

bool X11WindowWatch::lost() const { return gLost; }

bool X11WindowWatch::managesFullscreen() const {
  auto* display = static_cast<Display*>(display_);
  Window root = DefaultRootWindow(display);
  // A window manager redirects the root's children to itself; what it supports it lists on the root
  // (a list that may outlive a manager that ended, hence both).
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, root, &a) || !(a.all_event_masks & SubstructureRedirectMask)) return false;
  Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullscreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) !=
          Success ||
      !data)
    return false;
  bool found = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullscreen;
  XFree(data);
  return found;
}

void X11WindowWatch::Place(ScreenRect rect) {
  if (gLost) return;
  auto* display = static_cast<Display*>(display_);
  XMoveResizeWindow(display, window_, rect.x, rect.y, unsigned(rect.width), unsigned(rect.height));
  XRaiseWindow(display, window_);
  XFlush(display);
}

#else  // built without Xlib: SDL's own view is all there is

std::unique_ptr<X11WindowWatch> X11WindowWatch::For(void*) { return nullptr; }
X11WindowWatch::~X11WindowWatch() = default;
std::optional<PixelSize> X11WindowWatch::size() const { return std::nullopt; }
std::optional<WindowFrame> X11WindowWatch::frame() const { return std::nullopt; }
bool X11WindowWatch::lost() const { return false; }
bool X11WindowWatch::managesFullscreen() const { return true; }
void X11WindowWatch::Place(ScreenRect) {}

#endif

}  // namespace sb
