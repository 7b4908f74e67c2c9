#pragma once
// The game process: picks backends, loads the scene, runs the frame loop, reports figures.
#include <chrono>
#include <memory>
#include <string>

#include "app/FrameOverlay.h"
#include "app/Options.h"
#include "platform/core/World.h"

namespace sb {

class AppLifecycle;
class GraphicsContext;
class RenderDevice;
class Renderer;
class Window;

class App {
 public:
  explicit App(Options options);
  ~App();
  // Returns the process exit code.
  int Run();
  World& world() { return *world_; }
  // The seed of the run: --seed, or the one drawn at launch.
  uint64_t seed() const { return seed_; }

 private:
  bool Setup();
  void ProvideServices();
  bool OpenGraphics();
  bool LoadInput();
  void RunHeadless(uint64_t limit);
  void RunWindowed(uint64_t limit);
  // One frame of the window: input already polled, then the world, the picture and its present.
  void WindowedFrame();
  // Window events of one frame; false when the player closed the window.
  bool PollWindow();
  void FollowDrawableSize();
  std::chrono::steady_clock::time_point NextFrameDeadline(std::chrono::steady_clock::time_point previous) const;
  void RenderFrame();
  void SaveScreenshot(const std::string& path);
  void PrintStats(double wallSeconds) const;

  Options options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<AppLifecycle> lifecycle_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GraphicsContext> offscreen_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<Renderer> renderer_;
  uint64_t seed_ = 0;
  FrameOverlay overlay_;
  uint64_t framesRun_ = 0;
  uint64_t frameLimit_ = 0;
  std::chrono::steady_clock::time_point lastFrame_;
  int renderPhase_ = 0;
  int exitCode_ = 0;
};

}  // namespace sb
