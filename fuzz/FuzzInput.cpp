// Scripted input (--input): any text gives a script or an InputScriptError naming the line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    sb::InputScript script =
        sb::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    for (std::size_t i = 1; i < script.events.size(); ++i)
      if (script.events[i].time < script.events[i - 1].time) __builtin_trap();  // times never go back
  } catch (const sb::InputScriptError&) {
  }
  return 0;
}
