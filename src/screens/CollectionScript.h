#pragma once
// The collection, opened from the menu: every knife and sweet the game has, the unlocked ones in
// their colours, the locked ones as dark silhouettes with the level they will be unlocked at. A tap
// on an unlocked knife puts it in hand ("KnifeModel"), and from then on new knives leave it there.
//
// The screen has two halves. The UI (`panel`) holds the header, the close button and one cell per
// item: a button with a "Name" text and a "Mark" for the knife in hand. The models are 3D copies of
// the reward models and the knife's own models, made at each opening under a "Showcase" object of
// the camera, over an unlit backdrop, so that each stands in its cell; they slide with the panel and
// go when it closes (the menu's world holds none of them otherwise).
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sb {

class AudioSource;
class ControllerScript;
class UIScript;

class CollectionScript : public Component {
  SB_COMPONENT(CollectionScript)
 public:
  static void Reflect(ClassBuilder<CollectionScript>& c);

  // --- Authored references -------------------------------------------------------------------
  Ref<ControllerScript> controller;        // the reward models (in unlock order) and the knife's models
  Ref<UIScript> ui;                        // the finish screen's detail list: the levels each detail needs
  Ref<GameObject> panel;                   // parked 2000 units above its place while closed
  Ref<GameObject> knifeCells, sweetCells;  // one child per cell, in the order of the items
  std::string backdropMaterial;            // the showcase's backdrop, hiding the course behind the panel
  std::string silhouetteMaterial;          // drawn over a locked item's meshes
  AudioClipPtr clickSound;
  float modelDistance = 10.f;  // from the camera, in front of the course and the menu's knife
  float modelSize = 190.f;     // canvas units a model spans in its cell
  float modelRaise = 25.f;     // the model's middle above its cell's centre, clear of the name

  // One entry of the collection, as listed at the last opening.
  struct Item {
    std::string name;
    bool unlocked = false;
    int unlockLevel = 0;
    int knifeModel = -1;  // the "KnifeModel" value of a knife; -1 for a sweet
    const GameObject* model = nullptr;
    std::string mesh;  // drawn instead of the model's first mesh, when set
  };
  std::vector<Item> knives, sweets;

  void Start() override;
  void Update() override;

  bool isOpen() const { return open_; }
  void Open();
  void Close();
  // A knife cell's button: the knife of that cell in hand, when it is unlocked.
  void ChooseKnifeCell(int cell);
  // Scheduled by name once the panel has slid away.
  void Park();

 private:
  void ListItems();
  void ShowCells(const Ref<GameObject>& cells, const std::vector<Item>& items);
  void BuildModels();
  void PlaceModel(GameObject& holder, const Item& item, Vec3 cellCentre);
  // The canvas point of a cell's centre (the panel at its place) and the camera-space size of one
  // canvas unit at `distance`.
  Vec3 CanvasPoint(const GameObject& object) const;
  float WorldPerCanvasUnit(float distance) const;
  void FollowPanel();
  void PlayClick();

  bool open_ = false;
  Vec3 panelPos_{0.f};
  TaskHandle panelTask_;
  Ref<GameObject> showcase_;
  Ref<AudioSource> audio_;
};

}  // namespace sb
