#include "screens/CollectionScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBounds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "run/ControllerScript.h"
#include "run/PieceMeshes.h"
#include "screens/UIScript.h"
#include "state/PlayerState.h"
#include "state/Prefs.h"
#include "state/Unlocks.h"
#include "tween/LerpFunctions.h"

namespace sb {
namespace {

const Vec3 kParked{0.f, 2000.f, 0.f};
const Vec2 kCanvasSize{1080.f, 1920.f};
constexpr float kBackdropBehind = 2.f;  // the backdrop's distance behind the models
const Vec3 kKnifePose{15.f, 42.f, -35.f};

// The number a detail's name gives (its level count); 1 for a name that is not one, as the ring reads it.
int LevelCount(const std::string& name) {
  int n = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
  return error == std::errc() && end == name.data() + name.size() && n > 0 ? n : 1;
}

}  // namespace

void CollectionScript::Reflect(ClassBuilder<CollectionScript>& c) {
  using C = CollectionScript;
  c.RealTime();  // the menu's pace, whatever the game speed
  c.Field("controller", &C::controller).Field("ui", &C::ui).Field("panel", &C::panel);
  c.Field("knifeCells", &C::knifeCells).Field("sweetCells", &C::sweetCells);
  c.Field("backdropMaterial", &C::backdropMaterial).Field("silhouetteMaterial", &C::silhouetteMaterial);
  c.Field("clickSound", &C::clickSound);
  c.Field("modelDistance", &C::modelDistance).Field("modelSize", &C::modelSize).Field("modelRaise", &C::modelRaise);
  c.Method("Open", &C::Open).Method("Close", &C::Close).Method("ChooseKnifeCell", &C::ChooseKnifeCell);
  c.Method("Park", &C::Park);
}

void CollectionScript::Start() {
  audio_ = Ref<AudioSource>(gameObject().GetComponent<AudioSource>());
  panelPos_ = panel ? panel->transform().localPosition() : Vec3(0.f);
  if (panel) {
    panel->transform().SetLocalPosition(panelPos_ + kParked);
    panel->SetActive(false);
  }
}

// --- Opening and closing ----------------------------------------------------------------------

void CollectionScript::Open() {
  if (open_) return;
  open_ = true;
  ListItems();
  ShowCells(knifeCells, knives);
  ShowCells(sweetCells, sweets);
  if (panel) {
    panel->SetActive(true);
    panel->transform().SetLocalPosition(panelPos_ + kParked);
    StopTask(panelTask_);
    panelTask_ = StartTask(LerpFunctions::Move_Routine(panel, panelPos_, 0.5f));
  }
  BuildModels();
  FollowPanel();
  PlayClick();
}

void CollectionScript::Close() {
  if (!open_) return;
  open_ = false;
  StopTask(panelTask_);
  if (panel) panelTask_ = StartTask(LerpFunctions::Move_Routine(panel, panelPos_ + kParked, 0.2f));
  Invoke("Park", 0.21f);
}

void CollectionScript::Park() {
  if (open_) return;  // opened again while it slid away
  if (panel) {
    panel->transform().SetLocalPosition(panelPos_ + kParked);
    panel->SetActive(false);
  }
  if (showcase_) world().Destroy(*showcase_);
  showcase_ = {};
}

void CollectionScript::Update() {
  if (showcase_) FollowPanel();
}

// --- What the collection holds ----------------------------------------------------------------

// Knives: the knife's first model, then each knife detail in unlock order. Sweets: the plain
// chocolate bar, then every other detail in unlock order.
void CollectionScript::ListItems() {
  knives.clear();
  sweets.clear();
  if (!controller || !controller->discoverObject || controller->discoverObject->childCount() == 0) {
    log::Warn("collection: no reward models under the run controller's discoverObject; the collection is empty");
    return;
  }
  const GameObject& details = *controller->discoverObject->GetChild(0);
  std::vector<int> counts;
  for (std::size_t i = 0; i < details.childCount(); ++i) {
    bool named = ui && ui->discoverObject && i < ui->discoverObject->childCount();
    counts.push_back(named ? LevelCount(ui->discoverObject->GetChild(i)->name()) : 1);
  }
  const std::vector<DetailState> states = DetailStates(counts, Prefs(world()));
  const GameObject* holder = controller->knifeTemplate && controller->knifeTemplate->childCount() > 0
                                 ? controller->knifeTemplate->GetChild(0)
                                 : nullptr;
  auto knifeModel = [&](int index) -> const GameObject* {
    return holder && std::size_t(index) < holder->childCount() ? holder->GetChild(std::size_t(index)) : nullptr;
  };
  knives.push_back({"CLASSIC KNIFE", true, 0, 0, knifeModel(0), ""});
  const GameObject* firstChocolate = nullptr;
  for (std::size_t i = 0; i < details.childCount(); ++i) {
    if (details.GetChild(i)->CompareTag("OpenChocoSlice")) {
      firstChocolate = details.GetChild(i);
      break;
    }
  }
  sweets.push_back({"CHOCOLATE", true, 0, -1, firstChocolate, ChocolateBarMesh(0)});  // the plain bar
  for (std::size_t i = 0; i < details.childCount(); ++i) {
    const GameObject& detail = *details.GetChild(i);
    Item item{DisplayName(detail.name()), states[i].unlocked, states[i].unlockLevel, -1, &detail, ""};
    if (detail.CompareTag("OpenKnife")) {
      item.knifeModel = int(knives.size());
      item.model = knifeModel(item.knifeModel);
      knives.push_back(item);
    } else {
      sweets.push_back(item);
    }
  }
}

void CollectionScript::ShowCells(const Ref<GameObject>& cells, const std::vector<Item>& items) {
  if (!cells) return;
  if (items.size() > cells->childCount())
    log::Warn("collection: {} has {} cells for {} items; the last ones are not shown", cells->Path(),
              cells->childCount(), items.size());
  const int inHand = Prefs(world()).GetInt("KnifeModel");
  for (std::size_t i = 0; i < cells->childCount(); ++i) {
    GameObject& cell = *cells->GetChild(i);
    cell.SetActive(i < items.size());
    if (i >= items.size()) continue;
    const Item& item = items[i];
    if (GameObject* name = cell.Find("Name"); name && name->GetComponent<Text>())
      name->GetComponent<Text>()->text =
          item.unlocked ? item.name : Tr(world(), "LEVEL {0}", {std::to_string(item.unlockLevel)});
    if (GameObject* mark = cell.Find("Mark")) mark->SetActive(item.knifeModel >= 0 && item.knifeModel == inHand);
  }
}

void CollectionScript::ChooseKnifeCell(int cell) {
  if (!open_ || cell < 0 || std::size_t(cell) >= knives.size()) return;
  const Item& knife = knives[std::size_t(cell)];
  if (!knife.unlocked) return;  // its silhouette and level say why
  ChooseKnife(Prefs(world()), knife.knifeModel);
  if (controller) controller->ShowKnifeModel(knife.knifeModel);
  ShowCells(knifeCells, knives);
  PlayClick();
}

// --- The models -------------------------------------------------------------------------------

// The models stand in front of the camera wherever it flies.
void CollectionScript::BuildModels() {
  if (showcase_) world().Destroy(*showcase_);
  showcase_ = {};
  Camera* camera = Camera::main(world());
  if (!camera) {
    log::Warn("collection: no camera in the scene; the models are not shown");
    return;
  }
  GameObject& models = world().CreateObject("Showcase", &camera->gameObject());
  showcase_ = models.ref();
  MaterialLibrary& materials = MaterialLibrary::Of(world());
  GameObject& backdrop = world().CreateObject("Backdrop", &models);
  MeshRenderer& back = backdrop.AddComponent<MeshRenderer>();
  back.SetMesh("box");
  if (auto material = materials.Find(backdropMaterial))
    back.SetSharedMaterial(material);
  else
    log::Warn("collection: no material \"{}\" for the backdrop", backdropMaterial);
  // Wide and tall enough to hide the course behind the panel on any screen shape.
  const float distance = modelDistance + kBackdropBehind;
  const float k = WorldPerCanvasUnit(distance);
  backdrop.transform().SetLocalPosition({0.f, 0.f, distance});
  backdrop.transform().SetLocalScale({k * 4000.f, k * 4000.f, 0.01f});
  for (const Ref<GameObject>* cells : {&knifeCells, &sweetCells}) {
    const std::vector<Item>& items = cells == &knifeCells ? knives : sweets;
    if (!*cells) continue;
    for (std::size_t i = 0; i < items.size() && i < (*cells)->childCount(); ++i) {
      if (!items[i].model) continue;
      GameObject& holder = world().CreateObject(items[i].name, &models);
      PlaceModel(holder, items[i], CanvasPoint(*(*cells)->GetChild(i)));
    }
  }
}

void CollectionScript::PlaceModel(GameObject& holder, const Item& item, Vec3 cellCentre) {
  GameObject& copy = world().Instantiate(*item.model, &holder.transform(), false);
  copy.SetActive(true);
  copy.transform().SetLocalPosition(Vec3(0.f));
  // A knife's own model lies along its holder's y: turned as the reward knives are.
  if (item.knifeModel >= 0) holder.transform().SetLocalEulerAngles(kKnifePose);
  std::vector<MeshRenderer*> renderers;
  copy.GetComponentsInChildren<MeshRenderer>(renderers, true);
  if (!item.mesh.empty() && !renderers.empty()) renderers.front()->SetMesh(item.mesh);
  if (!item.unlocked) {
    std::shared_ptr<Material> dark = MaterialLibrary::Of(world()).Find(silhouetteMaterial);
    if (!dark) log::Warn("collection: no material \"{}\" for the silhouettes", silhouetteMaterial);
    for (MeshRenderer* r : renderers) {
      if (dark) r->SetSharedMaterial(dark);
      r->SetPropertyBlock({});
    }
  }
  // Fitted to the cell: its larger side across modelSize, its middle at the cell's point.
  const Box3 box = RendererBounds(holder, *showcase_);
  const float k = WorldPerCanvasUnit(modelDistance);
  const float across = std::max(box.size().x, box.size().y);
  const float fit = across > 0.f ? modelSize * k / across : 1.f;
  holder.transform().SetLocalScale(Vec3(fit));
  const Vec3 at{cellCentre.x * k, (cellCentre.y + modelRaise) * k, modelDistance};
  holder.transform().SetLocalPosition(at - box.centre() * fit);
}

// --- Canvas and camera ------------------------------------------------------------------------

Vec3 CollectionScript::CanvasPoint(const GameObject& object) const {
  Vec3 p(0.f);
  for (const Transform* t = &object.transform(); t && !t->gameObject().GetComponent<Canvas>(); t = t->parent())
    p += t->localPosition();
  // As if the panel stood at its place: the models follow its slide on their own.
  if (panel) p -= panel->transform().localPosition() - panelPos_;
  return p;
}

float CollectionScript::WorldPerCanvasUnit(float distance) const {
  const Camera* camera = Camera::main(world());
  const PixelSize screen = Input::Of(world()).screenSize();
  const float fov = camera ? camera->fieldOfView : 60.f;
  const float halfHeight = std::max(1.f, float(screen.height) * 0.5f);
  const float pixelsPerUnit = CanvasLayout::Fit(kCanvasSize, screen).scale;
  return distance * std::tan(glm::radians(fov) * 0.5f) * pixelsPerUnit / halfHeight;
}

void CollectionScript::FollowPanel() {
  if (!showcase_ || !panel) return;
  const Vec3 offset = panel->transform().localPosition() - panelPos_;
  const float k = WorldPerCanvasUnit(modelDistance);
  showcase_->transform().SetLocalPosition({offset.x * k, offset.y * k, 0.f});
}

void CollectionScript::PlayClick() {
  if (audio_ && clickSound && Prefs(world()).GetInt("Music") == 1) audio_->PlayOneShot(clickSound, 0.5f);
}

}  // namespace sb
