#include "course/CourseRun.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sb {

const ClassInfo& CourseRun::Key() {
  static const ClassInfo key = [] {
    ClassInfo info;
    info.name = "CourseRun";
    return info;
  }();
  return key;
}

bool CourseRun::RegisterAsRun() { return world().RegisterInstance(*this, Key()); }

CourseRun* CourseRun::Current() { return static_cast<CourseRun*>(World::Current().FindInstance(Key())); }

}  // namespace sb
