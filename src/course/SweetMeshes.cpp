#include "course/SweetMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshShapes.h"

namespace sb {
namespace {

using MeshPtr = std::shared_ptr<const Mesh>;
constexpr float kPi = 3.14159265358979f;
// Below this size on screen a sweet is drawn as its plain block.
constexpr float kCoarseBelow = 16.f;

Mat4 Place(Vec3 position, Vec3 scale = Vec3(1.f), Vec3 euler = Vec3(0.f)) {
  return glm::translate(Mat4(1.f), position) * glm::mat4_cast(QuatFromEuler(euler)) * glm::scale(Mat4(1.f), scale);
}

// A disc facing the camera: the library's cylinders stand on the y axis.
const Vec3 kFacing{90.f, 0.f, 0.f};

// A shape made of parts, with a plain stand-in for small sizes on screen.
MeshPtr Compose(const std::function<void(MeshBuilder&)>& parts, const MeshPtr& coarse) {
  MeshBuilder b;
  parts(b);
  MeshPtr full = b.Build();
  return coarse ? Mesh::WithLods(*full, {{coarse, kCoarseBelow}}) : full;
}

// --- Chocolate pieces: one bevelled tile, a different emboss on each design's face. -------------

constexpr Vec3 kTile{0.94f, 0.94f, 0.3f};
constexpr float kEmbossZ = -0.18f;  // just proud of the tile's front face at −0.15

void AddTile(MeshBuilder& b) { b.Append(*shapes::RoundedBox(kTile, 0.06f, 1), Mat4(1.f)); }

void AddEmboss(MeshBuilder& b, int design) {
  switch (design) {
    case 0:  // tablet: a raised square pillow
      b.Append(*shapes::RoundedBox({0.64f, 0.64f, 0.1f}, 0.04f, 1), Place({0, 0, kEmbossZ}));
      break;
    case 1:  // coin: a round boss
      b.Append(*shapes::Cylinder(0.6f, 0.08f, 20), Place({0, 0, kEmbossZ}, Vec3(1.f), kFacing));
      break;
    case 2:  // diamond: a square on its corner
      b.Append(*shapes::RoundedBox({0.5f, 0.5f, 0.08f}, 0.03f, 1), Place({0, 0, kEmbossZ}, Vec3(1.f), {0, 0, 45}));
      break;
    case 3:  // ribs: three bars across
      for (float y : {-0.22f, 0.f, 0.22f}) b.Append(*shapes::Box({0.72f, 0.12f, 0.08f}), Place({0, y, kEmbossZ}));
      break;
    case 4:  // heart: two lobes over a square on its corner
      for (float x : {-0.12f, 0.12f})
        b.Append(*shapes::Cylinder(0.34f, 0.08f, 16), Place({x, 0.06f, kEmbossZ}, Vec3(1.f), kFacing));
      b.Append(*shapes::Box({0.34f, 0.34f, 0.08f}), Place({0, -0.06f, kEmbossZ}, Vec3(1.f), {0, 0, 45}));
      break;
    default:  // star: four crossing bars
      for (float angle : {0.f, 45.f, 90.f, 135.f})
        b.Append(*shapes::Box({0.66f, 0.1f, 0.08f}), Place({0, 0, kEmbossZ}, Vec3(1.f), {0, 0, angle}));
      break;
  }
}

MeshPtr ChocolatePiece(int design) {
  return Compose([design](MeshBuilder& b) { AddTile(b), AddEmboss(b, design); }, shapes::Box(kTile));
}

// --- Stacked sweets. -----------------------------------------------------------------------------

MeshPtr WafflePiece() {
  return Compose(
      [](MeshBuilder& b) {
        b.Append(*shapes::Box({0.96f, 0.96f, 0.2f}), Mat4(1.f));
        // The grid: four ridges each way leave three by three pockets.
        for (int i = 0; i < 4; ++i) {
          float at = -0.42f + 0.28f * float(i);
          b.Append(*shapes::Box({0.08f, 0.96f, 0.1f}), Place({at, 0, -0.13f}));
          b.Append(*shapes::Box({0.96f, 0.08f, 0.1f}), Place({0, at, -0.13f}));
        }
      },
      shapes::Box({0.96f, 0.96f, 0.3f}));
}

MeshPtr KinderPiece() {
  return Compose(
      [](MeshBuilder& b) {
        b.Append(*shapes::RoundedBox({2.6f, 1.4f, 0.5f}, 0.18f, 2), Mat4(1.f));
        // Two moulded humps along the top, as on the bar.
        for (float x : {-0.65f, 0.65f})
          b.Append(*shapes::RoundedBox({1.1f, 0.22f, 0.4f}, 0.1f, 1), Place({x, 0.72f, 0}));
      },
      shapes::Box({2.6f, 1.4f, 0.5f}));
}

MeshPtr KinderCream() { return shapes::RoundedBox({2.1f, 0.7f, 0.1f}, 0.05f, 1); }

MeshPtr ChupaPiece() {
  return Compose([](MeshBuilder& b) { b.Append(*shapes::Sphere(1.1f, 20, 14), Mat4(1.f)); },
                 shapes::Sphere(1.1f, 8, 6));
}

MeshPtr ChupaSwirl() {
  return Compose(
      [](MeshBuilder& b) {
        // Two tilted bands wound round the ball.
        b.Append(*shapes::Torus(1.16f, 0.12f, 24, 6), Place(Vec3(0.f), Vec3(1.f), {70, 0, 25}));
        b.Append(*shapes::Torus(1.16f, 0.12f, 24, 6), Place(Vec3(0.f), Vec3(1.f), {70, 0, -35}));
      },
      nullptr);
}

MeshPtr CandyStick() { return shapes::Cylinder(0.12f, 1.f, 10); }

// Lying flat, so the camera sees the dark-cream-dark layers from the side and the top slightly.
MeshPtr OreoPiece() {
  return Compose(
      [](MeshBuilder& b) {
        for (float y : {-0.2f, 0.2f}) {
          b.Append(*shapes::Cylinder(1.3f, 0.2f, 28), Place({0, y, 0}));
          // The biscuit's crimped rim.
          for (int i = 0; i < 16; ++i) {
            float t = 2.f * kPi * float(i) / 16.f;
            b.Append(*shapes::Box({0.1f, 0.16f, 0.1f}), Place({0.65f * std::cos(t), y, 0.65f * std::sin(t)}));
          }
        }
        b.Append(*shapes::Torus(0.9f, 0.06f, 24, 4), Place({0, 0.3f, 0}));  // embossed ring on top
      },
      shapes::Cylinder(1.3f, 0.6f, 8));
}

MeshPtr OreoCream() { return shapes::Cylinder(1.2f, 0.2f, 28); }

MeshPtr LollipopPiece() {
  return Compose(
      [](MeshBuilder& b) { b.Append(*shapes::Cylinder(0.48f, 0.1f, 20), Place(Vec3(0.f), Vec3(1.f), kFacing)); },
      shapes::Box({0.48f, 0.48f, 0.1f}));
}

// An Archimedean spiral of two turns on the disc's face, laid as short bars along the curve.
MeshPtr LollipopSpiral() {
  return Compose(
      [](MeshBuilder& b) {
        constexpr int kSteps = 28;
        auto at = [](int i) {
          float t = 4.f * kPi * float(i) / float(kSteps);
          float r = 0.02f + 0.19f * float(i) / float(kSteps);
          return Vec2(r * std::cos(t), r * std::sin(t));
        };
        for (int i = 0; i < kSteps; ++i) {
          Vec2 a = at(i), c = at(i + 1);
          Vec2 mid = 0.5f * (a + c), d = c - a;
          float angle = std::atan2(d.y, d.x) * 180.f / kPi;
          b.Append(*shapes::Box({glm::length(d) + 0.02f, 0.04f, 0.04f}),
                   Place({mid.x, mid.y, -0.06f}, Vec3(1.f), {0, 0, angle}));
        }
      },
      nullptr);
}

// --- Chocolate-bar toppings and the marmalade. ---------------------------------------------------

MeshPtr Nut() {
  return Compose(
      [](MeshBuilder& b) {
        b.Append(*shapes::Sphere(0.34f, 12, 8), Place(Vec3(0.f), {1.f, 0.9f, 1.f}));
      },
      nullptr);
}

MeshPtr NutCap() {
  return Compose(
      [](MeshBuilder& b) {
        b.Append(*shapes::Sphere(0.36f, 12, 6), Place({0, 0.1f, 0}, {1.f, 0.45f, 1.f}));
        b.Append(*shapes::Cone(0.08f, 0.1f, 6), Place({0, 0.2f, 0}));  // the pointed tip
      },
      nullptr);
}

MeshPtr MarmaladePiece() {
  return Compose(
      [](MeshBuilder& b) {
        b.Append(*shapes::RoundedBox({0.86f, 0.86f, 0.5f}, 0.22f, 3), Mat4(1.f));
        b.Append(*shapes::Sphere(1.f, 16, 10), Place({0, 0, -0.2f}, {0.72f, 0.72f, 0.22f}));  // the domed top
      },
      shapes::Box({0.86f, 0.86f, 0.5f}));
}

// --- Rims: a dark silhouette a little larger than a bright sweet, just behind it, so the sweet is
// outlined against the board whatever its colour (white on the board is only 2.6:1). Each is a
// second renderer on the sweet's own object: drawn after it, only the ring around it is filled.

// A thin disc facing the camera, `rim` wider all round than the sweet, `z` behind its centre.
MeshPtr RimDisc(float diameter, float rim, float z) {
  MeshBuilder b;
  b.Append(*shapes::Cylinder(diameter + 2.f * rim, 0.03f, 20), Place({0, 0, z}, Vec3(1.f), kFacing));
  return b.Build();
}

MeshPtr ChupaRim() { return RimDisc(1.1f, 0.09f, 0.2f); }

// The lollipops stand right against the board (their back at its face), so this rim lies inside
// the candy's own thickness, behind its face. Thinner: the discs of a row almost touch.
MeshPtr LollipopRim() { return RimDisc(0.48f, 0.06f, 0.02f); }

// The marmalade's slab is a unit box stretched to 3-5 by 5-9, so its rim is a box that sticks
// out by a share of each side; thinner than the slab, its front stays behind the slab's.
MeshPtr SlabRim() { return shapes::Box({1.05f, 1.03f, 0.8f}); }

// --- Walls: 6.4 wide, 1 high (the builder stretches the height), front at z −0.3. ----------------

constexpr float kWallWidth = 6.4f;

MeshPtr WallMortar() { return shapes::Box({kWallWidth, 1.f, 0.5f}); }

MeshPtr WallBricks() {
  return Compose(
      [](MeshBuilder& b) {
        constexpr int kRows = 3, kPerRow = 8;
        float rowHeight = 1.f / kRows, brick = kWallWidth / kPerRow;
        constexpr float kJoint = 0.05f;
        for (int r = 0; r < kRows; ++r) {
          float y = -0.5f + rowHeight * (float(r) + 0.5f);
          // Every other row starts half a brick out, so the joints are staggered; ends are cut off.
          float start = -0.5f * kWallWidth - (r % 2 ? 0.5f * brick : 0.f);
          for (int i = 0; i <= kPerRow; ++i) {
            float left = std::max(start + brick * float(i), -0.5f * kWallWidth);
            float right = std::min(start + brick * float(i + 1) - kJoint, 0.5f * kWallWidth);
            if (right - left < kJoint) continue;
            b.Append(*shapes::Box({right - left, rowHeight - kJoint, 0.12f}), Place({0.5f * (left + right), y, -0.3f}));
          }
        }
      },
      nullptr);
}

MeshPtr WallRock() {
  return Compose(
      [](MeshBuilder& b) {
        // Boulders of a few sizes, a little up and down, overlapping into one rough ridge.
        const float sizes[] = {1.0f, 1.25f, 0.9f, 1.15f, 1.3f, 0.95f, 1.1f};
        const float lifts[] = {-0.05f, 0.05f, -0.1f, 0.08f, 0.f, -0.06f, 0.04f};
        for (int i = 0; i < 7; ++i) {
          float x = -0.5f * kWallWidth + 0.5f + float(i) * (kWallWidth - 1.f) / 6.f;
          b.Append(*shapes::Sphere(1.f, 12, 8),
                   Place({x, lifts[i], 0}, {sizes[i], 1.05f, 0.7f}, {0, 0, 20.f * float(i)}));
        }
      },
      shapes::Box({kWallWidth, 1.f, 0.6f}));
}

MeshPtr WallWood() {
  return Compose(
      [](MeshBuilder& b) {
        constexpr int kPlanks = 8;
        float plank = kWallWidth / kPlanks;
        for (int i = 0; i < kPlanks; ++i)
          b.Append(*shapes::Box({plank - 0.06f, 1.f, 0.3f}),
                   Place({-0.5f * kWallWidth + plank * (float(i) + 0.5f), 0, 0}));
        b.Append(*shapes::Box({kWallWidth, 0.16f, 0.1f}), Place({0, 0, -0.2f}));  // the cross batten
      },
      shapes::Box({kWallWidth, 1.f, 0.3f}));
}

MeshPtr WallTrim() { return shapes::Box({kWallWidth + 0.2f, 0.08f, 0.08f}); }

// --- Ground: a board of five planks standing behind the course. ----------------------------------

MeshPtr GroundTile() {
  return Compose(
      [](MeshBuilder& b) {
        // A hair taller than the 8.78 spacing of the column, so neighbouring boards meet.
        constexpr int kPlanks = 5;
        constexpr float kWidth = 7.f, kHeight = 8.8f;
        float plank = kWidth / kPlanks;
        for (int i = 0; i < kPlanks; ++i)
          b.Append(*shapes::Box({plank - 0.06f, kHeight, 0.2f}),
                   Place({-0.5f * kWidth + plank * (float(i) + 0.5f), 0, 0}));
        b.Append(*shapes::Box({kWidth, kHeight, 0.05f}), Place({0, 0, 0.1f}));  // the backing behind the joints
      },
      shapes::Box({7.f, 8.8f, 0.2f}));
}

}  // namespace

std::string ChocolatePieceMesh(int design) { return "chocolate_piece_" + std::to_string(design); }

void RegisterSweetMeshes() {
  MeshLibrary& library = MeshLibrary::Shared();
  // Once per process: registering again would throw away the shapes already made.
  if (library.Contains("ground_tile")) return;
  for (int d = 0; d < kChocolateDesigns; ++d)
    library.Register(ChocolatePieceMesh(d), [d] { return ChocolatePiece(d); });
  library.Register("waffle_piece", WafflePiece);
  library.Register("kinder_piece", KinderPiece);
  library.Register("kinder_cream", KinderCream);
  library.Register("chupa_piece", ChupaPiece);
  library.Register("chupa_swirl", ChupaSwirl);
  library.Register("candy_stick", CandyStick);
  library.Register("oreo_piece", OreoPiece);
  library.Register("oreo_cream", OreoCream);
  library.Register("lollipop_piece", LollipopPiece);
  library.Register("lollipop_spiral", LollipopSpiral);
  library.Register("nut", Nut);
  library.Register("nut_cap", NutCap);
  library.Register("marmalade_piece", MarmaladePiece);
  library.Register("chupa_rim", ChupaRim);
  library.Register("lollipop_rim", LollipopRim);
  library.Register("slab_rim", SlabRim);
  library.Register("wall_mortar", WallMortar);
  library.Register("wall_brick", WallBricks);
  library.Register("wall_rock", WallRock);
  library.Register("wall_wood", WallWood);
  library.Register("wall_trim", WallTrim);
  library.Register("ground_tile", GroundTile);
}

}  // namespace sb
