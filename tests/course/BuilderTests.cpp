// The segment builders: what each one makes, named, ordered and placed, from a seeded draw.
#include <algorithm>
#include <functional>
#include <string>

#include "course/CourseFixture.h"
#include "course/EnemyScript.h"
#include "course/VibroSoundScript.h"

namespace sb {
namespace {

// Seeds whose draws fall on the case's edge (found once by search; each test checks its draws).
constexpr uint64_t kNoNuts = 1, kNuts = 2, kRaisins = 9;
// Each of these puts the width or height draw exactly on an end of its range. The size is the draw
// cut down to an int, so 4.2 gives 4 columns and 8.2 gives 8 rows.
constexpr uint64_t kWidthIs3 = 9097232, kWidthIs4_2 = 44128924, kHeightIs4 = 17113022, kHeightIs8_2 = 7274339;

class Builders : public CourseBuilderTest {
 protected:
  // Dereferences the component unchecked, so it may only be given a marker, not a piece.
  int Track(const GameObject& marker) { return marker.GetComponent<VibroSoundScript>()->trackNum; }
  std::vector<std::string> ChildNames(const GameObject& o) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < o.childCount(); ++i) names.push_back(o.GetChild(i)->name());
    return names;
  }
  // Gives the index of the one child switched on, -1 when none is and 99 when several are. With
  // children 0 and 2 on, shown goes from 0 to 99, which matches no real index.
  int ActiveChild(const GameObject& piece) {
    int shown = -1;
    for (std::size_t i = 0; i < piece.childCount(); ++i)
      if (piece.GetChild(i)->activeSelf()) shown = shown < 0 ? int(i) : 99;
    return shown;
  }
};

// --- Chocolate bar -------------------------------------------------------------------------------

TEST_F(Builders, ChocoBarLayoutNamesAndOrder) {
  for (uint64_t seed : {kNoNuts, kNuts, kRaisins}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    c->course.objectList.clear();
    Seed(seed);
    CreateChoco(10);
    ChocoDraws d = MirrorChoco();
    ASSERT_EQ(d.nuts, seed != kNoNuts);
    ASSERT_EQ(d.raisins, seed == kRaisins);
    EXPECT_TRUE(InStep());

    float width = float(d.columns()), height = float(d.rows());
    Color color = c->ChocoColorsHandler[std::size_t(d.color)];
    ASSERT_EQ(c->course.objectList.size(), 2u);
    GameObject& cutters = Last(1);
    GameObject& root = Last();
    EXPECT_EQ(cutters.name(), "ChocoCutterObject");
    EXPECT_EQ(root.name(), "Choco");
    EXPECT_TRUE(Near(root.transform().position(), {0, 10 + height * 0.5f + d.gap, 1.7f}));
    EXPECT_EQ(cutters.transform().position(), root.transform().position());

    GameObject& platform = *root.GetChild(0);
    EXPECT_EQ(platform.tag(), "ChocoPlatform");
    EXPECT_TRUE(platform.activeSelf());
    EXPECT_EQ(platform.transform().localScale(), Vec3(width, height, 0.5f));
    EXPECT_EQ(OverrideOf(platform), color);

    // Column 0's pieces (each with its nut), column 0's markers, then the other columns.
    Vec3 origin(0.5f - width * 0.5f, height * 0.5f - 0.5f, -0.25f);
    std::size_t next = 1, piece = 0;
    auto expectPiece = [&](int col, int row) {
      GameObject& p = *root.GetChild(next++);
      EXPECT_EQ(p.tag(), "ChocoSlice");
      EXPECT_EQ(p.name(), std::to_string(piece)) << "slice pool slots in order";
      EXPECT_TRUE(p.activeSelf());
      EXPECT_TRUE(Near(p.transform().localPosition(), origin + Vec3(float(col), float(-row), 0)));
      EXPECT_EQ(ActiveChild(p), 0);
      EXPECT_EQ(OverrideOf(*p.GetChild(0)), color);
      if (d.nuts) {
        GameObject& nut = *root.GetChild(next++);
        EXPECT_EQ(nut.name(), "Nut");
        EXPECT_TRUE(
            Near(nut.transform().localPosition(), origin + Vec3(float(col), float(-row), 0) + d.nutOffsets[piece]));
        Color body = d.raisins ? c->raisinColor : c->nutColor[std::size_t(d.nutColors[piece].second)];
        Color cap = d.raisins ? c->raisinColor : c->nutColor[std::size_t(d.nutColors[piece].first)];
        EXPECT_EQ(OverrideOf(*nut.GetChild(0)), body);
        EXPECT_EQ(OverrideOf(*nut.GetChild(1)), cap);
      }
      ++piece;
    };
    for (int col = 0; col < d.columns(); ++col) {
      for (int row = 0; row < d.rows(); ++row) expectPiece(col, row);
      for (int row = 0; col == 0 && row < d.rows(); ++row) {
        GameObject& m = *root.GetChild(next++);
        EXPECT_EQ(m.name(), "Choco");
        EXPECT_EQ(Track(m), d.track);
        EXPECT_TRUE(Near(m.transform().localPosition(), origin + Vec3(0, float(-row), 0)));
      }
    }
    EXPECT_EQ(next, root.childCount());

    std::vector<std::string> markers = {"Final", "Miss"};
    for (int row = 1; row < d.rows(); ++row) markers.push_back(row == d.rows() - 1 ? "First" : "Mid");
    EXPECT_EQ(ChildNames(cutters), markers);
    EXPECT_TRUE(Near(cutters.GetChild(0)->transform().localPosition(), origin + Vec3(0, 0.9f, 0)));
    EXPECT_TRUE(Near(cutters.GetChild(1)->transform().localPosition(), origin + Vec3(0, 0.9f, -1.4f)));
    for (int row = 1; row < d.rows(); ++row)
      EXPECT_TRUE(
          Near(cutters.GetChild(std::size_t(row) + 1)->transform().localPosition(), origin + Vec3(0, float(-row), 0)));
    SlicesPoolManager::EraseEverything();
    ChocoPlatformManager::EraseEverything();
  }
}

TEST_F(Builders, ChocoBarSizeEdges) {
  struct Case {
    uint64_t seed;
    int columns;  // 0: not decided by this seed
    int rows;
  };
  for (Case k : {Case{kWidthIs3, 3, 0}, Case{kWidthIs4_2, 4, 0}, Case{kHeightIs4, 0, 4}, Case{kHeightIs8_2, 0, 8}}) {
    SCOPED_TRACE("seed " + std::to_string(k.seed));
    c->course.objectList.clear();
    Seed(k.seed);
    CreateChoco(0);
    ChocoDraws d = MirrorChoco();
    if (k.columns) {
      ASSERT_EQ(d.w0, k.columns == 3 ? 3.f : 3.f + (4.2f - 3.f)) << "U(3, 4.2) at an end";
    }
    if (k.rows) {
      ASSERT_EQ(d.h0, k.rows == 4 ? 4.f : 4.f + (8.2f - 4.f)) << "U(4, 8.2) at an end";
    }
    Vec3 scale = Last().GetChild(0)->transform().localScale();
    if (k.columns) {
      EXPECT_EQ(scale.x, float(k.columns));
    }
    if (k.rows) {
      EXPECT_EQ(scale.y, float(k.rows));
    }
    std::size_t pieces = 0, barMarkers = 0;
    for (std::size_t i = 1; i < Last().childCount(); ++i)
      (Last().GetChild(i)->name() == "Choco" ? barMarkers : pieces) += 1;
    EXPECT_EQ(pieces, std::size_t(int(scale.x) * int(scale.y)));
    EXPECT_EQ(barMarkers, std::size_t(scale.y));
    EXPECT_EQ(Last(1).childCount(), std::size_t(scale.y) + 1) << "First, the Mids, Final and Miss";
    SlicesPoolManager::EraseEverything();
    ChocoPlatformManager::EraseEverything();
  }
}

TEST_F(Builders, ChocoPieceShapeFollowsTheUnlockedDesigns) {
  // The fixture's slice pieces have 3 shapes; a design count beyond them or missing is kept in range.
  struct Case {
    int designs;  // "CountOfChocoDetail"
    uint64_t seed;
    bool drawn;  // r < 0.3: the shape is drawn among the designs; otherwise the newest
    int shape;
  };
  const Case cases[] = {{1, 6, true, 0}, {1, 1, false, 0}, {3, 1, false, 2}, {3, 6, true, 0},
                        {3, 2, true, 1}, {0, 1, false, 0}, {7, 1, false, 2}};
  for (Case k : cases) {
    SCOPED_TRACE("designs " + std::to_string(k.designs) + " seed " + std::to_string(k.seed));
    c->course.objectList.clear();
    w.prefs->SetInt("CountOfChocoDetail", k.designs);
    Seed(k.seed);
    CreateChoco(0);
    ChocoDraws d = MirrorChoco(std::clamp(k.designs, 1, 3));
    ASSERT_EQ(d.r < 0.3f, k.drawn);
    ASSERT_EQ(d.shape, k.shape);
    // Members reused from an earlier case may still show an old shape too: only the
    // trigger recycler switches those off.
    for (std::size_t i = 1; i < Last().childCount(); ++i) {
      GameObject& p = *Last().GetChild(i);
      if (p.tag() == "ChocoSlice") {
        EXPECT_TRUE(p.GetChild(std::size_t(k.shape))->activeSelf());
      }
    }
    SlicesPoolManager::EraseEverything();
    ChocoPlatformManager::EraseEverything();
  }
}

TEST_F(Builders, ChocoBarWithEveryPlatformOutStandsOnAnEmptyObject) {
  // Takes every platform out of the pool, so the builder's own request finds none free.
  for (int i = 0; i < ChocoPlatformManager::kSize; ++i) ChocoPlatformManager::GetFreeElement();
  Seed(kNoNuts);
  CreateChoco(0);
  ChocoDraws d = MirrorChoco();
  GameObject& stand = *Last().GetChild(0);
  EXPECT_EQ(stand.GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(stand.transform().localScale(), Vec3(float(d.columns()), float(d.rows()), 0.5f)) << "still the bar's size";
  EXPECT_EQ(OverrideOf(*Last().GetChild(1)->GetChild(0)), c->ChocoColorsHandler[std::size_t(d.color)]);
  // The request that found nothing must not have released a platform that is still out.
  for (bool used : ChocoPlatformManager::use()) EXPECT_TRUE(used);
  float y = 0;
  // The next segment's height is worked out from the scale of child 0, so the empty object has to
  // carry the bar's size. The result is the bar's top edge: centre plus half the rows.
  ASSERT_TRUE(NextHeight(Last(), Segment::Choco, y));
  EXPECT_FLOAT_EQ(y, Last().transform().position().y + float(d.rows()) * 0.5f);
}

// --- Marmalade slab ------------------------------------------------------------------------------

TEST_F(Builders, MarmeladSlabLayout) {
  Seed(4);
  CreateMarmelad(10);
  SlabDraws d = MirrorMarmelad();
  EXPECT_TRUE(InStep());
  int columns = int(d.w0), rows = int(d.h0);
  float width = float(columns), height = float(rows);
  Color color = c->MarmColorsHandler[std::size_t(d.color)];

  ASSERT_EQ(c->course.objectList.size(), 1u) << "no cut-quality markers";
  GameObject& root = Last();
  EXPECT_EQ(root.name(), "Marmelad");
  EXPECT_TRUE(Near(root.transform().position(), {0, 10 + height * 0.5f + d.gap, 1.7f}));
  GameObject& platform = *root.GetChild(0);
  EXPECT_EQ(platform.name(), "MarmeladPlatform");
  EXPECT_EQ(platform.transform().localScale(), Vec3(width, height, 0.5f));
  EXPECT_EQ(OverrideOf(platform), color);

  Vec3 origin(0.5f - width * 0.5f, height * 0.5f - 0.5f, -0.25f);
  std::size_t next = 1;
  for (int col = 0; col < columns; ++col) {
    for (int row = 0; row < rows; ++row) {
      GameObject& p = *root.GetChild(next++);
      EXPECT_EQ(p.name(), "MarmPiece");
      EXPECT_TRUE(p.activeSelf());
      EXPECT_TRUE(Near(p.transform().localPosition(), origin + Vec3(float(col), float(-row), 0)));
      EXPECT_EQ(OverrideOf(p), color);
    }
    for (int row = 0; col == 0 && row < rows; ++row) {
      GameObject& m = *root.GetChild(next++);
      EXPECT_EQ(m.name(), "Marm");
      EXPECT_EQ(Track(m), d.track);
      EXPECT_TRUE(Near(m.transform().localPosition(), origin + Vec3(0, float(-row), -1)));
    }
  }
  EXPECT_EQ(next, root.childCount());
}

// --- Stacks --------------------------------------------------------------------------------------

TEST_F(Builders, StacksLayoutNamesAndOrder) {
  struct Case {
    const char* name;
    void (CourseBuilderTest::*build)(float);
    uint64_t seed;
    int columns;  // 0: drawn (the waffle)
    int rows;     // the edge the seed gives
    float k, z;
    std::function<Vec3(int c, int r, int a, int n)> piece;
    std::function<Vec3(int r, int a, int n)> marker;
    bool colourFirst;  // the Chupa stack draws its colour before n
  };
  const Case cases[] = {
      {"Waffle", &CourseBuilderTest::CreateWaffle, 7, 0, 5, 1, 1.9f,
       [](int col, int r, int a, int n) { return Vec3(-a * 0.5f + 0.5f + col, n * 0.5f + 0.5f - r, 0); },
       [](int r, int a, int n) { return Vec3(-a * 0.5f + 0.5f, n * 0.5f + 0.5f - r, -1); }, false},
      {"Kinder", &CourseBuilderTest::CreateKinder, 2, 1, 4, 1.6f, 1.8f,
       [](int, int r, int, int) { return Vec3(0, -1.6f * r, 0); },
       [](int r, int, int) { return Vec3(0, -1.6f * r, -1); }, false},
      {"Chupa", &CourseBuilderTest::CreateChupa, 3, 3, 0, 2.2f, 1.5f,
       [](int col, int r, int, int) { return Vec3(1.5f * col - 1.5f, -1.6f * r, 0); },
       [](int r, int, int) { return Vec3(0, -1.6f * r, 0); }, true},
      {"Oreo", &CourseBuilderTest::CreateOreo, 5, 3, 0, 1.7f, 1.5f,
       [](int col, int r, int, int) { return Vec3(1.5f * col - 1.5f, -1.5f * r, 0); },
       [](int r, int, int) { return Vec3(0, -1.5f * r, 0); }, false},
      {"Lollipop", &CourseBuilderTest::CreateLollipop, 2, 8, 2, 1, 2.1f,
       [](int col, int r, int, int) { return Vec3(0.5f * col - 1.5f, -1.5f * r, 0); },
       [](int r, int, int) { return Vec3(0, -1.5f * r, 0); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c->course.objectList.clear();
    Seed(k.seed);
    (this->*k.build)(0);
    bool waffle = k.columns == 0;
    int colour = k.colourFirst ? mirror.Range(0, 3) : -1;
    int a = waffle ? mirror.Range(3, 5) : k.columns;
    int n = waffle || std::string(k.name) == "Kinder" ? mirror.Range(4, 8) : mirror.Range(2, 7);
    int t = mirror.Range(0, 3);
    float gap = mirror.Range(1.f, 2.f);
    EXPECT_TRUE(InStep());
    if (k.rows) {
      ASSERT_EQ(n, k.rows);
    }

    GameObject& root = Last();
    EXPECT_EQ(root.name(), k.name);
    EXPECT_TRUE(Near(root.transform().position(), {0, k.k * float(n) + gap, k.z}));
    // Waffle: column 0's markers after its pieces; the others: each marker right after its piece.
    std::vector<std::pair<std::string, Vec3>> expected;
    std::string pieceName = std::string(k.name) + "Piece";
    for (int col = 0; col < a; ++col) {
      for (int r = 0; r < n; ++r) {
        expected.push_back({pieceName, k.piece(col, r, a, n)});
        if (col == 0 && !waffle) expected.push_back({k.name, k.marker(r, a, n)});
      }
      for (int r = 0; col == 0 && waffle && r < n; ++r) expected.push_back({k.name, k.marker(r, a, n)});
    }
    ASSERT_EQ(root.childCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      GameObject& child = *root.GetChild(i);
      EXPECT_EQ(child.name(), expected[i].first) << "child " << i;
      EXPECT_TRUE(Near(child.transform().localPosition(), expected[i].second)) << "child " << i;
      if (child.name() == k.name) {
        EXPECT_EQ(Track(child), t);
      }
    }
    if (colour >= 0) {
      Color want = c->ChupaColorsHandler[std::size_t(colour)];
      GameObject& first = *root.GetChild(0);
      auto& ball = *first.GetChild(0)->GetComponent<MeshRenderer>();
      EXPECT_EQ(ball.sharedMaterial()->color(), want);
      EXPECT_EQ(first.GetChild(1)->GetComponent<MeshRenderer>()->sharedMaterial()->color(), want);
      EXPECT_NE(first.GetChild(2)->GetComponent<MeshRenderer>()->sharedMaterial()->color(), want)
          << "only children 0 and 1";
      EXPECT_FALSE(ball.HasPropertyBlock()) << "material copies, not overrides";
      EXPECT_NE(ball.sharedMaterial(), root.GetChild(2)->GetChild(0)->GetComponent<MeshRenderer>()->sharedMaterial());
    }
  }
}

// --- Walls ---------------------------------------------------------------------------------------

TEST_F(Builders, WallHeightGapAndOneKindSwitchedOn) {
  for (int kind : {0, 1, 2}) {
    const uint64_t seeds[] = {2, 1, 6};
    c->course.objectList.clear();
    Seed(seeds[kind]);
    CreateWall(10);
    WallDraws d = MirrorWall();
    ASSERT_EQ(d.kind, kind);
    EXPECT_TRUE(InStep());
    GameObject& wall = Last();
    EXPECT_EQ(wall.name(), "Wall");
    EXPECT_TRUE(Near(wall.transform().position(), {0, 10 + d.g + d.h * 0.5f, 1.7f}));
    EXPECT_EQ(wall.transform().localScale(), Vec3(1, d.h, 1));
    EXPECT_GE(wall.transform().position().y - d.h * 0.5f, 12.f - 1e-4f);
    EXPECT_LE(wall.transform().position().y - d.h * 0.5f, 13.f + 1e-4f);
    for (std::size_t i : {0u, 1u}) EXPECT_EQ(wall.GetChild(i)->transform().localPosition(), Vec3(0, 0, -1));
    for (int other = 0; other < 3; ++other) {
      GameObject& look = *wall.GetChild(std::size_t(other) + 2);
      EXPECT_EQ(look.activeSelf(), other == kind);
      EXPECT_EQ(look.GetComponent<EnemyScript>()->wallType, other == kind ? kind : 0);
    }
  }
}

TEST_F(Builders, FirstWallStandsOnTopOfTheLastBar) {
  c->CreateEnemies();  // the menu's three bars
  GameObject& bar = Last();
  // The bar's position is its centre and its platform's y scale is its full height, so half of
  // that is added.
  float top = bar.transform().position().y + bar.GetChild(0)->transform().localScale().y * 0.5f;
  // Seeded only after the menu's bars are built: bars draw from the same source, and the replay
  // has to begin at the wall's first draw.
  Seed(21);
  c->CreateFirstWall();
  WallDraws d = MirrorWall();
  EXPECT_EQ(Last().name(), "Wall");
  EXPECT_NEAR(Last().transform().position().y - d.h * 0.5f, top + d.g, 1e-4f);
}

// --- Ground --------------------------------------------------------------------------------------

TEST_F(Builders, GroundColumnGrowsInStepsOf8_78) {
  GameObject& container = *world().Find("GroundContainer");
  CreateGround(20);
  ASSERT_GE(container.childCount(), 6u);
  ASSERT_LE(container.childCount(), 7u) << "a seventh only when rounding leaves the sixth below y";
  for (std::size_t i = 0; i < container.childCount(); ++i) {
    GameObject& tile = *container.GetChild(i);
    EXPECT_EQ(tile.tag(), "Table");
    EXPECT_TRUE(tile.activeSelf());
    EXPECT_TRUE(Near(tile.transform().position(), {0, 20 - 43.9f + 8.78f * float(i), 2.24f}, 1e-3f)) << "tile " << i;
  }
  float top = c->course.groundTopY;
  EXPECT_GE(top, 20.f);
  EXPECT_EQ(top, container.GetChild(container.childCount() - 1)->transform().position().y);

  std::size_t tiles = container.childCount();
  CreateGround(top);
  CreateGround(top - 30);
  EXPECT_EQ(container.childCount(), tiles) << "nothing at or below the top";

  CreateGround(top + 10);
  ASSERT_EQ(container.childCount(), tiles + 2);
  EXPECT_NEAR(c->course.groundTopY, top + 2 * 8.78f, 1e-3f);
}

TEST_F(Builders, GroundTakesTileZeroAgainWhenEveryTileIsOut) {
  auto allOut = [] { return std::count(TablePoolManager::use().begin(), TablePoolManager::use().end(), true) == 18; };
  CreateGround(0);
  while (!allOut()) CreateGround(c->course.groundTopY + 1);  // one more tile per call
  float top = c->course.groundTopY;
  CreateGround(top + 1);
  GameObject& zero = *TablePoolManager::tables()[0];
  EXPECT_NEAR(zero.transform().position().y, top + 8.78f, 1e-3f);
  EXPECT_EQ(c->course.groundTopY, zero.transform().position().y);
}

}  // namespace
}  // namespace sb
