/*
 * Reads a clip field from scene JSON: null clears it, and a string is looked up in the world's
 * shared clip library.
 */
#include "platform/audio/AudioClipCodec.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioService.h"

namespace sb {

void FieldCodec<AudioClipPtr>::Read(AudioClipPtr& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) ctx.Fail("a sound file path (relative to the assets folder) or null");
  try {
    // An already installed service keeps its own roots; baseDir is used only when this call
    // creates one.
    v = AudioService::Of(ctx.world(), {ctx.baseDir()}).clips().Get(j.get<std::string>());
  } catch (const AudioClipError& e) {
    ctx.Fail(std::string("a readable sound file; ") + e.what());
  }
}

}  // namespace sb
