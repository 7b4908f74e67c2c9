#include "run/KnifeMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshShapes.h"
#include "run/MeshParts.h"

namespace sb {
namespace {

using MeshPtr = std::shared_ptr<const Mesh>;
using parts::kFacing;
using parts::Place;

// A blade's outline from heel (t = 0, y = 0) to tip (t = 1, y = −length): the x of the spine and of
// the edge, which meet at the tip. The flats run from the spine to `ridge` of the way across; from
// there the bevel thins to the edge.
struct BladeShape {
  float length = 2.4f;
  float thickness = 0.07f;
  float ridge = 0.5f;
  std::function<float(float)> spine, edge;
};

// Cross-section corners of one station: front spine, front ridge, edge, back ridge, back spine.
struct Station {
  Vec3 spineFront, ridgeFront, edge, ridgeBack, spineBack;
  float middle = 0.f;
};

constexpr int kStations = 28;

Station StationAt(const BladeShape& s, float t) {
  float y = -s.length * t, xs = s.spine(t), xe = s.edge(t);
  float xr = xs + (xe - xs) * s.ridge;
  float h = 0.5f * s.thickness * (1.f - 0.55f * t);  // thinner towards the tip
  return {{xs, y, -h}, {xr, y, -h}, {xe, y, 0.f}, {xr, y, h}, {xs, y, h}, 0.5f * (xs + xe)};
}

// The blade's flats, spine and heel (`bevel` false), or only its bevel faces (`bevel` true).
MeshPtr Blade(const BladeShape& s, bool bevel) {
  MeshBuilder b;
  for (int i = 0; i < kStations; ++i) {
    Station a = StationAt(s, float(i) / kStations), c = StationAt(s, float(i + 1) / kStations);
    Vec3 inside(0.5f * (a.middle + c.middle), 0.5f * (a.edge.y + c.edge.y), 0.f);
    auto face = [&](Vec3 p, Vec3 q, Vec3 r, Vec3 u) {
      const Vec3 corners[] = {p, q, r, u};
      parts::AddFlatFace(b, corners, inside);
    };
    if (bevel) {
      face(a.ridgeFront, a.edge, c.edge, c.ridgeFront);
      face(a.ridgeBack, a.edge, c.edge, c.ridgeBack);
    } else {
      face(a.spineFront, a.ridgeFront, c.ridgeFront, c.spineFront);
      face(a.spineBack, a.ridgeBack, c.ridgeBack, c.spineBack);
      face(a.spineFront, a.spineBack, c.spineBack, c.spineFront);
    }
  }
  if (!bevel) {  // the heel, mostly hidden in the guard
    Station h = StationAt(s, 0.f);
    const Vec3 heel[] = {h.spineFront, h.ridgeFront, h.ridgeBack, h.spineBack};
    parts::AddFlatFace(b, heel, Vec3(h.middle, -1.f, 0.f));
  }
  return b.Build();
}

// Eases from 0 at `from` to 1 at t = 1, with the given power.
float After(float t, float from, float power) { return t <= from ? 0.f : std::pow((t - from) / (1.f - from), power); }

// A utility knife: straight back dropping to the point, the edge curving up to meet it.
BladeShape ClassicBlade() {
  BladeShape s;
  s.length = 2.3f;
  s.spine = [](float t) { return -0.19f + 0.07f * After(t, 0.72f, 2.f); };
  s.edge = [](float t) { return 0.19f - 0.31f * After(t, 0.5f, 1.8f); };
  return s;
}

// A chef's knife: a deep heel and a long belly sweeping up to a point on the spine's line.
BladeShape ChefBlade() {
  BladeShape s;
  s.length = 2.6f;
  s.thickness = 0.065f;
  s.ridge = 0.42f;
  s.spine = [](float t) { return -0.27f + 0.07f * std::pow(t, 4.f); };
  s.edge = [](float t) { return 0.36f - 0.56f * std::pow(t, 2.2f); };
  return s;
}

// A hunting knife with a clipped back: the spine sweeps up to a raised point.
BladeShape RoyalBlade() {
  BladeShape s;
  s.length = 2.5f;
  s.thickness = 0.08f;
  s.spine = [](float t) { return -0.21f + 0.24f * After(t, 0.58f, 1.6f); };
  s.edge = [](float t) { return 0.24f - 0.21f * After(t, 0.5f, 2.2f); };
  return s;
}

// A slim, gently curved blade with an angled point.
BladeShape SakuraBlade() {
  BladeShape s;
  s.length = 2.7f;
  s.thickness = 0.075f;
  s.ridge = 0.62f;
  auto curve = [](float t) { return 0.1f * t * t; };
  s.spine = [curve](float t) { return -0.13f + curve(t); };
  s.edge = [curve](float t) {
    float straight = 0.15f + curve(t);
    float point = std::clamp((t - 0.86f) / 0.14f, 0.f, 1.f);
    return straight + (-0.03f - (0.15f + curve(1.f))) * point;
  };
  return s;
}

BladeShape ShapeOf(int model) {
  switch (model) {
    case 0:
      return ClassicBlade();
    case 1:
      return ChefBlade();
    case 2:
      return RoyalBlade();
    default:
      return SakuraBlade();
  }
}

// Rivets through the grip, proud of both faces.
void AddRivets(MeshBuilder& b, std::initializer_list<float> heights, float x, float through) {
  for (float y : heights) b.Append(*shapes::Cylinder(0.075f, through, 12), Place({x, y, 0}, Vec3(1.f), kFacing));
}

MeshPtr Fittings(int model) {
  MeshBuilder b;
  switch (model) {
    case 0:  // a steel bolster and butt cap, two rivets
      b.Append(*shapes::RoundedBox({0.46f, 0.14f, 0.17f}, 0.05f, 2), Place({0, 0.03f, 0}));
      b.Append(*shapes::RoundedBox({0.31f, 0.1f, 0.2f}, 0.04f, 2), Place({0, 1.0f, 0}));
      AddRivets(b, {0.34f, 0.72f}, 0.f, 0.22f);
      break;
    case 1:  // a sloped bolster, three rivets, a steel end
      b.Append(*shapes::RoundedBox({0.62f, 0.12f, 0.18f}, 0.05f, 2), Place({0.04f, 0.02f, 0}));
      b.Append(*shapes::RoundedBox({0.4f, 0.12f, 0.16f}, 0.05f, 2), Place({-0.02f, 0.12f, 0}));
      b.Append(*shapes::RoundedBox({0.33f, 0.09f, 0.22f}, 0.04f, 2), Place({-0.02f, 1.1f, 0}));
      AddRivets(b, {0.36f, 0.62f, 0.88f}, -0.02f, 0.24f);
      break;
    case 2:  // a crossguard with knobs, two bands and a round pommel
      b.Append(*shapes::RoundedBox({0.86f, 0.1f, 0.14f}, 0.04f, 2), Place({0, 0.03f, 0}));
      for (float x : {-0.45f, 0.45f}) b.Append(*shapes::Sphere(0.17f, 12, 8), Place({x, 0.05f, 0}));
      b.Append(*shapes::Cone(0.2f, 0.16f, 12), Place({0, -0.09f, 0}, Vec3(1.f), {0, 0, 180}));
      for (float y : {0.3f, 0.78f}) b.Append(*shapes::Torus(0.27f, 0.06f, 20, 6), Place({0, y, 0}));
      b.Append(*shapes::Sphere(0.28f, 16, 10), Place({0, 1.07f, 0}));
      b.Append(*shapes::Cone(0.12f, 0.12f, 10), Place({0, 1.24f, 0}));
      break;
    default:  // a round guard with a collar, and an end cap
      b.Append(*shapes::Cylinder(0.58f, 0.06f, 28), Place({0, 0.03f, 0}, {1.f, 1.f, 0.8f}));
      b.Append(*shapes::Box({0.34f, 0.12f, 0.1f}), Place({0, -0.06f, 0}));
      b.Append(*shapes::RoundedBox({0.27f, 0.12f, 0.2f}, 0.05f, 2), Place({0, 1.14f, 0}));
      break;
  }
  return b.Build();
}

MeshPtr Handle(int model) {
  MeshBuilder b;
  switch (model) {
    case 0:
      b.Append(*shapes::RoundedBox({0.28f, 0.86f, 0.18f}, 0.07f, 3), Place({0, 0.53f, 0}));
      break;
    case 1:  // a fuller grip that swells towards the end
      b.Append(*shapes::RoundedBox({0.3f, 0.94f, 0.2f}, 0.08f, 3), Place({-0.02f, 0.62f, 0}));
      b.Append(*shapes::Sphere(1.f, 14, 10), Place({-0.02f, 0.88f, 0}, {0.34f, 0.36f, 0.2f}));
      break;
    case 2:
      b.Append(*shapes::Cylinder(0.22f, 0.88f, 16), Place({0, 0.52f, 0}));
      break;
    default:
      b.Append(*shapes::RoundedBox({0.23f, 1.04f, 0.16f}, 0.07f, 3), Place({0, 0.58f, 0}));
      break;
  }
  return b.Build();
}

MeshPtr RoyalGem() {
  MeshBuilder b;
  b.Append(*shapes::Sphere(0.13f, 12, 8), Place({0, 0.03f, -0.08f}, {1.f, 1.f, 0.6f}));
  b.Append(*shapes::Sphere(0.1f, 10, 6), Place({0, 1.07f, -0.13f}, {1.f, 1.f, 0.6f}));
  return b.Build();
}

// The cord bound crosswise over both faces of the grip.
MeshPtr SakuraWrap() {
  MeshBuilder b;
  for (int i = 0; i < 5; ++i) {
    float y = 0.2f + 0.19f * float(i);
    for (float z : {-0.085f, 0.085f})
      for (float angle : {38.f, -38.f})
        b.Append(*shapes::Box({0.3f, 0.045f, 0.02f}), Place({0, y, z}, Vec3(1.f), {0, 0, angle}));
  }
  return b.Build();
}

}  // namespace

std::string KnifeModelName(int model) {
  static const char* const kNames[kKnifeModels] = {"classic", "chef", "royal", "sakura"};
  return kNames[std::clamp(model, 0, kKnifeModels - 1)];
}

void RegisterKnifeMeshes() {
  MeshLibrary& library = MeshLibrary::Shared();
  if (library.Contains("knife_sakura_wrap")) return;
  for (int m = 0; m < kKnifeModels; ++m) {
    std::string prefix = "knife_" + KnifeModelName(m) + "_";
    library.Register(prefix + "blade", [m] { return Blade(ShapeOf(m), false); });
    library.Register(prefix + "edge", [m] { return Blade(ShapeOf(m), true); });
    library.Register(prefix + "fittings", [m] { return Fittings(m); });
    library.Register(prefix + "handle", [m] { return Handle(m); });
  }
  library.Register("knife_royal_gem", RoyalGem);
  library.Register("knife_sakura_wrap", SakuraWrap);
}

}  // namespace sb
