// The course's part of the scene (assets/scene/course.json) with the run's part and stand-ins for
// the screens: its templates as the builders and pools expect them, and the course growing ahead
// of a climbing knife and recycled behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "course/ChocoPlatformManager.h"
#include "course/EnemyScript.h"
#include "course/SlicesPoolManager.h"
#include "course/SweetMeshes.h"
#include "course/TablePoolManager.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "run/ControllerScript.h"
#include "support/GameWorld.h"

namespace sb {
namespace test {

// The finish bag's component, for as long as the scene has none of its own.
class FinishScript : public Component {
  SB_COMPONENT(FinishScript)
};

class CourseScene : public GameWorld {
 public:
  CourseScene() {
    if (!ClassRegistry::Find("FinishScript")) ClassRegistry::Add<FinishScript>();
    LoadScene(SB_TEST_DATA_DIR "/course_scene.json");
    Frame();
    controller().SetSettingsOfLevel(1);
    controller().StartGameForMenu();
  }
  ControllerScript& controller() const { return *ControllerScript::Instance(); }
  GameObject& Template(const char* name) const { return *world->FindTemplate(name); }
  float KnifeY() const { return controller().knife->transform().position().y; }
  float TopY() const { return controller().course.objectList.back()->transform().position().y; }
};

TEST(CourseSceneFile, TemplatesHaveTheShapeTheBuildersRelyOn) {
  CourseScene w;
  GameObject& piece = w.Template("SlicePiece");
  EXPECT_EQ(piece.tag(), "ChocoSlice");
  ASSERT_EQ(piece.childCount(), std::size_t(kChocolateDesigns)) << "one shape per design, in unlock order";
  for (std::size_t i = 0; i < piece.childCount(); ++i) {
    EXPECT_FALSE(piece.GetChild(i)->activeSelf());
    EXPECT_EQ(piece.GetChild(i)->GetComponent<MeshRenderer>()->meshName(), ChocolatePieceMesh(int(i)));
  }
  EXPECT_EQ(w.Template("ChocoSlice").transform().localScale(), Vec3(1.f));
  EXPECT_NE(w.Template("ChocoSlice").GetChild(0)->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_NE(w.Template("ChocoPlatform").GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(w.Template("ChocoPlatform").tag(), "ChocoPlatform");
  EXPECT_EQ(w.Template("GroundTile").tag(), "Table");
  for (std::size_t i : {0u, 1u}) EXPECT_NE(w.Template("Nut").GetChild(i)->GetComponent<MeshRenderer>(), nullptr);
  for (std::size_t i : {0u, 1u}) EXPECT_NE(w.Template("ChupaPiece").GetChild(i)->GetComponent<MeshRenderer>(), nullptr);
  GameObject& wall = w.Template("Wall");
  ASSERT_EQ(wall.childCount(), 5u);
  for (std::size_t i : {2u, 3u, 4u}) {
    EXPECT_FALSE(wall.GetChild(i)->activeSelf());
    EXPECT_NE(wall.GetChild(i)->GetComponent<EnemyScript>(), nullptr);
  }
  EXPECT_EQ(w.Template("Creator").layer(), 10);
  EXPECT_EQ(w.Find("CreatorTrigger")->tag(), "CreatorTrigger");
  EXPECT_EQ(w.Find("CreatorTrigger")->layer(), 10);
}

TEST(CourseSceneFile, TheCourseKeepsItsReachAheadOfTheClimbingKnife) {
  CourseScene w;
  w.Run(0.5f);
  for (int second = 0; second < 12; ++second) {
    float ahead = w.TopY() - w.KnifeY();
    // The creator marker reaches 24 below itself: the course grows until its top is 22.5 ahead.
    EXPECT_GT(ahead, 22.5f) << "after " << second << " s";
    EXPECT_LT(ahead, 22.5f + 34.f) << "one menu extension (three bars) at most beyond the reach";
    EXPECT_FLOAT_EQ(w.controller().course.creator->transform().position().y, w.TopY() + 2);
    w.Run(1.f);
  }
  EXPECT_GT(w.KnifeY(), 40.f);
}

// At a long winning streak the knife used to outrun the course and fly on over empty sky.
TEST(CourseSceneFile, AtLevel300AndAStreakOf170TheCourseStaysAheadOfTheKnife) {
  CourseScene w;
  w.prefs->SetInt("Multiplier", 170);
  w.controller().SetSettingsOfLevel(300);
  w.controller().StartLevel();
  const float speed = w.controller().GetKnifeSpeed();
  const float start = w.KnifeY();
  float least = 1e9f;
  for (int half = 0; half < 60; ++half) {
    w.Run(0.5f);
    least = std::min(least, w.TopY() - w.KnifeY());
  }
  EXPECT_GT(w.KnifeY() - start, speed * 29.f) << "the knife flew all the time";
  EXPECT_GT(least, 10.f) << "the course's top stayed well ahead of the knife";
}

// Top-level objects made for the course, other than pool members and the course list's roots
// (which keep what has no collider until the run is cleared), lower than `y`.
std::vector<std::string> LeftBelow(CourseScene& w, const std::set<const GameObject*>& scene, float y) {
  std::set<const GameObject*> entries;
  for (auto& e : w.controller().course.objectList) entries.insert(e.get());
  std::vector<std::string> left;
  auto check = [&](const GameObject& o) {
    bool member = !o.name().empty() && std::isdigit(static_cast<unsigned char>(o.name()[0]));
    if (!member && !entries.count(&o) && !scene.count(&o) && !o.destroyed() && o.transform().position().y < y)
      left.push_back(o.Path());
  };
  for (GameObject* root : w.world->roots()) check(*root);
  GameObject& ground = *w.Find("GroundContainer");
  for (std::size_t i = 0; i < ground.childCount(); ++i) check(*ground.GetChild(i));
  return left;
}

TEST(CourseSceneFile, RecyclersTakeBackWhatTheKnifeLeavesBehind) {
  for (bool level : {false, true}) {
    SCOPED_TRACE(level ? "a level with every sweet and walls" : "the menu run");
    CourseScene w;
    std::set<const GameObject*> scene(w.world->roots().begin(), w.world->roots().end());
    if (level) {
      for (const char* sweet : {"Waffle", "Chupa", "Kinder", "Marmelad", "Oreo", "Lollipop"}) w.prefs->SetInt(sweet, 1);
      w.controller().SetSettingsOfLevel(40);
      w.controller().StartLevel();
    }
    // 100 units and more of climbing: far more bars than there are platforms.
    std::set<std::string> kinds;
    std::size_t longestList = 0;
    for (int second = 0; second < 25; ++second) {
      w.Run(1.f);
      for (auto& e : w.controller().course.objectList) kinds.insert(e->name());
      longestList = std::max(longestList, w.controller().course.objectList.size());
    }
    float knife = w.KnifeY();
    ASSERT_GT(knife, 90.f);
    // Everything still out of a pool lies no lower than the recyclers' top, 15 below the knife.
    auto outAbove = [&](auto& members, auto& use, float slack) {
      for (std::size_t i = 0; i < members.size(); ++i)
        if (use[i] && members[i]->activeInHierarchy()) {
          EXPECT_GT(members[i]->transform().position().y, knife - 16 - slack) << i;
        }
    };
    outAbove(ChocoPlatformManager::chocos(), ChocoPlatformManager::use(), 10.f);  // the top strip is caught
    outAbove(TablePoolManager::tables(), TablePoolManager::use(), 4.5f);          // the top edge is caught
    outAbove(SlicesPoolManager::chocos(), SlicesPoolManager::use(), 0.5f);
    auto inUse = [](const std::vector<bool>& use) { return std::count(use.begin(), use.end(), true); };
    EXPECT_LT(inUse(ChocoPlatformManager::use()), ChocoPlatformManager::kSize) << "the platform pool never runs dry";
    EXPECT_LT(inUse(SlicesPoolManager::use()), SlicesPoolManager::kSize);
    // Nothing else is left far behind: what the recyclers catch is reused or destroyed, and a
    // segment they have emptied goes too, so the course list stays short.
    std::vector<std::string> left = LeftBelow(w, scene, w.KnifeY() - 30);
    EXPECT_TRUE(left.empty()) << left.size() << " objects left behind, e.g. " << left.front();
    EXPECT_LT(longestList, 50u);
    if (level) {
      EXPECT_GE(kinds.size(), 5u) << "walls and several kinds of sweet were built";
    }
  }
}

// Pressing cuts through the bars' markers: the rows they leave must go as well. They used to stay,
// empty or holding a parked "Miss" marker, and the object count of a long flight kept climbing.
TEST(CourseSceneFile, ALevelFlownWithPressesLeavesNoCutRowsBehind) {
  CourseScene w;
  w.controller().SetSettingsOfLevel(50);
  w.controller().StartLevel();
  w.controller().sparksCount = 1 << 20;  // walls only spark: the flight goes on
  for (int second = 0; second < 60; ++second) {
    w.controller().MouseDown();
    w.Run(0.4f);
    w.controller().MouseUp();
    w.Run(0.6f);
  }
  const float behind = w.KnifeY() - 30;
  ASSERT_GT(w.KnifeY(), 200.f);
  std::vector<std::string> left;
  for (auto& e : w.controller().course.objectList)
    if (e->transform().position().y < behind) left.push_back(e->Path());
  for (GameObject* root : w.world->roots())
    if (root->name() == "Miss") left.push_back(root->Path());
  EXPECT_TRUE(left.empty()) << left.size() << " left behind, e.g. " << left.front();
}

// Where a renderer's mesh lies in the world.
struct Extent {
  Vec3 lo{1e9f}, hi{-1e9f};
};
Extent WorldExtent(const MeshRenderer& r) {
  Extent e;
  const Mat4& model = r.transform().localToWorld();
  for (const MeshVertex& v : r.mesh()->vertices()) {
    Vec3 p(model * Vec4(v.position, 1.f));
    e.lo = glm::min(e.lo, p), e.hi = glm::max(e.hi, p);
  }
  return e;
}

// A bright sweet on the light board is outlined by a dark rim: a second renderer on its own
// object, reaching out beyond the sweet on every side, behind the sweet's face and in front of
// the board's (a rim at or behind the board's face is hidden by it).
TEST(CourseSceneFile, EveryBrightSweetBuiltHasARimBetweenItAndTheBoard) {
  const std::map<std::string, std::string> rims = {
      {"chupa_piece", "chupa_rim"}, {"lollipop_piece", "lollipop_rim"}, {"box", "slab_rim"}};
  std::map<std::string, int> seen;
  // The last sweet unlocked is the commonest: Chupa, then every sweet with the lollipop last.
  for (int last : {1, 5}) {
    CourseScene w;
    const char* sweets[] = {"Waffle", "Chupa", "Kinder", "Marmelad", "Oreo", "Lollipop"};
    for (int k = 0; k <= last; ++k) w.prefs->SetInt(sweets[k], 1);
    w.controller().SetSettingsOfLevel(40);
    w.controller().StartLevel();
    float board = 1e9f;
    for (int second = 0; second < 25; ++second) {
      w.Run(1.f);
      for (MeshRenderer* r : RenderScene::Of(*w.world).renderers.items) {
        if (r->meshName() == "ground_tile") board = std::min(board, WorldExtent(*r).lo.z);
        // The sweets on the course (thrown pieces fly off the board and need none).
        const GameObject* root = &r->gameObject();
        while (root->parent()) root = root->parent();
        bool bright = rims.count(r->meshName()) &&
                      (root->name() == "Chupa" || root->name() == "Lollipop" || root->name() == "Marmelad");
        if (!bright || r->gameObject().GetComponent<MeshRenderer>() != r) continue;
        SCOPED_TRACE(r->gameObject().Path());
        const MeshRenderer* rim = nullptr;
        for (auto& c : r->gameObject().components())
          if (auto* other = dynamic_cast<const MeshRenderer*>(c.get()); other && other != r) rim = other;
        ASSERT_NE(rim, nullptr);
        EXPECT_EQ(rim->meshName(), rims.at(r->meshName()));
        Extent sweet = WorldExtent(*r), outline = WorldExtent(*rim);
        for (int axis : {0, 1}) {
          EXPECT_LT(outline.lo[axis], sweet.lo[axis]) << "beyond the sweet on axis " << axis;
          EXPECT_GT(outline.hi[axis], sweet.hi[axis]) << "beyond the sweet on axis " << axis;
        }
        EXPECT_GT(outline.lo.z, sweet.lo.z) << "behind the sweet's face";
        EXPECT_LT(outline.lo.z, board) << "in front of the board's face";
        ++seen[r->meshName()];
      }
    }
  }
  EXPECT_GT(seen["chupa_piece"], 0);
  EXPECT_GT(seen["lollipop_piece"], 0);
  EXPECT_GT(seen["box"], 0) << "a marmalade slab";
}

}  // namespace test
}  // namespace sb
