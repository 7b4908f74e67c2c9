#pragma once
// A headless world with the course fixture scene (data/course_world.json): a run controller with
// plain templates and colour lists, the platform, slice and tile pools, a ground container and a
// knife stand-in at the origin. Nothing has ticked, so only Awake has run.
//
// The builders draw from the world's random source in a fixed order. Each Mirror* below replays
// that order on a second source with the same seed, so a test knows every drawn number and can
// expect exact counts and positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "course/ChocoPlatformManager.h"
#include "course/SlicesPoolManager.h"
#include "course/TablePoolManager.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "run/ControllerScript.h"
#include "support/GameWorld.h"

namespace sb {

class ControllerCourseTest : public ::testing::Test {
 public:
  using Segment = ControllerScript::Segment;

  ControllerCourseTest() {
    w.LoadScene(SB_TEST_DATA_DIR "/course_world.json");
    w.prefs->SetInt("CountOfChocoDetail", 1);
    c = w.Find("Controller")->GetComponent<ControllerScript>();
    c->knife = w.Find("Knife")->ref();
    c->creator = w.world->Instantiate(*w.world->FindTemplate("Creator")).ref();
  }

  World& world() { return *w.world; }
  // The world's draws and the test's mirror start from the same seed.
  void Seed(uint64_t seed) {
    world().random().Seed(seed);
    mirror.Seed(seed);
  }
  // True when the world has drawn exactly what the mirror has.
  bool InStep() { return world().random().NextU32() == mirror.NextU32(); }

  GameObject& Last(std::size_t fromEnd = 0) { return *c->objectList[c->objectList.size() - 1 - fromEnd]; }
  // A stand-in for the top of the course: named `name`, at height p, own scale y s, child 0 scale y ch.
  GameObject& FakeEntry(const char* name, float p, float s = 1, float ch = 1) {
    GameObject& o = world().CreateObject(name);
    o.transform().SetPosition({0, p, 1.7f});
    o.transform().SetLocalScale({1, s, 1});
    world().CreateObject("Platform", &o).transform().SetLocalScale({4, ch, 0.5f});
    c->objectList.push_back(o.ref());
    return o;
  }

  // Forwarders to the controller's private builders.
  static bool NextHeight(const GameObject& last, Segment kind, float& y) {
    return ControllerScript::NextHeight(last, kind, y);
  }
  void CreateChoco(float y) { c->CreateChoco(y); }
  void CreateMarmelad(float y) { c->CreateMarmelad(y); }
  void CreateWaffle(float y) { c->CreateWaffle(y); }
  void CreateKinder(float y) { c->CreateKinder(y); }
  void CreateChupa(float y) { c->CreateChupa(y); }
  void CreateOreo(float y) { c->CreateOreo(y); }
  void CreateLollipop(float y) { c->CreateLollipop(y); }
  void CreateWall(float y) { c->CreateWall(y); }
  void CreateGround(float y) { c->CreateGround(y); }

  // --- The builders' draws, in their order. -------------------------------------------------------

  struct ChocoDraws {
    bool nuts = false, raisins = false;
    int color = 0;
    float w0 = 0, h0 = 0, r = 0;
    int shape = 0, track = 0;
    std::vector<Vec3> nutOffsets;                // per piece, column by column
    std::vector<std::pair<int, int>> nutColors;  // child 1's, then child 0's
    float gap = 0;
    int columns() const { return int(w0); }  // the fixture's cells are 1 × 1
    int rows() const { return int(h0); }
  };
  ChocoDraws MirrorChoco(int designs = 1) {
    ChocoDraws d;
    d.nuts = mirror.Range(0, 3) == 0;
    d.raisins = d.nuts && mirror.Range(0, 3) == 0;
    d.color = mirror.Range(0, 3);
    d.w0 = mirror.Range(3.f, 4.2f);
    d.h0 = mirror.Range(4.f, 8.2f);
    d.r = mirror.Range(0.f, 1.f);
    d.shape = d.r < 0.3f ? mirror.Range(0, designs) : designs - 1;
    d.track = mirror.Range(0, 4);
    for (int i = 0; d.nuts && i < d.columns() * d.rows(); ++i) {
      float x = mirror.Range(-0.3f, 0.3f);
      float y = mirror.Range(-0.3f, 0.3f);
      float z = mirror.Range(0.f, -0.1f);
      d.nutOffsets.push_back({x, y, z});
      if (!d.raisins) {
        int child1 = mirror.Range(0, 2);
        int child0 = mirror.Range(0, 2);
        d.nutColors.push_back({child1, child0});
      }
    }
    d.gap = mirror.Range(1.f, 3.f);
    return d;
  }

  struct SlabDraws {
    int color = 0;
    float w0 = 0, h0 = 0;
    int track = 0;
    float gap = 0;
  };
  SlabDraws MirrorMarmelad() {
    SlabDraws d;
    d.color = mirror.Range(0, 2);
    d.w0 = mirror.Range(3.f, 5.2f);
    d.h0 = mirror.Range(5.f, 9.2f);
    d.track = mirror.Range(0, 3);
    d.gap = mirror.Range(1.f, 3.f);
    return d;
  }

  struct WallDraws {
    float h = 0, g = 0;
    int kind = 0;
  };
  WallDraws MirrorWall() {
    WallDraws d;
    d.h = mirror.Range(1.f, 1.5f);
    d.g = mirror.Range(2.f, 3.f);
    d.kind = mirror.Range(0, 3);
    return d;
  }

  static Color OverrideOf(const GameObject& o) {
    PropertyBlock block;
    o.GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    return block.GetColor("_Color");
  }

  test::GameWorld w;
  ControllerScript* c = nullptr;
  Random mirror;
};

// Positions compare to the float rounding of a few additions.
inline ::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  if (Distance(a, b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

}  // namespace sb
