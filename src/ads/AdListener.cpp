#include "ads/AdListener.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sb {

const ClassInfo& AdListener::Key() {
  static const ClassInfo key = [] {
    ClassInfo info;
    info.name = "AdListener";
    return info;
  }();
  return key;
}

AdListener* AdListener::Current() { return dynamic_cast<AdListener*>(World::Current().FindInstance(Key())); }

}  // namespace sb
