#include "screens/GuideScript.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "run/ControllerScript.h"
#include "screens/UIScript.h"
#include "state/Guide.h"
#include "state/Motion.h"
#include "state/Prefs.h"
#include "tween/LerpFunctions.h"

namespace sb {
namespace {

constexpr float kCueGap = 24.f;         // canvas units between the wall's lower edge and the cue's top
constexpr float kCueHalfHeight = 60.f;  // half the authored plate's height
constexpr float kPopScale = 0.6f;       // the cue grows from this to full size as it appears
constexpr float kPopTime = 0.15f;

}  // namespace

GuideScript* GuideScript::Instance() { return World::Current().FindInstance<GuideScript>(); }

void GuideScript::Reflect(ClassBuilder<GuideScript>& c) {
  c.Field("control", &GuideScript::control)
      .Field("ui", &GuideScript::ui)
      .Field("cue", &GuideScript::cue)
      .Field("cueText", &GuideScript::cueText)
      .Field("wallNote", &GuideScript::wallNote);
}

float GuideScript::LatestRelease(float wallBottom, float speed) {
  return wallBottom - kBladeReach - speed * kRaiseTime;
}

float GuideScript::CueHeight(float wallBottom, float speed) {
  return LatestRelease(wallBottom, speed) - speed * kReaction;
}

void GuideScript::Awake() { world().RegisterInstance(*this); }

void GuideScript::Start() {
  if (cue) cue->SetActive(false);
  if (wallNote) wallNote->SetActive(false);
}

void GuideScript::Update() {
  bool running = ui && ui->screen() == UIScript::Screen::Running;
  // Decided as each level starts, and kept to its end: learned halfway, the cue still sees the
  // player through that level. A daily course is no first level.
  if (running && control && control->levelStartTime != levelStart_) {
    levelStart_ = control->levelStartTime;
    on_ = !control->isDaily && GuideWanted(Prefs(world()));
    toggles_ = Prefs(world()).GetInt("TapToggle") == 1;
    if (cueText) cueText->text = toggles_ ? "TAP TO LIFT!" : "LET GO!";
  }
  if (!running || !on_ || !control || !control->knife) {
    due_ = false;
    ShowCue(false);
    ShowNote(false);
    wall_ = {};
    return;
  }
  Follow(*control);
}

void GuideScript::Follow(ControllerScript& c) {
  // The level's free touch: say once what it meant.
  if (c.oneHitLeft && !hitSeen_) {
    ShowNote(true);
    noteUntil_ = world().time() + kNoteSeconds;
  }
  hitSeen_ = c.oneHitLeft;
  if (noteShown() && world().time() >= noteUntil_) ShowNote(false);

  float knifeY = c.GetKnifePos().y;
  GameObject* next = NextWall(c, knifeY);
  if (next != wall_.get()) {
    if (wall_ && knifeY >= wallTop_ && c.sparksCount == sparksAtWall_ && !c.isCrashed) CountPass();
    wall_ = next ? next->ref() : Ref<GameObject>();
    sparksAtWall_ = c.sparksCount;
  }
  if (!wall_) {
    due_ = false;
    ShowCue(false);
    return;
  }
  Vec3 centre = wall_->transform().position();
  float half = wall_->transform().localScale().y * 0.5f;
  wallTop_ = centre.y + half;
  float bottom = centre.y - half;
  due_ = knifeY >= CueHeight(bottom, c.GetKnifeSpeed());
  bool shown = due_ && (!toggles_ || c.bladeLowered);
  ShowCue(shown);
  if (shown) PlaceCue(Vec3(centre.x, bottom, centre.z));
}

GameObject* GuideScript::NextWall(const ControllerScript& c, float knifeY) const {
  GameObject* next = nullptr;
  float nextY = 0;
  for (const Ref<GameObject>& o : c.course.objectList) {
    if (!o || o->name() != "Wall") continue;
    float y = o->transform().position().y;
    if (y + o->transform().localScale().y * 0.5f <= knifeY) continue;  // passed
    if (!next || y < nextY) {
      next = o.get();
      nextY = y;
    }
  }
  return next;
}

void GuideScript::CountPass() {
  if (++passed_ >= kGuideWalls) MarkGuideLearned(Prefs(world()));
}

void GuideScript::ShowCue(bool on) {
  if (!cue || cue->activeSelf() == on) return;
  StopTask(cueTask_);
  cue->SetActive(on);
  if (!on || ReducedMotion(world())) {
    cue->transform().SetLocalScale(Vec3(1.f));
    return;
  }
  cue->transform().SetLocalScale(Vec3(kPopScale));
  cueTask_ = StartTask(LerpFunctions::scaleByTime(cue, Vec3(1.f), kPopTime, 0.01f));
}

// Under the wall's lower edge as the camera shows it, in the canvas units of this object (which
// sits at the canvas's centre).
void GuideScript::PlaceCue(Vec3 wallBottom) {
  Camera* camera = Camera::main(world());
  const Transform* root = &transform();
  while (root->parent()) root = root->parent();
  const Canvas* canvas = root->gameObject().GetComponent<Canvas>();
  if (!camera || !canvas) return;
  PixelSize screen = Input::Of(world()).screenSize();
  if (screen.width <= 0 || screen.height <= 0) return;
  Vec3 v = camera->WorldToViewportPoint(wallBottom, float(screen.width) / float(screen.height));
  CanvasLayout layout = canvas->Layout(screen);
  Vec2 pixel(v.x * float(screen.width), v.y * float(screen.height));
  Vec2 at = (pixel - layout.centre) / layout.scale;
  cue->transform().SetLocalPosition(Vec3(at.x, at.y - kCueGap - kCueHalfHeight, 0.f));
}

void GuideScript::ShowNote(bool on) {
  if (wallNote && wallNote->activeSelf() != on) wallNote->SetActive(on);
}

}  // namespace sb
