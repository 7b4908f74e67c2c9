#include "platform/sdk/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sb {
namespace {

constexpr Vec2 kCanvas{1080.f, 1920.f};

GameObject& Item(World& w, const char* name, GameObject& parent, Vec2 position, Vec2 size) {
  GameObject& o = w.CreateObject(name, &parent);
  o.transform().SetLocalPosition({position, 0.f});
  o.AddComponent<RectTransform>().size = size;
  return o;
}

Text& Label(World& w, GameObject& parent, const char* name, Vec2 position, float fontSize, const char* text) {
  // The box is 0.8 of the canvas width, 864, and 1.6 font sizes high: size 70 gives 112.
  GameObject& o = Item(w, name, parent, position, {kCanvas.x * 0.8f, fontSize * 1.6f});
  Text& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = {0.15f, 0.1f, 0.12f, 1.f};
  return t;
}

UiImage& Fill(GameObject& o, Color c) {
  UiImage& image = o.AddComponent<UiImage>();
  image.color = c;
  return image;
}

}  // namespace

void HouseAdScreen::Reflect(ClassBuilder<HouseAdScreen>& c) {
  c.Order(1000);  // after the game's own updates, so a panel opened this frame shows at once
  // These names must match the strings given to onClick.Add in Awake.
  c.Method("CloseClick", &HouseAdScreen::CloseClick)
      .Method("AdClick", &HouseAdScreen::AdClick)
      .Method("BannerClick", &HouseAdScreen::BannerClick);
}

HouseAdScreen& HouseAdScreen::Create(World& world) {
  GameObject& root = world.CreateObject("HouseAds");
  root.AddComponent<Canvas>().sortOrder = 1000;
  return root.AddComponent<HouseAdScreen>();
}

void HouseAdScreen::Awake() {
  World& w = world();
  GameObject& root = gameObject();
  // The blocker covers the whole canvas (and the letterbox bars) so no press reaches the game.
  GameObject& blocker = Item(w, "Blocker", root, {0, 0}, kCanvas * 2.f);
  Fill(blocker, {0.f, 0.f, 0.f, 0.82f});
  GameObject& panel = Item(w, "Panel", blocker, {0, 40}, {880, 1280});
  Fill(panel, {1.f, 0.93f, 0.86f, 1.f});
  panel.AddComponent<Button>().onClick.Add(*this, "AdClick");
  title_ = Label(w, panel, "Title", {0, 420}, 70, "Sugar Rush").ref<Text>();
  Label(w, panel, "Body", {0, 120}, 46, "Slice faster, climb higher!");
  Label(w, panel, "Hint", {0, -40}, 34, "A house ad: tap it to visit the sponsor");
  countdown_ = Label(w, panel, "Countdown", {0, -460}, 40, "").ref<Text>();
  // 130 canvas units: 48 dp and a little more on a 1080-px-wide phone (2.625 px a dp at 420 dpi).
  GameObject& close = Item(w, "Close", panel, {360, 560}, {130, 130});
  Fill(close, {0.25f, 0.2f, 0.22f, 1.f});
  close.AddComponent<Button>().onClick.Add(*this, "CloseClick");
  Text& x = Label(w, close, "X", {0, 0}, 60, "X");
  x.color = {1, 1, 1, 1};
  x.gameObject().GetComponent<RectTransform>()->size = {130, 130};
  blocker.SetActive(false);
  // The banner: a strip along the screen's own bottom edge (below the play area, which ends above
  // its band), however tall the screen.
  float height = kCanvas.y * 0.08f;
  GameObject& banner = Item(w, "Banner", root, {0, -kCanvas.y * 0.5f + height * 0.5f}, {kCanvas.x, height});
  banner.GetComponent<RectTransform>()->anchor = {0.f, -1.f};
  banner.GetComponent<RectTransform>()->anchorToSafeArea = false;
  Fill(banner, {0.98f, 0.85f, 0.3f, 1.f});
  banner.AddComponent<Button>().onClick.Add(*this, "BannerClick");
  Label(w, banner, "Text", {0, 0}, 44, "Sweet deals every day - house ad");
  banner.SetActive(false);
  blocker_ = blocker.ref();
  banner_ = banner.ref();
  close_ = close.ref();
}

AdsSdk* HouseAdScreen::sdk() const { return world().Get<AdsSdk>(); }

void HouseAdScreen::Update() {
  AdsSdk* ads = sdk();
  bool showing = ads && ads->IsBlockingInput();
  if (blocker_->activeSelf() != showing) blocker_->SetActive(showing);
  // Set on every update, with false as well, so the keys come back once the overlay closes.
  Input::Of(world()).SetKeysBlocked(showing);
  if (showing) ShowOverlay(*ads);
  bool bannerUp = ads && ads->bannerStrip().visible;
  if (banner_->activeSelf() != bannerUp) banner_->SetActive(bannerUp);
}

void HouseAdScreen::ShowOverlay(AdsSdk& ads) {
  const AdOverlay& overlay = ads.overlay();
  int seconds = int(std::ceil(overlay.secondsUntilClose()));
  close_->SetActive(overlay.CanClose());
  if (seconds == shownSeconds_) return;  // rewrite the text only when it changes
  shownSeconds_ = seconds;
  countdown_->text = seconds > 0 ? Tr(world(), "Close in {0}", {std::to_string(seconds)}) : "";
  title_->text = overlay.format() == AdFormat::Rewarded ? "Watch to earn a reward" : "Sugar Rush";
}

void HouseAdScreen::CloseClick() {
  // The result can be ignored: a click before the countdown ends leaves the overlay open.
  if (AdsSdk* ads = sdk()) ads->Close();
}

void HouseAdScreen::AdClick() {
  if (AdsSdk* ads = sdk()) ads->ClickOverlay();
}

void HouseAdScreen::BannerClick() {
  if (AdsSdk* ads = sdk()) ads->ClickBanner();
}

}  // namespace sb
