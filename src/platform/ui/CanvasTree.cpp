#include "platform/ui/CanvasTree.h"

#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"

namespace sb {

namespace {

void WalkChildren(const CanvasNode& parent, const std::function<void(const CanvasNode&)>& visit) {
  for (Transform* t : parent.object->transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeInHierarchy()) continue;
    CanvasNode node{&child, parent.toPixels * LocalMatrix2D(child.transform()), RectTransform::RectOf(child),
                    CanvasGroup::AlphaOf(child, parent.alpha), CanvasGroup::HitsOf(child, parent.hits)};
    visit(node);
    WalkChildren(node, visit);
  }
}

template <class T>
bool HasEnabled(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return true;
  return false;
}

bool CatchesPointers(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) return true;
  return HasEnabled<Button>(o) || HasEnabled<PointerArea>(o);
}

}  // namespace

void CollectCanvases(World& world, std::vector<Canvas*>& out) {
  out.clear();
  for (GameObject* root : world.roots())
    if (root->activeInHierarchy())
      if (Canvas* c = root->GetComponent<Canvas>(); c && c->enabled()) out.push_back(c);
  // Insertion sort: stable, and no buffer to allocate for the few canvases there are.
  auto before = [](const Canvas* a, const Canvas* b) {
    return a->layer != b->layer ? a->layer < b->layer : a->sortOrder < b->sortOrder;
  };
  // The comparison is strict, so equal canvases never swap: sort orders 1, 0, 1 in one layer
  // become 0, first 1, second 1.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void WalkCanvas(Canvas& canvas, PixelSize framebuffer, const std::function<void(const CanvasNode&)>& visit) {
  CanvasLayout layout = canvas.Layout(framebuffer);
  CanvasNode root{&canvas.gameObject(), layout.matrix(), canvas.rect()};
  visit(root);
  // Top-level items that keep to an edge of the screen move with it; their subtrees with them.
  const SafeArea* found = canvas.world().Get<SafeArea>();
  const SafeArea safe = found ? *found : SafeArea{};
  for (Transform* t : root.object->transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeInHierarchy()) continue;
    Mat3 toPixels = root.toPixels;
    if (const auto* rect = child.GetComponent<RectTransform>()) {
      Vec2 shift = AnchorShift(*rect, layout, canvas.referenceResolution, framebuffer, safe);
      toPixels = toPixels * Mat3(Vec3(1.f, 0.f, 0.f), Vec3(0.f, 1.f, 0.f), Vec3(shift, 1.f));
    }
    CanvasNode node{&child, toPixels * LocalMatrix2D(child.transform()), RectTransform::RectOf(child),
                    CanvasGroup::AlphaOf(child, root.alpha), CanvasGroup::HitsOf(child, root.hits)};
    visit(node);
    WalkChildren(node, visit);
  }
}

GameObject* RaycastCanvases(World& world, PixelSize framebuffer, Vec2 pixel) {
  thread_local std::vector<Canvas*> canvases;  // kept: a press is routed in a steady frame
  CollectCanvases(world, canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* top = nullptr;
    WalkCanvas(**it, framebuffer, [&](const CanvasNode& node) {
      Vec2 local;
      if (node.hits && CatchesPointers(*node.object) && Unapply(node.toPixels, pixel, local) &&
          node.rect.Contains(local))
        top = node.object;
    });
    if (top) return top;
  }
  return nullptr;
}

// Accepts null and returns null for it, so a raycast that missed can be passed straight in.
GameObject* FindPointerHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (HasEnabled<Button>(*o) || HasEnabled<PointerArea>(*o)) return o;
  return nullptr;
}

}  // namespace sb
