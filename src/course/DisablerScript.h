#pragma once
// The recycler of pieces: crumbs and chocolate slice pieces that reach it are switched off, taken
// out of their segment and handed back to their pool by tag ("ChocoParticle" to the crumb pool,
// "ChocoSlice" to the slice pool, anything else to the waffle-crumb pool). What is no pool's
// member (thrown copies and their pieces, cut markers) is destroyed instead.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class DisablerScript : public Component {
  SB_COMPONENT(DisablerScript)
 public:
  void OnCollisionEnter(const Collision& collision) override;
  // Also switches off every child, so a slice piece handed out again shows only its new shape.
  void OnTriggerEnter(Collider& other) override;

 private:
  static void FreeByTag(const GameObject& object);
};

}  // namespace sb
