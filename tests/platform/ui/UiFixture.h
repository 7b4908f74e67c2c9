#pragma once
// A world with the UI classes and a canvas to build on, and a Probe component whose methods record
// "<object name>.<Method>" in a journal, for binding presses to.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace sb::test {

class Probe : public Component {
  SB_COMPONENT(Probe)
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  static void Reflect(ClassBuilder<Probe>& c) {
    c.Method("Down", &Probe::Down)
        .Method("Up", &Probe::Up)
        .Method("Click", &Probe::Click)
        .Method("Throw", &Probe::Throw)
        .Method("Pick", &Probe::Pick);
  }
  void Down() { Note("Down"); }
  void Up() { Note("Up"); }
  void Click() { Note("Click"); }
  void Throw() { throw std::runtime_error("probe failed on purpose"); }
  void Pick(int n) { Journal().push_back(gameObject().name() + ".Pick" + std::to_string(n)); }

 private:
  void Note(const char* what) { Journal().push_back(gameObject().name() + "." + what); }
};

struct UiFixture : ::testing::Test {
  UiFixture() {
    RegisterUiModule();
    ClassRegistry::Add<Probe>();
    Probe::Journal().clear();
  }

  GameObject& MakeCanvas(const char* name = "Canvas") {
    GameObject& o = world.CreateObject(name);
    o.AddComponent<Canvas>();
    return o;
  }
  // A child with a rect of `size` whose centre sits at `position` in its parent's units.
  GameObject& Item(GameObject& parent, const char* name, Vec2 position, Vec2 size) {
    GameObject& o = world.CreateObject(name, &parent);
    o.transform().SetLocalPosition(Vec3(position, 0.f));
    o.AddComponent<RectTransform>().size = size;
    return o;
  }
  Probe& ProbeOn(GameObject& o) {
    if (auto* p = o.GetComponent<Probe>()) return *p;
    return o.AddComponent<Probe>();
  }
  // The default screen (540 x 960) shows the 1080 x 1920 canvas at half size.
  static Vec2 Px(float canvasX, float canvasY) { return {270.f + canvasX * 0.5f, 480.f + canvasY * 0.5f}; }

  std::vector<std::string>& journal() { return Probe::Journal(); }

  World world;
  Input& input = Input::Of(world);
};

}  // namespace sb::test
