#include "app/App.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace sb {

App::App(Options options) : options_(std::move(options)) {}

App::~App() = default;

bool App::Setup() {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) log::Warn("app: cannot create data directory {}: {}", options_.dataDir, ec.message());
  log::OpenFile(options_.dataDir + "/sugarblade.log");
  RegisterAllClasses();
  WorldSettings settings;
  settings.seed = options_.seed;
  world_ = std::make_unique<World>(settings);
  try {
    Scene::Load(*world_, options_.scene);
  } catch (const SceneError& e) {
    std::fprintf(stderr, "sugarblade: %s\n", e.what());
    log::Error("scene: {}", e.what());
    return false;
  }
  return true;
}

int App::Run() {
  if (!Setup()) return 1;
  auto start = std::chrono::steady_clock::now();
  uint64_t limit = options_.frames.value_or(options_.headless ? 600 : UINT64_MAX);
  while (framesRun_ < limit) {
    float dt = 1.f / float(world_->targetFrameRate() > 0 ? world_->targetFrameRate() : 60);
    world_->Tick(dt);
    ++framesRun_;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (options_.stats) PrintStats(wall);
  return 0;
}

void App::PrintStats(double wall) const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "{\"frames\": %llu, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f, \"objects\": %zu, "
      "\"objects_peak\": %zu, \"peak_rss_mb\": %.1f}\n",
      (unsigned long long)framesRun_, world_->timeAsDouble(), wall, world_->objectCount(), world_->objectPeak(),
      double(usage.ru_maxrss) / 1024.0);
}

void RegisterAllClasses() {}

}  // namespace sb
