#include "platform/render/SdlWindow.h"

#include <SDL.h>
#include <stb_image.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/GlInfo.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/X11WindowWatch.h"

namespace sb {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

SDL_Window* AsWindow(void* p) { return static_cast<SDL_Window*>(p); }

void RequestContext(GlApi api) {
  bool es = api == GlApi::Es;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer has its own depth buffer
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowDef& def, std::string& error) {
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  if (!window->Open(def, error)) return nullptr;
  WindowMetrics m = window->metrics();
  log::Info("render: window {}x{} points, {}x{} pixels, {}", m.points.width, m.points.height, m.drawable.width,
            m.drawable.height, window->description());
  return window;
}

bool SdlWindow::Open(const WindowDef& def, std::string& error) {
  // Touches arrive as touch events; SDL's mouse copies of them would count every tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A phone's Back key comes to the game (as Escape) instead of ending the app behind its back.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(kSubsystems) != 0)
    return error = std::string("render: no display for a window: ") + SDL_GetError(), false;
  sdlStarted_ = true;
  RequestContext(def.api);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  ScreenRect place = Placement({def.width, def.height}, {});
  window_ = SDL_CreateWindow(def.title.c_str(), place.x, place.y, place.width, place.height, flags);
  if (!window_) return error = std::string("render: cannot open a window: ") + SDL_GetError(), false;
  x11_ = X11WindowWatch::For(window_);
  windowed_ = {def.width, def.height};
  if (!def.icon.empty()) SetIcon(def.icon);
  if (!def.fullscreen && !FitIntoScreen(windowed_)) fitPending_ = windowed_;
  if (def.fullscreen) CoverScreenWithoutWindowManager(true);
  fullscreen_ = def.fullscreen;
  context_ = SDL_GL_CreateContext(AsWindow(window_));
  if (!context_)
    return error = "render: no " + gl::RequiredVersion(def.api) + " context for the window: " + SDL_GetError(), false;
  if (!MakeCurrent()) return error = std::string("render: cannot use the window's context: ") + SDL_GetError(), false;
  if (!gl::CanRender() || gl::CurrentApi() != def.api)
    return error = "render: the window's context is not " + gl::RequiredVersion(def.api) + ": " + description(), false;
  if (SDL_GL_SetSwapInterval(def.vsync ? 1 : 0) != 0)
    log::Warn("render: cannot set vsync {}: {}", def.vsync ? "on" : "off", SDL_GetError());
  for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i) OpenGamepad(i);
  return true;
}

SdlWindow::~SdlWindow() {
  if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(AsWindow(window_));
  x11_.reset();  // after the window: destroying one already gone raises errors the watch absorbs
  if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlWindow::MakeCurrent() {
  if (SDL_GL_MakeCurrent(AsWindow(window_), context_) == 0) return true;
  log::Error("render: cannot make the window's context current: {}", SDL_GetError());
  return false;
}

std::string SdlWindow::description() const { return gl::ContextDescription(); }

// On an X server, the window's real size (points and pixels are one there).
PixelSize SdlWindow::drawableSize() const {
  if (x11_)
    if (auto real = x11_->size()) return *real;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
  return {w, h};
}

// The usable area of the first display (SDL_GetDisplayUsableBounds leaves out panels and docks).
ScreenRect SdlWindow::Placement(PixelSize wanted, WindowFrame frame) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, wanted.width, wanted.height};
  return PlaceWindow(wanted, {usable.x, usable.y, usable.w, usable.h}, frame);
}

// Once the window manager has framed the window its borders are known: fit again with them,
// when the window does not fit or its frame pokes out of the usable area. True when that was decided.
bool SdlWindow::FitIntoScreen(PixelSize wanted) {
  WindowFrame f;
  auto none = [](const WindowFrame& w) { return w.top == 0 && w.left == 0 && w.bottom == 0 && w.right == 0; };
  bool sdlKnowsFrame =
      SDL_GetWindowBordersSize(AsWindow(window_), &f.top, &f.left, &f.bottom, &f.right) == 0 && !none(f);
  if (!sdlKnowsFrame) f = x11_ ? x11_->frame().value_or(WindowFrame{}) : WindowFrame{};
  if (none(f)) return false;  // not framed yet, or no window manager
  ScreenRect place = Placement(wanted, f);
  if (place.x == int(SDL_WINDOWPOS_CENTERED)) return true;
  ScreenRect now;
  SDL_GetWindowSize(AsWindow(window_), &now.width, &now.height);
  SDL_GetWindowPosition(AsWindow(window_), &now.x, &now.y);
  SDL_Rect usable{};
  SDL_GetDisplayUsableBounds(0, &usable);
  bool inside = now.x - f.left >= usable.x && now.y - f.top >= usable.y &&
                now.x + now.width + f.right <= usable.x + usable.w &&
                now.y + now.height + f.bottom <= usable.y + usable.h;
  if (inside && now.width == place.width && now.height == place.height) return true;
  SDL_SetWindowSize(AsWindow(window_), place.width, place.height);
  // A window manager that SDL cannot ask for the frame places the frame where the window is asked to go.
  if (sdlKnowsFrame)
    SDL_SetWindowPosition(AsWindow(window_), place.x, place.y);
  else
    SDL_SetWindowPosition(AsWindow(window_), place.x - f.left, place.y - f.top);
  log::Info("render: the window is fitted to the screen at {}x{} points", place.width, place.height);
  return true;
}

void SdlWindow::SetIcon(const std::string& png) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
  if (!pixels) return log::Warn("render: no window icon from {}: {}", png, stbi_failure_reason());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(AsWindow(window_), surface);
    SDL_FreeSurface(surface);
  } else {
    log::Warn("render: no window icon from {}: {}", png, SDL_GetError());
  }
  stbi_image_free(pixels);
}

// SDL asks the window manager for fullscreen; on a bare X server (a kiosk, a test display) none
// answers, so the window covers its display itself, and goes back to its place when it leaves.
void SdlWindow::CoverScreenWithoutWindowManager(bool fullscreen) {
  if (!x11_ || x11_->managesFullscreen()) return;
  SDL_Rect bounds{};
  int display = std::max(SDL_GetWindowDisplayIndex(AsWindow(window_)), 0);
  if (fullscreen && SDL_GetDisplayBounds(display, &bounds) == 0) {
    x11_->Place({bounds.x, bounds.y, bounds.w, bounds.h});
    log::Info("render: no window manager takes fullscreen requests; the window covers the screen ({}x{}) itself",
              bounds.w, bounds.h);
  } else if (ScreenRect place = Placement(windowed_, {}); !fullscreen && place.x != int(SDL_WINDOWPOS_CENTERED)) {
    x11_->Place(place);
  }
}

void SdlWindow::OpenGamepad(int index) {
  if (!SDL_IsGameController(index)) return;
  gamepad_ = SDL_GameControllerOpen(index);
  if (gamepad_) log::Info("render: gamepad '{}'", SDL_GameControllerName(static_cast<SDL_GameController*>(gamepad_)));
}

WindowMetrics SdlWindow::metrics() const {
  WindowMetrics m;
  m.drawable = drawableSize();
  if (x11_)
    m.points = m.drawable;
  else
    SDL_GetWindowSize(AsWindow(window_), &m.points.width, &m.points.height);
  return m;
}

bool SdlWindow::PollEvent(WindowEvent& event) {
  // The window manager frames a new window a little after it shows.
  if (fitPending_ && (FitIntoScreen(*fitPending_) || ++fitTries_ > kFitTries)) fitPending_.reset();
  if (x11_ && x11_->lost() && !lostReported_) {
    lostReported_ = true;
    log::Warn("render: the window was destroyed from outside");
    event = {};
    event.type = WindowEvent::Type::Quit;
    return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED)
      TrackGamepad(&e);
    else if (translator_.Translate(&e, metrics(), event))
      return true;
  }
  return false;
}

// Keeps the first connected gamepad open (for its A button and rumble).
void SdlWindow::TrackGamepad(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  auto* pad = static_cast<SDL_GameController*>(gamepad_);
  if (e.type == SDL_CONTROLLERDEVICEADDED && !pad) return OpenGamepad(e.cdevice.which);
  if (e.type != SDL_CONTROLLERDEVICEREMOVED || !pad) return;
  if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return;
  SDL_GameControllerClose(pad);
  gamepad_ = nullptr;
}

void SdlWindow::Present(RenderDevice& device) {
  device.BlitToScreen(drawableSize());
  SDL_GL_SwapWindow(AsWindow(window_));
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(AsWindow(window_), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warn("render: cannot switch fullscreen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
    return;
  }
  CoverScreenWithoutWindowManager(fullscreen);
  fullscreen_ = fullscreen;
}

bool SdlWindow::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
  if (!gamepad_) return false;
  auto strength = [](float v) { return Uint16(Clamp01(v) * 65535.f); };
  return SDL_GameControllerRumble(static_cast<SDL_GameController*>(gamepad_), strength(lowFrequency),
                                  strength(highFrequency), Uint32(std::max(milliseconds, 0))) == 0;
}

}  // namespace sb
