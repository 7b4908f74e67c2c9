#pragma once
// Base of what a canvas draws (Text, UiImage, RawImage): a colour with alpha and whether the
// graphic catches pointers (a raycast target blocks what lies under it).
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/CanvasSpace.h"

namespace sb {

class Graphic : public Component {
  SB_COMPONENT(Graphic)
 public:
  Color color;
  bool raycastTarget = true;

  // Adds the graphic, fitted to node.rect and mapped through node.toPixels, to the batch.
  virtual void Draw(Batch2D& batch, const CanvasNode& node) = 0;

 protected:
  template <class T>
  static void ReflectGraphic(ClassBuilder<T>& c) {
    c.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace sb
