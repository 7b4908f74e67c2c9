#pragma once
// Clips in scene files: a path relative to the assets folder ("generated/sounds/click.wav"), or
// null for none. A file that is missing or unreadable refuses the scene, naming the path.
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

namespace sb {

template <>
struct FieldCodec<AudioClipPtr> {
  static void Read(AudioClipPtr& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace sb
