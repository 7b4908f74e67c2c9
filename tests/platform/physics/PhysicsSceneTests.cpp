/*
 * Covers the link between scene text and physics: the "physics" section with its gravity and
 * ignored layer pairs, the component fields read from JSON, and the errors for a malformed
 * section. Scenes are loaded into the fixture's world and then stepped, so the settings are
 * checked by their effect as well as by their getters. One test changes an object's layer while
 * the world is running.
 */
#include "PhysicsTestKit.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/SphereCollider.h"

namespace sb::test {
namespace {

struct PhysicsScene : PhysicsTest {
  // Scene text names components by type, so the classes must be registered before a load.
  // ContactLog belongs to the test kit and is added on its own.
  void SetUp() override {
    RegisterPhysicsClasses();
    ClassRegistry::Add<ContactLog>();
  }
};

// Two kinematic probes sit in one trigger; layer 8 is told to ignore layer 0, layer 9 is not.
TEST_F(PhysicsScene, SectionSetsGravityAndTheLayerMatrixAndFieldsAreRead) {
  Scene::LoadText(world, R"({
    "physics": { "gravity": [0, -2, 0], "ignore": [[8, 0]] },
    "objects": [
      { "name": "Zone", "components": [
          { "type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true }, { "type": "ContactLog" } ] },
      { "name": "Ignored", "layer": 8, "components": [
          { "type": "SphereCollider", "radius": 0.25, "center": [0, 1, 0] },
          { "type": "Rigidbody", "isKinematic": true }, { "type": "ContactLog" } ] },
      { "name": "Seen", "layer": 9, "components": [
          { "type": "BoxCollider", "enabled": true }, { "type": "Rigidbody", "isKinematic": true } ] },
      { "name": "Falling", "position": [10, 0, 0], "components": [
          { "type": "BoxCollider" },
          { "type": "Rigidbody", "mass": 2, "drag": 0, "useGravity": true, "velocity": [1, 0, 0] } ] } ] })",
                  "physics.json");
  PhysicsWorld& physics = PhysicsWorld::In(world);
  EXPECT_EQ(physics.gravity(), Vec3(0, -2, 0));
  // The text gives the pair as [8, 0] and the query asks for (0, 8): the order of the two layers
  // makes no difference.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(0, 8));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 9));
  auto* sphere = world.Find("Ignored")->GetComponent<SphereCollider>();
  EXPECT_FLOAT_EQ(sphere->radius, 0.25f);
  EXPECT_EQ(sphere->center, Vec3(0, 1, 0));

  Steps(1);
  // The ignored ball, with radius 0.25 and centre at y = 1, lies well inside the zone, which
  // reaches from -2 to 2. Only the layer matrix keeps it out of this log.
  EXPECT_EQ(Log(*world.Find("Zone")).events, std::vector<std::string>{"enter Seen"});
  Rigidbody& falling = Rb(*world.Find("Falling"));
  EXPECT_FLOAT_EQ(falling.mass, 2.f);
  // One step of gravity gives -2 * 0.02 = -0.04, and the mass of 2 has no part in it. With zero
  // drag the sideways speed stays at 1.
  EXPECT_NEAR(falling.velocity.y, -2 * kStep, 1e-5f);
  EXPECT_NEAR(falling.velocity.x, 1.f, 1e-5f);
}

TEST_F(PhysicsScene, LayerChangeAtRunTimeAppliesAtTheNextStep) {
  // The pair is ignored from the start but has no effect until the probe moves to layer 3, since
  // both boxes begin on layer 0.
  PhysicsWorld::In(world).IgnoreLayerCollision(3, 0);
  Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& probe = Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  Steps(1);
  probe.SetLayer(3);
  Steps(1);
  probe.SetLayer(0);
  Steps(1);
  // Leaving by the matrix is an ordinary exit; coming back an ordinary enter.
  EXPECT_EQ(Log(probe).Joined(), "enter Zone,exit Zone,enter Zone");
}

// `message` is the whole text of the exception: the file name, the path of the offending JSON
// value, and what was expected there.
struct BrokenSection {
  const char* name;
  const char* section;
  const char* message;
};

class BrokenPhysicsSection : public PhysicsScene, public ::testing::WithParamInterface<BrokenSection> {};

TEST_P(BrokenPhysicsSection, IsRefusedWithThePlaceAndWhatWasExpected) {
  std::string text = std::string(R"({ "objects": [], "physics": )") + GetParam().section + "}";
  try {
    Scene::LoadText(world, text, "broken.json");
    // Reached only if the bad section was accepted. An exception of another type is not caught
    // here and fails the test too.
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// The path points as deep as the fault lies. In [[0, 32]] the second number of the first pair is
// wrong, hence /ignore/0/1, while the bare 3 is wrong as an entry, hence /ignore/0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPhysicsSection,
    ::testing::Values(BrokenSection{"LayerOutOfRange", R"({ "ignore": [[0, 32]] })",
                                    "broken.json: at /physics/ignore/0/1: expected a layer number 0..31"},
                      BrokenSection{"NotAPair", R"({ "ignore": [3] })",
                                    "broken.json: at /physics/ignore/0: expected a layer pair [a, b]"},
                      BrokenSection{"UnknownKey", R"({ "gravty": [0, 0, 0] })",
                                    "broken.json: at /physics/gravty: expected \"gravity\" or \"ignore\""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb::test
