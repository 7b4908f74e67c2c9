#pragma once
// The game process: picks backends, loads the scene, runs the frame loop, reports figures.
#include <memory>

#include "app/Options.h"
#include "platform/core/World.h"

namespace sb {

class App {
 public:
  explicit App(Options options);
  ~App();
  // Returns the process exit code.
  int Run();
  World& world() { return *world_; }

 private:
  bool Setup();
  void PrintStats(double wallSeconds) const;

  Options options_;
  std::unique_ptr<World> world_;
  uint64_t framesRun_ = 0;
};

// Registers every component class the scene may name.
void RegisterAllClasses();

}  // namespace sb
