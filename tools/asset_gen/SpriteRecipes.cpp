#include "SpriteRecipes.h"

#include <cmath>
#include <string>

#include "Sdf.h"

namespace sb::gen {
namespace {

using glm::vec2;
using namespace sdf;
constexpr float kPi = 3.14159265f;

// Adding 0.09 to y draws the star 0.09 lower. The top tip lands at 0.95 - 0.09 = 0.86 and the
// lowest tips at about -0.77 - 0.09 = -0.86, which centres it in height.
float Star(vec2 p) { return Star5(p + vec2(0.f, 0.09f), 0.95f, 0.5f); }

// The same star drawn as a line, for an unlit rating star beside lit (filled) ones.
float StarOutline(vec2 p) { return std::abs(Star5(p + vec2(0.f, 0.09f), 0.9f, 0.5f)) - 0.06f; }

float Crown(vec2 p) {
  const std::vector<vec2> body = {{-0.72f, -0.5f}, {0.72f, -0.5f},  {0.82f, 0.32f}, {0.4f, -0.02f},
                                  {0.f, 0.52f},    {-0.4f, -0.02f}, {-0.82f, 0.32f}};
  float d = Polygon(p, body) - 0.03f;
  for (vec2 tip : {vec2(-0.82f, 0.36f), vec2(0.f, 0.58f), vec2(0.82f, 0.36f)}) d = Union(d, Circle(p - tip, 0.11f));
  return Union(d, RoundBox(p - vec2(0.f, -0.66f), vec2(0.74f, 0.09f), 0.05f));
}

// Thick enough to read as a progress ring at the small sizes of the finish screen.
float Ring(vec2 p) { return std::abs(Circle(p, 0.84f)) - 0.12f; }

float Disc(vec2 p) { return Circle(p, 0.96f); }

float Panel(vec2 p) { return RoundBox(p, vec2(0.98f), 0.5f); }

float Pause(vec2 p) {
  return Union(RoundBox(p - vec2(-0.3f, 0.f), vec2(0.15f, 0.62f), 0.08f),
               RoundBox(p - vec2(0.3f, 0.f), vec2(0.15f, 0.62f), 0.08f));
}

float Play(vec2 p) { return Polygon(p, {{-0.4f, -0.56f}, {0.58f, 0.f}, {-0.4f, 0.56f}}) - 0.08f; }

float Close(vec2 p) {
  return Union(Capsule(p, vec2(-0.55f), vec2(0.55f), 0.12f),
               Capsule(p, vec2(-0.55f, 0.55f), vec2(0.55f, -0.55f), 0.12f));
}

float Gear(vec2 p) {
  const int teeth = 8;
  const float step = 2.f * kPi / teeth;
  // With x passed first, atan2 measures the angle clockwise from +y. A point at 80 degrees gives
  // 80 / 45 = 1.78, rounds to tooth 2 and is turned by 90 degrees, ending 10 degrees from upright,
  // so one box serves for all eight teeth.
  float sector = std::round(std::atan2(p.x, p.y) / step);
  vec2 q = Rotate(p, sector * step);  // into the frame of the nearest tooth, which points up
  float d = Union(Circle(p, 0.6f), RoundBox(q - vec2(0.f, 0.72f), vec2(0.17f, 0.18f), 0.05f));
  return Subtract(d, Circle(p, 0.26f));
}

float Speaker(vec2 p) {
  float box = RoundBox(p - vec2(-0.6f, 0.f), vec2(0.16f, 0.22f), 0.04f);
  float cone = Polygon(p, {{-0.5f, 0.2f}, {-0.1f, 0.58f}, {-0.1f, -0.58f}, {-0.5f, -0.2f}}) - 0.04f;
  return Union(box, cone);
}

// Arcs around the +x axis, centred at `c`.
float Waves(vec2 p, vec2 c, float aperture, std::initializer_list<float> radii) {
  vec2 q = p - c;
  // Arc opens around +y; swapping the axes is a mirror, which keeps distances true and makes it
  // open around +x.
  q = vec2(q.y, q.x);
  float d = 1e9f;
  for (float r : radii) d = Union(d, Arc(q, aperture, r, 0.065f));
  return d;
}

float SoundOn(vec2 p) { return Union(Speaker(p), Waves(p, vec2(-0.12f, 0.f), 0.75f, {0.36f, 0.64f})); }

float SoundOff(vec2 p) {
  vec2 c(0.5f, 0.f);
  float cross = Union(Capsule(p, c + vec2(-0.22f), c + vec2(0.22f), 0.07f),
                      Capsule(p, c + vec2(-0.22f, 0.22f), c + vec2(0.22f, -0.22f), 0.07f));
  return Union(Speaker(p), cross);
}

float Vibration(vec2 p) {
  // Keeps a band of 0.06 on either side of the edge, so the phone's inside stays empty.
  float phone = std::abs(RoundBox(p, vec2(0.26f, 0.52f), 0.1f)) - 0.06f;
  phone = Union(phone, Capsule(p, vec2(-0.06f, -0.4f), vec2(0.06f, -0.4f), 0.04f));
  vec2 mirrored(std::abs(p.x), p.y);  // the same waves on both sides
  return Union(phone, Waves(mirrored, vec2(0.f), 0.5f, {0.52f, 0.74f}));
}

// Four rounded tiles: the collection of what the player has unlocked.
float Collection(vec2 p) {
  vec2 q(std::abs(p.x) - 0.34f, std::abs(p.y) - 0.34f);  // the same tile in each quarter
  return RoundBox(q, vec2(0.25f), 0.08f);
}

}  // namespace

float IconBlade(vec2 p) {
  // A kitchen blade leaning right: the steel (a long wedge with a rounded tip) and the handle.
  vec2 q = Rotate(p, -0.7f);
  float steel = Polygon(q, {{-0.16f, -0.1f}, {0.16f, -0.1f}, {0.16f, 0.55f}, {-0.02f, 0.78f}, {-0.16f, 0.62f}}) - 0.02f;
  float guard = RoundBox(q - vec2(0.f, -0.16f), vec2(0.23f, 0.05f), 0.03f);
  float handle = RoundBox(q - vec2(0.f, -0.52f), vec2(0.12f, 0.3f), 0.1f);
  return Union(Union(steel, guard), handle);
}

float IconTile(vec2 p, bool maskable) { return maskable ? -1.f : RoundBox(p, vec2(0.98f), 0.36f); }

std::vector<IconRecipe> IconRecipes() {
  std::vector<IconRecipe> icons{{"icon-192", 192, false}, {"icon-maskable-512", 512, true}};
  // The sizes a desktop's icon theme looks for (hicolor), 512 shared with the browser.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
    icons.push_back({"icon-" + std::to_string(size), size, false});
  return icons;
}

std::vector<SpriteRecipe> SpriteRecipes() {
  return {
      {"star", 256, Star},
      {"star_outline", 256, StarOutline},
      {"crown", 256, Crown},
      {"ring", 256, Ring},
      {"circle", 128, Disc},
      {"rounded_rect", 128, Panel},
      {"icon_pause", 128, Pause},
      {"icon_play", 128, Play},
      {"icon_close", 128, Close},
      {"icon_settings", 128, Gear},
      {"icon_sound_on", 128, SoundOn},
      {"icon_sound_off", 128, SoundOff},
      {"icon_vibration", 128, Vibration},
      {"icon_collection", 128, Collection},
  };
}

}  // namespace sb::gen
