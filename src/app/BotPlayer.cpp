#include "app/BotPlayer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "run/ControllerScript.h"
#include "screens/GuideScript.h"
#include "screens/RateUsScript.h"
#include "screens/UIScript.h"

namespace sb {
namespace {

// The blade's reach below and above the knife's height, as the careful play of the tests measured.
constexpr float kBelow = 3.5f;
constexpr float kAbove = 4.f;
constexpr float kRetap = 0.5f;  // seconds between taps on a button that did not answer yet
constexpr const char* kRateLater = "Canvas/RateUs/LaterButton";
constexpr const char* kAdClose = "HouseAds/Blocker/Panel/Close";
constexpr float kTapLength = 0.1f;  // a tap on the menu that did not start the level lifts after this

}  // namespace

std::optional<BotSkill> ParseBotSkill(const std::string& name) {
  if (name == "novice") return BotSkill::Novice;
  if (name == "casual") return BotSkill::Casual;
  if (name == "expert") return BotSkill::Expert;
  return std::nullopt;
}

const char* BotSkillName(BotSkill skill) {
  switch (skill) {
    case BotSkill::Novice:
      return "novice";
    case BotSkill::Casual:
      return "casual";
    case BotSkill::Expert:
      return "expert";
  }
  return "?";
}

BotProfile ProfileOf(BotSkill skill) {
  switch (skill) {
    case BotSkill::Novice:
      return {0.30f, 0.08f, 0.8f, 0.3f, true};
    case BotSkill::Casual:
      return {0.22f, 0.05f, 1.0f, 0.5f, true};
    case BotSkill::Expert:
      return {0.15f, 0.02f, 1.3f, 0.6f};
  }
  return {};
}

BotPlayer::BotPlayer(World& world, BotSkill skill, uint64_t seed)
    : world_(world), skill_(skill), profile_(ProfileOf(skill)), random_(seed ^ 0xb07b07b07ull) {}

void BotPlayer::BeforeFrame() {
  UIScript* ui = UIScript::Instance();
  ControllerScript* c = ControllerScript::Instance();
  if (!ui || !c) return;
  running_ = ui->screen() == UIScript::Screen::Running;
  // A shown ad covers everything until its close control is clicked.
  if (GameObject* close = world_.Find(kAdClose); close && close->activeInHierarchy()) {
    LetGo();
    TapWhenReady(kAdClose, true);
    return;
  }
  switch (ui->screen()) {
    case UIScript::Screen::Menu: {
      // The rate-us dialog takes the menu's taps until it is answered: later.
      if (RateUsScript* rate = RateUsScript::Instance(); rate && rate->isOpen()) {
        LetGo();
        GameObject* later = world_.Find(kRateLater);
        TapWhenReady(kRateLater, later && later->activeInHierarchy());
        break;
      }
      GameObject* zone = world_.Find(Input::Of(world_).playAreaPath());
      bool ready = zone && zone->activeInHierarchy() && !ui->rebuildPending() && c->knife;
      double now = world_.timeAsDouble();
      // A tap that did not start the level (the menu was still coming in) is lifted and tried again.
      if (held_) {
        if (now - lastTap_ >= kTapLength) LetGo();
        break;
      }
      if (!ready) {
        readySince_ = -1;
        break;
      }
      if (readySince_ < 0) readySince_ = now;
      if (now - readySince_ < profile_.reaction || (lastTap_ >= 0 && now - lastTap_ < kRetap)) break;
      // The finger goes down; when that starts the level, the running play decides when it lifts.
      lastTap_ = now;
      actions_.clear();
      wanted_ = true;
      SetHeld(true);
      break;
    }
    case UIScript::Screen::Running:
      PlayRunning(*c);
      break;
    case UIScript::Screen::Crash: {
      LetGo();
      GameObject* button = world_.Find("Canvas/DeathContinueButton");
      TapWhenReady("Canvas/DeathContinueButton", button && button->activeInHierarchy());
      break;
    }
    case UIScript::Screen::Finish: {
      LetGo();
      GameObject* button = world_.Find("Canvas/ClaimButton");
      TapWhenReady("Canvas/ClaimButton", button && button->activeInHierarchy());
      break;
    }
    case UIScript::Screen::Paused:
    case UIScript::Screen::Ending:
      LetGo();
      break;
  }
}

void BotPlayer::PlayRunning(ControllerScript& c) {
  readySince_ = -1;
  lastTap_ = -1;
  // With taps that flip the blade, the bot goes by where it sees the blade once its last tap landed.
  if (TapToggles() && world_.frameCount() > tappedAt_ + 1) held_ = c.bladeLowered;
  if (c.knife) Decide(!WallAhead(c) && !CueSaysLift());
  ActOnDue();
}

bool BotPlayer::WallAhead(ControllerScript& c) const {
  float knifeY = c.GetKnifePos().y;
  // The blade climbs while the bot's hand is still on its way: it plans for part of that delay.
  float lead = c.GetKnifeSpeed() * profile_.reaction * profile_.anticipation + profile_.clearance;
  for (const Ref<GameObject>& o : c.course.objectList) {
    if (!o || o->name() != "Wall") continue;
    Vec3 p = o->transform().position();
    if (!Visible(p)) continue;
    float dy = p.y - knifeY;
    if (dy > -kBelow && dy < kAbove + lead) return true;
  }
  return false;
}

bool BotPlayer::CueSaysLift() const {
  if (!profile_.followsCue) return false;
  const GuideScript* guide = world_.FindInstance<GuideScript>();
  // While the cue shows; with taps that flip the blade it goes once the blade is up, and the bot,
  // as a player would, keeps the blade up until that wall is passed.
  return guide && guide->cueDue();
}

bool BotPlayer::Visible(Vec3 world) const {
  Camera* camera = Camera::main(world_);
  if (!camera) return false;
  PixelSize size = Input::Of(world_).screenSize();
  float aspect = size.height > 0 ? float(size.width) / float(size.height) : 0.5625f;
  Vec3 v = camera->WorldToViewportPoint(world, aspect);
  return v.z > 0 && v.y >= 0 && v.y <= 1;
}

void BotPlayer::Decide(bool hold) {
  if (hold == wanted_) return;
  wanted_ = hold;
  double at = world_.timeAsDouble() + Delay();
  // A hand does its moves in the order it meant them.
  if (!actions_.empty() && at < actions_.back().time) at = actions_.back().time;
  actions_.push_back({at, hold});
}

void BotPlayer::ActOnDue() {
  while (!actions_.empty() && actions_.front().time <= world_.timeAsDouble()) {
    bool hold = actions_.front().hold;
    actions_.pop_front();
    SetHeld(hold);
  }
}

void BotPlayer::SetHeld(bool hold) {
  if (hold == held_) return;
  held_ = hold;
  Input& input = Input::Of(world_);
  const std::string& area = input.playAreaPath();
  if (!TapToggles()) {
    input.PushPointer(hold ? PointerPhase::Down : PointerPhase::Up, kFinger, area);
    return;
  }
  // Each tap flips the blade; off the running screen there is nothing to flip back.
  if (!hold && !running_) return;
  input.PushPointer(PointerPhase::Down, kFinger, area);
  input.PushPointer(PointerPhase::Up, kFinger, area);
  tappedAt_ = world_.frameCount();
}

bool BotPlayer::TapToggles() const {
  const PrefStore* prefs = world_.Get<PrefStore>();
  return prefs && prefs->GetInt("TapToggle") == 1;
}

void BotPlayer::LetGo() {
  actions_.clear();
  wanted_ = false;
  SetHeld(false);
}

void BotPlayer::TapWhenReady(const char* path, bool ready) {
  double now = world_.timeAsDouble();
  if (!ready) {
    readySince_ = -1;
    return;
  }
  if (readySince_ < 0) readySince_ = now;
  if (now - readySince_ < profile_.reaction || (lastTap_ >= 0 && now - lastTap_ < kRetap)) return;
  lastTap_ = now;
  Input& input = Input::Of(world_);
  input.PushPointer(PointerPhase::Down, kButtons, path);
  input.PushPointer(PointerPhase::Up, kButtons, path);
}

float BotPlayer::Delay() { return std::fmax(0.f, profile_.reaction + profile_.noise * Gaussian()); }

float BotPlayer::Gaussian() {
  float u = std::fmax(1e-6f, random_.Value());
  float v = random_.Value();
  return std::sqrt(-2.f * std::log(u)) * std::cos(6.2831853f * v);
}

}  // namespace sb
