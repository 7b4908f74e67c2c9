#include "platform/ui/DrawCanvases.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/ui/CanvasTree.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAssets.h"

namespace sb {

namespace {

void DrawGraphics(Batch2D& batch, const CanvasNode& node) {
  for (const auto& c : node.object->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(batch, node);
}

// The largest on-screen em size of any text under `object`, at the canvas's scale, per font (the
// faces behind a text's font too: the CJK one holds glyphs only when the language needs them).
void LargestTexts(World& world, const GameObject& object, float scale, std::map<Font*, float>& largest) {
  for (const auto& c : object.components())
    if (auto* text = dynamic_cast<Text*>(c.get())) {
      FontChain fonts = UiAssets::Of(world).ChainFor(text->font.font.get());
      for (std::size_t i = 0; i < fonts.count; ++i)
        largest[fonts.fonts[i]] = std::max(largest[fonts.fonts[i]], text->fontSize * scale);
    }
  for (Transform* child : object.transform().children()) LargestTexts(world, child->gameObject(), scale, largest);
}

}  // namespace

void PrepareTextAtlases(World& world, PixelSize framebuffer) {
  std::map<Font*, float> largest;
  for (GameObject* root : world.roots())
    if (Canvas* canvas = root->GetComponent<Canvas>())
      LargestTexts(world, *root, canvas->Layout(framebuffer).scale, largest);
  constexpr float kHeadroom = 1.3f;  // texts that pop past their size (the scores pop to 1.3)
  for (auto& [font, pixels] : largest)
    for (int bucket = 0; bucket <= Font::BucketFor(pixels * kHeadroom); ++bucket)
      font->BakeAhead(float(Font::kBuckets[size_t(bucket)]));
}

void DrawCanvases(World& world, Batch2D& batch, PixelSize framebuffer, CanvasLayer layer) {
  thread_local std::vector<Canvas*> canvases;  // kept: this runs every frame
  // The collector clears the vector before filling it, so no pointer from an earlier call is left
  // in it.
  CollectCanvases(world, canvases);
  for (Canvas* canvas : canvases)
    if (canvas->layer == layer)
      WalkCanvas(*canvas, framebuffer, [&](const CanvasNode& node) { DrawGraphics(batch, node); });
}

}  // namespace sb
