#pragma once
// The rate-us dialog. The main menu activates its panel and calls Init() when the "RateCounter"
// preference runs out; the dialog waits 2000 units below its authored place until then. A rating
// from the fourth star up opens the game's store page, a lower one is only counted; either ends
// the asking for good ("RateDone" = 1). "Later" asks again at the next showing of the menu.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Task.h"
#include "platform/ui/UiAssets.h"

namespace sb {

class Graphic;
class Text;

class RateUsScript : public Component {
  SB_COMPONENT(RateUsScript)
 public:
  static RateUsScript* Instance();
  static void Reflect(ClassBuilder<RateUsScript>& c);
  // "market://details?id=" and the app's package identifier.
  static std::string StoreUrl();

  // --- Authored references -------------------------------------------------------------------
  SpriteAsset starOff, starOn;
  std::vector<Ref<GameObject>> stars;  // each with a UiImage, first star first
  Ref<GameObject> rateButton;          // with a Button bound to RateUsClick
  Ref<GameObject> laterButton;         // with a Button bound to LaterClick
  Ref<Text> noThanksText, noThanksShadowText;
  Ref<Text> rateText;

  // --- State ---------------------------------------------------------------------------------
  Vec3 myPos{0.f};
  int starsCount = 0;  // zero-based index of the chosen star
  TaskHandle slideTask;

  // Registers the single instance and parks the dialog out of view, inactive.
  void Awake() override;
  // Opens the dialog: texts, unlit stars, rate button locked, slide into place.
  void Init();
  // Star `num` (from 0) was pressed: it and the stars before it light up; RATE unlocks.
  void StarButtonClick(int num);
  // RATE: four or five stars open the store page, fewer are only counted; the asking ends.
  void RateUsClick();
  // "Later": the dialog goes and comes back at the next showing of the menu.
  void LaterClick();

  // From Init until a rating or "Later"; the menu ignores the play area meanwhile.
  bool isOpen() const { return open_; }
  // Whether the Rate and Later buttons are bound to this dialog: one that cannot be answered
  // would hold the menu for good.
  bool CanBeAnswered() const;

 private:
  void CloseAfterRating();
  // Slides the dialog away and gives the menu's play area its presses back.
  void Close();
  void SlideTo(Vec3 to);
  void ShowStars(int lit);
  void SetRateButtonInteractable(bool interactable);

  bool open_ = false;
  // The rate button's graphics and their authored alphas: a locked button shows faded.
  std::vector<std::pair<Ref<Graphic>, Color>> rateButtonLook_;  // each graphic's authored colour
};

}  // namespace sb
