// The run's part of the scene (assets/scene/run.json) loaded with stand-ins for the other parts.
#include <gtest/gtest.h>

#include "course/ChocoPoolManager.h"
#include "course/WafflePoolManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/RunFixture.h"
#include "screens/UIScript.h"

namespace sb {
namespace test {

// Counts the blade's entries into its trigger.
class TriggerProbe : public Component {
  SB_COMPONENT(TriggerProbe)
 public:
  int enters = 0;
  void OnTriggerEnter(Collider& other) override { enters += other.gameObject().CompareTag("Player"); }
};

// The course's finish-bag component, for as long as the course has none of its own.
class FinishScript : public Component {
  SB_COMPONENT(FinishScript)
};

class RunScene : public GameWorld {
 public:
  RunScene() {
    if (!ClassRegistry::Find("FinishScript")) ClassRegistry::Add<FinishScript>();
    LoadScene(SB_TEST_DATA_DIR "/run_scene.json");
    Frame();
  }
  ControllerScript& controller() const { return *ControllerScript::Instance(); }
  void PlaceKnife() {
    controller().SetSettingsOfLevel(1);
    controller().StartGameForMenu();
  }
};

TEST(RunSceneFile, SetsEveryAuthoredReferenceOfTheController) {
  RunScene w;
  ControllerScript& c = w.controller();
  const Ref<GameObject>* objects[] = {&c.vibroObject,    &c.knifeTemplate,         &c.finishTemplate,
                                      &c.oreoTemplate,   &c.lollipopTemplate,      &c.waffleTemplate,
                                      &c.chupaTemplate,  &c.kinderTemplate,        &c.marmeladPlatformTemplate,
                                      &c.wallTemplate,   &c.cutterTemplate,        &c.chocoSliceObject,
                                      &c.nutTemplate,    &c.chupaParticleTemplate, &c.kinderParticleTemplate,
                                      &c.nutPart,        &c.creatorTemplate,       &c.groundContainer,
                                      &c.discoverObject, &c.breakeParticle,        &c.breakeParticle2,
                                      &c.finishParticle, &c.finishParticle2,       &c.openParticle,
                                      &c.openParticle2,  &c.clearParticle1,        &c.clearParticle2};
  for (const auto* o : objects) EXPECT_TRUE(*o) << "object reference " << (o - objects[0]);
  EXPECT_TRUE(c.menu && c.ui && c.camera && c.progressRect && c.scoreText && c.audio);
  for (const auto* palette :
       {&c.ChocoColorsHandler, &c.ChupaColorsHandler, &c.MarmColorsHandler, &c.nutColor, &c.FinishColorHandler})
    EXPECT_GE(palette->size(), 3u);
  EXPECT_EQ(c.chocoCutSounds.size(), 4u);
  for (const auto* sounds : {&c.chupaCutSounds, &c.waffleCutSounds, &c.marmCutSounds, &c.kinderCutSounds, &c.plops})
    EXPECT_EQ(sounds->size(), 3u);
  for (const auto* clip :
       {&c.nojnaSound, &c.flyingKnifeSound, &c.brickWallSound, &c.woodWallSound, &c.rockWallSound, &c.fallingSound})
    EXPECT_TRUE(*clip);
  for (const auto* effect : {&c.breakeParticle, &c.finishParticle2, &c.clearParticle1}) {
    EXPECT_NE((*effect)->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_FALSE((*effect)->activeSelf()) << "parked at the first frame";
  }
  EXPECT_EQ(c.discoverObject->childCount(), 1u);
}

TEST(RunSceneFile, FillsThePoolsWithTaggedPieces) {
  RunScene w;
  ASSERT_EQ(ChocoPoolManager::chocos().size(), 170u);
  EXPECT_EQ(ChocoPoolManager::chocos()[0]->tag(), "ChocoParticle");
  EXPECT_GE(ChocoPoolManager::chocos()[0]->childCount(), 3u) << "look variants";
  EXPECT_NE(ChocoPoolManager::chocos()[0]->GetComponent<Rigidbody>(), nullptr);
  ASSERT_EQ(WafflePoolManager::waffles().size(), 240u);
  EXPECT_NE(WafflePoolManager::waffles()[0]->GetComponent<Rigidbody>(), nullptr);
}

TEST(RunSceneFile, TheKnifeHasAKinematicPlayerBladeModelsAndSparks) {
  RunScene w;
  const GameObject& knife = *w.controller().knifeTemplate;
  ASSERT_NE(knife.GetComponent<KnifeMovementScript>(), nullptr);
  const GameObject& blade = *knife.GetChild(0);
  EXPECT_EQ(blade.tag(), "Player");
  EXPECT_EQ(blade.layer(), 8);
  ASSERT_NE(blade.GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(blade.GetComponent<Rigidbody>()->isKinematic);
  EXPECT_GE(blade.childCount(), 3u);
  for (std::size_t i = 0; i < blade.childCount(); ++i) EXPECT_FALSE(blade.GetChild(i)->activeSelf()) << "model " << i;
  const GameObject& sparks = *knife.GetComponent<KnifeMovementScript>()->SparkParticle;
  ASSERT_EQ(sparks.childCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(sparks.GetChild(i)->GetComponent<ParticleSystem>(), nullptr);
}

TEST(RunSceneFile, TheKnifeFliesInTheLowerThirdOfAPortraitScreen) {
  RunScene w;
  w.PlaceKnife();
  w.Run(0.5f);
  Camera& camera = *w.Find("Main Camera")->GetComponent<Camera>();
  const float portrait = 1080.f / 1920.f;
  Vec3 root = w.controller().knife->transform().position();
  Vec3 atRoot = camera.WorldToViewportPoint(root, portrait);
  Vec3 atTip = camera.WorldToViewportPoint(root + Vec3(0, 2.65f, 0), portrait);
  EXPECT_NEAR(atRoot.x, 0.5f, 1e-3f);
  EXPECT_GT(atRoot.y, 0.1f);
  EXPECT_LT(atTip.y, 0.45f);
  EXPECT_LT((atRoot.y + atTip.y) / 2, 0.34f);
}

// The finish shows child "CurrentOpen" − 1 of the container and opens the finish screen with its
// tag; the chocolate designs are coloured through their own renderers.
TEST(RunSceneFile, TheRewardModelsStandInUnlockOrderWithTheirTags) {
  RunScene w;
  const char* const tags[] = {"OpenWaffle", "OpenKnife",      "OpenChocoSlice", "OpenKinder",    "OpenOreo",
                              "OpenKnife",  "OpenLollipop",   "OpenChocoSlice", "OpenMarmelad",  "OpenChupa",
                              "OpenKnife",  "OpenChocoSlice", "OpenChocoSlice", "OpenChocoSlice"};
  const GameObject& details = *w.controller().discoverObject->GetChild(0);
  ASSERT_EQ(details.childCount(), std::size(tags));
  for (size_t i = 0; i < details.childCount(); ++i) {
    const GameObject& model = *details.GetChild(i);
    EXPECT_EQ(model.tag(), tags[i]) << model.name();
    EXPECT_FALSE(model.activeSelf()) << model.name();
    bool drawn = model.GetComponent<MeshRenderer>() || model.childCount() > 0;
    EXPECT_TRUE(drawn) << model.name();
    if (model.CompareTag("OpenChocoSlice")) {
      EXPECT_NE(model.GetComponent<MeshRenderer>(), nullptr) << model.name();
    }
  }
}

TEST(RunScenePhysics, OnlyTheLoweredBladeMeetsTheCoursesTriggers) {
  struct Case {
    int layer;
    bool lowered;
    int enters;
  };
  for (Case k : {Case{9, true, 1}, Case{9, false, 0}, Case{10, true, 0}, Case{0, true, 0}}) {
    RunScene w;
    GameObject& wall = w.world->CreateObject("Probe");
    wall.SetLayer(k.layer);
    wall.transform().SetPosition({0, 4, 1.7f});
    auto& box = wall.AddComponent<BoxCollider>();
    box.size = {4, 0.5f, 0.4f};
    box.isTrigger = true;
    auto& probe = wall.AddComponent<TriggerProbe>();
    w.PlaceKnife();
    if (k.lowered) w.controller().MouseDown();
    w.Run(2.f);
    ASSERT_GT(w.controller().knife->transform().position().y, 6.f);
    EXPECT_EQ(probe.enters, k.enters) << "layer " << k.layer << (k.lowered ? " lowered" : " raised");
  }
}

// A cut's pieces get one physics step of force (dv = F dt / m) and of torque. With the weakest
// push a kind can draw at level 1 (no sideways part, the most upward part, the least towards the
// camera), each piece must burst off and spin, then leave the view of the following camera
// within about 1.5 s.
TEST(RunScenePhysics, CutPiecesBurstSpinAndLeaveTheViewWithinASecondAndAHalf) {
  struct Case {
    const char* kind;
    int child;  // the shown child of a copied template; -1: the body is on the root
    Vec3 force;
    float rise, nearer;  // where the kind's pieces start: above the blade holder, towards the camera
  };
  const Case cases[] = {
      {"ChocoCrumb", -1, {0, 300, -150}, 0.8f, 0.7f},   {"WaffleCrumb", -1, {0, 300, -100}, 0.5f, 0.7f},
      {"ChupaParticle", 0, {0, 300, -100}, 0.5f, 0.7f}, {"ChupaParticle", 2, {0, 400, -100}, 1.f, 1.7f},
      {"ChupaParticle", 3, {0, 300, -100}, 0.5f, 0.7f}, {"KinderParticle", -1, {0, 170, -100}, 0.5f, 0.7f},
      {"NutPart", -1, {0, 300, -100}, 0.8f, 0.7f},
  };
  const float portrait = 1080.f / 1920.f;
  for (const Case& k : cases) {
    RunScene w;
    w.PlaceKnife();
    w.Run(0.3f);
    ControllerScript& c = w.controller();
    const std::string kind = k.kind;
    const GameObject* source = kind == "ChocoCrumb"       ? ChocoPoolManager::chocos()[0].get()
                               : kind == "WaffleCrumb"    ? WafflePoolManager::waffles()[0].get()
                               : kind == "KinderParticle" ? c.kinderParticleTemplate.get()
                               : kind == "NutPart"        ? c.nutPart.get()
                                                          : c.chupaParticleTemplate.get();
    GameObject& piece = w.world->Instantiate(*source);
    Vec3 start = c.knifeChild->transform().position() + Vec3(0, k.rise, 1.8f - k.nearer);
    piece.transform().SetPosition(start);
    piece.SetActive(true);
    GameObject& moving = k.child < 0 ? piece : *piece.GetChild(size_t(k.child));
    moving.SetActive(true);
    auto& body = *moving.GetComponent<Rigidbody>();
    body.AddForce(k.force);
    body.AddTorque({300, 400, -100});
    Camera& camera = *w.Find("Main Camera")->GetComponent<Camera>();
    float left = -1.f;
    for (int frame = 1; frame <= 70 && left < 0.f; ++frame) {
      w.Frame();
      float t = float(frame) * GameWorld::kFrame;
      Vec3 at = moving.transform().position();
      if (frame == 7) {
        EXPECT_GT(glm::length(at - start), 1.f) << k.kind << " " << k.child << ": no burst";
        EXPECT_GT(glm::length(body.angularVelocity), 5.f) << k.kind << " " << k.child << ": no spin";
      }
      Vec3 view = camera.WorldToViewportPoint(at, portrait);
      if (view.z < 0.3f || view.x < 0.f || view.x > 1.f || view.y < 0.f || view.y > 1.f) left = t;
    }
    EXPECT_GT(left, 0.f) << k.kind << " " << k.child << ": still in view after 2 s";
    EXPECT_LT(left, 1.6f) << k.kind << " " << k.child;
  }
}

TEST(RunScenePhysics, CreatorMarkersMeetEachOther) {
  RunScene w;
  PhysicsWorld& physics = PhysicsWorld::In(*w.world);
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(10, 10));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 10));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 10));
}

}  // namespace test
}  // namespace sb
