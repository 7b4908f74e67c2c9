/*
 * Reads a canvas layer from its name in JSON.
 */
#include "platform/ui/Canvas.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/ui/EnumField.h"

namespace sb {

namespace {
// Must keep the enum's order: index 1, "Overlay", is cast straight to CanvasLayer::Overlay.
constexpr std::array<const char*, 2> kLayerNames{"Background", "Overlay"};
}  // namespace

void FieldCodec<CanvasLayer>::Read(CanvasLayer& v, const nlohmann::json& j, LoadContext& ctx) {
  v = CanvasLayer(ReadEnumIndex(j, ctx, kLayerNames));
}

}  // namespace sb
