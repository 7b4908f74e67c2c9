// Scene files: any text gives a loaded scene or a SceneError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/GameClasses.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    sb::log::SetConsoleLevel(sb::log::Level::Error);
    sb::RegisterGameClasses();
    return true;
  }();
  (void)ready;
  sb::World world;
  try {
    sb::Scene::LoadText(world, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const sb::SceneError&) {
  }
  return 0;
}
