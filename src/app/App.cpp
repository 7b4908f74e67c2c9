#include "app/App.h"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/AppLifecycle.h"
#include "app/AssetRoots.h"
#include "app/BotPlayer.h"
#include "app/CoursePreview.h"
#include "app/CrashBundle.h"
#include "app/DailyReplays.h"
#include "app/GameClasses.h"
#include "app/GhostRecords.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ScreenshotPath.h"
#include "app/WebPage.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlInfo.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/SystemLocales.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/DrawCanvases.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScriptedInput.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/WindowInput.h"
#include "run/ControllerScript.h"
#include "run/RunStats.h"
#include "screens/UIScript.h"
#include "state/Daily.h"
#include "state/Motion.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

AdFill ParseAdFill(const std::string& s) {
  if (s == "nofill") return AdFill::NoFill;
  if (s == "offline") return AdFill::Offline;
  return AdFill::Fill;
}

// "frame_us": {"p50": ..., "p99": ..., "max": ...}, "phases_us": {"physics": {"mean": ..., "max": ...}, ...}
std::string ProfileJson(const FrameProfile& profile) {
  char frame[160];
  std::snprintf(frame, sizeof frame, "\"frame_us\": {\"p50\": %.1f, \"p99\": %.1f, \"max\": %.1f}",
                profile.FramePercentileMicros(0.5), profile.FramePercentileMicros(0.99), profile.frameMaxMicros());
  std::string json = frame;
  json += ", \"phases_us\": {";
  bool first = true;
  for (const auto& phase : profile.phases()) {
    char entry[200];
    std::snprintf(entry, sizeof entry, "%s\"%s\": {\"mean\": %.2f, \"max\": %.1f}", first ? "" : ", ",
                  phase.name.c_str(), phase.meanMicros, phase.maxMicros);
    json += entry;
    first = false;
  }
  return json + "}";
}

void Fail(const std::string& message) {
  std::fprintf(stderr, "sugarblade: %s\n", message.c_str());
  log::Error("app: {}", message);
}

}  // namespace

App::App(Options options) : options_(std::move(options)) {}

App::~App() {
  CrashBundle::Uninstall();
  // What watches or drives the world's input goes before the world.
  bot_.reset();
  replayPlayer_.reset();
  recorder_.reset();
  // The world's renderers and UI release GL objects: keep the context until they are gone.
  world_.reset();
  renderer_.reset();
  device_.reset();
}

int App::Run() {
  if (!Setup()) return exitCode_ ? exitCode_ : 1;
  if (options_.preview) return WriteCoursePreview(*world_, *options_.preview, seed_, options_.previewFile);
  uint64_t limit = options_.frames.value_or(UINT64_MAX);
  // A headless run ends by itself: after 600 frames unless the levels or the replay say when.
  if (options_.headless && !options_.frames && !options_.levels && !replayPlayer_) limit = 600;
  auto start = std::chrono::steady_clock::now();
  if (window_)
    RunWindowed(limit);
  else
    RunHeadless(limit);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  FinishRecording();
  if (!options_.screenshot.empty() && exitCode_ == 0) SaveScreenshot(options_.screenshot);
  if (options_.stats) PrintStats(wall);
  return exitCode_;
}

bool App::Setup() {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec && options_.dataDirGiven) {
    Fail("cannot use " + options_.dataDir + " as the data folder: " + ec.message());
    exitCode_ = 2;
    return false;
  }
  if (ec) log::Warn("app: cannot create data directory {}: {}", options_.dataDir, ec.message());
  log::OpenFile(options_.dataDir + "/sugarblade.log");
  InstallCrashBundle();
  if (!LoadReplay()) return false;
  // Named first thing, so any run, drawn or not, can be played again with --seed.
  // --daily plays the whole launch from the day's seed: the same date, the same run.
  if (!options_.seed && options_.daily) options_.seed = DailySeed(*options_.daily);
  seed_ = options_.seed ? *options_.seed : Random::SystemSeed();
  log::Info("app: seed {}{}", seed_, options_.seed ? "" : " (drawn at launch; pass --seed to repeat this run)");
  today_ = DailyClock{options_.daily}.Today();
  if (options_.daily) log::Info("app: the daily course of {}", FormatDailyDate(*options_.daily));
  RegisterGameClasses();
  WorldSettings settings;
  settings.seed = seed_;
  world_ = std::make_unique<World>(settings);
  lifecycle_ = std::make_unique<AppLifecycle>(*world_);
  ProvideServices();
  if (!OpenGraphics()) return false;
  if (!LoadInput()) return false;
  try {
    Scene::Load(*world_, options_.scene);
  } catch (const SceneError& e) {
    Fail(e.what());
    return false;
  }
  HouseAdScreen::Create(*world_);
  ChooseLanguage();
  // Glyph atlases and the driver's shader variants made now, not in the first frames of a run; a
  // window shows its first frame first and warms the rest up between the frames that follow.
  if (renderer_) {
    PrepareTextAtlases(*world_, device_->size());
    if (window_)
      warmingUp_ = true;
    else
      renderer_->Prepare(*world_);
  }
  // After the scene's creation (which writes a fresh store's first values), before its first frame.
  PrefStore& prefs = *world_->Get<PrefStore>();
  for (const auto& [key, value] : options_.prefs) prefs.SetInt(key, value);
  if (replayLog_)
    for (const auto& [key, value] : replayLog_->floatPrefs) prefs.SetFloat(key, value);
  // A value from the command line or a replay is checked like a stored one ("Level=-1" plays level 1).
  if (!options_.prefs.empty() || replayLog_) RepairStoredValues(prefs);
  StartRecording();
  return true;
}

bool App::LoadReplay() {
  if (options_.replay.empty()) return true;
  try {
    ReplayLog log = sb::LoadReplay(options_.replay);
    if (std::string mismatch = CourseVersionMismatch(log, options_.replay); !mismatch.empty())
      throw ReplayError(mismatch);
    options_.seed = log.seed;
    options_.ads = log.Option("ads", options_.ads);
    options_.reducedMotion = log.Option("reduced_motion", "0") == "1";
    // The day the run took for today (older recordings hold none: today's), and whether it was --daily.
    options_.daily = ParseDailyDate(log.Option("today"));
    replayDailyOnly_ = log.Option("daily", "0") == "1";
    // The stored values the run started from, written over the scratch store it plays on.
    for (const auto& [key, value] : log.intPrefs) options_.prefs.emplace_back(key, value);
    replayLog_ = std::move(log);
  } catch (const ReplayError& e) {
    Fail(e.what());
    exitCode_ = 2;
    return false;
  }
  return true;
}

// Every run is recorded in memory, so a crash bundle holds the replay so far; --record saves it.
// A replay sets the framebuffer size its pixels refer to before the recording starts from it.
void App::StartRecording() {
  recorder_ = std::make_unique<ReplayRecorder>(*world_);
  if (replayLog_) {
    replayPlayer_ = std::make_unique<ReplayPlayer>(std::move(*replayLog_), *world_);
    replayLog_.reset();
  }
  int fps = int(std::lround(1.f / FixedFrameTime()));
  std::vector<std::pair<std::string, std::string>> launch = {{"ads", options_.ads},
                                                             {"reduced_motion", options_.reducedMotion ? "1" : "0"},
                                                             {"today", FormatDailyDate(today_)},
                                                             {"daily", DailyOnlyLaunch() ? "1" : "0"}};
  // A level played with the ghost is built from its best run's seed: the replay needs them.
  for (std::string& note : ghosts_->CourseNotes()) launch.emplace_back("ghost", std::move(note));
  recorder_->Begin(seed_, fps, std::move(launch));
  if (!options_.bot.empty()) bot_ = std::make_unique<BotPlayer>(*world_, *ParseBotSkill(options_.bot), seed_);
}

void App::InstallCrashBundle() {
  CrashBundleSources sources;
  sources.dataDir = options_.dataDir;
  sources.logFile = options_.dataDir + "/sugarblade.log";
  sources.replay = [this] { return recorder_ ? recorder_->Text() : std::string(); };
  sources.screenshot = [this](const std::string& path) {
    std::string error;
    return renderer_ && framesDrawn_ > 0 && renderer_->SaveScreenshot(*world_, path, error);
  };
  CrashBundle::Install(std::move(sources));
}

bool App::DailyOnlyLaunch() const { return options_.replay.empty() ? options_.daily.has_value() : replayDailyOnly_; }

// A launch that played the daily course keeps its replay with the day's (not while watching one).
void App::KeepDailyRun() {
  const ControllerScript* c = ControllerScript::Instance();
  if (!options_.replay.empty() || !c || c->dailyDay == 0) return;
  std::string error;
  if (KeepDailyReplay(options_.dataDir, c->dailyDay, recorder_->Text(), error))
    log::Info("app: the daily run's replay is kept in {}/daily/{}.replay", options_.dataDir,
              FormatDailyDate(c->dailyDay));
  else
    log::Warn("app: {}", error);
}

void App::FinishRecording() {
  KeepDailyRun();
  if (!options_.record.empty()) {
    std::string error;
    if (recorder_->Save(options_.record, error)) {
      log::Info("app: replay written to {}", options_.record);
    } else {
      Fail(error);
      exitCode_ = 1;
    }
  }
  if (!replayPlayer_) return;
  if (replayPlayer_->diverged()) {
    std::printf("replay: %s\n", replayPlayer_->difference().c_str());
    exitCode_ = 1;
  } else {
    std::printf("replay: %d seconds checked, every hash equal\n", replayPlayer_->checked());
  }
}

// Headless runs, recordings and replays step the game by whole frames of the game's rate.
float App::FixedFrameTime() const {
  int fps = world_->targetFrameRate();
  return 1.f / float(fps > 0 ? fps : 60);
}

bool App::SteppedByFrames() const {
  return options_.headless || options_.lockstep || !options_.record.empty() || !options_.replay.empty();
}

void App::BeforeFrame() {
  if (bot_) bot_->BeforeFrame();
  if (replayPlayer_) replayPlayer_->BeforeFrame();
}

bool App::AfterFrame() {
  if (!options_.crashDrill.empty() && world_->timeAsDouble() >= 1.0) RunCrashDrill();
  if (recorder_->AfterFrame() && replayPlayer_ && !replayPlayer_->Check(recorder_->lastHash())) return false;
  if (replayPlayer_ && world_->frameCount() >= replayPlayer_->log().frames) return false;
  if (options_.levels) {
    const ControllerScript* c = ControllerScript::Instance();
    if (c && c->crashes + c->finishes >= *options_.levels) return false;
  }
  return true;
}

void App::RunCrashDrill() {
  std::string kind = options_.crashDrill;
  options_.crashDrill.clear();
  log::Info("app: crash drill: {}", kind);
  if (kind == "assert") SB_ASSERT(false, "crash drill");
  if (kind == "error") throw std::runtime_error("crash drill");
  if (kind == "signal") std::raise(SIGSEGV);
}

void App::ProvideServices() {
  World& w = *world_;
  if (options_.replay.empty()) {
    w.Provide<PrefStore>(SqlitePrefStore::Open(options_.dataDir + "/" + std::string(SqlitePrefStore::kFileName)));
  } else {
    // The replay brings the values its run started from; the player's own progress stays as it is.
    w.Provide<PrefStore>(std::make_unique<MemoryPrefStore>());
    log::Info("app: the replay plays on a scratch store; the preferences and analytics in {} are not touched",
              options_.dataDir);
  }
  const AssetRoots& assets = RunningAssetRoots();
  log::Info("app: assets in {}{}", assets.authored.string(),
            assets.installed ? "" : " and " + assets.generated.string() + " (the build tree)");
  AudioService::Install(w, AudioDevice::Open(options_.audio), {assets.authored, assets.generated});
  ProvideSdkServices(
      w, {options_.dataDir, ParseAdFill(options_.ads), options_.headless, SteppedByFrames(), !options_.replay.empty()});
  w.Provide(std::make_unique<MotionSettings>(MotionSettings{options_.reducedMotion}));
  ProvideGhosts();
  w.Provide(std::make_unique<DailyClock>(DailyClock{today_, DailyOnlyLaunch()}));
  UiAssets& ui = UiAssets::Of(w);
  ui.SetSearchRoots({assets.authored, assets.generated});
  // The UI fonts the build copied come along into the installed folder.
  if (assets.installed) {
    auto installedFont = [&](const char* built) {
      return (assets.generated / "generated/fonts" / std::filesystem::path(built).filename()).string();
    };
    ui.SetDefaultFonts({installedFont(UiAssets::DefaultFontPath()), installedFont(UiAssets::FallbackFontPath())});
    ui.SetFallbackFonts({installedFont(UiAssets::CjkFontPath())});
  }
}

// The best runs in the data folder; a replay's in memory, from the seeds its recording started with.
void App::ProvideGhosts() {
  auto records = std::make_unique<GhostRecords>(options_.replay.empty() ? options_.dataDir + "/ghosts" : "");
  if (replayLog_)
    for (const auto& [key, value] : replayLog_->options)
      if (key == "ghost" && !records->Restore(value))
        log::Warn("app: {}: the ghost note \"{}\" does not read (expected level-N:seed:streak:score); left out",
                  options_.replay, value);
  ghosts_ = records.get();
  world_->Provide<GhostRuns>(std::move(records));
}

// --lang, else the choice stored in the settings (or given with --pref), else the system's
// preferred locales; English where none of them is served. Headless runs leave the system out, so a
// test or a bot plays the same on every machine.
void App::ChooseLanguage() {
  World& w = *world_;
  std::string error;
  if (!Catalog::Of(w).Load(RunningAssetRoots().authored / "lang", error)) {
    log::Error("lang: {}; the texts stay in English", error);
    return;
  }
  int stored = w.Get<PrefStore>()->GetInt("Language");
  for (const auto& [key, value] : options_.prefs)
    if (key == "Language") stored = value;
  const Language* chosen = options_.lang.empty() ? nullptr : FindLanguage(options_.lang);
  const char* why = "--lang";
  if (!chosen && stored != 0) {
    chosen = LanguageNumbered(stored);
    why = "the settings";
    if (!chosen) log::Warn("lang: the stored language number {} is unknown; following the system", stored);
  }
  if (!chosen) {
    std::vector<std::string> locales = options_.headless ? std::vector<std::string>() : SystemLocales();
    chosen = &MatchLocales(locales);
    why = options_.headless ? "headless runs' default" : "the system's locales";
  }
  log::Info("lang: texts in {} ({})", chosen->code, why);
  UseLanguage(w, *chosen);
}

bool App::OpenGraphics() {
  std::string error;
  if (!options_.headless) {
    WindowDef def;
    def.width = options_.width;
    def.height = options_.height;
    def.fullscreen = options_.fullscreen;
    def.api = options_.gl;
#ifndef __EMSCRIPTEN__  // the page's icons are the browser's business
    def.icon = (RunningAssetRoots().generated / "generated/icons/icon-128.png").string();
#endif
    window_ = SdlWindow::Create(def, error);
    if (!window_) {
      Fail("cannot open a window: " + error + " (try --headless)");
      return false;
    }
  } else if (!options_.screenshot.empty()) {
    offscreen_ = EglContext::Create(error, options_.gl);
    if (!offscreen_) {
      Fail("cannot get an " + gl::RequiredVersion(options_.gl) + " context for the screenshot: " + error);
      return false;
    }
  } else {
    return true;  // headless without pictures draws nothing
  }
#ifdef __EMSCRIPTEN__
  if (window_) {
    page_ = std::make_unique<WebPage>();
    world_->Provide(std::make_unique<SafeArea>());  // the HUD keeps clear of notches
  }
#endif
  if (!StartRenderer(window_ ? static_cast<GraphicsContext&>(*window_) : *offscreen_)) return false;
  renderPhase_ = world_->profile().AddPhase("render");
  if (options_.frameOverlay) overlay_.Toggle();
  return true;
}

bool App::StartRenderer(GraphicsContext& context) {
  std::string error;
  GlRenderDeviceDef def;
  def.size = window_ ? window_->drawableSize() : PixelSize{options_.width, options_.height};
#ifndef __EMSCRIPTEN__  // the page's drawing buffer is capped to the scene's size: no stretch to skip there
  def.toWindow = window_ != nullptr;
#endif
  auto device = GlRenderDevice::Create(context, def, error);
  if (!device) {
    Fail("cannot start the renderer: " + error);
    return false;
  }
  log::Info("render: {}", context.description());
  device_ = std::move(device);
  renderer_ = std::make_unique<Renderer>(*device_);
  renderer_->AddBackgroundPass(
      [this](World& w, Batch2D& batch) { DrawCanvases(w, batch, device_->size(), CanvasLayer::Background); });
  renderer_->AddOverlayPass([this](World& w, Batch2D& batch) { DrawCanvases(w, batch, device_->size()); });
  renderer_->AddOverlayPass([this](World& w, Batch2D& batch) { overlay_.Draw(w, batch, device_->size()); });
  Input::Of(*world_).SetScreenSize(device_->size());
  return true;
}

bool App::LoadInput() {
  if (options_.input.empty()) return true;
  try {
    Input& input = Input::Of(*world_);
    world_->Provide<ScriptedInput>(std::make_unique<ScriptedInput>(LoadInputScript(options_.input), input));
  } catch (const std::exception& e) {
    Fail(e.what());
    exitCode_ = 2;
    return false;
  }
  return true;
}

void App::RunHeadless(uint64_t limit) {
  while (framesRun_ < limit) {
    auto start = FrameProfile::Clock::now();
    BeforeFrame();
    world_->Tick(FixedFrameTime());
    ++framesRun_;
    bool goOn = AfterFrame();
    world_->profile().EndFrame(FrameProfile::Clock::now() - start);
    if (!goOn) break;
  }
  if (renderer_) RenderFrame();
}

void App::RenderFrame() {
  ProfileScope timed(world_->profile(), renderPhase_);
  renderer_->Render(*world_);
  ++framesDrawn_;
}

void App::SaveScreenshot(const std::string& path) {
  if (!renderer_) return;
  std::string error;
  if (renderer_->SaveScreenshot(*world_, path, error)) {
    log::Info("app: screenshot saved to {}", path);
  } else {
    Fail("cannot save the screenshot: " + error);
    exitCode_ = 1;
  }
}

void App::PrintStats(double wall) const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  double simulated = world_->timeAsDouble();
  std::string physics;
  if (const auto* p = world_->Get<PhysicsWorld>()) {
    auto figures = [](const char* key, const StepTimes& t) {
      char buffer[160];
      std::snprintf(buffer, sizeof buffer, ", \"%s\": {\"p50\": %.1f, \"p99\": %.1f, \"max\": %.1f}", key,
                    t.Percentile(0.5), t.Percentile(0.99), t.max());
      return std::string(buffer);
    };
    physics = figures("physics_step_us", p->stepTimes()) + figures("physics_engine_us", p->engineTimes());
  }
  std::printf(
      "{\"frames\": %llu, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f, \"realtime_ratio\": %.1f, "
      "\"objects\": %zu, \"objects_peak\": %zu, \"peak_rss_mb\": %.1f%s%s, \"seed\": %llu, %s%s}\n",
      (unsigned long long)framesRun_, simulated, wall, wall > 0 ? simulated / wall : 0.0, world_->objectCount(),
      world_->objectPeak(), double(usage.ru_maxrss) / 1024.0, physics.c_str(),
      renderer_ ? (", \"draw_calls\": " + std::to_string(renderer_->stats().drawCalls)).c_str() : "",
      (unsigned long long)seed_, ProfileJson(world_->profile()).c_str(), RunStatsJson(*world_).c_str());
}

}  // namespace sb
