#pragma once
// The SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0 context: HiDPI-aware (sizes and pointer positions in
// drawable pixels), optionally fullscreen (also where no window manager runs) and vsynced, with the
// game's icon. It opens the first gamepad it finds.
#include <memory>
#include <optional>
#include <string>

#include "platform/render/SdlEventTranslator.h"
#include "platform/render/Window.h"
#include "platform/render/WindowPlacement.h"
#include "platform/render/X11WindowWatch.h"

namespace sb {

class SdlWindow final : public Window {
 public:
  // The window with its context current; or null with `error` saying why (no display, no such OpenGL).
  static std::unique_ptr<SdlWindow> Create(const WindowDef& def, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool MakeCurrent() override;
  std::string description() const override;
  PixelSize drawableSize() const override;
  bool PollEvent(WindowEvent& event) override;
  void Present(RenderDevice& device) override;
  void SetFullscreen(bool fullscreen) override;
  bool fullscreen() const override { return fullscreen_; }
  bool Rumble(float lowFrequency, float highFrequency, int milliseconds) override;

 private:
  SdlWindow() = default;
  bool Open(const WindowDef& def, std::string& error);
  static ScreenRect Placement(PixelSize wanted, WindowFrame frame);
  bool FitIntoScreen(PixelSize wanted);
  void SetIcon(const std::string& png);
  void CoverScreenWithoutWindowManager(bool fullscreen);
  WindowMetrics metrics() const;
  void TrackGamepad(const void* sdlEvent);
  void OpenGamepad(int index);

  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  void* gamepad_ = nullptr;  // SDL_GameController
  SdlEventTranslator translator_;
  std::unique_ptr<X11WindowWatch> x11_;  // on an X server only
  bool lostReported_ = false;
  static constexpr int kFitTries = 200;  // polls to wait for the window manager's frame
  std::optional<PixelSize> fitPending_;  // the size asked for, until the frame is known
  int fitTries_ = 0;
  PixelSize windowed_;  // the size asked for out of fullscreen
  bool fullscreen_ = false;
  bool sdlStarted_ = false;
};

}  // namespace sb
