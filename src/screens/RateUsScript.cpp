#include "screens/RateUsScript.h"

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tween/LerpFunctions.h"

namespace sb {

namespace {
const Vec3 kHiddenOffset{0.f, -2000.f, 0.f};
}  // namespace

RateUsScript* RateUsScript::Instance() { return World::Current().FindInstance<RateUsScript>(); }

void RateUsScript::Reflect(ClassBuilder<RateUsScript>& c) {
  c.Field("starOff", &RateUsScript::starOff)
      .Field("starOn", &RateUsScript::starOn)
      .Field("stars", &RateUsScript::stars)
      .Field("rateButton", &RateUsScript::rateButton)
      .Field("noThanksText", &RateUsScript::noThanksText)
      .Field("noThanksShadowText", &RateUsScript::noThanksShadowText)
      .Field("rateText", &RateUsScript::rateText);
  c.Method("Init", &RateUsScript::Init);
}

void RateUsScript::Awake() {
  world().RegisterInstance(*this);
  myPos = transform().localPosition();
  transform().SetLocalPosition(myPos + kHiddenOffset);
  gameObject().SetActive(false);
}

void RateUsScript::Init() {
  for (const Ref<Text>& t : {noThanksText, noThanksShadowText})
    if (t) t->text = "Later";
  if (rateText) rateText->text = "RATE US";
  ShowStars(0);
  SetRateButtonInteractable(false);
  StartTask(LerpFunctions::Move_Routine(gameObject().ref(), myPos, 1.f));
}

// The first `lit` stars with starOn, the others with starOff.
void RateUsScript::ShowStars(int lit) {
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (UiImage* image = stars[i] ? stars[i]->GetComponent<UiImage>() : nullptr)
      image->sprite = int(i) < lit ? starOn : starOff;
}

void RateUsScript::SetRateButtonInteractable(bool interactable) {
  if (Button* button = rateButton ? rateButton->GetComponent<Button>() : nullptr) button->interactable = interactable;
}

}  // namespace sb
