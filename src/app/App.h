#pragma once
// The game process: picks backends, loads the scene, runs the frame loop, reports figures.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameOverlay.h"
#include "app/Options.h"
#include "app/ReplayLog.h"
#include "platform/core/World.h"

namespace sb {

class AppLifecycle;
class BotPlayer;
class GhostRecords;
class ReplayPlayer;
class ReplayRecorder;
class GraphicsContext;
class RenderDevice;
class Renderer;
class Window;
class WebPage;
struct WindowEvent;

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
  void ProvideGhosts();
  void ChooseLanguage();
  bool OpenGraphics();
  // The device and renderer on `context`: at start, and again when a lost context comes back.
  bool StartRenderer(GraphicsContext& context);
  bool LoadInput();
  void RunHeadless(uint64_t limit);
  void RunWindowed(uint64_t limit);
  // One frame of the window: input already polled, then the world, the picture and its present;
  // false when the run is over (a replay or --levels reached its end).
  bool WindowedFrame();
  // Window events of one frame; false when the player closed the window.
  bool PollWindow();
  // Escape, or the phone's Back: pauses or resumes a run; false when the app should quit.
  bool PressBack(const char* what);
  // What the browser's page passed on: the phone's Back, the WebGL context lost or given back.
  bool FollowPage();
  void FeedInput(const WindowEvent& e);
  void FollowDrawableSize();
  std::chrono::steady_clock::time_point NextFrameDeadline(std::chrono::steady_clock::time_point previous) const;
  void RenderFrame();
  void SaveScreenshot(const std::string& path);
  void PrintStats(double wallSeconds) const;
  bool LoadReplay();
  void StartRecording();
  void InstallCrashBundle();
  // Around each tick: the bot and the replay push their input; then hashes, checks and stops.
  void BeforeFrame();
  // False when the run is over (--levels reached, the replay ended or diverged).
  bool AfterFrame();
  void RunCrashDrill();
  float FixedFrameTime() const;
  // Headless runs, --lockstep, recordings and replays: whole frames of the game's rate, and ad
  // answers that keep game time, so the same seed and input make the same run in a window too.
  bool SteppedByFrames() const;
  void FinishRecording();
  void KeepDailyRun();
  // --daily, or a replay of a --daily launch: every start from the menu plays the daily course.
  bool DailyOnlyLaunch() const;

  Options options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<AppLifecycle> lifecycle_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GraphicsContext> offscreen_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<WebPage> page_;  // windows only
  uint64_t seed_ = 0;
  int32_t today_ = 0;             // the day the launch takes for today (--daily's, a replay's or the clock's)
  bool replayDailyOnly_ = false;  // the replay was recorded with --daily
  FrameOverlay overlay_;
  std::optional<ReplayLog> replayLog_;  // read before the world exists, played once it does
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<ReplayPlayer> replayPlayer_;
  std::unique_ptr<BotPlayer> bot_;
  GhostRecords* ghosts_ = nullptr;  // the world's GhostRuns
  uint64_t framesRun_ = 0;
  uint64_t frameLimit_ = 0;
  std::chrono::steady_clock::time_point lastFrame_;
  uint64_t framesDrawn_ = 0;
  bool warmingUp_ = false;  // the renderer's warm-up, a step after each windowed frame
  int renderPhase_ = 0;
  int exitCode_ = 0;
};

}  // namespace sb
