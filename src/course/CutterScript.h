#pragma once
// A cut-quality marker of a chocolate bar. Its own name says what the blade passing it means:
// "First" (bottom row), "Mid" (inner rows), "Final" (above the top row) or "Miss" (the raised
// blade above the top row). Each marker reports once and then removes itself.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class CutterScript : public Component {
  SB_COMPONENT(CutterScript)
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  // Markers still in the bar's container, this one included.
  std::size_t MarkersLeft() const;
};

}  // namespace sb
