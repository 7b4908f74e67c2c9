#include "run/GhostScript.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

constexpr const char* kGhostMaterial = "run.ghost";
constexpr float kLoweredTilt = 45.f;  // the blade's tilt when lowered, as the knife's

// The authored material, or a stand-in of the same look when the scene has none.
std::shared_ptr<Material> GhostMaterial(World& world) {
  MaterialLibrary& library = MaterialLibrary::Of(world);
  if (auto material = library.Find(kGhostMaterial)) return material;
  log::Warn("run: the scene has no material \"{}\"; the ghost is drawn in a plain translucent white", kGhostMaterial);
  MaterialDef def;
  def.name = kGhostMaterial;
  def.color = Color{0.85f, 0.93f, 1.f, 0.35f};
  def.transparent = true;
  return library.Add(def);
}

// The model's parts under the ghost's holder: the same meshes, in the ghost's material.
void CopyParts(World& world, const GameObject& model, GameObject& holder, const std::shared_ptr<Material>& material) {
  for (std::size_t i = 0; i < model.childCount(); ++i) {
    const GameObject& part = *model.GetChild(i);
    const auto* shape = part.GetComponent<MeshRenderer>();
    if (!shape || !shape->mesh()) continue;
    GameObject& copy = world.CreateObject(part.name(), &holder);
    copy.transform().SetLocalPosition(part.transform().localPosition());
    copy.transform().SetLocalRotation(part.transform().localRotation());
    copy.transform().SetLocalScale(part.transform().localScale());
    auto& renderer = copy.AddComponent<MeshRenderer>();
    renderer.SetMesh(shape->mesh(), shape->meshName());
    renderer.SetSharedMaterial(material);
  }
}

}  // namespace

void GhostScript::Reflect(ClassBuilder<GhostScript>& c) {
  c.Field("clock", &GhostScript::clock).Field("playing", &GhostScript::playing);
}

GhostScript& GhostScript::Create(World& world, const GameObject& knifeTemplate, int model,
                                 std::vector<KnifeSample> best) {
  GameObject& root = world.CreateObject("Ghost");
  GameObject& holder = world.CreateObject("Blade", &root);
  if (knifeTemplate.childCount() > 0) {
    const GameObject& blade = *knifeTemplate.GetChild(0);
    holder.transform().SetLocalPosition(blade.transform().localPosition());
    if (model >= 0 && std::size_t(model) < blade.childCount())
      CopyParts(world, *blade.GetChild(std::size_t(model)), holder, GhostMaterial(world));
  }
  auto& ghost = root.AddComponent<GhostScript>();
  ghost.holder = holder.ref();
  ghost.best = std::move(best);
  ghost.track.reserve(kMaxGhostSamples);
  ghost.Pose();
  return ghost;
}

void GhostScript::Update() {
  if (!playing) return;
  clock += world().deltaTime();
  Record();
  Pose();
}

void GhostScript::EndRun() { ended = true; }

// A sample for every whole step of playing time, the first at the level's start.
void GhostScript::Record() {
  if (ended || !knife) return;
  const Vec3 at = knife->transform().position();
  const float blade = knife->childCount() > 0 ? knife->GetChild(0)->transform().localPosition().z : 0.f;
  while (track.size() < kMaxGhostSamples && float(track.size()) * kGhostSampleSeconds <= clock)
    track.push_back({at.y, blade});
}

// Between the two samples around the clock; gone once its run had ended.
void GhostScript::Pose() {
  const float at = clock / kGhostSampleSeconds;
  const std::size_t i = std::size_t(std::floor(at));
  const bool shown = i + 1 < best.size();
  if (holder && holder->activeSelf() != shown) holder->SetActive(shown);
  if (!shown) return;
  const float f = at - float(i);
  const KnifeSample& a = best[i];
  const KnifeSample& b = best[i + 1];
  const float y = a.y + (b.y - a.y) * f;
  const float blade = a.blade + (b.blade - a.blade) * f;
  transform().SetPosition({kBesideX, y, 0.f});
  Vec3 local = holder->transform().localPosition();
  holder->transform().SetLocalPosition({local.x, local.y, blade});
  holder->transform().SetEulerAngles({kLoweredTilt * blade, 0.f, 180.f});
}

}  // namespace sb
