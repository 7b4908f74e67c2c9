/*
 * Provides components whose callbacks append lines to a shared journal, so a test can compare the
 * order of events with a list of strings. Others carry an execution order, required references or
 * a single-instance registration. Tests that load scenes by class name must first call the
 * registration function at the end.
 */
#pragma once
// Small components that record what the world does to them.
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace sb::test {

// Inline, so test files linked into one program share the same list. It keeps its lines between
// tests, and a test that compares it must clear it first.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Component {
  SB_COMPONENT(Recorder)
 public:
  std::string label = "r";
  int number = 0;
  float speed = 0;
  Ref<GameObject> target;
  static void Reflect(ClassBuilder<Recorder>& c) {
    c.Field("label", &Recorder::label).Field("number", &Recorder::number).Field("speed", &Recorder::speed);
    c.Field("target", &Recorder::target);
    c.Method("Ping", &Recorder::Ping).Method("Pong", &Recorder::Pong);
  }
  // The label is read at the moment of the call. On an active object Awake runs inside
  // AddComponent, so a label assigned afterwards is too late and the line reads r.Awake.
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override { Journal().push_back(label + ".Update"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
  void Ping() { Journal().push_back(label + ".Ping"); }
  void Pong() { Journal().push_back(label + ".Pong"); }
};

class Early : public Component {
  SB_COMPONENT(Early)
 public:
  // Lower numbers run first: this class goes before Recorder, which sets no order, and Late with
  // 100 goes after it.
  static void Reflect(ClassBuilder<Early>& c) { c.Order(-100); }
  void Start() override { Journal().push_back("Early.Start"); }
  void Update() override { Journal().push_back("Early.Update"); }
};

class Late : public Component {
  SB_COMPONENT(Late)
 public:
  static void Reflect(ClassBuilder<Late>& c) { c.Order(100); }
  void Start() override { Journal().push_back("Late.Start"); }
  void Update() override { Journal().push_back("Late.Update"); }
};

// A builder that cannot work without its template and its list of parts.
class Builder : public Component {
  SB_COMPONENT(Builder)
 public:
  Ref<GameObject> pieceTemplate;
  std::vector<Ref<GameObject>> parts;
  Ref<GameObject> optional;
  static void Reflect(ClassBuilder<Builder>& c) {
    c.Required("pieceTemplate", &Builder::pieceTemplate).Required("parts", &Builder::parts);
    c.Field("optional", &Builder::optional);
  }
};

class Loner : public Component {
  SB_COMPONENT(Loner)
 public:
  bool registered = false;
  // Keeps the answer, which is false when the world already holds an instance of this class.
  void Awake() override { registered = world().RegisterInstance(*this); }
};

// Runs before each scene test, so adding a class again must do no harm.
inline void RegisterTestClasses() {
  ClassRegistry::Add<Recorder>();
  ClassRegistry::Add<Early>();
  ClassRegistry::Add<Late>();
  ClassRegistry::Add<Loner>();
  ClassRegistry::Add<Builder>();
}

}  // namespace sb::test
