/*
 * Builds crumbs, shards, a gift bag, chocolate bars and other shapes, and registers them in the
 * shared mesh library under fixed names. Each is gathered in a MeshBuilder in its own coordinates,
 * with the front towards −z, and raised details are mostly sunk a little into the body behind them
 * so that no gap shows. Crumbs and bars draw on the same design outlines, so a crumb carries the
 * motif of its bar. RegisterPieceMeshes gives the library one builder function per name, after the
 * course's meshes are registered.
 */
#include "run/PieceMeshes.h"

#include <cmath>
#include <vector>

#include "course/SweetMeshes.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshShapes.h"
#include "run/MeshParts.h"

namespace sb {
namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

// Pieces fly by in dozens, mostly a few pixels across: below this size on screen a plainer
// stand-in is drawn (a software rasterizer pays for every triangle).
constexpr float kCoarseBelow = 16.f;

// The coarse mesh should keep the full one's outline and position, or the piece would seem to jump
// when the two are swapped.
MeshPtr WithCoarse(MeshBuilder& full, MeshBuilder& coarse) {
  return Mesh::WithLods(*full.Build(), {{coarse.Build(), kCoarseBelow}});
}
using parts::kFacing;
using parts::Place;

// The design's motif as outlines in the tile's face, about 0.6 across: each becomes a chamfered
// boss whose sloping sides catch the light, so a one-colour bar still shows its design.
std::vector<std::vector<Vec2>> DesignOutlines(int design) {
  // The radius reaches to the corners and the turn is the angle of the first one. Four corners at
  // 0.4 and 45 degrees make an upright square with sides of about 0.57; at 0.33 and 0 degrees they
  // make a diamond 0.66 across.
  auto polygon = [](int corners, float radius, float turnDegrees) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
      float a = glm::radians(turnDegrees) + 2.f * parts::kPi * float(i) / float(corners);
      points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
  };
  switch (design) {
    case 0:
      return {polygon(4, 0.4f, 45.f)};
    case 1:
      return {polygon(24, 0.3f, 0.f)};
    case 2:
      return {polygon(4, 0.33f, 0.f)};
    case 3: {
      // Three separate outlines, each 0.14 tall with gaps of 0.1 between them, which is why
      // callers loop over the result and build one boss per outline.
      std::vector<std::vector<Vec2>> ribs;
      for (float y : {-0.24f, 0.f, 0.24f})
        ribs.push_back({{-0.36f, y - 0.07f}, {0.36f, y - 0.07f}, {0.36f, y + 0.07f}, {-0.36f, y + 0.07f}});
      return ribs;
    }
    case 4: {
      std::vector<Vec2> heart;
      for (int i = 0; i < 32; ++i) {
        float t = 2.f * parts::kPi * float(i) / 32.f;
        // The heart curve spans x = −16 … 16 and y = −17 … about 12. Adding 2 to y roughly centres
        // it, and the factor 0.021 makes it 0.67 wide, with its lower point at −0.315.
        float x = 16.f * std::pow(std::sin(t), 3.f);
        float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
        heart.push_back(Vec2(x, y + 2.f) * 0.021f);
      }
      return {heart};
    }
    default: {
      std::vector<Vec2> star;
      for (int i = 0; i < 10; ++i) {
        // Corners alternate between 0.37 and 0.15 from the centre, 36 degrees apart, which gives
        // five points with the first one straight up.
        float a = glm::radians(90.f + 36.f * float(i)), r = i % 2 ? 0.15f : 0.37f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
      }
      return {star};
    }
  }
}

// --- Chocolate crumbs: a chipped corner of a tile with a fragment of the design's emboss. -----

constexpr float kCrumbDepth = 0.22f;
// The crumb's front lies at z = −0.11. A boss 0.08 deep centred here runs from −0.175 to −0.095,
// so it stands 0.065 proud and is sunk 0.015 into the crumb.
constexpr float kCrumbEmbossZ = -0.135f;

// Six broken outlines, about 0.36 across, so neighbouring crumbs do not look stamped.
const std::vector<Vec2>& CrumbOutline(int design) {
  // The design is used as an index as it stands, so it must lie in 0 … kChocolateDesigns − 1. A
  // further design needs a row of its own here, or its outline is empty and the crumb has no body.
  static const std::vector<Vec2> kOutlines[kChocolateDesigns] = {
      {{-0.17f, -0.15f}, {0.12f, -0.18f}, {0.19f, 0.02f}, {0.11f, 0.17f}, {-0.14f, 0.15f}},
      {{-0.16f, -0.17f}, {0.15f, -0.14f}, {0.18f, 0.12f}, {-0.02f, 0.19f}, {-0.19f, 0.04f}},
      {{-0.12f, -0.19f}, {0.17f, -0.1f}, {0.14f, 0.16f}, {-0.09f, 0.18f}, {-0.19f, -0.02f}},
      {{-0.2f, -0.12f}, {0.16f, -0.16f}, {0.2f, 0.08f}, {0.02f, 0.16f}, {-0.18f, 0.12f}},
      {{-0.15f, -0.18f}, {0.1f, -0.17f}, {0.19f, -0.02f}, {0.13f, 0.17f}, {-0.12f, 0.18f}, {-0.19f, 0.01f}},
      {{-0.18f, -0.16f}, {0.18f, -0.17f}, {0.15f, 0.13f}, {-0.03f, 0.2f}, {-0.17f, 0.1f}},
  };
  return kOutlines[design];
}

// A small copy of the design's boss, off centre as on a broken-off corner.
void AddCrumbEmboss(MeshBuilder& b, int design) {
  for (const std::vector<Vec2>& outline : DesignOutlines(design)) {
    std::vector<Vec2> small;
    for (Vec2 p : outline) small.push_back(p * 0.42f + Vec2(0.02f, 0.01f));
    // AddPrism centres its shape on z = 0, so the boss is built apart and then moved to the
    // crumb's front.
    MeshBuilder boss;
    parts::AddPrism(boss, small, 0.08f, 0.3f);
    b.Append(*boss.Build(), Place({0, 0, kCrumbEmbossZ}));
  }
}

MeshPtr ChocoCrumb(int design) {
  MeshBuilder b, coarse;
  // Both levels get the same body, so the silhouette survives the swap; the emboss goes into the
  // full mesh alone.
  for (MeshBuilder* m : {&b, &coarse}) parts::AddPrism(*m, CrumbOutline(design), kCrumbDepth, 0.12f);
  AddCrumbEmboss(b, design);
  return WithCoarse(b, coarse);
}

// --- Waffle and candy pieces. ------------------------------------------------------------------

MeshPtr WaffleCrumb() {
  MeshBuilder b;
  const std::vector<Vec2> outline = {{-0.2f, -0.16f}, {-0.12f, -0.21f}, {0.19f, -0.19f}, {0.22f, 0.1f},
                                     {0.15f, 0.2f},   {-0.16f, 0.19f},  {-0.22f, 0.05f}};
  parts::AddPrism(b, outline, 0.14f, 0.04f);
  // Two ridges each way: a corner of the grid with its square pockets.
  for (float at : {-0.08f, 0.1f}) {
    // The body's front is at z = −0.07 and the bars run from −0.125 to −0.055, so they stand 0.055
    // proud. Bars 0.18 apart and 0.05 wide leave a pocket 0.13 across.
    b.Append(*shapes::Box({0.05f, 0.34f, 0.07f}), Place({at, 0, -0.09f}));
    b.Append(*shapes::Box({0.36f, 0.05f, 0.07f}), Place({0, at, -0.09f}));
  }
  return b.Build();
}

MeshPtr CandyShard() {
  MeshBuilder b;
  const Vec3 ring[] = {{0.1f, 0, 0.02f},
                       {0.03f, 0.02f, 0.1f},
                       {-0.09f, -0.01f, 0.06f},
                       {-0.08f, 0.01f, -0.07f},
                       {0.04f, -0.02f, -0.09f}};
  // Five ring points make ten facets, five to each tip, 0.41 from tip to tip. The points must
  // follow one another around the y axis, as neighbours in the array share a facet.
  parts::AddCrystal(b, ring, {0.03f, 0.24f, 0.01f}, {-0.02f, -0.17f, -0.01f});
  return b.Build();
}

MeshPtr CandyChip() {
  MeshBuilder b;
  const std::vector<Vec2> outline = {{-0.16f, -0.1f}, {0.17f, -0.13f}, {0.05f, 0.17f}};
  parts::AddPrism(b, outline, 0.08f, 0.18f);
  return b.Build();
}

// A flat ring sector from `from` to `to` degrees, inner to outer radius, `depth` thick.
void AddRingSector(MeshBuilder& b, float inner, float outer, float from, float to, float depth) {
  constexpr int kSteps = 10;
  std::vector<Vec3> in = parts::Arc(Vec3(0.f), inner, from, to, kSteps),
                    out = parts::Arc(Vec3(0.f), outer, from, to, kSteps);
  const Vec3 front(0, 0, -0.5f * depth), back(0, 0, 0.5f * depth);
  for (int i = 0; i < kSteps; ++i) {
    // Each step has its own inside point because the ring curves: in a wide sector, a single point
    // for the whole could lie on the wrong side of the inner wall and turn its normals around.
    Vec3 mid = 0.25f * (in[i] + in[i + 1] + out[i] + out[i + 1]);
    const Vec3 faces[4][4] = {{in[i] + front, out[i] + front, out[i + 1] + front, in[i + 1] + front},
                              {in[i] + back, out[i] + back, out[i + 1] + back, in[i + 1] + back},
                              {out[i] + front, out[i] + back, out[i + 1] + back, out[i + 1] + front},
                              {in[i] + front, in[i] + back, in[i + 1] + back, in[i + 1] + front}};
    for (const auto& f : faces) parts::AddFlatFace(b, f, mid);
  }
  // Step 5 of 10 is halfway along the sector, so the two end caps face away from it, out of the
  // open ends.
  const Vec3 middle = 0.5f * (in[kSteps / 2] + out[kSteps / 2]);
  for (int end : {0, kSteps}) {
    const Vec3 cap[] = {in[end] + front, out[end] + front, out[end] + back, in[end] + back};
    parts::AddFlatFace(b, cap, middle);
  }
}

MeshPtr CandySpiralPiece() {
  MeshBuilder b, coarse;
  for (MeshBuilder* m : {&b, &coarse}) AddRingSector(*m, 0.12f, 0.38f, -40.f, 40.f, 0.1f);
  // The spiral's ridge winds outwards across the piece.
  std::vector<Vec3> ridge;
  for (int i = 0; i <= 12; ++i) {
    // The ridge stays 2 degrees short of both ends and its radius grows from 0.15 to 0.35. With
    // the tube's own 0.025 it covers 0.125 … 0.375, inside the sector's 0.12 … 0.38.
    float t = float(i) / 12.f, a = glm::radians(-38.f + 76.f * t), r = 0.15f + 0.2f * t;
    ridge.push_back({r * std::cos(a), r * std::sin(a), -0.06f});
  }
  parts::AddTube(b, ridge, 0.05f, 6);
  return WithCoarse(b, coarse);
}

MeshPtr OreoQuarter() {
  MeshBuilder b, coarse;
  constexpr float kRadius = 0.42f;
  // The arc's centre is also the quarter's inner corner, so the piece spans −0.15 … 0.27 in x and
  // y and sits near the origin. The outline is that corner followed by the nine arc points.
  std::vector<Vec3> arc = parts::Arc({-0.15f, -0.15f, 0}, kRadius, 0.f, 90.f, 8);
  std::vector<Vec2> outline = {{-0.15f, -0.15f}};
  for (Vec3 p : arc) outline.push_back({p.x, p.y});
  for (MeshBuilder* m : {&b, &coarse}) parts::AddPrism(*m, outline, 0.16f, 0.03f);
  // Starts at 1 and stops at 7 to leave out the arc's ends, where the rim meets the straight
  // broken edges. The boxes are 0.18 deep against the body's 0.16, so they show by 0.01 on both
  // faces.
  for (int i = 1; i < 8; ++i) {  // the crimped rim
    Vec3 p = arc[size_t(i)];
    float angle = 90.f * float(i) / 8.f;
    b.Append(*shapes::Box({0.05f, 0.05f, 0.18f}), Place(p, Vec3(1.f), {0, 0, angle}));
  }
  parts::AddTube(b, parts::Arc({-0.15f, -0.15f, -0.085f}, 0.28f, 4.f, 86.f, 10), 0.035f, 5);
  return WithCoarse(b, coarse);
}

const std::vector<Vec2>& KinderOutline() {
  static const std::vector<Vec2> kOutline = {
      {-0.26f, -0.16f}, {0.2f, -0.2f}, {0.27f, 0.05f}, {0.18f, 0.19f}, {-0.22f, 0.18f}};
  return kOutline;
}

MeshPtr KinderChunk() {
  MeshBuilder b;
  parts::AddPrism(b, KinderOutline(), 0.24f, 0.05f);
  b.Append(*shapes::RoundedBox({0.34f, 0.1f, 0.2f}, 0.045f, 1), Place({-0.02f, 0.2f, 0}));  // a moulded hump
  return b.Build();
}

MeshPtr KinderChunkCream() {
  std::vector<Vec2> inner;
  // Derived from the chunk's own outline, so a change there carries over to the cream. Both meshes
  // use the same coordinates and need the same transform to fit together.
  for (Vec2 p : KinderOutline()) inner.push_back(p * Vec2(0.72f, 0.45f) + Vec2(0, -0.02f));
  MeshBuilder slab;
  parts::AddPrism(slab, inner, 0.04f);
  MeshBuilder b;  // laid on the chunk's front face
  // The slab runs from z = −0.145 to −0.105 and the chunk's front is at −0.12, so 0.025 of it
  // shows.
  b.Append(*slab.Build(), Place({0, 0, -0.125f}));
  return b.Build();
}

// A sphere cut flat at z = 0, the cut facing −z.
MeshPtr HalfDome(float diameter, int slices, int stacks) {
  MeshPtr sphere = shapes::Sphere(diameter, slices, stacks);
  std::vector<MeshVertex> vertices = sphere->vertices();
  // Vertices in front of the cut are pushed straight back onto it rather than removed, so the
  // sphere's index list still fits and the triangles there become the flat face.
  for (MeshVertex& v : vertices)
    if (v.position.z < 0.f) v = {{v.position.x, v.position.y, 0.f}, {0.f, 0.f, -1.f}};
  return std::make_shared<const Mesh>(std::move(vertices), sphere->indices());
}

MeshPtr NutHalf() {
  MeshBuilder b, coarse;
  const Mat4 shape = Place(Vec3(0.f), {0.3f, 0.33f, 0.26f});
  b.Append(*HalfDome(1.f, 14, 10), shape);
  b.Append(*shapes::Cone(0.07f, 0.07f, 6), Place({0, 0.18f, 0.03f}));  // the pointed tip
  coarse.Append(*HalfDome(1.f, 8, 6), shape);
  return WithCoarse(b, coarse);
}

MeshPtr NutHalfFace() {
  MeshBuilder b;
  // Scale applies before the turn, so the cylinder's height becomes the thickness: a disc 0.24
  // wide, 0.27 tall and 0.01 thick. It straddles the cut at z = 0 and leaves a rim of 0.03 all
  // round inside the 0.3 by 0.33 nut.
  b.Append(*shapes::Cylinder(1.f, 1.f, 16), Place({0, 0, -0.004f}, {0.24f, 0.01f, 0.27f}, kFacing));
  return b.Build();
}

// --- The finish bag: 3 wide, 3.2 tall, 1.9 deep, standing on y = 0. -----------------------------

constexpr float kBagWidth = 3.f, kBagHeight = 3.2f, kBagDepth = 1.9f;

MeshPtr GiftBag() {
  MeshBuilder b;
  // Boxes are placed by their centre, so raising this one by half its height stands it on y = 0.
  b.Append(*shapes::Box({kBagWidth, kBagHeight, kBagDepth}), Place({0, 0.5f * kBagHeight, 0}));
  // The folded side gussets: a shallow crease down each side.
  for (float x : {-0.5f * kBagWidth, 0.5f * kBagWidth})
    b.Append(*shapes::Box({0.06f, kBagHeight - 0.5f, 0.5f}), Place({x * 0.985f, 0.5f * kBagHeight - 0.2f, 0}));
  b.Append(*shapes::Box({kBagWidth + 0.04f, 0.12f, kBagDepth + 0.04f}), Place({0, 0.06f, 0}));  // the base fold
  return b.Build();
}

MeshPtr GiftBagTrim() {
  MeshBuilder b;
  b.Append(*shapes::RoundedBox({kBagWidth + 0.1f, 0.34f, kBagDepth + 0.1f}, 0.06f, 2),
           Place({0, kBagHeight - 0.15f, 0}));
  for (float z : {-0.55f, 0.55f}) {  // rope handles with knotted ends
    // The half circle starts at x = 0.72, peaks at y = 3.82 and ends at x = −0.72; the knots below
    // sit on those two ends, so the radius and their x must change together.
    std::vector<Vec3> rope = parts::Arc({0, kBagHeight - 0.1f, z}, 0.72f, 0.f, 180.f, 18);
    parts::AddTube(b, rope, 0.16f, 8);
    for (float x : {-0.72f, 0.72f}) b.Append(*shapes::Sphere(0.2f, 10, 6), Place({x, kBagHeight - 0.1f, z}));
  }
  return b.Build();
}

MeshPtr GiftBagTissue() {
  MeshBuilder b;
  // Heights count from y = 3.1, just under the rim. The tilts pair with the puffs by index and
  // change sign across the bag, so the sheets fan outwards.
  const Vec3 puffs[] = {{-0.8f, 0.45f, 0.1f}, {-0.2f, 0.6f, -0.2f}, {0.45f, 0.5f, 0.25f}, {0.95f, 0.35f, -0.1f}};
  const float tilts[] = {28.f, 8.f, -14.f, -32.f};
  for (int i = 0; i < 4; ++i)
    b.Append(*shapes::Cone(1.f, 1.f, 5),
             Place(puffs[i] + Vec3(0, kBagHeight - 0.1f, 0), {0.95f, 0.8f, 0.45f}, {0, 0, tilts[i]}));
  return b.Build();
}

MeshPtr GiftBagRibbon() {
  MeshBuilder b;
  // The strip is 0.03 thick around z = −0.97, so its face at −0.985 clears both the bag's front at
  // −0.95 and the base fold at −0.97. It ends at y = 2.88, where the trim's band begins.
  const float front = -0.5f * kBagDepth - 0.02f;
  b.Append(*shapes::Box({0.32f, kBagHeight - 0.32f, 0.03f}), Place({0, 0.5f * (kBagHeight - 0.32f), front}));
  const float bowY = 1.9f;
  // One pass per side mirrors the loop and the tail. Tails, loops and the knot lie 0.04, 0.08 and
  // 0.1 in front of the strip, so they overlap in that order.
  for (float side : {-1.f, 1.f}) {
    b.Append(*shapes::Sphere(1.f, 12, 8),
             Place({side * 0.34f, bowY + 0.05f, front - 0.08f}, {0.6f, 0.38f, 0.16f}, {0, 0, side * 18.f}));
    b.Append(*shapes::Box({0.16f, 0.6f, 0.03f}),
             Place({side * 0.16f, bowY - 0.36f, front - 0.04f}, Vec3(1.f), {0, 0, side * 20.f}));
  }
  b.Append(*shapes::Sphere(0.26f, 12, 8), Place({0, bowY, front - 0.1f}));
  return b.Build();
}

// --- Reward models. ------------------------------------------------------------------------------

MeshPtr ChocolateBar(int design) {
  MeshBuilder tile;
  // A tile 0.94 wide on a grid of 1 leaves a groove of 0.06 between neighbours.
  tile.Append(*shapes::RoundedBox({0.94f, 0.94f, 0.3f}, 0.06f, 1), Mat4(1.f));
  for (const std::vector<Vec2>& outline : DesignOutlines(design)) {
    MeshBuilder boss;
    parts::AddPrism(boss, outline, 0.12f, 0.3f);
    tile.Append(*boss.Build(), Place({0, 0, -0.19f}));
  }
  // The tile is built once and then copied into three rows of two.
  MeshPtr piece = tile.Build();
  MeshBuilder b;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 2; ++column) b.Append(*piece, Place({float(column) - 0.5f, float(row) - 1.f, 0}));
  b.Append(*shapes::Box({1.98f, 2.98f, 0.12f}), Place({0, 0, 0.15f}));  // the backing that joins them
  return b.Build();
}

MeshPtr MarmaladeSlab() {
  MeshBuilder b;
  // The result is used at once, so "marmalade_piece" must be in the library by the time this runs;
  // RegisterPieceMeshes calls RegisterSweetMeshes first.
  MeshPtr jelly = MeshLibrary::Shared().Find("marmalade_piece");
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column)
      b.Append(*jelly, Place({0.95f * (float(column) - 1.f), 0.95f * (float(row) - 0.5f), 0}));
  return b.Build();
}

MeshPtr ShineRays() {
  MeshBuilder b;
  constexpr int kRays = 14;
  for (int i = 0; i < kRays; ++i) {
    // Long and short rays take turns, so kRays must stay even or two long ones would meet where
    // the circle closes. Each ray narrows from 0.24 wide, at 0.5 from the centre, to a point.
    float a = 2.f * parts::kPi * float(i) / kRays, half = 0.2f, length = i % 2 ? 2.4f : 3.2f;
    Vec3 dir(std::cos(a), std::sin(a), 0.f), side(-dir.y, dir.x, 0.f);
    const Vec3 ray[] = {dir * 0.5f + side * half * 0.6f, dir * length, dir * 0.5f - side * half * 0.6f};
    // The inside point lies behind the plane of the rays, so their normals face −z, towards the
    // camera.
    parts::AddFlatFace(b, ray, {0, 0, 1});
  }
  return b.Build();
}

}  // namespace

std::string ChocoCrumbMesh(int design) { return "choco_crumb_" + std::to_string(design); }
std::string ChocolateBarMesh(int design) { return "chocolate_bar_" + std::to_string(design); }

void RegisterPieceMeshes() {
  RegisterSweetMeshes();  // the bars and the slab are made of the course's pieces
  MeshLibrary& library = MeshLibrary::Shared();
  // "shine_rays" is the last name registered below, so finding it means the rest are there too. A
  // new mesh should be registered before it.
  if (library.Contains("shine_rays")) return;
  for (int d = 0; d < kChocolateDesigns; ++d) {
    // The design is captured by value, as the builder may run after the loop variable is gone.
    library.Register(ChocoCrumbMesh(d), [d] { return ChocoCrumb(d); });
    library.Register(ChocolateBarMesh(d), [d] { return ChocolateBar(d); });
  }
  library.Register("waffle_crumb", WaffleCrumb);
  library.Register("candy_shard", CandyShard);
  library.Register("candy_chip", CandyChip);
  library.Register("candy_spiral_piece", CandySpiralPiece);
  library.Register("oreo_quarter", OreoQuarter);
  library.Register("kinder_chunk", KinderChunk);
  library.Register("kinder_chunk_cream", KinderChunkCream);
  library.Register("nut_half", NutHalf);
  library.Register("nut_half_face", NutHalfFace);
  library.Register("gift_bag", GiftBag);
  library.Register("gift_bag_trim", GiftBagTrim);
  library.Register("gift_bag_tissue", GiftBagTissue);
  library.Register("gift_bag_ribbon", GiftBagRibbon);
  library.Register("marmalade_slab", MarmaladeSlab);
  library.Register("shine_rays", ShineRays);
}

}  // namespace sb
