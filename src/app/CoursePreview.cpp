#include "app/CoursePreview.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "app/BotPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "run/ControllerScript.h"

namespace sb {
namespace {

constexpr float kPixelsPerUnit = 24.f;
constexpr int kCourseWidth = 360;
constexpr int kTextWidth = 440;
constexpr int kMaxHeight = 30000;
// Game time, not wall time: at 60 frames a second the loop gives up after about 36000 ticks.
constexpr double kMaxSeconds = 600;

// World units with y pointing up; Draw flips it.
struct Box {
  float x0, y0, x1, y1;
  Rgba8 color;
};

Rgba8 ColourOf(const std::string& segment) {
  struct Named {
    const char* name;
    Rgba8 color;
  };
  static const Named kColours[] = {
      {"Wall", {200, 30, 30, 255}},     {"Choco", {120, 70, 35, 255}},     {"Marmelad", {250, 150, 30, 255}},
      {"Waffle", {225, 185, 110, 255}}, {"Kinder", {245, 245, 235, 255}},  {"Chupa", {240, 110, 190, 255}},
      {"Oreo", {50, 45, 60, 255}},      {"Lollipop", {170, 60, 220, 255}}, {"Finish", {250, 215, 40, 255}},
  };
  // rfind from position 0 tests only the start of the name, so "Wall2" would count as "Wall". The
  // first match wins, and other names fall through to grey.
  for (const Named& n : kColours)
    if (segment.rfind(n.name, 0) == 0) return n.color;
  return {140, 140, 150, 255};
}

// The mesh's extent in its own space, so a box is drawn as big as the model.
void MeshExtent(const Mesh& mesh, Vec3& lo, Vec3& hi) {
  // The corners start inside out, so the first vertex replaces both.
  lo = Vec3(1e9f);
  hi = Vec3(-1e9f);
  for (const MeshVertex& v : mesh.vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // Without vertices the inverted corners would stay and wreck the picture's height range; a point
  // at the origin does no harm.
  if (mesh.vertices().empty()) lo = hi = Vec3(0.f);
}

// An inactive object hides its whole subtree. Children take the root's colour, whatever their own
// names are.
void AddBoxes(const GameObject& o, Rgba8 colour, std::vector<Box>& boxes) {
  if (!o.activeInHierarchy()) return;
  if (const MeshRenderer* r = o.GetComponent<MeshRenderer>(); r && r->mesh()) {
    Vec3 lo, hi;
    MeshExtent(*r->mesh(), lo, hi);
    Vec3 s = o.transform().lossyScale(), p = o.transform().position();
    // Absolute scale keeps x0 below x1 and y0 below y1 on a mirrored object. Rotation plays no
    // part in the box.
    float ax = std::fabs(s.x), ay = std::fabs(s.y);
    boxes.push_back({p.x + lo.x * ax, p.y + lo.y * ay, p.x + hi.x * ax, p.y + hi.y * ay, colour});
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) AddBoxes(*o.GetChild(i), colour, boxes);
}

// x1 and y1 are exclusive. Clamping lets callers pass rectangles that hang off the image.
void Fill(Image& image, int x0, int y0, int x1, int y1, Rgba8 c) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, image.width()), y1 = std::min(y1, image.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) image.SetPixel(x, y, c);
}

// stb_easy_font's quads, two pixels to its unit.
void DrawText(Image& image, int x, int y, const std::string& text, Rgba8 c) {
  static char buffer[99999];
  int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
  // Each quad is four vertices of 16 bytes, so 16 floats; v[0], v[1] and v[8], v[9] are opposite
  // corners.
  const float* v = reinterpret_cast<const float*>(buffer);
  for (int q = 0; q < quads; ++q, v += 16)  // four vertices of x, y, z, colour
    Fill(image, x + int(v[0] * 2), y + int(v[1] * 2), x + int(v[8] * 2), y + int(v[9] * 2), c);
}

std::vector<std::string> SettingsLines(const ControllerScript& c, int level, uint64_t seed, const char* end) {
  const Level& l = c.l;
  char b[96];
  std::vector<std::string> lines = {"LEVEL " + std::to_string(level), "seed " + std::to_string(seed), ""};
  auto add = [&](const char* format, auto... values) {
    std::snprintf(b, sizeof b, format, values...);
    lines.emplace_back(b);
  };
  add("length %.0f units", double(c.lengthOfLevel));
  add("countToFinish %d", l.countToFinish);
  add("knifeSpeed %.2f", double(l.knifeSpeed));
  add("wallMod %d", l.wallMod);
  add("wallMaxWidth %.2f", double(l.wallMaxWidth));
  add("wall between sweets %s %.2f", l.isWallBwSweetie ? "yes" : "no", double(l.chanceOfBwWall));
  add("choco %s %.2f x%d", l.isChoco ? "yes" : "no", double(l.chanceOfChoco), l.countOfChoco);
  add("waffle %s %.2f", l.isWaffle ? "yes" : "no", double(l.chanceOfWaffle));
  add("chupa %s %.2f", l.isChupa ? "yes" : "no", double(l.chanceOfChupa));
  add("kinder %s %.2f", l.isKinder ? "yes" : "no", double(l.chanceOfKinder));
  add("marmelad %s %.2f", l.isMarmelad ? "yes" : "no", double(l.chanceOfMarmelad));
  add("oreo %s %.2f", l.isOreo ? "yes" : "no", double(l.chanceOfOreo));
  add("lollipop %s %.2f", l.isLollipop ? "yes" : "no", double(l.chanceOfLollipop));
  lines.emplace_back("");
  lines.emplace_back(std::string("played by the expert bot: ") + end);
  return lines;
}

Image Draw(const std::vector<Box>& boxes, const std::vector<std::string>& lines) {
  float x0 = -7, x1 = 7, y0 = 1e9f, y1 = -1e9f;
  for (const Box& b : boxes) y0 = std::min(y0, b.y0), y1 = std::max(y1, b.y1);
  if (boxes.empty()) y0 = 0, y1 = 1;
  // The 2 is a margin of one unit above and below. Up to 1250 units, margin included, keep 24
  // pixels per unit; 2000 units shrink to 15, so the height stays within 30000.
  float scale = std::min(kPixelsPerUnit, float(kMaxHeight) / std::max(1.f, y1 - y0 + 2));
  int height = std::max(400, int((y1 - y0 + 2) * scale));
  Image image(kCourseWidth + kTextWidth, height);
  Fill(image, 0, 0, image.width(), height, {28, 34, 52, 255});
  Fill(image, kCourseWidth, 0, image.width(), height, {240, 240, 244, 255});
  // Width has its own fixed scale, 360 pixels for 14 units, so shrinking a long course vertically
  // doesn't narrow it.
  float sx = float(kCourseWidth) / (x1 - x0);
  for (const Box& b : boxes) {
    int px0 = int((b.x0 - x0) * sx), px1 = std::max(px0 + 1, int((b.x1 - x0) * sx));
    // Image rows grow downwards, so the box's top, b.y1, gives the smaller row: at full scale the
    // highest box starts at row 24. The max keeps a thin box at least one pixel tall.
    int py0 = int((y1 + 1 - b.y1) * scale), py1 = std::max(py0 + 1, int((y1 + 1 - b.y0) * scale));
    Fill(image, px0, py0, px1, py1, b.color);
  }
  int y = 16;
  for (const std::string& line : lines) {
    DrawText(image, kCourseWidth + 16, y, line, {20, 20, 30, 255});
    y += 22;
  }
  return image;
}

}  // namespace

std::string CoursePreviewPath(int level, uint64_t seed) {
  return "preview-level-" + std::to_string(level) + "-seed-" + std::to_string(seed) + ".png";
}

int WriteCoursePreview(World& world, int level, uint64_t seed, const std::string& file) {
  std::string path = file.empty() ? CoursePreviewPath(level, seed) : file;
  world.Get<PrefStore>()->SetInt("Level", level);
  BotPlayer bot(world, BotSkill::Expert, seed);
  std::vector<Box> boxes;
  std::set<const GameObject*> drawn;
  auto collect = [&](const Ref<GameObject>& root) {
    if (root && drawn.insert(root.get()).second) AddBoxes(*root, ColourOf(root->name()), boxes);
  };
  const char* end = "stopped";
  while (world.timeAsDouble() < kMaxSeconds) {
    bot.BeforeFrame();
    world.Tick(1.f / float(world.targetFrameRate() > 0 ? world.targetFrameRate() : 60));
    ControllerScript* c = ControllerScript::Instance();
    if (!c) break;
    for (const Ref<GameObject>& o : c->course.objectList) collect(o);
    if (c->crashes + c->finishes > 0) {
      end = c->finishes > 0 ? "finished" : "crashed (the course stops growing there)";
      break;
    }
  }
  ControllerScript* c = ControllerScript::Instance();
  if (!c) {
    std::fprintf(stderr, "sugarblade: the scene has no run controller to preview\n");
    return 1;
  }
  // The bag's model shows once the knife reaches it: drawn as it stands at the end.
  drawn.erase(c->finish.get());
  collect(c->finish);
  std::string error;
  if (!Draw(boxes, SettingsLines(*c, level, seed, end)).SavePng(path, error)) {
    std::fprintf(stderr, "sugarblade: cannot write the preview: %s\n", error.c_str());
    return 1;
  }
  log::Info("app: course preview written to {}", path);
  std::printf("preview: level %d, seed %llu: %s\n", level, (unsigned long long)seed, path.c_str());
  return 0;
}

}  // namespace sb
