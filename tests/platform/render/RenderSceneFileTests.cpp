// Render components and materials as a scene file declares them.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"

namespace sb::test {
namespace {

struct RenderSceneFile : ::testing::Test {
  // The loader has to know the render component types before it meets their names in a scene. This
  // runs before each test, so registering more than once in a process must be harmless.
  void SetUp() override { RegisterRenderModule(); }
  World world;
};

TEST_F(RenderSceneFile, ReadsMaterialsAndRenderComponents) {
  // The materials show three ways to write one: an object with a hex colour, an object with an
  // array colour that includes alpha, and a bare colour string in place of the object.
  Scene::LoadText(world, R"({
    "materials": { "Choco": { "color": "#6b3a1f" }, "Glow": { "color": [1, 1, 0, 0.5], "shader": "unlit", "transparent": true },
                   "Plain": "#ffffff" },
    "objects": [
      { "name": "Camera", "components": [ { "type": "Camera", "fieldOfView": 50, "backgroundColor": [0, 0, 1] } ] },
      { "name": "Bar", "components": [ { "type": "MeshRenderer", "mesh": "rounded_box", "material": "Choco" } ] },
      { "name": "Crumbs", "components": [ { "type": "ParticleSystem", "startSpeed": [1, 3], "bursts": [ { "time": 0.5, "count": 7 } ] } ] }
    ] })",
                  "inline.json");
  // Materials are kept per world, so they are looked up through the world the scene was loaded
  // into.
  auto& library = MaterialLibrary::Of(world);
  auto glow = library.Find("Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->shader(), ShaderKind::Unlit);
  EXPECT_TRUE(glow->transparent());
  auto* bar = world.Find("Bar")->GetComponent<MeshRenderer>();
  EXPECT_EQ(bar->meshName(), "rounded_box");
  // Pointer equality: the renderer refers to the library's own material, not to a copy of it.
  EXPECT_EQ(bar->sharedMaterial(), library.Find("Choco"));
  // The hex byte maps straight to the range 0 to 1: 0x6b is 107, and 107 / 255 is about 0.42. A
  // gamma conversion while loading would break this.
  EXPECT_NEAR(bar->drawColor().r, 0x6b / 255.f, 1e-6f);
  EXPECT_FLOAT_EQ(Camera::main(world)->fieldOfView, 50.f);
  auto* crumbs = world.Find("Crumbs")->GetComponent<ParticleSystem>();
  // A two-element array is read as a range, here min 1 and max 3.
  EXPECT_FLOAT_EQ(crumbs->startSpeed.max, 3.f);
  ASSERT_EQ(crumbs->bursts.size(), 1u);
  EXPECT_EQ(crumbs->bursts[0].count, 7);
}

TEST_F(RenderSceneFile, ReadsTheSurfaceOfLitMaterials) {
  // A scene may hold materials alone, without an "objects" section.
  Scene::LoadText(world, R"({
    "materials": { "Candy": { "color": "#ff6fa3", "specular": 0.9, "shininess": 70 },
                   "Table": { "color": "#c99a66", "pattern": "wood", "patternScale": 0.7, "patternShift": 0.5 } } })",
                  "inline.json");
  auto& library = MaterialLibrary::Of(world);
  const Surface& candy = library.Find("Candy")->surface();
  EXPECT_FLOAT_EQ(candy.specular, 0.9f);
  EXPECT_FLOAT_EQ(candy.shininess, 70.f);
  // Candy names no pattern, so this checks the default.
  EXPECT_EQ(candy.pattern, SurfacePattern::None);
  const Surface& table = library.Find("Table")->surface();
  EXPECT_EQ(table.pattern, SurfacePattern::Wood);
  EXPECT_FLOAT_EQ(table.patternScale, 0.7f);
  EXPECT_FLOAT_EQ(table.patternShift, 0.5f);
}

struct BrokenCase {
  const char* name;
  // A whole scene text that parses as JSON but breaks one rule of the render components or
  // materials.
  const char* text;
  const char* expected;  // part of the message
};

class BrokenRenderScene : public RenderSceneFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRenderScene, NamesThePlaceAndWhatWasExpected) {
  try {
    Scene::LoadText(world, GetParam().text, "broken.json");
    // FAIL records the failure and returns without throwing a SceneError, so the handler below
    // cannot swallow it. An exception of another type leaves the test body and is reported by the
    // framework as a failure.
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    // Only a part of the message is matched, which leaves its remaining wording free to change.
    EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
  }
}

// The expected parts come in two kinds. Some are the path to the bad value, where array elements
// appear by index, as in /objects/0/components/0/mesh. The others are the rule that was broken,
// such as min <= max for the range [2, 1]. A change to either the path format or the rule's
// wording shows up here.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRenderScene,
    ::testing::Values(
        BrokenCase{"UnknownMesh",
                   R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]}]})",
                   "/objects/0/components/0/mesh"},
        BrokenCase{"UnknownMaterial",
                   R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "material": "Nope"}]}]})",
                   "a material declared in the \"materials\" section, got \"Nope\""},
        BrokenCase{"BadShader", R"({"materials": {"M": {"shader": "toon"}}})", "/materials/M/shader"},
        BrokenCase{"BadPattern", R"({"materials": {"M": {"pattern": "plaid"}}})", "/materials/M/pattern"},
        BrokenCase{"BadRange",
                   R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "startSize": [2, 1]}]}]})",
                   "min <= max"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb::test
