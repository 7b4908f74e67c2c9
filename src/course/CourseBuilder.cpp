#include "course/CourseBuilder.h"

#include <cmath>
#include <utility>

#include "course/ChocoPlatformManager.h"
#include "course/CourseParts.h"
#include "course/EnemyScript.h"
#include "course/SlicesPoolManager.h"
#include "course/TablePoolManager.h"
#include "course/VibroSoundScript.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "state/Level.h"
#include "state/Prefs.h"

namespace sb {
namespace {

// One cell of the height table: y = P + k × (C or S) + add, where C is the local scale y of the
// last entry's child 0 and S its own.
struct Step {
  enum Measure { None, Child, Self } measure = None;
  float k = 0;
  float add = 0;
};

struct HeightRow {
  const char* name;
  Step columns[8];  // Wall, Choco, Waffle, Kinder, Chupa, Marmelad, Oreo, Lollipop
};

constexpr Step C(float k, float add = 0) { return {Step::Child, k, add}; }
constexpr Step S(float k, float add = 0) { return {Step::Self, k, add}; }
constexpr Step P(float add) { return {Step::None, 0, add}; }

const HeightRow kHeights[] = {
    {"Choco", {C(.5f, 1), C(.5f), C(.2f), C(.5f), C(.5f), C(.5f), C(.5f), C(.4f)}},
    {"Marmelad", {C(.5f, 1), C(.5f), C(.4f), C(.5f), C(.5f), C(.5f), C(.5f), C(.4f)}},
    {"Wall", {S(.5f, 1), S(.5f), P(0), S(.5f, 1), S(.5f, 1), S(.5f, 1), S(.5f), S(.5f)}},
    {"Waffle", {P(4), P(4.5f), P(1), P(3), P(3), P(3), P(1), P(1)}},
    {"Kinder", {P(3), P(.5f), P(.2f), P(.5f), P(.5f), P(.5f), P(.5f), P(.5f)}},
    {"Chupa", {P(3), P(.5f), P(.2f), P(.5f), P(.5f), P(.5f), P(.5f), P(.5f)}},
    {"Oreo", {P(3), P(.5f), P(.3f), P(.5f), P(.5f), P(.5f), P(.5f), P(0)}},
    {"Lollipop", {P(4), P(3), P(1), P(3), P(3), P(3), P(1.5f), P(1)}},
};

float ChildScaleY(const GameObject& o) { return o.childCount() > 0 ? o.GetChild(0)->transform().localScale().y : 0.f; }

// The top of a grid segment: its centre plus half its platform's height.
float TopOf(const GameObject& o) { return o.transform().position().y + ChildScaleY(o) * 0.5f; }

// A draw of an index into an array of `size`; an empty array draws nothing and gives 0.
int IndexInto(Random& random, std::size_t size) { return random.Range(0, int(size)); }

template <class T>
T At(const std::vector<T>& list, int i) {
  return i >= 0 && std::size_t(i) < list.size() ? list[std::size_t(i)] : T{};
}

// A copy of `original` as the last child of `parent`, at `local`.
GameObject& CopyInto(World& world, const GameObject& original, GameObject& parent, Vec3 local) {
  GameObject& copy = world.Instantiate(original, &parent.transform(), false);
  copy.transform().SetLocalPosition(local);
  return copy;
}

// A sound-and-vibration marker of a segment row.
void AddMarker(World& world, const GameObject& marker, GameObject& root, const char* name, int track, Vec3 local) {
  GameObject& copy = CopyInto(world, marker, root, local);
  copy.SetName(name);
  if (auto* vibro = copy.GetComponent<VibroSoundScript>()) vibro->trackNum = track;
}

// A pool member taken over by `parent`: placed at the parent's origin and switched on.
void Adopt(GameObject& member, GameObject& parent, Vec3 local) {
  member.transform().SetParent(&parent.transform(), false);
  member.transform().SetLocalPosition(local);
  member.SetActive(true);
}

MeshRenderer* RendererOfChild(const GameObject& o, std::size_t i) {
  return i < o.childCount() ? o.GetChild(i)->GetComponent<MeshRenderer>() : nullptr;
}

// The number of chocolate-piece shapes a slice piece offers, or 0 when no slice pool is known.
int ShapeCount() {
  SlicesPoolManager* pool = SlicesPoolManager::Instance();
  return pool && pool->chocoParts ? int(pool->chocoParts->childCount()) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Binding.

CourseBuilder::CourseBuilder(const CourseBuilder& other)
    : objectList(other.objectList),
      creator(other.creator),
      groundTopY(other.groundTopY),
      isWallSpawned(other.isWallSpawned),
      wallBwChance(other.wallBwChance) {}

CourseBuilder& CourseBuilder::operator=(const CourseBuilder& other) {
  if (this == &other) return *this;
  objectList = other.objectList;
  creator = other.creator;
  groundTopY = other.groundTopY;
  isWallSpawned = other.isWallSpawned;
  wallBwChance = other.wallBwChance;
  world_ = nullptr;
  parts_ = nullptr;
  return *this;
}

void CourseBuilder::Bind(World& world, const CourseParts& parts) {
  world_ = &world;
  parts_ = &parts;
}

// ---------------------------------------------------------------------------------------------
// The generator.

bool CourseBuilder::NextHeight(const GameObject& last, Segment kind, float& y) {
  for (const HeightRow& row : kHeights) {
    if (last.name() != row.name) continue;
    const Step& step = row.columns[int(kind)];
    float measure = step.measure == Step::Child  ? ChildScaleY(last)
                    : step.measure == Step::Self ? last.transform().localScale().y
                                                 : 0.f;
    y = last.transform().position().y + step.k * measure + step.add;
    return true;
  }
  return false;
}

void CourseBuilder::CreateEnemies(const RunState& run) {
  if (run.isFinish || !world_) return;
  Random& random = world_->random();
  float knifeY = run.knifeY;
  if (!run.isGame) {
    // The menu run: three bars, each on top of the one before.
    for (int i = 0; i < 3; ++i) {
      GameObject* last = objectList.empty() ? nullptr : objectList.back().get();
      CreateChoco(last ? TopOf(*last) : knifeY + 2);
    }
  } else if (objectList.empty()) {
    CreateChoco(knifeY + 2);
  } else {
    // w is drawn on every such call, even when a wall may not follow.
    float w = random.Range(0.f, 1.f);
    if (w < wallBwChance && !isWallSpawned) {
      isWallSpawned = true;
      BuildOnTop(Segment::Wall);
    } else {
      isWallSpawned = false;
      float s = random.Range(0.f, 1.f);
      // The sweets in the order the draw tests them, with their chance in the level record.
      static const std::pair<Segment, float Level::*> sweets[] = {
          {Segment::Choco, &Level::chanceOfChoco},       {Segment::Waffle, &Level::chanceOfWaffle},
          {Segment::Kinder, &Level::chanceOfKinder},     {Segment::Chupa, &Level::chanceOfChupa},
          {Segment::Marmelad, &Level::chanceOfMarmelad}, {Segment::Oreo, &Level::chanceOfOreo},
          {Segment::Lollipop, &Level::chanceOfLollipop}};
      float a = 0;
      // Every kind is tested against the same s; with non-negative chances at most one matches.
      for (const auto& [kind, chanceOf] : sweets) {
        float chance = run.level ? run.level->*chanceOf : 0.f;
        if (a <= s && s < a + chance) BuildOnTop(kind);
        a += chance;
      }
    }
  }
  GameObject* top = objectList.empty() ? nullptr : objectList.back().get();
  if (!top) return;
  float p = top->transform().position().y;
  if (creator) creator->transform().SetPosition(Vec3(0, p + 2, 0));
  CreateGround(p);
}

void CourseBuilder::BuildOnTop(Segment kind) {
  GameObject* last = objectList.empty() ? nullptr : objectList.back().get();
  float y = 0;
  if (!last || !NextHeight(*last, kind, y)) return;
  switch (kind) {
    case Segment::Wall:
      return CreateWall(y);
    case Segment::Choco:
      return CreateChoco(y);
    case Segment::Waffle:
      return CreateWaffle(y);
    case Segment::Kinder:
      return CreateKinder(y);
    case Segment::Chupa:
      return CreateChupa(y);
    case Segment::Marmelad:
      return CreateMarmelad(y);
    case Segment::Oreo:
      return CreateOreo(y);
    case Segment::Lollipop:
      return CreateLollipop(y);
  }
}

void CourseBuilder::PaintRenderer(MeshRenderer* renderer, Color c) {
  if (!renderer) return;
  renderer->GetPropertyBlock(propBlock_);
  propBlock_.SetColor("_Color", c);
  renderer->SetPropertyBlock(propBlock_);
}

// ---------------------------------------------------------------------------------------------
// Chocolate bar and marmalade slab.

void CourseBuilder::CreateChoco(float y) {
  World& w = *world_;
  Random& random = w.random();
  GameObject& root = w.CreateObject("Choco");
  GameObject& cutters = w.CreateObject("ChocoCutterObject");

  // With all platforms out the pool hands over an empty object: it still stands as child 0 and
  // carries the bar's size, the bar just has no platform to show (nothing to colour).
  GameObject* platform = ChocoPlatformManager::GetFreeElement();
  if (!platform) platform = &w.CreateObject("New Game Object");
  Adopt(*platform, root, Vec3(0.f));

  bool nuts = random.Range(0, 3) == 0;
  bool raisins = nuts && random.Range(0, 3) == 0;
  Color c = At(parts_->ChocoColorsHandler, IndexInto(random, parts_->ChocoColorsHandler.size()));
  PaintRenderer(platform->GetComponent<MeshRenderer>(), c);

  float w0 = random.Range(3.f, 4.2f);
  float h0 = random.Range(4.f, 8.2f);
  Vec3 cell = parts_->chocoSliceObject->transform().localScale();
  float sx = cell.x, sy = cell.y;
  float width = sx * std::trunc(w0 / sx);
  float height = sy * std::trunc(h0 / sy);
  platform->transform().SetLocalScale(Vec3(width, height, 0.5f));

  float r = random.Range(0.f, 1.f);
  // A design count of 0 (no key) or beyond the shapes a piece has would index nothing.
  int designs = std::max(1, Prefs(w).GetInt("CountOfChocoDetail"));
  if (int shapes = ShapeCount(); shapes > 0) designs = std::min(designs, shapes);
  int shape = r < 0.3f ? random.Range(0, designs) : designs - 1;

  Vec3 origin(sx * 0.5f - width * 0.5f, height * 0.5f - sx * 0.5f, platform->transform().localScale().z * -0.5f);
  int track = IndexInto(random, parts_->chocoCutSounds.size());
  int columns = int(std::trunc(width / sx));
  int rows = int(std::trunc(height / sy));

  for (int col = 0; col < columns; ++col) {
    for (int i = 0; i < rows; ++i) {
      float v = float(-i);
      if (GameObject* piece = SlicesPoolManager::GetFreeElement(shape)) {
        Adopt(*piece, root, origin + Vec3(float(col), v, 0));
        PaintRenderer(RendererOfChild(*piece, std::size_t(shape)), c);
      }
      if (!nuts) continue;
      float nx = random.Range(-0.3f, 0.3f);
      float ny = random.Range(-0.3f, 0.3f);
      float nz = random.Range(0.f, -0.1f);
      GameObject& nut = CopyInto(w, *parts_->nutTemplate, root, origin + Vec3(float(col) + nx, v + ny, nz));
      if (raisins) {
        PaintRenderer(RendererOfChild(nut, 0), parts_->raisinColor);
        PaintRenderer(RendererOfChild(nut, 1), parts_->raisinColor);
      } else {
        PaintRenderer(RendererOfChild(nut, 1), At(parts_->nutColor, IndexInto(random, parts_->nutColor.size())));
        PaintRenderer(RendererOfChild(nut, 0), At(parts_->nutColor, IndexInto(random, parts_->nutColor.size())));
      }
    }
    if (col != 0) continue;
    // One marker per row of the first column; the cut-quality markers judge a stroke from the
    // bottom row ("First") through every inner row ("Mid") to above the top ("Final", "Miss").
    for (int i = 0; i < rows; ++i) {
      float v = float(-i);
      AddMarker(w, *parts_->vibroObject, root, "Choco", track, origin + Vec3(0, v, 0));
      if (v != 0) {
        CopyInto(w, *parts_->cutterTemplate, cutters, origin + Vec3(0, v, 0)).SetName(i == rows - 1 ? "First" : "Mid");
      } else {
        CopyInto(w, *parts_->cutterTemplate, cutters, origin + Vec3(0, 0.9f, 0)).SetName("Final");
        CopyInto(w, *parts_->cutterTemplate, cutters, origin + Vec3(0, 0.9f, -1.4f)).SetName("Miss");
      }
    }
  }

  Vec3 at(0, y + height * 0.5f + random.Range(1.f, 3.f), 1.7f);
  root.transform().SetPosition(at);
  cutters.transform().SetPosition(at);
  objectList.push_back(cutters.ref());
  objectList.push_back(root.ref());
}

void CourseBuilder::CreateMarmelad(float y) {
  World& w = *world_;
  Random& random = w.random();
  GameObject& root = w.CreateObject("Marmelad");
  GameObject& platform = CopyInto(w, *parts_->marmeladPlatformTemplate, root, Vec3(0.f));
  Color c = At(parts_->MarmColorsHandler, IndexInto(random, parts_->MarmColorsHandler.size()));
  PaintRenderer(platform.GetComponent<MeshRenderer>(), c);

  float w0 = random.Range(3.f, 5.2f);
  float h0 = random.Range(5.f, 9.2f);
  Vec3 cell = parts_->chocoSliceObject->transform().localScale();
  float sx = cell.x, sy = cell.y;
  float width = sx * std::trunc(w0 / sx);
  float height = sy * std::trunc(h0 / sy);
  platform.transform().SetLocalScale(Vec3(width, height, 0.5f));

  Vec3 origin(sx * 0.5f - width * 0.5f, height * 0.5f - sx * 0.5f, platform.transform().localScale().z * -0.5f);
  int track = IndexInto(random, parts_->marmCutSounds.size());
  int columns = int(std::trunc(width / sx));
  int rows = int(std::trunc(height / sy));
  // A slice template without its piece gives a slab without pieces.
  const GameObject* pieceTemplate =
      parts_->chocoSliceObject->childCount() > 0 ? parts_->chocoSliceObject->GetChild(0) : nullptr;

  for (int col = 0; col < columns; ++col) {
    for (int i = 0; pieceTemplate && i < rows; ++i) {
      GameObject& piece = CopyInto(w, *pieceTemplate, root, origin + Vec3(float(col), float(-i), 0));
      piece.SetActive(true);
      PaintRenderer(piece.GetComponent<MeshRenderer>(), c);
    }
    if (col != 0) continue;
    for (int i = 0; i < rows; ++i)
      AddMarker(w, *parts_->vibroObject, root, "Marm", track, origin + Vec3(0, float(-i), -1));
  }

  root.transform().SetPosition(Vec3(0, y + height * 0.5f + random.Range(1.f, 3.f), 1.7f));
  objectList.push_back(root.ref());
}

// ---------------------------------------------------------------------------------------------
// Stacks: Waffle, Kinder, Chupa, Oreo, Lollipop.

struct CourseBuilder::StackLayout {
  const char* name;  // of the root and of its markers
  const Ref<GameObject>* piece;
  int columns;
  int rows;
  int track;
  Vec3 (*piecePos)(int c, int r, int columns, int rows);
  Vec3 (*markerPos)(int r, int columns, int rows);
  float k;  // rows × k is the stack's height above y
  float z;
  bool markersAfterColumn;            // the waffle: column 0's markers after its pieces, not row by row
  const Color* chupaColor = nullptr;  // the Chupa stack: colour of each piece's children 0 and 1
};

void CourseBuilder::BuildStack(const StackLayout& s, float y) {
  World& w = *world_;
  GameObject& root = w.CreateObject(s.name);
  auto marker = [&](int r) {
    AddMarker(w, *parts_->vibroObject, root, s.name, s.track, s.markerPos(r, s.columns, s.rows));
  };
  for (int c = 0; c < s.columns; ++c) {
    for (int r = 0; r < s.rows; ++r) {
      GameObject& piece = CopyInto(w, **s.piece, root, s.piecePos(c, r, s.columns, s.rows));
      if (s.chupaColor)
        for (std::size_t i : {0u, 1u})
          if (MeshRenderer* renderer = RendererOfChild(piece, i)) renderer->material().SetColor(*s.chupaColor);
      if (c == 0 && !s.markersAfterColumn) marker(r);
    }
    if (c == 0 && s.markersAfterColumn)
      for (int r = 0; r < s.rows; ++r) marker(r);
  }
  root.transform().SetPosition(Vec3(0, y + s.k * float(s.rows) + w.random().Range(1.f, 2.f), s.z));
  objectList.push_back(root.ref());
}

void CourseBuilder::CreateWaffle(float y) {
  Random& random = world_->random();
  int a = random.Range(3, 5);
  int n = random.Range(4, 8);
  int t = IndexInto(random, parts_->waffleCutSounds.size());
  BuildStack({"Waffle", &parts_->waffleTemplate, a, n, t,
              [](int c, int r, int cols, int rows) { return Vec3(-cols * 0.5f + 0.5f + c, rows * 0.5f + 0.5f - r, 0); },
              [](int r, int cols, int rows) { return Vec3(-cols * 0.5f + 0.5f, rows * 0.5f + 0.5f - r, -1); }, 1.f,
              1.9f, true},
             y);
}

void CourseBuilder::CreateKinder(float y) {
  Random& random = world_->random();
  int n = random.Range(4, 8);
  int t = IndexInto(random, parts_->kinderCutSounds.size());
  BuildStack({"Kinder", &parts_->kinderTemplate, 1, n, t, [](int, int r, int, int) { return Vec3(0, -1.6f * r, 0); },
              [](int r, int, int) { return Vec3(0, -1.6f * r, -1); }, 1.6f, 1.8f, false},
             y);
}

void CourseBuilder::CreateChupa(float y) {
  Random& random = world_->random();
  Color color = At(parts_->ChupaColorsHandler, IndexInto(random, parts_->ChupaColorsHandler.size()));
  int n = random.Range(2, 7);
  int t = IndexInto(random, parts_->chupaCutSounds.size());
  BuildStack({"Chupa", &parts_->chupaTemplate, 3, n, t,
              [](int c, int r, int, int) { return Vec3(1.5f * c - 1.5f, -1.6f * r, 0); },
              [](int r, int, int) { return Vec3(0, -1.6f * r, 0); }, 2.2f, 1.5f, false, &color},
             y);
}

void CourseBuilder::CreateOreo(float y) {
  Random& random = world_->random();
  int n = random.Range(2, 7);
  int t = IndexInto(random, parts_->waffleCutSounds.size());
  BuildStack({"Oreo", &parts_->oreoTemplate, 3, n, t,
              [](int c, int r, int, int) { return Vec3(1.5f * c - 1.5f, -1.5f * r, 0); },
              [](int r, int, int) { return Vec3(0, -1.5f * r, 0); }, 1.7f, 1.5f, false},
             y);
}

void CourseBuilder::CreateLollipop(float y) {
  Random& random = world_->random();
  int n = random.Range(2, 7);
  int t = IndexInto(random, parts_->chupaCutSounds.size());
  BuildStack({"Lollipop", &parts_->lollipopTemplate, 8, n, t,
              [](int c, int r, int, int) { return Vec3(0.5f * c - 1.5f, -1.5f * r, 0); },
              [](int r, int, int) { return Vec3(0, -1.5f * r, 0); }, 1.f, 2.1f, false},
             y);
}

// ---------------------------------------------------------------------------------------------
// Walls and ground.

void CourseBuilder::CreateWall(float y) {
  World& w = *world_;
  Random& random = w.random();
  GameObject& wall = w.Instantiate(*parts_->wallTemplate);
  wall.SetName("Wall");
  float h = random.Range(1.f, 1.5f);
  float g = random.Range(2.f, 3.f);
  wall.transform().SetPosition(Vec3(0, y + g + h * 0.5f, 1.7f));
  wall.transform().SetLocalScale(Vec3(1, h, 1));
  for (std::size_t i : {0u, 1u})
    if (i < wall.childCount()) wall.GetChild(i)->transform().SetLocalPosition(Vec3(0, 0, -1));
  int kind = random.Range(0, 3);
  if (std::size_t(kind) + 2 < wall.childCount()) {
    GameObject& look = *wall.GetChild(std::size_t(kind) + 2);
    look.SetActive(true);
    if (auto* enemy = look.GetComponent<EnemyScript>()) enemy->wallType = kind;
  }
  objectList.push_back(wall.ref());
}

void CourseBuilder::CreateFirstWall() {
  if (!world_) return;
  GameObject* last = objectList.empty() ? nullptr : objectList.back().get();
  if (!last) return;
  CreateWall(TopOf(*last));
}

void CourseBuilder::CreateGround(float y) {
  // One tile from the pool at world height `at`; false when the pool has none to give.
  auto placeTile = [this](float at) {
    GameObject* tile = TablePoolManager::GetFreeElement();
    if (!tile) return false;
    if (parts_->groundContainer) tile->transform().SetParent(&parts_->groundContainer->transform());
    tile->transform().SetPosition(Vec3(0, at, 2.24f));
    groundTopY = tile->transform().position().y;
    tile->SetActive(true);
    return true;
  };
  if (groundTopY < -50 && !placeTile(y - 43.9f)) return;
  while (groundTopY < y)
    if (!placeTile(groundTopY + 8.78f)) return;
}

}  // namespace sb
