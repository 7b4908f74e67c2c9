// The course generator: what follows the top of the course, at which height, and when nothing does.
#include <cmath>

#include "course/CourseFixture.h"

namespace sb {
namespace {

// Seeds whose draws land on an exact value (found once by search; the tests check them).
constexpr uint64_t kSecondDrawIsOne = 10309825;

class Generator : public CourseBuilderTest {
 protected:
  // A level in play whose only sweet is the one at `chance`.
  void Play(float Level::*chance = nullptr, float wallChance = 0, bool wallSpawned = true) {
    c->isGame = true;
    c->course.isWallSpawned = wallSpawned;
    c->course.wallBwChance = wallChance;
    c->l = Level{};
    if (chance) c->l.*chance = 1;
  }
  std::vector<std::string> SegmentNames() const {
    std::vector<std::string> names;
    for (auto& o : c->course.objectList)
      if (o->name() != "ChocoCutterObject") names.push_back(o->name());
    return names;
  }
  float GroundTop() const { return c->course.groundTopY; }
};

// P, S and C all differ, and S is not 1, so a formula that reads the wrong one or forgets the
// scale gives another number. Wall then Choco, for example, is 10 + 1.25 / 2 = 10.625, and Choco
// then Wall is 10 + 6 / 2 + 1 = 14.
TEST_F(Generator, HeightTableByLastEntryAndNextKind) {
  // Last entry at P = 10 with its own scale y S = 1.25 and its child 0's C = 6.
  struct Row {
    const char* last;
    // The column is cast straight to Segment, so this order has to stay that of the enum.
    float y[8];  // Wall, Choco, Waffle, Kinder, Chupa, Marmelad, Oreo, Lollipop
  };
  const Row rows[] = {
      {"Choco", {14, 13, 11.2f, 13, 13, 13, 13, 12.4f}},
      {"Marmelad", {14, 13, 12.4f, 13, 13, 13, 13, 12.4f}},
      {"Wall", {11.625f, 10.625f, 10, 11.625f, 11.625f, 11.625f, 10.625f, 10.625f}},
      {"Waffle", {14, 14.5f, 11, 13, 13, 13, 11, 11}},
      {"Kinder", {13, 10.5f, 10.2f, 10.5f, 10.5f, 10.5f, 10.5f, 10.5f}},
      {"Chupa", {13, 10.5f, 10.2f, 10.5f, 10.5f, 10.5f, 10.5f, 10.5f}},
      {"Oreo", {13, 10.5f, 10.3f, 10.5f, 10.5f, 10.5f, 10.5f, 10}},
      {"Lollipop", {14, 13, 11, 13, 13, 13, 11.5f, 11}},
  };
  for (const Row& row : rows) {
    GameObject& last = FakeEntry(row.last, 10, 1.25f, 6);
    for (int k = 0; k < 8; ++k) {
      float y = 0;
      ASSERT_TRUE(NextHeight(last, Segment(k), y)) << row.last;
      EXPECT_FLOAT_EQ(y, row.y[k]) << row.last << " then kind " << k;
    }
  }
  float y = 0;
  // An entry that is no known segment has no row. NextHeight reports that by its return value, and
  // the caller must not build from `y`.
  GameObject& other = FakeEntry("Finish", 10, 1.25f, 6);
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(NextHeight(other, Segment(k), y)) << "kind " << k;
}

TEST_F(Generator, MenuCallOnAnEmptyCourseBuildsThreeBarsAboveTheKnife) {
  world().Find("Knife")->transform().SetPosition({0, 5, 0});
  Seed(3);
  c->CreateEnemies();

  ASSERT_EQ(c->course.objectList.size(), 6u);
  float y = 5 + 2;  // the first bar starts 2 above the knife, each next one on top of the last
  for (int bar = 0; bar < 3; ++bar) {
    ChocoDraws d = MirrorChoco();
    GameObject& cutters = *c->course.objectList[2 * bar];
    GameObject& root = *c->course.objectList[2 * bar + 1];
    EXPECT_EQ(cutters.name(), "ChocoCutterObject");
    EXPECT_EQ(root.name(), "Choco");
    float height = float(d.rows());
    EXPECT_TRUE(Near(root.transform().position(), {0, y + height * 0.5f + d.gap, 1.7f})) << "bar " << bar;
    EXPECT_TRUE(Near(cutters.transform().position(), root.transform().position()));
    y = root.transform().position().y + height * 0.5f;
  }
  float top = Last().transform().position().y;
  EXPECT_TRUE(Near(c->course.creator->transform().position(), {0, top + 2, 0}));
  EXPECT_GE(GroundTop(), top);
  EXPECT_TRUE(InStep()) << "the ground draws nothing";
}

TEST_F(Generator, FinishFreezesTheCourse) {
  c->CreateEnemies();
  c->isFinish = true;
  std::size_t entries = c->course.objectList.size(), tiles = world().Find("GroundContainer")->childCount();
  Vec3 marker = c->course.creator->transform().position();
  float ground = GroundTop();
  for (bool game : {false, true}) {
    c->isGame = game;
    Seed(5);
    c->CreateEnemies();
    EXPECT_EQ(c->course.objectList.size(), entries);
    EXPECT_EQ(c->course.creator->transform().position(), marker);
    EXPECT_EQ(world().Find("GroundContainer")->childCount(), tiles);
    EXPECT_EQ(GroundTop(), ground);
    EXPECT_TRUE(InStep()) << "nothing is drawn";
  }
}

TEST_F(Generator, WallTestDrawsWOnEveryCallAndBuildsAWallOnlyWhenAllowed) {
  struct Case {
    float wallChance;
    bool wallSpawned;
    bool wall;
  };
  for (Case k : {Case{0, false, false}, Case{1, true, false}, Case{1, false, true}}) {
    c->course.objectList.clear();
    FakeEntry("Choco", 10, 1, 6);
    Play(nullptr, k.wallChance, k.wallSpawned);
    Seed(7);
    c->CreateEnemies();

    float wDraw = mirror.Range(0.f, 1.f);
    ASSERT_LT(wDraw, 1.f);
    if (k.wall) {
      WallDraws d = MirrorWall();
      ASSERT_EQ(c->course.objectList.size(), 2u);
      EXPECT_EQ(Last().name(), "Wall");
      EXPECT_TRUE(Near(Last().transform().position(), {0, 10 + 3 + 1 + d.g + d.h * 0.5f, 1.7f}));
    } else {
      mirror.Range(0.f, 1.f);  // s, which picks no sweet: every chance is 0
      EXPECT_EQ(c->course.objectList.size(), 1u);
    }
    EXPECT_EQ(c->course.isWallSpawned, k.wall);
    EXPECT_TRUE(InStep()) << "w, then the wall's draws or s";
  }
}

TEST_F(Generator, NeverTwoWallsInARowAndNoneAtChanceZero) {
  struct Case {
    float wallChance;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {1, {"Choco", "Wall", "Choco", "Wall", "Choco", "Wall", "Choco"}},
      {0, {"Choco", "Choco", "Choco", "Choco", "Choco", "Choco", "Choco"}},
  };
  for (const Case& k : cases) {
    c->course.objectList.clear();
    FakeEntry("Choco", 10, 1, 6);
    Play(&Level::chanceOfChoco, k.wallChance, false);
    Seed(11);
    for (int call = 0; call < 6; ++call) {
      c->CreateEnemies();
      EXPECT_EQ(c->course.isWallSpawned, SegmentNames().back() == "Wall");
    }
    EXPECT_EQ(SegmentNames(), k.names);
  }
}

TEST_F(Generator, ASweetDrawThatSelectsNothingOrAnUnknownTopBuildsNothing) {
  struct Case {
    const char* last;
    uint64_t seed;
  };
  for (Case k : {Case{"Choco", kSecondDrawIsOne}, Case{"Finish", 1}}) {
    c->course.objectList.clear();
    FakeEntry(k.last, 10, 1, 6);
    Play(&Level::chanceOfChoco, 0, true);
    Seed(k.seed);
    c->CreateEnemies();
    mirror.Range(0.f, 1.f);
    if (k.seed == kSecondDrawIsOne) {
      ASSERT_EQ(mirror.Range(0.f, 1.f), 1.f) << "s = 1.0 lies beyond every chance";
    }

    EXPECT_EQ(c->course.objectList.size(), 1u) << k.last;
    EXPECT_FALSE(c->course.isWallSpawned);
    EXPECT_TRUE(Near(c->course.creator->transform().position(), {0, 12, 0})) << "marker and ground follow the old top";
    EXPECT_GE(GroundTop(), 10.f);
  }
}

TEST_F(Generator, TheChosenKindsBuilderGetsItsHeightFromTheTable) {
  // Oreo then Lollipop starts exactly at P; Waffle then Choco at P + 4.5.
  {
    FakeEntry("Oreo", 20);
    Play(&Level::chanceOfLollipop);
    Seed(13);
    c->CreateEnemies();
    mirror.Range(0.f, 1.f), mirror.Range(0.f, 1.f);  // w, s
    int n = mirror.Range(2, 7);
    mirror.Range(0, 3);
    float gap = mirror.Range(1.f, 2.f);
    EXPECT_EQ(Last().name(), "Lollipop");
    EXPECT_FLOAT_EQ(Last().transform().position().y, 20 + 1.f * float(n) + gap);
  }
  c->course.objectList.clear();
  {
    FakeEntry("Waffle", 20);
    Play(&Level::chanceOfChoco);
    Seed(17);
    c->CreateEnemies();
    mirror.Range(0.f, 1.f), mirror.Range(0.f, 1.f);
    ChocoDraws d = MirrorChoco();
    EXPECT_EQ(Last().name(), "Choco");
    EXPECT_FLOAT_EQ(Last().transform().position().y, 24.5f + float(d.rows()) * 0.5f + d.gap);
    EXPECT_TRUE(InStep());
  }
}

}  // namespace
}  // namespace sb
