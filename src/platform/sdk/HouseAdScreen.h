#pragma once
// What the desktop house-ad network shows: a full-screen panel over the game while an interstitial
// or rewarded ad is up (a close control after the countdown; the game's input is blocked under
// it) and the banner strip at the bottom. The app adds it after loading the scene; it draws on a
// canvas of its own above every other. Scripts close an ad by clicking
// "HouseAds/Blocker/Panel/Close".
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class AdsSdk;
class Text;
class Button;

class HouseAdScreen : public Component {
  SB_COMPONENT(HouseAdScreen)
 public:
  static void Reflect(ClassBuilder<HouseAdScreen>& c);
  // Builds the panel and the banner under a new top-level "HouseAds" object.
  static HouseAdScreen& Create(World& world);

  void Awake() override;
  void Update() override;
  void CloseClick();
  void AdClick();
  void BannerClick();

 private:
  AdsSdk* sdk() const;
  void ShowOverlay(AdsSdk& sdk);

  Ref<GameObject> blocker_, banner_, close_;
  Ref<Text> title_, countdown_;
  int shownSeconds_ = -1;
};

}  // namespace sb
