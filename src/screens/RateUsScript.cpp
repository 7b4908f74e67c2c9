#include "screens/RateUsScript.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/AppInfo.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/UIScript.h"
#include "state/Prefs.h"
#include "tween/LerpFunctions.h"

namespace sb {

namespace {
const Vec3 kHiddenOffset{0.f, -2000.f, 0.f};
constexpr int kFirstStoreStar = 3;  // the fourth star, counted from 0
constexpr float kSlideTime = 1.f;
constexpr float kLockedAlpha = 0.4f;  // share of the authored alpha a locked rate button's face keeps
// A locked button's label: dark on the faded face, so it still reads (above 4.5:1 on the card).
const Color kLockedLabel{0.231f, 0.118f, 0.235f, 1.f};
}  // namespace

RateUsScript* RateUsScript::Instance() { return World::Current().FindInstance<RateUsScript>(); }

void RateUsScript::Reflect(ClassBuilder<RateUsScript>& c) {
  c.RealTime();
  c.Field("starOff", &RateUsScript::starOff)
      .Field("starOn", &RateUsScript::starOn)
      .Field("stars", &RateUsScript::stars)
      .Required("rateButton", &RateUsScript::rateButton)
      .Required("laterButton", &RateUsScript::laterButton)
      .Field("noThanksText", &RateUsScript::noThanksText)
      .Field("noThanksShadowText", &RateUsScript::noThanksShadowText)
      .Field("rateText", &RateUsScript::rateText);
  c.Method("Init", &RateUsScript::Init)
      .Method("StarButtonClick", &RateUsScript::StarButtonClick)
      .Method("RateUsClick", &RateUsScript::RateUsClick)
      .Method("LaterClick", &RateUsScript::LaterClick);
}

namespace {
bool BoundTo(const Ref<GameObject>& button, const Component& target, std::string_view method) {
  const Button* b = button ? button->GetComponent<Button>() : nullptr;
  if (!b) return false;
  for (const MethodBinding& binding : b->onClick.bindings)
    if (binding && binding.target.get() == &target && binding.method->name == method) return true;
  return false;
}
}  // namespace

bool RateUsScript::CanBeAnswered() const {
  return BoundTo(rateButton, *this, "RateUsClick") && BoundTo(laterButton, *this, "LaterClick");
}

std::string RateUsScript::StoreUrl() { return "market://details?id=" + std::string(AppInfo::packageId()); }

void RateUsScript::Awake() {
  world().RegisterInstance(*this);
  myPos = transform().localPosition();
  transform().SetLocalPosition(myPos + kHiddenOffset);
  if (rateButton) {
    std::vector<Graphic*> graphics;
    rateButton->GetComponentsInChildren(graphics, true);
    for (Graphic* g : graphics) rateButtonLook_.emplace_back(Ref<Graphic>(g), g->color);
  }
  gameObject().SetActive(false);
}

void RateUsScript::Init() {
  for (const Ref<Text>& t : {noThanksText, noThanksShadowText})
    if (t) t->text = "Later";
  if (rateText) rateText->text = "RATE US";
  // starsCount keeps its earlier value here; the next star press overwrites it and unlocks the
  // rate button.
  ShowStars(0);
  SetRateButtonInteractable(false);
  open_ = true;
  SlideTo(myPos);
}

void RateUsScript::StarButtonClick(int num) {
  starsCount = num;
  // An index becomes a count: num 2 lights stars 0, 1 and 2.
  ShowStars(num + 1);
  SetRateButtonInteractable(true);
}

void RateUsScript::RateUsClick() {
  // Index 3 goes to the store, index 2 does not. The event carries the same zero-based index, so a
  // fourth-star rating is reported as 3.
  bool toStore = starsCount >= kFirstStoreStar;
  if (Analytics* analytics = world().Get<Analytics>())
    analytics->DesignEvent(toStore ? "RateStore" : "RateLow", float(starsCount));
  // The asking ends before the store is tried: a page that cannot be opened must not bring the
  // dialog back at every menu.
  CloseAfterRating();
  if (!toStore) return;
  std::string url = StoreUrl();
  UrlOpener* opener = world().Get<UrlOpener>();
  if (!opener || !opener->OpenUrl(url)) log::Warn("rate: the store page {} could not be opened", url);
}

void RateUsScript::LaterClick() {
  SetRateButtonInteractable(false);
  Prefs(world()).SetInt("RateCounter", 1);
  Close();
}

void RateUsScript::CloseAfterRating() {
  SetRateButtonInteractable(false);
  Prefs(world()).SetInt("RateDone", 1);
  Close();
}

void RateUsScript::Close() {
  open_ = false;
  SlideTo(myPos + kHiddenOffset);
  if (UIScript* ui = UIScript::Instance()) ui->EnablePlayingZone();
}

// One slide at a time: a dialog reopened while it is still leaving must not be pulled back down.
void RateUsScript::SlideTo(Vec3 to) {
  StopTask(slideTask);
  slideTask = StartTask(LerpFunctions::Move_Routine(gameObject().ref(), to, kSlideTime));
}

// The first `lit` stars with starOn, the others with starOff.
void RateUsScript::ShowStars(int lit) {
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (UiImage* image = stars[i] ? stars[i]->GetComponent<UiImage>() : nullptr)
      image->sprite = int(i) < lit ? starOn : starOff;
}

void RateUsScript::SetRateButtonInteractable(bool interactable) {
  if (Button* button = rateButton ? rateButton->GetComponent<Button>() : nullptr) button->interactable = interactable;
  for (auto& [graphic, authored] : rateButtonLook_) {
    if (!graphic) continue;
    Color locked = authored;
    if (dynamic_cast<Text*>(graphic.get()))
      locked = kLockedLabel;
    else
      locked.a *= kLockedAlpha;
    graphic->color = interactable ? authored : locked;
  }
}

}  // namespace sb
