// The windowed loop: the frame's pacing, the window's and the page's events, Escape (Back).
#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/App.h"
#include "app/AppLifecycle.h"
#include "app/ReplayPlayer.h"
#include "app/ScreenshotPath.h"
#include "app/WebPage.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/ui/DrawCanvases.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/WindowInput.h"
#include "screens/UIScript.h"

namespace sb {

void App::RunWindowed(uint64_t limit) {
  using Clock = std::chrono::steady_clock;
  lastFrame_ = Clock::now();
#ifdef __EMSCRIPTEN__
  // The browser drives the loop, one frame per animation frame; this call does not return.
  frameLimit_ = limit;
  emscripten_set_main_loop_arg(
      [](void* app) {
        auto& self = *static_cast<App*>(app);
        if (self.framesRun_ >= self.frameLimit_ || !self.PollWindow() || !self.WindowedFrame())
          emscripten_cancel_main_loop();
      },
      this, 0, 1);
#else
  auto deadline = lastFrame_;
  while (framesRun_ < limit && PollWindow()) {
    if (!WindowedFrame()) break;
    deadline = NextFrameDeadline(deadline);
    std::this_thread::sleep_until(deadline);
  }
#endif
}

bool App::WindowedFrame() {
  using Clock = std::chrono::steady_clock;
  auto now = Clock::now();
  float dt = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  FollowDrawableSize();
  if (framesRun_ > 0) overlay_.RecordFrame(dt);
  if (SteppedByFrames()) dt = FixedFrameTime();
  BeforeFrame();
  world_->Tick(dt);
  ++framesRun_;
  if (!AfterFrame()) return false;
  RenderFrame();
  world_->profile().EndFrame(Clock::now() - now);  // the frame's work, without presenting or waiting
  window_->Present(*device_);
  if (framesDrawn_ == 1) log::Info("render: the first frame is on screen");  // the log's time says when
  // In the time this frame would sleep: its picture is shown, the next one redraws everything.
  if (warmingUp_) warmingUp_ = renderer_->WarmUp(*world_);
  return true;
}

// Holds the game's frame rate by sleeping (vsync may be slower, or missing: then nothing else
// waits). Deadlines follow each other by whole periods so sleep's lateness does not add up; a frame
// that ran over starts the count afresh.
std::chrono::steady_clock::time_point App::NextFrameDeadline(std::chrono::steady_clock::time_point previous) const {
  auto now = std::chrono::steady_clock::now();
  int fps = world_->targetFrameRate();
  if (fps <= 0) return now;
  auto period =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
  auto next = previous + period;
  return next < now ? now : next;
}

// The drawable can change size without a resize event (fullscreen without a window manager, a
// HiDPI move): the framebuffer, the UI and the input follow its real size on every frame.
void App::FollowDrawableSize() {
  PixelSize drawable = window_->drawableSize();
  if (drawable.width <= 0 || drawable.height <= 0 || drawable == device_->size()) return;
  device_->SetSize(drawable);
  PrepareTextAtlases(*world_, device_->size());
  // A replay's pixels keep the framebuffer size they were recorded on, whatever the window's.
  if (!replayPlayer_) Input::Of(*world_).SetScreenSize(device_->size());
}

// Escape (a phone's Back) pauses or resumes a run and closes a menu dialog; in the bare menu, or
// watching a replay, it quits.
// A page cannot close itself: in the browser the menu's Escape does nothing (the page's Back
// leaves the page from the menu itself).
bool App::PressBack(const char* what) {
  if (replayPlayer_) {
    log::Info("app: {} pressed, leaving the replay", what);
    return false;
  }
  UIScript* screens = world_->FindInstance<UIScript>();
  if (!screens || screens->BackQuits()) {
#ifdef __EMSCRIPTEN__
    return true;
#else
    log::Info("app: {} pressed, quitting", what);
    return false;
#endif
  }
  Input::Of(*world_).PushKey(InputKey::Back, true);  // through the input, so a recording holds it
  return true;
}

bool App::FollowPage() {
  if (auto* safe = world_->Get<SafeArea>()) *safe = WebPage::safeArea();
  if (const UIScript* screens = world_->FindInstance<UIScript>()) {
    static constexpr const char* kNames[] = {"menu", "run", "paused", "ending", "crash", "finish"};
    // A dialog over the menu (rate-us, settings) is closed by Back, as on the other screens.
    bool dialog = screens->screen() == UIScript::Screen::Menu && !screens->BackQuits();
    page_->ShowScreen(dialog ? "dialog" : kNames[int(screens->screen())]);
  }
  for (auto s = page_->Take(); s != WebPage::Signal::None; s = page_->Take()) {
    if (s == WebPage::Signal::Back && !PressBack("Back")) return false;
    if (s == WebPage::Signal::GraphicsLost) {
      // Phones drop the context of a page in the background: the run waits, paused, for it.
      log::Warn("render: the graphics context was lost; waiting for it to come back");
      WindowEvent lost;
      lost.type = WindowEvent::Type::FocusLost;
      FeedInput(lost);
    }
    if (s == WebPage::Signal::GraphicsRestored) {
      log::Info("render: the graphics context is back; rebuilding the GPU resources");
      // Everything the old device made died with the old context: a new device uploads afresh.
      renderer_.reset();
      device_.reset();
      WebPage::ReenableGlExtensions();
      if (!StartRenderer(*window_)) return false;
      // Glyph atlases keep no pixels once uploaded: they are packed again for the new context.
      UiAssets::Of(*world_).ForgetAtlases();
      PrepareTextAtlases(*world_, device_->size());
      warmingUp_ = true;
      // The loss took the focus away; it comes back with the context (the run stays paused).
      WindowEvent back;
      back.type = WindowEvent::Type::FocusGained;
      FeedInput(back);
    }
  }
  return true;
}

bool App::PollWindow() {
  if (page_ && !FollowPage()) return false;
  WindowEvent e;
  while (window_->PollEvent(e)) {
    switch (e.type) {
      case WindowEvent::Type::Quit:
        log::Info("app: the window was closed");
        return false;
      case WindowEvent::Type::Resized:
        FollowDrawableSize();
        break;
      case WindowEvent::Type::KeyDown:
        if (e.key == Key::F12) {
          SaveScreenshot(ScreenshotPath(options_.dataDir, std::chrono::system_clock::now()));
          break;
        }
        if (e.key == Key::F3) {
          overlay_.Toggle();
          break;
        }
        if (e.key == Key::Escape) {
          if (!PressBack("Escape")) return false;
          break;
        }
        FeedInput(e);
        break;
      case WindowEvent::Type::Background:
        lifecycle_->EnterBackground();
        FeedInput(e);
        break;
      case WindowEvent::Type::Foreground:
        lifecycle_->EnterForeground();
        FeedInput(e);
        break;
      default:
        FeedInput(e);
        break;
    }
  }
  return true;
}

// A replay plays the recorded input only: the player watching it presses nothing.
void App::FeedInput(const WindowEvent& e) {
  if (!replayPlayer_) FeedWindowEvent(e, window_->drawableSize(), Input::Of(*world_));
}

}  // namespace sb
