#include "platform/render/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/GlInfo.h"
#include "platform/render/RenderDevice.h"

namespace sb {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

SDL_Window* AsWindow(void* p) { return static_cast<SDL_Window*>(p); }

Key KeyFromSdl(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_AC_BACK:
      return Key::Back;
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

void RequestCoreContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer has its own depth buffer
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowDef& def, std::string& error) {
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  if (!window->Open(def, error)) return nullptr;
  log::Info("render: window {}x{} points, {}x{} pixels, {}", def.width, def.height, window->drawableSize().width,
            window->drawableSize().height, window->description());
  return window;
}

bool SdlWindow::Open(const WindowDef& def, std::string& error) {
  // Touches arrive as touch events; SDL's mouse copies of them would count every tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0)
    return error = std::string("render: no display for a window: ") + SDL_GetError(), false;
  sdlStarted_ = true;
  RequestCoreContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (!window_) return error = std::string("render: cannot open a window: ") + SDL_GetError(), false;
  fullscreen_ = def.fullscreen;
  context_ = SDL_GL_CreateContext(AsWindow(window_));
  if (!context_)
    return error = std::string("render: no OpenGL 3.3 core context for the window: ") + SDL_GetError(), false;
  if (!MakeCurrent()) return error = std::string("render: cannot use the window's context: ") + SDL_GetError(), false;
  if (!gl::VersionAtLeast(3, 3))
    return error = "render: the window's context is older than OpenGL 3.3: " + description(), false;
  if (SDL_GL_SetSwapInterval(def.vsync ? 1 : 0) != 0)
    log::Warn("render: cannot set vsync {}: {}", def.vsync ? "on" : "off", SDL_GetError());
  for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i) OpenGamepad(i);
  return true;
}

SdlWindow::~SdlWindow() {
  if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(AsWindow(window_));
  if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlWindow::MakeCurrent() {
  if (SDL_GL_MakeCurrent(AsWindow(window_), context_) == 0) return true;
  log::Error("render: cannot make the window's context current: {}", SDL_GetError());
  return false;
}

std::string SdlWindow::description() const { return gl::ContextDescription(); }

PixelSize SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
  return {w, h};
}

void SdlWindow::OpenGamepad(int index) {
  if (!SDL_IsGameController(index)) return;
  gamepad_ = SDL_GameControllerOpen(index);
  if (gamepad_) log::Info("render: gamepad '{}'", SDL_GameControllerName(static_cast<SDL_GameController*>(gamepad_)));
}

// Window points (y down) to drawable pixels (y up); they differ on HiDPI screens.
Vec2 SdlWindow::FromWindowPoint(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(AsWindow(window_), &ww, &wh);
  PixelSize d = drawableSize();
  float sx = float(d.width) / float(std::max(ww, 1)), sy = float(d.height) / float(std::max(wh, 1));
  return {(x + 0.5f) * sx, float(d.height) - (y + 0.5f) * sy};
}

bool SdlWindow::PollEvent(WindowEvent& event) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (Translate(&e, event)) return true;
  return false;
}

bool SdlWindow::Translate(const void* sdlEvent, WindowEvent& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  out = {};
  switch (e.type) {
    case SDL_QUIT:
      out.type = WindowEvent::Type::Quit;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.type = WindowEvent::Type::Resized;
          out.position = Vec2(drawableSize().width, drawableSize().height);
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          out.type = WindowEvent::Type::FocusLost;
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          out.type = WindowEvent::Type::FocusGained;
          return true;
        default: return false;
      }
    case SDL_APP_WILLENTERBACKGROUND:
      out.type = WindowEvent::Type::FocusLost;
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      out.type = WindowEvent::Type::FocusGained;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return TranslateMouse(sdlEvent, out);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return TranslateFinger(sdlEvent, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return TranslateKey(sdlEvent, out);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      TrackGamepad(sdlEvent);
      return false;
    default:
      return false;
  }
}

// SDL's mouse copies of touches are skipped (touches come as finger events); only the left button.
bool SdlWindow::TranslateMouse(const void* sdlEvent, WindowEvent& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
    out.type = WindowEvent::Type::PointerMove;
    out.position = FromWindowPoint(float(e.motion.x), float(e.motion.y));
    return true;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
  out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
  out.position = FromWindowPoint(float(e.button.x), float(e.button.y));
  return true;
}

// Finger positions come as 0..1 of the window, y down.
bool SdlWindow::TranslateFinger(const void* sdlEvent, WindowEvent& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  using T = WindowEvent::Type;
  PixelSize d = drawableSize();
  out.type = e.type == SDL_FINGERDOWN ? T::PointerDown : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
  out.position = {e.tfinger.x * float(d.width), (1.f - e.tfinger.y) * float(d.height)};
  out.pointer = int(e.tfinger.fingerId) + 1;
  return true;
}

bool SdlWindow::TranslateKey(const void* sdlEvent, WindowEvent& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  bool keyboard = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
  if (keyboard && e.key.repeat) return false;
  bool down = e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
  out.type = down ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
  out.key = keyboard ? KeyFromSdl(e.key.keysym.sym) : KeyFromButton(e.cbutton.button);
  return out.key != Key::Unknown;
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
  fullscreen_ = fullscreen;
}

bool SdlWindow::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
  if (!gamepad_) return false;
  auto strength = [](float v) { return Uint16(Clamp01(v) * 65535.f); };
  return SDL_GameControllerRumble(static_cast<SDL_GameController*>(gamepad_), strength(lowFrequency),
                                  strength(highFrequency), Uint32(std::max(milliseconds, 0))) == 0;
}

}  // namespace sb
