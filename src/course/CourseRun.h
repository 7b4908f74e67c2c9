#pragma once
// What the course's components need of the run they belong to: the few calls a cut, a wall, the
// finish bag, a marker or the creator trigger makes, and what they read (the knife, its speed,
// the course parts and list). The run controller implements it and registers under Key(), so
// the course never names the run's classes.
#include <string>

#include "platform/core/Component.h"

namespace sb {

class CourseBuilder;
struct CourseParts;
class GameObject;

class CourseRun : public Component {
 public:
  // The run of the current world, or null when it has none.
  static CourseRun* Current();
  // The key the run registers itself under (World::RegisterInstance).
  static const ClassInfo& Key();

  // A piece of a sweet was cut; `kind` picks its sound and score (1 choco, 2 waffle or lollipop,
  // 4 chupa, 5 kinder or oreo).
  virtual void CutChocoSlice(int kind) = 0;
  // The cut-quality markers, bottom row to above the top.
  virtual void FirstCut() = 0;
  virtual void MidCut() = 0;
  virtual void MissCut() = 0;
  virtual void FinalCut(bool isClear) = 0;
  // The blade touched a wall of `wallType`.
  virtual void MakeSparks(int wallType) = 0;
  // The knife reached the finish bag.
  virtual void GoToFinish() = 0;
  // A sound-and-vibration marker named `name` was passed.
  virtual void CallVibroSound(const std::string& name, int trackNum) = 0;
  // The creator trigger met the marker: the next segment, on top of the course.
  virtual void CreateEnemies() = 0;

  virtual float GetKnifeSpeed() const = 0;
  // The knife in play, or null.
  virtual const GameObject* knifeObject() const = 0;
  virtual const CourseParts& parts() const = 0;
  virtual CourseBuilder& builder() = 0;

 protected:
  // Makes this the run Current() finds; false (with a warning) when another one is registered.
  bool RegisterAsRun();
};

}  // namespace sb
