#pragma once
// The rate-us dialog. The main menu activates its panel and calls Init() when the "RateCounter"
// preference runs out; the dialog waits 2000 units below its authored place until then.
// The star, rate and "Later" handlers come with the dialog's own work.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/ui/UiAssets.h"

namespace sb {

class Text;

class RateUsScript : public Component {
  SB_COMPONENT(RateUsScript)
 public:
  static RateUsScript* Instance();
  static void Reflect(ClassBuilder<RateUsScript>& c);

  // --- Authored references -------------------------------------------------------------------
  SpriteAsset starOff, starOn;
  std::vector<Ref<GameObject>> stars;  // each with a UiImage, first star first
  Ref<GameObject> rateButton;          // with a Button
  Ref<Text> noThanksText, noThanksShadowText;
  Ref<Text> rateText;

  // --- State ---------------------------------------------------------------------------------
  Vec3 myPos{0.f};
  int starsCount = 0;

  // Registers the single instance and parks the dialog out of view, inactive.
  void Awake() override;
  // Opens the dialog: texts, unlit stars, rate button locked, slide into place.
  void Init();

 private:
  void ShowStars(int lit);
  void SetRateButtonInteractable(bool interactable);
};

}  // namespace sb
